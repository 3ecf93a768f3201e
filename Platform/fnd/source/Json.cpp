/*
 * Converts between JSON text and Value trees, and also writes JSON piece by piece. Parsing is
 * handed to JsonReader, while toJson builds an nlohmann tree through the recursive ToJson and
 * dumps it. JsonTextWriter appends straight to its output text, places commas from two flags, and
 * goes through toJson for values that are not strings. It carries on after a bad piece and only
 * clears mbValid, so the text counts as JSON only while that flag holds.
 */
#include "fnd/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Platform/Utf8.h"
#include "fnd/KeyedArchiver.h"
#include "SetError.h"

namespace fnd {
namespace {

using Json = nlohmann::ordered_json;

// Depth is the number of containers around value, 0 for the root. A list or dictionary at
// K_MAX_ARCHIVE_DEPTH is refused, while a number or text there still passes. On false, out may
// hold a partly built tree, which the callers drop.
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
        // JSON has no spelling for these, and nlohmann would dump them as null, losing the number
        // without an error.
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
    JsonReader reader;
    if (!reader.read(text, error))
        return std::nullopt;
    return reader.take();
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

// For {"a":1,"b":2}, open sets mbFirst, so "a" gets no comma; name sets mbAfterName, so 1 gets
// none; "b" finds both flags clear and gets one.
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

// Clearing mbFirst matters for an empty container: it is now a finished member of its parent, and
// whatever follows it needs a comma.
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
