#include "PrintEncoder.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "CorvaSDK/Tdf.h"
#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"

namespace Corva {

namespace {

constexpr const char* K_REDACTED = "<redacted>";
constexpr uint32_t K_ROW_BYTES = 16;
constexpr int32_t K_MAX_INDENT = 32;

// Passwords, keys, session keys and tokens of the login, session and telemetry records.
constexpr uint32_t K_SECRET_TAGS[] = {makeTag("PASS"), makeTag("CPWD"), makeTag("KEY"), makeTag("SKEY"),
                                      makeTag("AUTH"), makeTag("TOKN"), makeTag("PCTK")};

} // namespace

uint32_t logBinary(char* destination, uint32_t size, const uint8_t* data, uint32_t length,
                   int32_t indentCount)
{
    uint32_t written = 0;
    if (destination == nullptr || size == 0)
        return 0;
    destination[0] = '\0';
    const int32_t indentSpaces =
        2 * (indentCount < 0 ? 0 : (indentCount > K_MAX_INDENT ? K_MAX_INDENT : indentCount));
    char row[2 * K_MAX_INDENT + 3 * K_ROW_BYTES + K_ROW_BYTES + 2];
    for (uint32_t start = 0; start < length; start += K_ROW_BYTES) {
        char* out = row;
        std::memset(out, ' ', static_cast<size_t>(indentSpaces));
        out += indentSpaces;
        char* hex = out;
        char* text = out + 3 * K_ROW_BYTES;
        std::memset(hex, ' ', 4 * K_ROW_BYTES);
        for (uint32_t i = 0; i < K_ROW_BYTES && start + i < length; ++i) {
            static const char kDigits[] = "0123456789abcdef";
            const uint8_t byte = data[start + i];
            hex[3 * i] = kDigits[byte >> 4];
            hex[3 * i + 1] = kDigits[byte & 0xF];
            text[i] = byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        }
        text[K_ROW_BYTES] = '\n';
        text[K_ROW_BYTES + 1] = '\0';
        const auto rowLength = static_cast<uint32_t>(text + K_ROW_BYTES + 1 - row);
        if (written + rowLength >= size)
            continue; // a row that does not fit is left out
        std::snprintf(destination + written, size - written, "%s", row);
        written += rowLength;
    }
    return written;
}

bool PrintEncoder::isSecretTag(uint32_t tag)
{
    for (const uint32_t secret : K_SECRET_TAGS) {
        if (secret == tag)
            return true;
    }
    return false;
}

void PrintEncoder::setBuffer(RawBuffer& buffer)
{
    mpBuffer = &buffer;
    mbFailed = false;
    mpTagInfo = nullptr;
    if (buffer.tailroom() > 0)
        *buffer.tail() = '\0';
}

bool PrintEncoder::append(const char* format, ...)
{
    if (mbFailed)
        return false;
    if (mpBuffer == nullptr || mpBuffer->tailroom() == 0) {
        mbFailed = true;
        return false;
    }
    va_list arguments;
    va_start(arguments, format);
    const int length =
        std::vsnprintf(reinterpret_cast<char*>(mpBuffer->tail()), mpBuffer->tailroom(), format, arguments);
    va_end(arguments);
    // The text and the zero byte after it must both fit.
    if (length < 0 || static_cast<uint32_t>(length) >= mpBuffer->tailroom()) {
        *mpBuffer->tail() = '\0';
        mbFailed = true;
        return false;
    }
    mpBuffer->put(static_cast<uint32_t>(length));
    return true;
}

bool PrintEncoder::endLine()
{
    if (!append("\n"))
        return false;
    if (mpCallback != nullptr)
        mpCallback(reinterpret_cast<const char*>(mpBuffer->data()), mpContext);
    mpBuffer->setBuffer(mpBuffer->head(), mpBuffer->capacity());
    *mpBuffer->tail() = '\0';
    return true;
}

bool PrintEncoder::indent()
{
    const int32_t level = miBaseLevel + miDepth;
    return append("%*s", 2 * (level < 0 ? 0 : level), "");
}

bool PrintEncoder::addName(uint32_t tag, const char*)
{
    for (const TdfTagInfo* info = mpTagInfo; info != nullptr && info->mpName != nullptr; ++info) {
        if (info->mTag == tag)
            return append("%s", info->mpName);
    }
    char text[5];
    tagToText(tag, text);
    return append("%s", text);
}

bool PrintEncoder::preamble(uint32_t tag)
{
    switch (mpState->mMode) {
    case MODE_LIST:
        return indent() && append("[%" PRIu32 "] = ", mpState->miIndex);
    case MODE_MAP:
        return mpState->mMapHalf != 0 || (indent() && append("("));
    default:
        return indent() && addName(tag, "") && append(" = ");
    }
}

bool PrintEncoder::postamble()
{
    switch (mpState->mMode) {
    case MODE_LIST:
        ++mpState->miIndex;
        return endLine();
    case MODE_MAP:
        if (mpState->mMapHalf == 0) {
            mpState->mMapHalf = 1;
            return append(", ");
        }
        mpState->mMapHalf = 0;
        return append(")") && endLine();
    default:
        return endLine();
    }
}

bool PrintEncoder::outputData(uint32_t tag, int32_t room, const char*, const char* format, ...)
{
    if (mbFailed || !preamble(tag))
        return false;
    if (isSecretTag(tag)) {
        if (!append("%s", K_REDACTED))
            return false;
    } else {
        va_list arguments;
        va_start(arguments, format);
        const uint32_t left = mpBuffer->tailroom();
        const int length = std::vsnprintf(reinterpret_cast<char*>(mpBuffer->tail()), left, format, arguments);
        va_end(arguments);
        if (length > room || length < 0) {
            *mpBuffer->tail() = '\0'; // too long for its room: printed as nothing
        } else if (static_cast<uint32_t>(length) >= left) {
            *mpBuffer->tail() = '\0';
            mbFailed = true;
            return false;
        } else {
            mpBuffer->put(static_cast<uint32_t>(length));
        }
    }
    return postamble();
}

bool PrintEncoder::visit(Tdf& tdf, const Tdf&)
{
    if (mbFailed)
        return false;
    PrintState state;
    PrintState* previousState = mpState;
    mpState = &state;
    miDepth = 0;
    const char* className = tdf.getClassName();
    if (className == nullptr || className[0] == '\0') {
        mpState = previousState;
        return true;
    }
    indent();
    append("%s = {", className);
    endLine();
    ++miBaseLevel;
    const TdfTagInfo* previousTags = mpTagInfo;
    mpTagInfo = tdf.getTagInfoMap();
    tdf.visit(*this, tdf, tdf);
    mpTagInfo = previousTags;
    --miBaseLevel;
    mpState = previousState;
    if (mbFailed) {
        ++miErrors;
        return false;
    }
    indent();
    append("}");
    endLine();
    return miErrors == 0 && !mbFailed;
}

bool PrintEncoder::visit(TdfUnion& tdf, const TdfUnion& reference)
{
    return visit(static_cast<Tdf&>(tdf), static_cast<const Tdf&>(reference));
}

bool PrintEncoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value, const TdfVectorBase&)
{
    if (!indent() || !addName(tag, "list") || !append(" = [") || !endLine())
        return false;
    PrintState state;
    state.mMode = MODE_LIST;
    PrintState* previous = mpState;
    mpState = &state;
    ++miDepth;
    value.visitMembers(*this, root, parent, tag, value);
    --miDepth;
    mpState = previous;
    return indent() && append("]") && endLine();
}

bool PrintEncoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase&)
{
    if (!indent() || !addName(tag, "map") || !append(" = [") || !endLine())
        return false;
    PrintState state;
    state.mMode = MODE_MAP;
    PrintState* previous = mpState;
    mpState = &state;
    ++miDepth;
    value.visitMembers(*this, root, parent, tag, value);
    --miDepth;
    mpState = previous;
    return indent() && append("]") && endLine();
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, bool& value, bool, bool)
{
    return outputData(tag, 16, "bool", "%s", value ? "true" : "false");
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, char& value, char, char)
{
    return outputData(tag, 1, "char8_t", "%c", value);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, int8_t& value, int8_t, int8_t)
{
    return outputData(tag, 12, "int8_t", "%d (0x%02X)", value,
                      static_cast<unsigned>(static_cast<uint8_t>(value)));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, uint8_t& value, uint8_t, uint8_t)
{
    return outputData(tag, 11, "uint8_t", "%u (0x%02X)", value, value);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, int16_t& value, int16_t, int16_t)
{
    return outputData(tag, 16, "int16_t", "%d (0x%04X)", value,
                      static_cast<unsigned>(static_cast<uint16_t>(value)));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, uint16_t& value, uint16_t, uint16_t)
{
    return outputData(tag, 15, "uint16_t", "%u (0x%04X)", value, value);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, int32_t)
{
    return outputData(tag, 25, "int32_t", "%" PRId32 " (0x%08" PRIX32 ")", value,
                      static_cast<uint32_t>(value));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, uint32_t& value, uint32_t, uint32_t)
{
    return outputData(tag, 24, "uint32_t", "%" PRIu32 " (0x%08" PRIX32 ")", value, value);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, int64_t& value, int64_t, int64_t)
{
    return outputData(tag, 42, "int64_t", "%" PRId64 " (0x%016" PRIX64 ")", value,
                      static_cast<uint64_t>(value));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, uint64_t& value, uint64_t, uint64_t)
{
    return outputData(tag, 42, "uint64_t", "%" PRIu64 " (0x%016" PRIX64 ")", value, value);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, float& value, float, float)
{
    return outputData(tag, 50, "float", "%.8f", static_cast<double>(value));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, TdfBitfield& value, const TdfBitfield&)
{
    const uint32_t bits = value.getBits();
    return outputData(tag, 24, "uint32_t", "%" PRIu32 " (0x%08" PRIX32 ")", bits, bits);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, TdfString& value, const TdfString&, const char*, uint32_t)
{
    const uint32_t room = value.length() > INT32_MAX - 2 ? INT32_MAX : value.length() + 2;
    return outputData(tag, static_cast<int32_t>(room), "string", "\"%s\"", value.c_str());
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, const TdfEnumMap* enumMap,
                         int32_t)
{
    const char* name = enumMap ? enumMap->nameOrUnknown(value) : "UNKNOWN";
    const auto room = static_cast<int32_t>(std::strlen(name) + 32);
    return outputData(tag, room, "enumeration", "%s (%" PRId32 ") (0x%08" PRIX32 ")", name, value,
                      static_cast<uint32_t>(value));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, TimeValue& value, const TimeValue&, const TimeValue&)
{
    return outputData(tag, 42, "TimeValue", "%" PRId64 " (0x%016" PRIX64 ")", value.mMicroseconds,
                      static_cast<uint64_t>(value.mMicroseconds));
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectType& value, const CorvaObjectType&,
                         const CorvaObjectType&)
{
    char text[12];
    std::snprintf(text, sizeof(text), "%hu/%hu", value.mComponent, value.mType);
    return outputData(tag, 256, "CorvaObjectType", "%s", text);
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectId& value, const CorvaObjectId&,
                         const CorvaObjectId&)
{
    const CorvaObjectId::String text = value.toString('/');
    return outputData(tag, 256, "CorvaObjectId", "%s", text.c_str());
}

bool PrintEncoder::printBlobRows(const uint8_t* data, uint32_t count)
{
    for (uint32_t start = 0; start < count; start += K_ROW_BYTES) {
        const uint32_t rowBytes = count - start < K_ROW_BYTES ? count - start : K_ROW_BYTES;
        if (!indent() || mpBuffer->tailroom() == 0) {
            mbFailed = true;
            return false;
        }
        const uint32_t written = logBinary(reinterpret_cast<char*>(mpBuffer->tail()), mpBuffer->tailroom(),
                                           data + start, rowBytes, 0);
        if (written == 0) {
            mbFailed = true;
            return false;
        }
        mpBuffer->put(written);
        if (mpCallback != nullptr)
            mpCallback(reinterpret_cast<const char*>(mpBuffer->data()), mpContext);
        mpBuffer->setBuffer(mpBuffer->head(), mpBuffer->capacity());
        *mpBuffer->tail() = '\0';
    }
    return true;
}

bool PrintEncoder::visit(Tdf&, Tdf&, uint32_t tag, TdfBlob& value, const TdfBlob&)
{
    const bool inRecord = mpState->mMode == MODE_RECORD || mpState->mMode == MODE_UNION;
    if (isSecretTag(tag)) {
        if (inRecord)
            return indent() && addName(tag, "blob") && append(" = %s", K_REDACTED) && endLine();
        return indent() && append("%s", K_REDACTED) && endLine();
    }
    if (inRecord && !(indent() && addName(tag, "blob") && append(" = {") && endLine()))
        return false;
    ++miDepth;
    const bool rows = printBlobRows(value.getData(), value.getCount());
    --miDepth;
    if (!rows)
        return false;
    return !inRecord || (indent() && append("}") && endLine());
}

bool PrintEncoder::visit(Tdf& root, Tdf&, uint32_t tag, Tdf& value, const Tdf&)
{
    if (!preamble(tag) || !append("{") || !endLine())
        return false;
    PrintState state;
    PrintState* previousState = mpState;
    const TdfTagInfo* previousTags = mpTagInfo;
    mpState = &state;
    mpTagInfo = value.getTagInfoMap();
    ++miDepth;
    value.visit(*this, root, value);
    --miDepth;
    mpState = previousState;
    mpTagInfo = previousTags;
    if (mbFailed) {
        ++miErrors;
        return false;
    }
    return indent() && append("}") && postamble();
}

bool PrintEncoder::visit(Tdf& root, Tdf&, uint32_t tag, TdfUnion& value, const TdfUnion&)
{
    if (!indent() || !addName(tag, "union") ||
        !append(" (union : %" PRIu32 ") = {", value.getActiveMemberIndex()) || !endLine())
        return false;
    PrintState state;
    state.mMode = MODE_UNION;
    PrintState* previous = mpState;
    mpState = &state;
    ++miDepth;
    value.visit(*this, root, value);
    --miDepth;
    mpState = previous;
    return indent() && append("}") && endLine();
}

bool PrintEncoder::visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value, const VariableTdfBase&)
{
    Tdf* held = value.get();
    return held == nullptr || visit(root, parent, tag, *held, *held);
}

} // namespace Corva
