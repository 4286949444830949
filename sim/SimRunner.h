#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pixelora {

// pixelora-sim: starts the console headless and runs a script frame by frame.
// Exit status: 0 the script ran to its end, 2 a malformed line or unknown name, 1 any other failure.
class SimRunner {
public:
    static int Main(const std::vector<std::string>& arguments, std::istream& standardInput, std::ostream& out,
        std::ostream& err);
};

} // namespace pixelora
