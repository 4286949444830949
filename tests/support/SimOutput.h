#pragma once

// Reading what a pixelora-sim script printed.

#include <sstream>
#include <string>

namespace pixelora::testing {

// How many lines of the output contain the text.
inline int CountLinesWith(const std::string& output, const std::string& text)
{
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace pixelora::testing
