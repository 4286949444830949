/*
 * Loads the JSON files below a directory into a map keyed by relative path and hands out
 * references into it. LoadDirectory lists the files, ParseAll shares them between the caller and
 * helper threads, and Parse leaves either a document or an error text in its entry. Once the
 * threads have joined, the caller throws for the first error or moves the documents into the map,
 * so helpers never touch the map. A process-wide pointer names the set in use.
 */
#include "data/SetupData.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

void SetupData::LoadDirectory(const std::filesystem::path& directory, const Helpers& helpers)
{
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        throw DataError(directory.string() + ": the set-up data directory does not exist");
    m_directory = directory;
    // Emptied before the listing and parsing, so a load that fails there leaves no documents of an
    // earlier directory behind.
    m_documents.clear();
    m_released = false;
    std::vector<DataFile> files;
    for (auto entry = std::filesystem::recursive_directory_iterator(directory, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (error)
            throw DataError(directory.string() + ": cannot list the directory: " + error.message());
        if (!entry->is_regular_file() || entry->path().extension() != ".json")
            continue;
        // Lexically: the entries are the directory's path with more parts after it (asking the
        // file system, as std::filesystem::relative does, took a readlink per part and file).
        DataFile& file = files.emplace_back();
        file.path = entry->path();
        file.relative = entry->path().lexically_relative(directory).generic_string();
        file.size = entry->file_size(error);
        // With size 0, Parse reports a file that does hold bytes as unreadable, since some remain
        // after its read.
        if (error)
            file.size = 0;
    }
    ParseAll(files, helpers);
    for (DataFile& file : files) {
        if (!file.error.empty())
            throw DataError(file.relative + file.error);
    }
    for (DataFile& file : files)
        m_documents.emplace(std::move(file.relative), std::move(file.document));
}

void SetupData::ParseAll(std::vector<DataFile>& files, const Helpers& helpers)
{
    // Largest first, each parser taking the next file as it finishes one: the shares even out.
    std::vector<DataFile*> order;
    order.reserve(files.size());
    // The pointers stay valid because files is not resized until parsing is over.
    for (DataFile& file : files)
        order.push_back(&file);
    std::stable_sort(order.begin(), order.end(), [](const DataFile* a, const DataFile* b) { return a->size > b->size; });
    std::atomic<std::size_t> next { 0 };
    auto share = [&order, &next] {
        // The atomic next++ gives each index to one thread only, so the entries need no lock.
        for (std::size_t index = next++; index < order.size(); index = next++)
            Parse(*order[index]);
    };
    std::vector<std::thread> threads;
#ifndef __EMSCRIPTEN__
    const auto wanted = static_cast<std::size_t>(std::max(0, helpers.count));
    // The caller parses too, so helpers stop at one fewer than the files: 3 files and a count of 8
    // start 2 threads.
    for (std::size_t index = 0; index < wanted && index + 1 < files.size(); ++index) {
        try {
            threads.emplace_back([&share, &helpers] {
                if (helpers.around)
                    helpers.around(share);
                else
                    share();
            });
        } catch (const std::system_error&) {
            // No thread to be had: the caller parses what the helpers would have.
            break;
        }
    }
#endif
    share();
    // The helpers use share, order and next by reference, all locals here, so they must end before
    // this returns.
    for (std::thread& thread : threads)
        thread.join();
}

void SetupData::Parse(DataFile& file)
{
    try {
        std::ifstream stream(file.path, std::ios::binary);
        if (!stream) {
            file.error = ": cannot be opened";
            return;
        }
        std::string contents(static_cast<std::size_t>(file.size), '\0');
        // A file shorter than its listed size fails the read, and a longer one leaves a byte for
        // peek to find.
        if (!stream.read(contents.data(), static_cast<std::streamsize>(contents.size()))
            || stream.peek() != std::char_traits<char>::eof()) {
            file.error = ": cannot be read";
            return;
        }
        file.document = nlohmann::json::parse(contents);
    } catch (const nlohmann::json::parse_error& parseError) {
        file.error = std::string(": not valid JSON: ") + parseError.what();
    } catch (const std::exception& other) {
        // On a helper thread nothing may escape: the message goes to the caller.
        file.error = std::string(": cannot be read: ") + other.what();
    }
}

// The reference lasts until Release or the next LoadDirectory, which both clear the map.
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
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("PIXELORA_DATA_DIR"); fromEnvironment != nullptr && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    const auto beside = ExecutableDirectory();
    // For an executable in /opt/game/bin these are /opt/game/bin/data, /opt/game/data and
    // /opt/game/share/pixelora/data. The first one holding screen/layout.json wins; the fallback
    // below is returned without that test.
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

// Only the pointer is kept: the caller owns the object and must keep it alive while it is current.
// Null makes Current throw again.
void SetupData::SetCurrent(SetupData* data) { currentData = data; }

} // namespace pixelora
