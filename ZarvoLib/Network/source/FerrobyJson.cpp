/*
 * Looks up members of a parsed JSON object and turns them into plain values, treating a null
 * object, a missing member and a member of another type alike. The readers go through Member,
 * whose type check is what makes their static_cast to the node class valid. No state is kept, and
 * a returned node still belongs to its tree, so it must not be used once the tree is released.
 */
#include "FerrobyJson.h"

#include "VyStdC/Integer.h"

namespace ZarvoLib {
namespace Network {
namespace FerrobyJson {

using HgxJson::JsonNode;

const JsonNode* Member(const HgxJson::JsonObjectNode* object, const char16_t* name, JsonNode::Type type)
{
    // Null is accepted so that lookups can be chained: reading Won from an object that was not
    // found gives the default.
    if (object == nullptr)
        return nullptr;
    const HgxJson::JsonObjectNode::Member* member = object->GetMemberByName(name);
    if (member == nullptr || member->mpValue->getType() != type)
        return nullptr;
    return member->mpValue;
}

std::int64_t Integer64(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int64_t absent)
{
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_INT);
    return node != nullptr ? static_cast<const HgxJson::JsonIntNode*>(node)->getValue() : absent;
}

std::int32_t Integer32(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int32_t absent)
{
    // The value is cut to its low half, not clamped: 4294967301 gives 5.
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_INT);
    if (node == nullptr)
        return absent;
    // The low 32 bits, as the field's width keeps them.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<const HgxJson::JsonIntNode*>(node)->getValue()));
}

std::int32_t DigitString32(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int32_t absent)
{
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_STRING);
    if (node == nullptr)
        return absent;
    // The default covers only a missing or mistyped member; a string without digits does not give
    // it.
    return Vy::StdC::StrtoI32(static_cast<const HgxJson::JsonStringNode*>(node)->getText(), nullptr, 10);
}

std::int64_t DigitString64(const HgxJson::JsonObjectNode* object, const char16_t* name, std::int64_t absent)
{
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_STRING);
    if (node == nullptr)
        return absent;
    return Vy::StdC::StrtoI64(static_cast<const HgxJson::JsonStringNode*>(node)->getText(), nullptr, 10);
}

vystl::wstring String(const HgxJson::JsonObjectNode* object, const char16_t* name)
{
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_STRING);
    return node != nullptr ? vystl::wstring(static_cast<const HgxJson::JsonStringNode*>(node)->getText())
                           : vystl::wstring();
}

bool Boolean(const HgxJson::JsonObjectNode* object, const char16_t* name, bool& out)
{
    const JsonNode* node = Member(object, name, JsonNode::K_TYPE_BOOL);
    if (node == nullptr)
        return false;
    // Written only on success, so a caller's earlier value survives a false answer.
    out = static_cast<const HgxJson::JsonBoolNode*>(node)->getValue();
    return true;
}

} // namespace FerrobyJson
} // namespace Network
} // namespace ZarvoLib
