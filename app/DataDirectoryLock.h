#pragma once

#include <filesystem>
#include <string>

namespace pixelora {

// One running Pixelora per data directory: a second one would keep its own copy of the high
// scores and overwrite the first one's when it quits. The lock is an advisory lock on a file in
// the directory, held while this object lives and let go by the system if the game dies.
class DataDirectoryLock {
public:
    static constexpr const char* lockFileName { "pixelora.lock" };

    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    enum class Result {
        Locked,
        InUse, // another Pixelora holds it
        Failed, // the lock file cannot be opened (error says why)
    };
    Result Lock(const std::filesystem::path& directory, std::string& error);
    bool IsLocked() const { return m_descriptor >= 0; }

private:
    int m_descriptor { -1 };
};

} // namespace pixelora
