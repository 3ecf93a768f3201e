#include "JsonDomReference.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fnd/JsonReader.h"
#include "fnd/KeyedArchiver.h"

namespace fndtest {
namespace {

using fnd::Array;
using fnd::Dictionary;
using fnd::K_MAX_ARCHIVE_DEPTH;
using fnd::K_MAX_JSON_BYTES;
using fnd::Value;
using Json = nlohmann::ordered_json;

void DomSetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

bool DomTooDeep(int depth, std::string* error)
{
    if (depth < K_MAX_ARCHIVE_DEPTH)
        return false;
    DomSetError(error, "JSON nests deeper than " + std::to_string(K_MAX_ARCHIVE_DEPTH) + " levels");
    return true;
}

bool DomToValue(const Json& json, int depth, Value* out, std::string* error)
{
    switch (json.type()) {
    case Json::value_t::null:
        *out = Value();
        return true;
    case Json::value_t::boolean:
        *out = Value(json.get<bool>());
        return true;
    case Json::value_t::number_integer:
        *out = Value(static_cast<long long>(json.get<int64_t>()));
        return true;
    case Json::value_t::number_unsigned: {
        const uint64_t number = json.get<uint64_t>();
        *out = number <= uint64_t(INT64_MAX) ? Value(static_cast<long long>(number)) : Value(double(number));
        return true;
    }
    case Json::value_t::number_float:
        // "1e999" reads as infinity, which no JSON text can say again.
        if (!std::isfinite(json.get<double>())) {
            DomSetError(error, "a JSON number is out of range");
            return false;
        }
        *out = Value(json.get<double>());
        return true;
    case Json::value_t::string:
        *out = Value(json.get_ref<const std::string&>());
        return true;
    case Json::value_t::array: {
        if (DomTooDeep(depth, error))
            return false;
        Array array;
        array.reserve(json.size());
        for (const Json& item : json) {
            array.emplace_back();
            if (!DomToValue(item, depth + 1, &array.back(), error))
                return false;
        }
        *out = Value(std::move(array));
        return true;
    }
    case Json::value_t::object: {
        if (DomTooDeep(depth, error))
            return false;
        Dictionary dictionary;
        for (const auto& [name, item] : json.items()) {
            Value converted;
            if (!DomToValue(item, depth + 1, &converted, error))
                return false;
            dictionary.set(name, std::move(converted));
        }
        *out = Value(std::move(dictionary));
        return true;
    }
    default:
        DomSetError(error, "JSON holds a value of no JSON type");
        return false;
    }
}

} // namespace

std::optional<Value> ParseJsonThroughDom(std::string_view text, std::string* error)
{
    if (text.size() > K_MAX_JSON_BYTES) {
        DomSetError(error, "the JSON text is longer than " + std::to_string(K_MAX_JSON_BYTES) + " bytes");
        return std::nullopt;
    }
    // The reader takes a NUL byte for the end of the text and would accept whatever follows it;
    // JSON has no place for one (outside strings it is no token, inside them a raw control
    // character), so a text holding one is not JSON.
    if (text.find('\0') != std::string_view::npos) {
        DomSetError(error, "the text is not JSON");
        return std::nullopt;
    }
    // Without exceptions: a text that is not JSON gives the discarded value.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        DomSetError(error, "the text is not JSON");
        return std::nullopt;
    }
    Value value;
    if (!DomToValue(json, 0, &value, error))
        return std::nullopt;
    return value;
}

} // namespace fndtest
