#pragma once
// The reading rules of the web components' replies, over one JSON object. A member whose value has
// another JSON type than the rule expects counts as absent.
//   integer: a JSON number without fraction or exponent, read as 64 bits (Int32 keeps the low 32);
//   digit string: a JSON string holding a decimal integer, read base 10 with an optional sign up
//     to the first other character (no digits gives 0);
//   string: a JSON string, copied;
//   boolean: true or false.

#include <cstdint>

#include "HgxUtility/JsonNode.h"
#include "VySTL/string.h"

namespace ZarvoLib {
namespace Network {
namespace FerrobyJson {

// The member's value when it has that type, else null.
const HgxJson::JsonNode* Member(const HgxJson::JsonObjectNode* object, const char16_t* name,
                                HgxJson::JsonNode::Type type);

inline const HgxJson::JsonObjectNode* Object(const HgxJson::JsonObjectNode* object, const char16_t* name)
{
    return static_cast<const HgxJson::JsonObjectNode*>(
        Member(object, name, HgxJson::JsonNode::K_TYPE_OBJECT));
}
inline const HgxJson::JsonArrayNode* Array(const HgxJson::JsonObjectNode* object, const char16_t* name)
{
    return static_cast<const HgxJson::JsonArrayNode*>(Member(object, name, HgxJson::JsonNode::K_TYPE_ARRAY));
}
// The element when it is an object, else null (elements of other types are skipped one by one).
inline const HgxJson::JsonObjectNode* ObjectElement(const HgxJson::JsonArrayNode* array, int32_t index)
{
    const HgxJson::JsonNode* element = array->getElement(index);
    return element->getType() == HgxJson::JsonNode::K_TYPE_OBJECT
               ? static_cast<const HgxJson::JsonObjectNode*>(element)
               : nullptr;
}

// Each answers the member's value, or the default when it is absent.
std::int64_t Integer64(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int64_t absent);
std::int32_t Integer32(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int32_t absent);
std::int32_t DigitString32(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int32_t absent);
std::int64_t DigitString64(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int64_t absent);
vystl::wstring String(const HgxJson::JsonObjectNode* object, const char16_t* name);
// True when the member is a boolean, with its value in out.
bool Boolean(const HgxJson::JsonObjectNode* object, const char16_t* name, bool& out);

} // namespace FerrobyJson
} // namespace Network
} // namespace ZarvoLib
