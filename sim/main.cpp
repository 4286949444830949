/*
 * Hands the arguments and standard streams to SimRunner::Main and exits with its result.
 */
#include "SimRunner.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return pixelora::SimRunner::Main(arguments, std::cin, std::cout, std::cerr);
}
