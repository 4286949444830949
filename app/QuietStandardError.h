#pragma once

namespace pixelora {

// Sends what is written to standard error into nothing while it lives: the sound libraries
// print a screenful of their own complaints while they look for a device that is not there,
// and the game says it in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved { -1 };
};

} // namespace pixelora
