#pragma once

#include <stdexcept>
#include <string>

namespace pixelora {

// A missing or malformed set-up data file; the message reads "file: what is wrong".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pixelora
