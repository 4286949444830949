#include "data/SetupData.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace pixelora {

namespace {

SetupData* currentData { nullptr };

std::filesystem::path ExecutableDirectory()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path.parent_path();
}

} // namespace

void SetupData::LoadDirectory(const std::filesystem::path& directory)
{
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        throw DataError(directory.string() + ": the set-up data directory does not exist");
    m_directory = directory;
    m_documents.clear();
    m_released = false;
    for (auto entry = std::filesystem::recursive_directory_iterator(directory, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (error)
            throw DataError(directory.string() + ": cannot list the directory: " + error.message());
        if (!entry->is_regular_file() || entry->path().extension() != ".json")
            continue;
        // Lexically: the entries are the directory's path with more parts after it (asking the
        // file system, as std::filesystem::relative does, took a readlink per part and file).
        const std::string relative = entry->path().lexically_relative(directory).generic_string();
        std::ifstream file(entry->path(), std::ios::binary);
        if (!file)
            throw DataError(relative + ": cannot be opened");
        std::string contents(static_cast<std::size_t>(entry->file_size(error)), '\0');
        if (error || !file.read(contents.data(), static_cast<std::streamsize>(contents.size()))
            || file.peek() != std::char_traits<char>::eof())
            throw DataError(relative + ": cannot be read");
        try {
            m_documents[relative] = nlohmann::json::parse(contents);
        } catch (const nlohmann::json::parse_error& parseError) {
            throw DataError(relative + ": not valid JSON: " + parseError.what());
        }
    }
}

const nlohmann::json& SetupData::Document(std::string_view relativePath) const
{
    const auto found = m_documents.find(relativePath);
    if (found == m_documents.end()) {
        if (m_released)
            throw DataError(std::string(relativePath) + ": read after the set-up data was let go");
        throw DataError(std::string(relativePath) + ": missing from " + m_directory.string());
    }
    return found->second;
}

void SetupData::Release()
{
    m_documents.clear();
    m_released = true;
}

bool SetupData::Has(std::string_view relativePath) const { return m_documents.contains(relativePath); }

std::filesystem::path SetupData::DefaultDirectory()
{
    if (const char* fromEnvironment = std::getenv("PIXELORA_DATA_DIR"); fromEnvironment != nullptr && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    const auto beside = ExecutableDirectory();
    for (const auto& candidate : { beside / "data", beside.parent_path() / "data",
             beside.parent_path() / "share" / "pixelora" / "data" }) {
        if (!beside.empty() && std::filesystem::is_regular_file(candidate / "screen" / "layout.json", error))
            return candidate;
    }
    return PIXELORA_SOURCE_DATA_DIR;
}

SetupData& SetupData::Current()
{
    if (currentData == nullptr)
        throw DataError("set-up data: not loaded");
    return *currentData;
}

void SetupData::SetCurrent(SetupData* data) { currentData = data; }

} // namespace pixelora
