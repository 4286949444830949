/*
 * Answers lookups on a document that has been read. Searches by name go through the lists from the
 * start and return the first match, while searches by byte offset are binary and need idMarks and
 * topLevelRecords to be in stream order. Returned pointers and spans refer into the document's own
 * containers.
 */
#include "save/NrbfDocument.h"

#include <algorithm>

namespace pixelora {

std::optional<std::size_t> NrbfDocument::ClassObject::FindMember(std::string_view name) const
{
    for (std::size_t index = 0; index < layout->memberNames.size(); ++index) {
        if (layout->memberNames[index] == name)
            return index;
    }
    return std::nullopt;
}

NrbfDocument::MemberType NrbfDocument::ClassObject::TypeOfMember(std::size_t index) const
{
    // Without member types the default MemberType stands in; otherwise the index must be below the
    // member count.
    return layout->memberTypes.empty() ? MemberType {} : layout->memberTypes[index];
}

const NrbfDocument::ClassObject* NrbfDocument::FindClassByName(std::string_view name) const
{
    for (const ClassObject& object : classes) {
        if (object.ClassName() == name)
            return &object;
    }
    return nullptr;
}

const std::string* NrbfDocument::FindString(std::int32_t objectId) const
{
    const auto found = strings.find(objectId);
    return found == strings.end() ? nullptr : &found->second;
}

std::span<const NrbfDocument::IdMark> NrbfDocument::MarksWithin(const Extent& extent) const
{
    // Both searches stop at the first mark not before the bound, so a mark at extent.begin is
    // included and one at extent.end is not.
    const auto first = std::lower_bound(idMarks.begin(), idMarks.end(), extent.begin,
        [](const IdMark& mark, std::size_t offset) { return mark.offset < offset; });
    const auto last = std::lower_bound(
        first, idMarks.end(), extent.end, [](const IdMark& mark, std::size_t offset) { return mark.offset < offset; });
    return { idMarks.data() + (first - idMarks.begin()), static_cast<std::size_t>(last - first) };
}

std::optional<std::size_t> NrbfDocument::TopLevelRecordHolding(std::size_t offset) const
{
    // Finds the first record that begins after the offset, so the one before it is the sole
    // candidate. With records [17, 40) and [40, 60), offset 40 leads to the second.
    const auto after = std::upper_bound(topLevelRecords.begin(), topLevelRecords.end(), offset,
        [](std::size_t value, const Extent& record) { return value < record.begin; });
    if (after == topLevelRecords.begin())
        return std::nullopt;
    const auto record = std::prev(after);
    if (!record->Contains(offset))
        return std::nullopt;
    return static_cast<std::size_t>(record - topLevelRecords.begin());
}

} // namespace pixelora
