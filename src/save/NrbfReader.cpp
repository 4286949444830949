/*
 * Walks a serialization stream once, record by record, and builds an NrbfDocument from it. Read
 * catches what ReadStream throws and returns it as text. Object records can hold further records:
 * class values and array elements go through ReadPositionRecord, which returns to ReadObjectRecord
 * one level deeper. Class layouts are stored by object id so that later records can reuse them.
 * Depth, object and member counts and a byte budget, charged as the document grows, limit what a
 * stream can demand.
 */
#include "save/NrbfReader.h"

#include <exception>
#include <limits>
#include <new>
#include <stdexcept>

namespace pixelora {

namespace {

// The size of a fixed-size primitive, 0 for the variable-size ones and Null.
std::size_t FixedPrimitiveSize(NrbfPrimitiveType type)
{
    switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
        return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
        return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
        return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
        return 8;
    // Callers take 0 to mean that the value has to be parsed to find its end.
    default:
        return 0;
    }
}

bool IsSignedInteger(NrbfPrimitiveType type)
{
    return type == NrbfPrimitiveType::SByte || type == NrbfPrimitiveType::Int16 || type == NrbfPrimitiveType::Int32
        || type == NrbfPrimitiveType::Int64;
}

// What a map entry costs beside its contents.
constexpr std::size_t nodeBytes { 64 };

std::int64_t SignExtend(std::uint64_t bits, std::size_t byteCount)
{
    if (byteCount >= 8)
        return static_cast<std::int64_t>(bits);
    // Flipping the sign bit and subtracting it again extends the sign without a branch. For the
    // byte FE, 0xFE ^ 0x80 is 126 and 126 - 128 is -2; for 05, 133 - 128 is 5.
    const std::uint64_t signBit = std::uint64_t { 1 } << (8 * byteCount - 1);
    return static_cast<std::int64_t>((bits ^ signBit)) - static_cast<std::int64_t>(signBit);
}

} // namespace

// The budget grows with the length of the data, so a short stream cannot make the reader build a
// document out of proportion to it.
NrbfReader::NrbfReader(std::span<const std::uint8_t> bytes, std::string_view keptClass)
    : cursor(bytes)
    , keptClass(keptClass)
    , builtBytesLimit(builtBytesBase + builtBytesPerByte * bytes.size())
{
}

NrbfReader::Result NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string_view keptClass)
{
    NrbfReader reader { bytes, keptClass };
    std::string error;
    try {
        reader.ReadStream();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the record";
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Braced values are evaluated from left to right, so error.empty() is tested before the text
    // is moved out. After a failure the document holds what was read up to that point.
    return { error.empty(), std::move(reader.document), std::move(error), reader.builtBytes };
}

void NrbfReader::ReadStream()
{
    ReadSerializationHeader();
    for (;;) {
        // Taken before the type byte, so the record's extent includes it.
        const std::size_t begin = cursor.Offset();
        const auto type = static_cast<NrbfRecordType>(cursor.ReadByte());
        switch (type) {
        case NrbfRecordType::MessageEnd:
            // The end record gets no entry in topLevelRecords, and bytes behind it are not looked
            // at. Data that stops without one fails in ReadByte.
            return;
        case NrbfRecordType::BinaryLibrary:
            ReadBinaryLibrary();
            break;
        default:
            // Nulls, references and typed primitives are refused here, because ReadObjectRecord
            // accepts just the records that define an object.
            ReadObjectRecord(type, 0);
            break;
        }
        Charge(sizeof(NrbfDocument::Extent));
        document.topLevelRecords.push_back({ begin, cursor.Offset() });
    }
}

void NrbfReader::ReadSerializationHeader()
{
    const std::uint8_t type = cursor.ReadByte();
    if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializationHeader))
        cursor.Fail("not a serialization stream: first record type is " + std::to_string(type));
    // The four header fields are read to move past them. Their values are neither checked nor
    // kept, and the ids leave no marks.
    cursor.ReadInt32(); // root id
    cursor.ReadInt32(); // header id
    cursor.ReadInt32(); // major version
    cursor.ReadInt32(); // minor version
}

void NrbfReader::ReadBinaryLibrary()
{
    const std::int32_t libraryId = ReadId(NrbfDocument::IdMark::Kind::DefinesLibrary);
    std::string name = ReadName();
    Charge(nodeBytes);
    // A library id declared twice keeps the later name.
    document.libraries.insert_or_assign(libraryId, std::move(name));
}

NrbfDocument::Reference NrbfReader::ReadObjectRecord(NrbfRecordType type, int depth)
{
    // Nested records call back into this method with a greater depth, so the limit keeps a deeply
    // nested stream from using up the call stack.
    if (depth > maxDepth)
        cursor.Fail("objects nested too deeply");
    switch (type) {
    case NrbfRecordType::ClassWithId:
        return ReadClassWithId(depth);
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes:
        return ReadClassRecord(type, depth);
    case NrbfRecordType::BinaryObjectString:
        return ReadBinaryObjectString();
    case NrbfRecordType::BinaryArray:
        return ReadBinaryArray(depth);
    case NrbfRecordType::ArraySinglePrimitive:
        return ReadArraySinglePrimitive();
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString:
        return ReadArraySingleRecords(depth);
    default:
        cursor.Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
    }
}

// Reads what stands at one member or element position. The result carries the value and the number
// of positions it fills, which is more than one for a longer run of nulls.
NrbfReader::PositionValue NrbfReader::ReadPositionRecord(int depth)
{
    for (;;) {
        const auto type = static_cast<NrbfRecordType>(cursor.ReadByte());
        switch (type) {
        case NrbfRecordType::BinaryLibrary:
            // A library may be declared right before the class record that uses it.
            ReadBinaryLibrary();
            // A library fills no position, so the loop goes on to the record behind it without
            // going deeper.
            continue;
        case NrbfRecordType::MemberPrimitiveTyped:
            // This record brings its own type byte, which has to be read before the value.
            return { ReadPrimitiveValue(ReadPrimitiveType()) };
        case NrbfRecordType::MemberReference:
            return { NrbfDocument::Reference { ReadId(NrbfDocument::IdMark::Kind::RefersToObject) } };
        case NrbfRecordType::ObjectNull:
            return { NrbfDocument::Null {} };
        case NrbfRecordType::ObjectNullMultiple256: {
            const std::uint8_t count = cursor.ReadByte();
            // The caller counts the current position as filled, which a run of zero would
            // contradict.
            if (count == 0)
                cursor.Fail("empty run of nulls");
            return { NrbfDocument::Null {}, count };
        }
        case NrbfRecordType::ObjectNullMultiple: {
            const std::int32_t count = cursor.ReadInt32();
            // The count is signed in the stream; a negative one would move the caller's position
            // backwards.
            if (count <= 0)
                cursor.Fail("run of nulls with count " + std::to_string(count));
            return { NrbfDocument::Null {}, count };
        }
        default:
            return { ReadObjectRecord(type, depth) };
        }
    }
}

NrbfDocument::Reference NrbfReader::ReadClassWithId(int depth)
{
    // The type byte has already been read, so one step back gives the start of the record.
    const std::size_t recordBegin = cursor.Offset() - 1;
    const std::int32_t objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    const std::int32_t metadataId = ReadId(NrbfDocument::IdMark::Kind::RefersToClass);
    // The class must have been described earlier in the stream, as a layout is looked up and never
    // awaited.
    const auto found = layoutsByObjectId.find(metadataId);
    if (found == layoutsByObjectId.end())
        cursor.Fail("class record refers to unknown class " + std::to_string(metadataId));
    // An own pointer keeps the layout alive while the values are read, which may add further
    // classes to the table.
    const std::shared_ptr<const ClassLayout> layout = found->second;
    ReadClassValues(layout, objectId, depth, recordBegin);
    return { objectId };
}

NrbfDocument::Reference NrbfReader::ReadClassRecord(NrbfRecordType type, int depth)
{
    const std::size_t recordBegin = cursor.Offset() - 1;
    std::int32_t objectId = 0;
    ClassLayout layout = ReadClassInfo(objectId);
    const bool hasTypes = type == NrbfRecordType::SystemClassWithMembersAndTypes
        || type == NrbfRecordType::ClassWithMembersAndTypes;
    // The order follows the stream: member types come before the library id, and swapping the two
    // reads would misread both.
    if (hasTypes)
        layout.memberTypes = ReadMemberTypeInfo(layout.memberNames.size());
    const bool hasLibrary = type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes;
    // The id is recorded as a mark for the document; the layout does not store it.
    if (hasLibrary)
        ReadId(NrbfDocument::IdMark::Kind::RefersToLibrary);

    auto shared = std::make_shared<const ClassLayout>(std::move(layout));
    Charge(nodeBytes);
    // Stored before the values are read, because a member may hold another object of this class,
    // as in a linked list, that refers back to this id. A repeated id keeps its first layout.
    layoutsByObjectId.emplace(objectId, shared);
    ReadClassValues(shared, objectId, depth, recordBegin);
    return { objectId };
}

NrbfReader::ClassLayout NrbfReader::ReadClassInfo(std::int32_t& objectId)
{
    objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    ClassLayout layout;
    Charge(sizeof(ClassLayout));
    layout.className = ReadName();
    const std::int32_t memberCount = cursor.ReadInt32();
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (memberCount < 0 || memberCount > maxMemberCount)
        cursor.Fail("class " + layout.className + " has a member count of " + std::to_string(memberCount));
    layout.memberNames.reserve(static_cast<std::size_t>(memberCount));
    for (std::int32_t i = 0; i < memberCount; ++i)
        layout.memberNames.push_back(ReadName());
    return layout;
}

std::vector<NrbfReader::MemberType> NrbfReader::ReadMemberTypeInfo(std::size_t memberCount)
{
    std::vector<NrbfBinaryType> binaryTypes;
    Charge(memberCount * (sizeof(NrbfBinaryType) + sizeof(MemberType)));
    binaryTypes.reserve(memberCount);
    // The stream writes the type codes of all members first and their details afterwards, hence
    // two passes. For a Primitive member followed by a String member there are two codes and then
    // one primitive type byte.
    for (std::size_t i = 0; i < memberCount; ++i)
        binaryTypes.push_back(ReadBinaryType());
    std::vector<MemberType> types;
    types.reserve(memberCount);
    for (const NrbfBinaryType binaryType : binaryTypes)
        types.push_back(ReadMemberType(binaryType));
    return types;
}

NrbfReader::MemberType NrbfReader::ReadMemberType(NrbfBinaryType binaryType)
{
    MemberType type { binaryType };
    switch (binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
        type.primitiveType = ReadPrimitiveType();
        break;
    case NrbfBinaryType::SystemClass:
        type.className = ReadName();
        break;
    case NrbfBinaryType::Class:
        type.className = ReadName();
        type.libraryId = ReadId(NrbfDocument::IdMark::Kind::RefersToLibrary);
        break;
    default:
        // The other kinds have no further details in the stream.
        break;
    }
    return type;
}

NrbfBinaryType NrbfReader::ReadBinaryType()
{
    const std::uint8_t code = cursor.ReadByte();
    // The range is tested before the cast, so later switches do not meet a code outside the
    // enumeration.
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
        cursor.Fail("unknown member type " + std::to_string(code));
    return static_cast<NrbfBinaryType>(code);
}

NrbfPrimitiveType NrbfReader::ReadPrimitiveType()
{
    const std::uint8_t code = cursor.ReadByte();
    // The format leaves code 4 unassigned. Null passes this test, which is why
    // ReadPrimitiveElements refuses it separately.
    if (code < static_cast<std::uint8_t>(NrbfPrimitiveType::Boolean) || code == 4
        || code > static_cast<std::uint8_t>(NrbfPrimitiveType::String))
        cursor.Fail("unknown primitive type " + std::to_string(code));
    return static_cast<NrbfPrimitiveType>(code);
}

void NrbfReader::ReadClassValues(const std::shared_ptr<const ClassLayout>& layout, std::int32_t objectId, int depth,
    std::size_t recordBegin)
{
    CountObject();
    const std::size_t memberCount = layout->memberNames.size();
    // Counted over the whole stream, since members can cost almost nothing: an object that reuses
    // a layout and sets its members with one run of nulls takes 9 + 5 = 14 bytes, however many
    // members it has.
    totalMembers += memberCount;
    if (totalMembers > maxTotalMembers)
        cursor.Fail("too many members in the stream");

    // Objects of other classes are read for their checks and their ids only.
    const bool kept = keptClass.empty() || layout->className == keptClass;
    NrbfDocument::ClassObject object { objectId, layout };
    if (kept) {
        // Charged before the two reserves, so the budget is tested before the memory is taken.
        Charge(sizeof(NrbfDocument::ClassObject)
            + memberCount * (sizeof(NrbfDocument::Value) + sizeof(NrbfDocument::Extent)));
        object.values.reserve(memberCount);
        object.valueExtents.reserve(memberCount);
    }
    // Members still covered by the last run of nulls. A run of 3 read at member 0 sets this to 2,
    // members 1 and 2 use it up without reading, and member 3 reads again.
    std::int64_t nullsLeft = 0;
    for (std::size_t i = 0; i < memberCount; ++i) {
        NrbfDocument::Value value {};
        // Begins as an empty extent and stays so inside a run of nulls; the bytes of the run
        // belong to its first member.
        NrbfDocument::Extent extent { cursor.Offset(), cursor.Offset() };
        // Such a member is written as the bare value with no record type in front, so the layout
        // alone tells how to read it.
        const bool typedPrimitive = !layout->memberTypes.empty()
            && layout->memberTypes[i].binaryType == NrbfBinaryType::Primitive;
        if (nullsLeft > 0) {
            --nullsLeft;
        } else if (typedPrimitive) {
            value = ReadPrimitiveValue(layout->memberTypes[i].primitiveType);
        } else {
            const PositionValue read = ReadPositionRecord(depth + 1);
            value = read.value;
            nullsLeft = read.nullRun - 1;
        }
        extent.end = cursor.Offset();
        if (kept) {
            object.values.push_back(value);
            object.valueExtents.push_back(extent);
        }
    }
    // A run ends within the object it began in; carrying it on would shift the values of whatever
    // follows.
    if (nullsLeft > 0)
        cursor.Fail("run of nulls goes past the last member of " + layout->className);
    if (kept) {
        object.extent = { recordBegin, cursor.Offset() };
        // Added after its values, so a kept object nested inside this one comes earlier in the
        // list. FindClassByName therefore meets the inner one first.
        document.classes.push_back(std::move(object));
    }
}

NrbfDocument::Reference NrbfReader::ReadBinaryObjectString()
{
    CountObject();
    const std::int32_t objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    std::string text = cursor.ReadLengthPrefixedString(maxStringLength);
    Charge(nodeBytes + text.size());
    // A repeated id keeps its first text, unlike a repeated library.
    document.strings.emplace(objectId, std::move(text));
    return { objectId };
}

NrbfDocument::Reference NrbfReader::ReadBinaryArray(int depth)
{
    CountObject();
    const std::int32_t objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    const std::uint8_t arrayType = cursor.ReadByte();
    if (arrayType > 5)
        cursor.Fail("unknown array type " + std::to_string(arrayType));
    const std::int32_t rank = cursor.ReadInt32();
    if (rank < 1 || rank > maxArrayRank)
        cursor.Fail("array of rank " + std::to_string(rank));
    // 64 bits hold the product of two 32-bit lengths, and testing after each dimension keeps the
    // next product in range. Lengths 70000 and 70000 give 4900000000 and fail.
    std::int64_t elementCount = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t length = ReadCount("array length");
        elementCount *= length;
        if (elementCount > std::numeric_limits<std::int32_t>::max())
            cursor.Fail("array has too many elements");
    }
    const bool hasLowerBounds = arrayType >= 3; // the three "Offset" kinds
    // The lower bounds are one 32-bit number per dimension and are not kept; rank 2 skips 8 bytes.
    if (hasLowerBounds)
        cursor.Skip(4 * static_cast<std::size_t>(rank));
    // Reads the type code and then its details, the same pair that describes a class member but
    // without another member's code in between.
    const MemberType elementType = ReadMemberType(ReadBinaryType());
    if (elementType.binaryType == NrbfBinaryType::Primitive)
        ReadPrimitiveElements(elementType.primitiveType, elementCount);
    else
        ReadRecordElements(elementCount, depth);
    return { objectId };
}

NrbfDocument::Reference NrbfReader::ReadArraySinglePrimitive()
{
    CountObject();
    const std::int32_t objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    const std::int32_t length = ReadCount("array length");
    // The element type stands after the length, so it is read as the argument once the length is
    // known.
    ReadPrimitiveElements(ReadPrimitiveType(), length);
    return { objectId };
}

NrbfDocument::Reference NrbfReader::ReadArraySingleRecords(int depth)
{
    CountObject();
    const std::int32_t objectId = ReadId(NrbfDocument::IdMark::Kind::DefinesObject);
    const std::int32_t length = ReadCount("array length");
    ReadRecordElements(length, depth);
    return { objectId };
}

void NrbfReader::ReadPrimitiveElements(NrbfPrimitiveType type, std::int64_t count)
{
    if (type == NrbfPrimitiveType::Null)
        cursor.Fail("array of primitive type Null");
    // The product below cannot overflow, as count fits 31 bits and size is at most 8. An array of
    // 3 Int32 values needs 12 bytes.
    const std::size_t size = FixedPrimitiveSize(type);
    // Every element takes at least one byte, so a longer array cannot be in the data.
    if (static_cast<std::uint64_t>(count) * (size == 0 ? 1 : size) > cursor.Remaining())
        cursor.Fail("array of " + std::to_string(count) + " elements is longer than the data");
    if (size > 0) {
        cursor.Skip(static_cast<std::size_t>(count) * size);
        return;
    }
    // Characters, decimals and strings vary in length, so they are parsed one by one to find the
    // end of the array.
    for (std::int64_t i = 0; i < count; ++i)
        ReadPrimitiveValue(type);
}

void NrbfReader::ReadRecordElements(std::int64_t count, int depth)
{
    // Each element record takes at least one byte, and a run of nulls many elements at
    // once, so this ends within the length of the data.
    std::int64_t read = 0;
    while (read < count) {
        read += ReadPositionRecord(depth + 1).nullRun;
        if (read > count)
            cursor.Fail("run of nulls goes past the end of the array");
    }
}

NrbfDocument::Primitive NrbfReader::ReadPrimitiveValue(NrbfPrimitiveType type)
{
    NrbfDocument::Primitive value { type, 0 };
    switch (type) {
    case NrbfPrimitiveType::Char:
        // The text is checked and passed over; integer stays 0 for this type and for the strings
        // below.
        cursor.ReadUtf8Character();
        return value;
    case NrbfPrimitiveType::Decimal:
    case NrbfPrimitiveType::String:
        cursor.ReadLengthPrefixedString(maxStringLength);
        return value;
    case NrbfPrimitiveType::Null:
        return value;
    default:
        break;
    }
    const std::size_t size = FixedPrimitiveSize(type);
    if (size == 0)
        cursor.Fail("unknown primitive type " + std::to_string(static_cast<int>(type)));
    const std::uint64_t bits = cursor.ReadLittleEndian(size);
    // The bytes FF FF become -1 as Int16 and 65535 as UInt16. A UInt64 from 2^63 up shows as
    // negative with its bits unchanged.
    value.integer = IsSignedInteger(type) ? SignExtend(bits, size) : static_cast<std::int64_t>(bits);
    return value;
}

std::int32_t NrbfReader::ReadCount(const char* what)
{
    const std::int32_t count = cursor.ReadInt32();
    if (count < 0)
        cursor.Fail(std::string(what) + " is negative");
    return count;
}

std::string NrbfReader::ReadName()
{
    std::string name = cursor.ReadLengthPrefixedString(maxNameLength);
    // Charged after the read, which maxNameLength has already bounded.
    Charge(sizeof(std::string) + name.size());
    return name;
}

std::int32_t NrbfReader::ReadId(NrbfDocument::IdMark::Kind kind)
{
    // The mark points at the four bytes of the id itself, not at the record's type byte. Marks are
    // added as the cursor advances, which gives the order that MarksWithin relies on.
    const std::size_t offset = cursor.Offset();
    const std::int32_t id = cursor.ReadInt32();
    Charge(sizeof(NrbfDocument::IdMark));
    document.idMarks.push_back({ offset, id, kind });
    return id;
}

void NrbfReader::CountObject()
{
    if (++objectCount > maxObjectCount)
        cursor.Fail("too many objects in the stream");
}

void NrbfReader::Charge(std::size_t bytes)
{
    // builtBytes never exceeds the limit, so the subtraction cannot wrap, whereas adding a huge
    // amount to builtBytes could. Callers that charge first thus fail before they allocate.
    if (bytes > builtBytesLimit - builtBytes)
        cursor.Fail("the stream would take more than " + std::to_string(builtBytesLimit) + " bytes to read");
    builtBytes += bytes;
}

} // namespace pixelora
