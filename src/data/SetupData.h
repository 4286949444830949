#pragma once

#include "data/DataError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// Every JSON file of the data directory, parsed once at start-up. Readers take a document by its
// path relative to the directory ("screen/layout.json") and check its contents themselves,
// throwing DataError on anything missing or malformed.
class SetupData {
public:
    // Threads that parse files beside the caller's; `around` runs each one's share (a front end
    // sets up the thread there, as it did the caller's). With none the caller parses them all.
    struct Helpers {
        int count { 0 };
        std::function<void(const std::function<void()>& share)> around;
    };

    // Parses every *.json file below the directory; throws DataError for the first bad one in the
    // directory's order, whoever parsed it.
    void LoadDirectory(const std::filesystem::path& directory, const Helpers& helpers);
    void LoadDirectory(const std::filesystem::path& directory) { LoadDirectory(directory, Helpers {}); }

    const nlohmann::json& Document(std::string_view relativePath) const;
    bool Has(std::string_view relativePath) const;
    // Lets the parsed documents go once everything that reads them has been built (they are
    // several times the size of the files and read only then); a later Document throws.
    void Release();
    bool Released() const { return m_released; }
    const std::filesystem::path& Directory() const { return m_directory; }

    // PIXELORA_DATA_DIR when set, else data/ beside the executable's folder or the source tree's.
    static std::filesystem::path DefaultDirectory();

    static SetupData& Current();
    static void SetCurrent(SetupData* data);

private:
    struct DataFile {
        std::filesystem::path path;
        std::string relative;
        std::uintmax_t size { 0 };
        nlohmann::json document;
        // After the relative path in the message; empty when parsed.
        std::string error;
    };
    static void ParseAll(std::vector<DataFile>& files, const Helpers& helpers);
    static void Parse(DataFile& file);

    std::filesystem::path m_directory;
    std::map<std::string, nlohmann::json, std::less<>> m_documents;
    bool m_released { false };
};

} // namespace pixelora
