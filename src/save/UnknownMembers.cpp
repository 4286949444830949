/*
 * Picks out the members of a saved record that the caller does not know and copies the bytes
 * needed to write them back later. For each such member, Gather asks ClosureFinder to follow the
 * references in its value from record to record until nothing new turns up. A member whose
 * references cannot all be met is only reported by name. The results of the others are merged in
 * ordered sets, so a record or library shared by several members is stored once.
 */
#include "save/UnknownMembers.h"

#include <map>
#include <optional>

namespace pixelora {

namespace {

using Kind = NrbfDocument::IdMark::Kind;

// One member's value and the top-level records it needs, found by following its references.
struct Closure {
    // Indexes into the document's topLevelRecords, not object ids.
    std::set<std::size_t> records;
    // During the search this also holds libraries that the copied bytes declare themselves; Find
    // removes those at the end.
    std::set<std::int32_t> libraries;
    std::set<std::int32_t> usedIds;
};

// Indexes the object definitions once and then serves every member of the record. It holds
// references, so the document and the record must outlive it.
class ClosureFinder {
public:
    ClosureFinder(const NrbfDocument& document, const NrbfDocument::ClassObject& record)
        : m_document(document)
        , m_record(record)
    {
        for (const NrbfDocument::IdMark& mark : document.idMarks) {
            if (mark.kind != Kind::DefinesObject)
                continue;
            // An id defined twice cannot be followed to one record.
            const auto [entry, added] = m_definitions.emplace(mark.id, mark.offset);
            // The entry is emptied, not erased: after an erase, a third definition would look like
            // the only one.
            if (!added)
                entry->second = std::nullopt;
        }
    }

    // Works through a list of byte ranges, starting with the value. If the value refers to an
    // object in record 3, and that record refers to one in record 5, the result holds 3 and 5. One
    // reference that cannot be met makes the whole result empty, since a partial copy would not
    // read back.
    std::optional<Closure> Find(const NrbfDocument::Extent& value, const NrbfDocument::MemberType& type) const
    {
        Closure closure;
        std::set<std::int32_t> definedObjects;
        std::set<std::int32_t> definedLibraries;
        std::set<std::int32_t> wantedObjects;
        // This library is named by the member's type and not by its value, so it is needed even
        // when the value is null.
        if (type.binaryType == NrbfBinaryType::Class) {
            closure.libraries.insert(type.libraryId);
            closure.usedIds.insert(type.libraryId);
        }
        std::vector<NrbfDocument::Extent> pending;
        if (!value.Empty())
            pending.push_back(value);
        while (!pending.empty()) {
            const NrbfDocument::Extent piece = pending.back();
            pending.pop_back();
            for (const NrbfDocument::IdMark& mark : m_document.MarksWithin(piece)) {
                closure.usedIds.insert(mark.id);
                switch (mark.kind) {
                case Kind::DefinesObject:
                    definedObjects.insert(mark.id);
                    break;
                case Kind::DefinesLibrary:
                    definedLibraries.insert(mark.id);
                    break;
                // A class reference names the id of an object whose record carries the class
                // layout, so that record has to come along just like a referenced object.
                case Kind::RefersToObject:
                case Kind::RefersToClass:
                    wantedObjects.insert(mark.id);
                    break;
                case Kind::RefersToLibrary:
                    closure.libraries.insert(mark.id);
                    break;
                }
            }
            // Runs only after all marks of the piece are known, so a reference to something
            // defined later in the same piece needs no outside record.
            for (const std::int32_t wanted : wantedObjects) {
                if (definedObjects.contains(wanted))
                    continue;
                const std::optional<std::size_t> holder = RecordDefining(wanted);
                if (!holder)
                    return std::nullopt;
                // Queues a record only the first time it is found, which also ends the search when
                // records refer to each other in a circle.
                if (closure.records.insert(*holder).second)
                    pending.push_back(m_document.topLevelRecords[*holder]);
            }
        }
        // Waits until every piece has been scanned, because a record found late may declare a
        // library used earlier. Erasing already yields the next position, so only a library that
        // stays advances the loop.
        for (auto library = closure.libraries.begin(); library != closure.libraries.end();) {
            if (definedLibraries.contains(*library)) {
                library = closure.libraries.erase(library);
                continue;
            }
            if (!m_document.libraries.contains(*library))
                return std::nullopt;
            ++library;
        }
        return closure;
    }

private:
    // The top-level record, apart from the one holding the saved record, that defines the object.
    std::optional<std::size_t> RecordDefining(std::int32_t objectId) const
    {
        const auto found = m_definitions.find(objectId);
        // Refuses an id that is undefined, defined more than once, or defined inside the saved
        // record, such as in another member's value. Objects within the member's own value never
        // get here, as Find has already met their definitions.
        if (found == m_definitions.end() || !found->second || m_record.extent.Contains(*found->second))
            return std::nullopt;
        const std::optional<std::size_t> holder = m_document.TopLevelRecordHolding(*found->second);
        // The saved record may itself lie inside a larger top-level record; copying that one would
        // bring the saved record along with it.
        if (!holder || m_document.topLevelRecords[*holder].Overlaps(m_record.extent))
            return std::nullopt;
        return holder;
    }

    const NrbfDocument& m_document;
    const NrbfDocument::ClassObject& m_record;
    // Object id to the offset of its definition, or no offset when the id is defined more than
    // once.
    std::map<std::int32_t, std::optional<std::size_t>> m_definitions;
};

// The end is exclusive: an extent from 10 to 14 gives four bytes, and an empty one gives an empty
// vector.
std::vector<std::uint8_t> BytesOf(std::span<const std::uint8_t> bytes, const NrbfDocument::Extent& extent)
{
    return { bytes.begin() + static_cast<std::ptrdiff_t>(extent.begin),
        bytes.begin() + static_cast<std::ptrdiff_t>(extent.end) };
}

} // namespace

// The bytes must be those the document was parsed from, since all extents are offsets into them.
// Names are added to leftOut without clearing it first.
UnknownMembers UnknownMembers::Gather(std::span<const std::uint8_t> bytes, const NrbfDocument& document,
    const NrbfDocument::ClassObject& record, const std::function<bool(std::string_view)>& isKnown,
    std::vector<std::string>& leftOut)
{
    UnknownMembers kept;
    const ClosureFinder finder(document, record);
    std::set<std::string_view> seen;
    std::set<std::size_t> records;
    std::set<std::int32_t> libraries;
    for (std::size_t index = 0; index < record.MemberCount(); ++index) {
        const std::string& name = record.MemberName(index);
        // A name written twice is read once, by its first member; the later ones are not written back.
        if (!seen.insert(name).second || isKnown(name))
            continue;
        const NrbfDocument::MemberType type = record.TypeOfMember(index);
        // A null is written as one null record, whatever run of nulls it stood in.
        const bool isNull = std::holds_alternative<NrbfDocument::Null>(record.values[index]);
        const NrbfDocument::Extent value = isNull ? NrbfDocument::Extent {} : record.valueExtents[index];
        const std::optional<Closure> closure = finder.Find(value, type);
        // A refused member adds no records, libraries or ids, so it does not affect what is kept
        // for the others.
        if (!closure) {
            leftOut.push_back(name);
            continue;
        }
        kept.members.push_back({ name, type, BytesOf(bytes, value) });
        records.insert(closure->records.begin(), closure->records.end());
        libraries.insert(closure->libraries.begin(), closure->libraries.end());
        kept.usedIds.insert(closure->usedIds.begin(), closure->usedIds.end());
    }
    for (const std::int32_t library : libraries) {
        // The lookup cannot fail, because Find accepts a library only when the document declares
        // it.
        kept.libraries.push_back({ library, document.libraries.at(library) });
        kept.usedIds.insert(library);
    }
    // The set runs in ascending order, so records found as 5 and then 3 are still stored as 3, 5.
    for (const std::size_t index : records)
        kept.records.push_back(BytesOf(bytes, document.topLevelRecords[index]));
    return kept;
}

} // namespace pixelora
