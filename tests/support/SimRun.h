#pragma once

// Runs a pixelora-sim script in-process, as the scenario tests of every subsystem do.

#include "SimRunner.h"

#include <sstream>
#include <string>
#include <vector>

namespace pixelora::testing {

struct SimResult {
    int status;
    std::string out;
    std::string err;
};

inline SimResult RunSim(const std::string& script, const std::vector<std::string>& arguments = {})
{
    std::istringstream input(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = SimRunner::Main(arguments, input, out, err);
    return { status, out.str(), err.str() };
}

} // namespace pixelora::testing
