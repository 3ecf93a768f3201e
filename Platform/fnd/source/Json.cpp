#include "fnd/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Platform/Utf8.h"
#include "fnd/KeyedArchiver.h"
#include "SetError.h"

namespace fnd {
namespace {

using Json = nlohmann::ordered_json;

bool TooDeep(int depth, std::string* error)
{
    if (depth < K_MAX_ARCHIVE_DEPTH)
        return false;
    SetError(error, "JSON nests deeper than " + std::to_string(K_MAX_ARCHIVE_DEPTH) + " levels");
    return true;
}

bool ToValue(const Json& json, int depth, Value* out, std::string* error)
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
            SetError(error, "a JSON number is out of range");
            return false;
        }
        *out = Value(json.get<double>());
        return true;
    case Json::value_t::string:
        *out = Value(json.get_ref<const std::string&>());
        return true;
    case Json::value_t::array: {
        if (TooDeep(depth, error))
            return false;
        Array array;
        array.reserve(json.size());
        for (const Json& item : json) {
            array.emplace_back();
            if (!ToValue(item, depth + 1, &array.back(), error))
                return false;
        }
        *out = Value(std::move(array));
        return true;
    }
    case Json::value_t::object: {
        if (TooDeep(depth, error))
            return false;
        Dictionary dictionary;
        for (const auto& [name, item] : json.items()) {
            Value converted;
            if (!ToValue(item, depth + 1, &converted, error))
                return false;
            dictionary.set(name, std::move(converted));
        }
        *out = Value(std::move(dictionary));
        return true;
    }
    default:
        SetError(error, "JSON holds a value of no JSON type");
        return false;
    }
}

bool ToJson(const Value& value, int depth, Json* out, std::string* error)
{
    auto refuse = [&](const char* why) {
        SetError(error, std::string("JSON cannot hold ") + why);
        return false;
    };
    switch (value.type()) {
    case Value::Type::Null:
        *out = nullptr;
        return true;
    case Value::Type::Bool:
        *out = *value.asBool();
        return true;
    case Value::Type::Integer:
        *out = *value.asInteger();
        return true;
    case Value::Type::Double:
        if (!std::isfinite(*value.asDouble()))
            return refuse("an infinite or NaN number");
        *out = *value.asDouble();
        return true;
    case Value::Type::String:
        if (!Platform::IsValidUtf8(*value.asString()))
            return refuse("text that is not UTF-8");
        *out = *value.asString();
        return true;
    case Value::Type::List: {
        if (depth >= K_MAX_ARCHIVE_DEPTH)
            return refuse("values nested this deep");
        *out = Json::array();
        for (const Value& item : *value.asArray()) {
            Json converted;
            if (!ToJson(item, depth + 1, &converted, error))
                return false;
            out->push_back(std::move(converted));
        }
        return true;
    }
    case Value::Type::Dictionary: {
        if (depth >= K_MAX_ARCHIVE_DEPTH)
            return refuse("values nested this deep");
        *out = Json::object();
        for (const auto& [name, item] : *value.asDictionary()) {
            if (!Platform::IsValidUtf8(name))
                return refuse("a name that is not UTF-8");
            Json converted;
            if (!ToJson(item, depth + 1, &converted, error))
                return false;
            (*out)[name] = std::move(converted);
        }
        return true;
    }
    case Value::Type::Data:
        return refuse("bytes");
    case Value::Type::Date:
        return refuse("a date");
    case Value::Type::Object:
        return refuse("a record");
    }
    return false;
}

} // namespace

std::optional<Value> parseJson(std::string_view text, std::string* error)
{
    if (text.size() > K_MAX_JSON_BYTES) {
        SetError(error, "the JSON text is longer than " + std::to_string(K_MAX_JSON_BYTES) + " bytes");
        return std::nullopt;
    }
    // The reader takes a NUL byte for the end of the text and would accept whatever follows it;
    // JSON has no place for one (outside strings it is no token, inside them a raw control
    // character), so a text holding one is not JSON.
    if (text.find('\0') != std::string_view::npos) {
        SetError(error, "the text is not JSON");
        return std::nullopt;
    }
    // Without exceptions: a text that is not JSON gives the discarded value.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        SetError(error, "the text is not JSON");
        return std::nullopt;
    }
    Value value;
    if (!ToValue(json, 0, &value, error))
        return std::nullopt;
    return value;
}

std::optional<std::string> toJson(const Value& value, std::string* error)
{
    Json json;
    if (!ToJson(value, 0, &json, error))
        return std::nullopt;
    // Every text was checked as UTF-8 above, so the writer's strict mode never throws.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void appendJsonText(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
                out.append(escape, sizeof escape);
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void JsonTextWriter::separate()
{
    if (mbAfterName)
        mbAfterName = false;
    else if (!mbFirst)
        mOut += ',';
    mbFirst = false;
}

void JsonTextWriter::open(char bracket)
{
    separate();
    mOut += bracket;
    mbFirst = true;
}

void JsonTextWriter::close(char bracket)
{
    mOut += bracket;
    mbFirst = false;
}

void JsonTextWriter::name(std::string_view name)
{
    separate();
    appendJsonText(mOut, name);
    mOut += ':';
    mbValid = mbValid && Platform::IsValidUtf8(name);
    mbAfterName = true;
}

void JsonTextWriter::text(std::string_view text)
{
    separate();
    appendJsonText(mOut, text);
    mbValid = mbValid && Platform::IsValidUtf8(text);
}

void JsonTextWriter::value(const Value& value)
{
    if (const std::string* string = value.asString()) {
        text(*string);
        return;
    }
    separate();
    if (const std::optional<std::string> json = toJson(value))
        mOut += *json;
    else
        mbValid = false;
}

} // namespace fnd
