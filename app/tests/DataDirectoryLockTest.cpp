/*
 * Locks a temporary directory through one object, then checks that a second object is refused
 * while the first lives and succeeds once it is destroyed. A directory that does not exist gives
 * Failed and a message naming it.
 */
#include "DataDirectoryLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace pixelora {
namespace {

TEST(DataDirectoryLock, ASecondLockOnTheSameDirectoryIsRefusedUntilTheFirstGoes)
{
    // The process id in the name keeps two test runs at once from deleting each other's directory.
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-lock-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::string error;
    auto first = std::make_unique<DataDirectoryLock>();
    ASSERT_EQ(first->Lock(directory, error), DataDirectoryLock::Result::Locked) << error;
    DataDirectoryLock second;
    EXPECT_EQ(second.Lock(directory, error), DataDirectoryLock::Result::InUse);
    EXPECT_FALSE(second.IsLocked());
    first.reset();
    EXPECT_EQ(second.Lock(directory, error), DataDirectoryLock::Result::Locked) << error;

    DataDirectoryLock nowhere;
    EXPECT_EQ(nowhere.Lock(directory / "missing", error), DataDirectoryLock::Result::Failed);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
