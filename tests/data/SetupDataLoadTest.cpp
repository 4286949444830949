/*
 * Loads the set-up data under root with and without helpers and demands the same outcome: equal
 * documents when the files are good, and the same error text when some are broken.
 */
#include "../support/EditedSetupDataTest.h"

#include "data/DataError.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pixelora {
namespace {

using SetupDataLoadTest = testing::EditedSetupDataTest;

// Names are relative to the directory with forward slashes, the form in which SetupData is asked
// for its documents. The order is that of the directory iterator, which is not sorted.
std::vector<std::string> JsonFiles(const std::filesystem::path& directory)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().lexically_relative(directory).generic_string());
    }
    return files;
}

std::string LoadError(const std::filesystem::path& directory, const SetupData::Helpers& helpers)
{
    SetupData data;
    try {
        data.LoadDirectory(directory, helpers);
    } catch (const DataError& error) {
        return error.what();
    }
    return {};
}

TEST_F(SetupDataLoadTest, HelpersParseWhatTheCallerAloneParses)
{
    // Atomic because the helpers may run on other threads. around is called once per helper and
    // must call share itself, or that helper's share is not run.
    std::atomic<int> shares { 0 };
    SetupData::Helpers helpers;
    helpers.count = 3;
    helpers.around = [&shares](const std::function<void()>& share) {
        ++shares;
        share();
    };
    SetupData alone;
    alone.LoadDirectory(root / "data");
    SetupData together;
    together.LoadDirectory(root / "data", helpers);
    EXPECT_EQ(shares.load(), 3);
    const std::vector<std::string> files = JsonFiles(root / "data");
    ASSERT_GT(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(together.Has(file));
        EXPECT_EQ(together.Document(file), alone.Document(file));
    }
}

TEST_F(SetupDataLoadTest, TheFirstBadFileInTheDirectorysOrderIsReportedWhoeverParsedIt)
{
    // Broken files far apart in the listing, small and large, so different parsers meet them.
    const std::vector<std::string> files = JsonFiles(root / "data");
    ASSERT_GT(files.size(), 4u);
    // With 9 files this breaks 8, 4 and 1. The error must name files[1], the earliest in the
    // listing, even when a later one is parsed first.
    for (const std::size_t index : { files.size() - 1, files.size() / 2, std::size_t { 1 } })
        std::ofstream(root / "data" / files[index], std::ios::trunc) << "{ \"broken\": ";
    SetupData::Helpers helpers;
    helpers.count = 3;
    const std::string alone = LoadError(root / "data", {});
    EXPECT_EQ(alone.rfind(files[1] + ": not valid JSON: ", 0), 0u) << alone;
    // Repeated because the timing of the parsers can differ from run to run.
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(LoadError(root / "data", helpers), alone);
}

} // namespace
} // namespace pixelora
