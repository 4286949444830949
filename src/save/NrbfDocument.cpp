#include "save/NrbfDocument.h"

namespace pixelora {

const NrbfDocument::Member* NrbfDocument::ClassObject::FindMember(std::string_view name) const
{
    for (const Member& member : members) {
        if (member.name == name)
            return &member;
    }
    return nullptr;
}

const NrbfDocument::ClassObject* NrbfDocument::FindClassByName(std::string_view name) const
{
    for (const ClassObject& object : classes) {
        if (object.className == name)
            return &object;
    }
    return nullptr;
}

const std::string* NrbfDocument::FindString(std::int32_t objectId) const
{
    const auto found = strings.find(objectId);
    return found == strings.end() ? nullptr : &found->second;
}

} // namespace pixelora
