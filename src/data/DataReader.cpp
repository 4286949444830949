#include "data/DataReader.h"

namespace pixelora {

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
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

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
    if (!value.is_number_integer())
        Fail(key, "must be a whole number");
    return value.get<int>();
}

int DataReader::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }

float DataReader::Float(std::string_view key) const
{
    const auto& value = Raw(key);
    if (!value.is_number())
        Fail(key, "must be a number");
    return value.get<float>();
}

float DataReader::Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }

bool DataReader::Bool(std::string_view key, bool fallback) const
{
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
        children.emplace_back(m_file, value[index], Where(key) + "[" + std::to_string(index) + "]");
    }
    return children;
}

} // namespace pixelora
