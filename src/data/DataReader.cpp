/*
 * Reads typed, range-checked values from one JSON object and reports a bad one as a DataError
 * naming the file, the path and the key. A lookup by key goes through Raw, which refuses a missing
 * key; the type is then checked before the value is converted. A fallback serves only an absent
 * key, so a present but malformed value still throws. Nested readers carry a longer path, which
 * keeps messages exact at any depth.
 */
#include "data/DataReader.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace pixelora {

namespace {

// The value when it is a whole number from least to most; JSON keeps large ones as 64-bit
// signed or unsigned, which must be compared before any narrowing.
bool WholeNumberWithin(const nlohmann::json& value, std::int64_t least, std::int64_t most, std::int64_t& result)
{
    // A negative upper bound is ruled out before the cast: -1 would become the largest 64-bit
    // value and let every number through.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (most < 0 || number > static_cast<std::uint64_t>(most))
            return false;
        result = static_cast<std::int64_t>(number);
        return result >= least;
    }
    // Refuses numbers stored as floating point, even 3.0.
    if (!value.is_number_integer())
        return false;
    result = value.get<std::int64_t>();
    return result >= least && result <= most;
}

std::string WholeRangeText(std::int64_t least, std::int64_t most)
{
    return "from " + std::to_string(least) + " to " + std::to_string(most);
}

std::string NumberRangeText(float least, float most)
{
    // The shortest text that reads as the bound (0.05, not 0.0500000007).
    auto text = [](float bound) {
        char buffer[32];
        // At most six significant digits with sign and exponent, which fits the buffer easily.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(bound));
        return std::string(buffer);
    };
    return "from " + text(least) + " to " + text(most);
}

} // namespace

DataReader::DataReader(std::string file, const nlohmann::json& value, std::string path)
    : m_file(std::move(file))
    , m_value(value)
    , m_path(std::move(path))
{
    if (!m_value.is_object())
        throw DataError(m_file + ": " + (m_path.empty() ? std::string("the document") : m_path) + " must be an object");
}

std::string DataReader::Where(std::string_view key) const
{
    // At the root the path is empty, so the key stands without a leading dot.
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

// Always throws, so the code after a failed check can rely on what was checked.
void DataReader::Fail(std::string_view key, std::string_view problem) const
{
    throw DataError(m_file + ": " + Where(key) + ": " + std::string(problem));
}

bool DataReader::Has(std::string_view key) const { return m_value.contains(key); }

const nlohmann::json& DataReader::Raw(std::string_view key) const
{
    const auto found = m_value.find(key);
    if (found == m_value.end())
        Fail(key, "missing");
    return *found;
}

int DataReader::Int(std::string_view key) const
{
    const auto& value = Raw(key);
    // Tested first so that 2.5 gets this short message; a whole number too large for int is still
    // refused below, with the range.
    if (!value.is_number_integer())
        Fail(key, "must be a whole number");
    return IntInRange(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int DataReader::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }

float DataReader::Float(std::string_view key) const
{
    // The lower bound is lowest(), since min() is the smallest positive normal float and would
    // refuse zero and negatives.
    return FloatInRange(key, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

float DataReader::Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }

int DataReader::IntInRange(std::string_view key, int least, int most) const
{
    return IntElementInRange(key, Raw(key), least, most);
}

int DataReader::IntInRange(std::string_view key, int least, int most, int fallback) const
{
    return Has(key) ? IntInRange(key, least, most) : fallback;
}

float DataReader::FloatInRange(std::string_view key, float least, float most) const
{
    const auto& value = Raw(key);
    if (!value.is_number())
        Fail(key, "must be a number");
    // Compared as a double, so that 1e39 is refused rather than turned into infinity.
    const double number = value.get<double>();
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(number >= static_cast<double>(least) && number <= static_cast<double>(most)))
        Fail(key, "must be a number " + NumberRangeText(least, most) + ", not " + value.dump());
    // Rounding cannot leave the range, because both bounds are floats themselves.
    return static_cast<float>(number);
}

float DataReader::FloatInRange(std::string_view key, float least, float most, float fallback) const
{
    return Has(key) ? FloatInRange(key, least, most) : fallback;
}

// The element may be an item of a list the caller is walking; key serves only to name it in the
// message.
int DataReader::IntElementInRange(std::string_view key, const nlohmann::json& element, int least, int most) const
{
    std::int64_t number = 0;
    if (!WholeNumberWithin(element, least, most, number))
        Fail(key, "must be a whole number " + WholeRangeText(least, most) + ", not " + element.dump());
    // Loses nothing, as the bounds were ints.
    return static_cast<int>(number);
}

DataReader::Cell DataReader::CellInBox(
    std::string_view key, const nlohmann::json& element, const CellBox& box, std::string_view place) const
{
    // The order matters: the array and size tests guard the two index accesses after them. A wrong
    // shape is told apart here from a proper pair that lies outside the box.
    if (!element.is_array() || element.size() != 2 || !element[0].is_number_integer() || !element[1].is_number_integer())
        Fail(key, "must be a pair of whole numbers [column, row], not " + element.dump());
    std::int64_t column = 0;
    std::int64_t row = 0;
    // Bounds are inclusive: with columns 0 to 8, column 8 passes and 9 is refused.
    if (!WholeNumberWithin(element[0], box.leastColumn, box.mostColumn, column)
        || !WholeNumberWithin(element[1], box.leastRow, box.mostRow, row))
        Fail(key, element.dump() + " is off " + std::string(place) + ": the column must be " + WholeRangeText(box.leastColumn, box.mostColumn)
                + " and the row " + WholeRangeText(box.leastRow, box.mostRow));
    return { static_cast<int>(column), static_cast<int>(row) };
}

bool DataReader::Bool(std::string_view key, bool fallback) const
{
    // A key holding null counts as present, so it fails the type test below instead of giving the
    // fallback.
    if (!Has(key))
        return fallback;
    const auto& value = Raw(key);
    if (!value.is_boolean())
        Fail(key, "must be true or false");
    return value.get<bool>();
}

std::string DataReader::String(std::string_view key) const
{
    const auto& value = Raw(key);
    if (!value.is_string())
        Fail(key, "must be a text");
    return value.get<std::string>();
}

std::string DataReader::String(std::string_view key, std::string fallback) const
{
    return Has(key) ? String(key) : fallback;
}

std::vector<std::string> DataReader::Strings(std::string_view key) const
{
    const auto& value = Raw(key);
    if (!value.is_array())
        Fail(key, "must be a list of texts");
    std::vector<std::string> texts;
    for (const auto& element : value) {
        // One wrong element refuses the whole list; an empty list is accepted and gives no texts.
        if (!element.is_string())
            Fail(key, "must be a list of texts");
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

DataReader DataReader::Child(std::string_view key) const
{
    const auto& value = Raw(key);
    if (!value.is_object())
        Fail(key, "must be an object");
    // The child's path is this reader's path plus the key, so an error inside it names the full
    // route from the root.
    return DataReader(m_file, value, Where(key));
}

std::vector<DataReader> DataReader::Children(std::string_view key) const
{
    const auto& value = Raw(key);
    if (!value.is_array())
        Fail(key, "must be a list of objects");
    std::vector<DataReader> children;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (!value[index].is_object())
            Fail(key, "element " + std::to_string(index) + " must be an object");
        // Indices count from zero: a bad "size" in the third element of "items" is reported as
        // items[2].size.
        children.emplace_back(m_file, value[index], Where(key) + "[" + std::to_string(index) + "]");
    }
    return children;
}

} // namespace pixelora
