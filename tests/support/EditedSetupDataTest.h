#pragma once

// A copy of the shipped set-up data that a test edits, then starts as the console starts: the
// data readers' tests check what a bad value stops.

#include "console/Console.h"
#include "data/DataError.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace pixelora::testing {

struct EditedSetupDataTest : ::testing::Test {
    std::filesystem::path root { std::filesystem::temp_directory_path()
        / ("pixelora-edited-data-" + std::to_string(getpid())) };

    // Also called by a table's loop, for a fresh copy per case.
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "save");
        std::filesystem::copy(SetupData::DefaultDirectory(), root / "data", std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change)
    {
        const std::filesystem::path path = root / "data" / file;
        nlohmann::json document = nlohmann::json::parse(std::ifstream(path));
        change(document);
        std::ofstream(path, std::ios::trunc) << document.dump();
    }
    // The start's data error, or empty when the console starts.
    std::string StartError()
    {
        ConsoleOptions options;
        options.setupDirectory = root / "data";
        options.dataDirectory = root / "save";
        try {
            Console console(options);
        } catch (const DataError& error) {
            return error.what();
        }
        return {};
    }
};

} // namespace pixelora::testing
