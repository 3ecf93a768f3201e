/*
 * Turns a record into bytes by letting the record walk its own members and call back the visit
 * overload for each kind. An overload that writes first reserves the worst case for its fixed
 * part, then puts header, lengths and value at the buffer's tail; the put helpers check no room
 * themselves, so that order must hold. One shared flag decides whether headers are put: lists and
 * maps turn it off for their elements, nested records turn it on again. Errors add up during the
 * walk and the top-level visits report the sum.
 */
#include "Heat2Encoder.h"

#include <cstring>

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"
#include "Heat2Wire.h"

namespace Corva {

namespace {

// Room asked for before a member: its header and the longest form of its fixed part.
constexpr uint32_t K_ROOM_INTEGER = 14;
// 4 header bytes and 4 value bytes; a float is not sent as a varint.
constexpr uint32_t K_ROOM_FLOAT = 8;
constexpr uint32_t K_ROOM_OBJECT_ID = 20;
// Header 4, length varint up to 10, terminator 1; the text's own length is added at the call.
constexpr uint32_t K_ROOM_STRING = 15;
constexpr uint32_t K_ROOM_BLOB = 14;
// Header 4, element type 1, count varint up to 10. The elements reserve their own room as they are
// visited.
constexpr uint32_t K_ROOM_LIST = 15;
constexpr uint32_t K_ROOM_MAP = 16;
constexpr uint32_t K_ROOM_UNION = 6;
constexpr uint32_t K_ROOM_VARIABLE = 15;
constexpr uint32_t K_ROOM_RECORD = 5;

} // namespace

uint32_t Heat2Encoder::encodeSize() const
{
    return mpBuffer ? mpBuffer->datasize() : 0;
}

void Heat2Encoder::setBuffer(RawBuffer& buffer)
{
    // Only the address is kept, so the buffer must outlive the encoding. Bytes it already holds
    // are not cleared here.
    mpBuffer = &buffer;
    miErrors = 0;
    mbWriteHeaders = true;
}

bool Heat2Encoder::reserve(uint32_t bytes)
{
    // A missing buffer takes the failure path too, so a visit before setBuffer counts an error
    // instead of dereferencing null.
    if (mpBuffer != nullptr && (mpBuffer->tailroom() >= bytes || mpBuffer->expand(bytes) != nullptr))
        return true;
    ++miErrors;
    return false;
}

void Heat2Encoder::putHeader(uint32_t tag, uint8_t type)
{
    if (!mbWriteHeaders)
        return;
    Heat2::writeHeader(mpBuffer->tail(), tag, type);
    mpBuffer->put(4);
}

void Heat2Encoder::putByte(uint8_t byte)
{
    *mpBuffer->tail() = byte;
    mpBuffer->put(1);
}

void Heat2Encoder::putVarint(int64_t value)
{
    // For example 300 goes out as AC 04: the low 6 bits (2C) with the "more" bit, then the
    // remaining 4.
    mpBuffer->put(Heat2::writeVarint(mpBuffer->tail(), value));
}

void Heat2Encoder::putBytes(const void* bytes, uint32_t count)
{
    // memcpy must not be given a null pointer even for zero bytes, so empty data skips it.
    if (count != 0)
        std::memcpy(mpBuffer->tail(), bytes, count);
    mpBuffer->put(count);
}

void Heat2Encoder::closeRecord()
{
    // Asks for its own byte, because the members written since the record's header may have used
    // up the room.
    if (reserve(1))
        putByte(0);
}

bool Heat2Encoder::writeInteger(uint32_t tag, int64_t value)
{
    if (!reserve(K_ROOM_INTEGER))
        return false;
    putHeader(tag, BASE_INTEGER);
    putVarint(value);
    return true;
}

bool Heat2Encoder::visit(Tdf& tdf, const Tdf&)
{
    tdf.visit(*this, tdf, tdf);
    // The count runs since setBuffer, so one failure makes later visits on the same buffer return
    // false as well.
    return miErrors == 0;
}

bool Heat2Encoder::visit(TdfUnion& tdf, const TdfUnion&)
{
    visit(tdf, tdf, 0, tdf, tdf);
    return miErrors == 0;
}

bool Heat2Encoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value, const TdfVectorBase&)
{
    const uint32_t count = value.vectorSize();
    if (count == 0)
        return true;
    if (!reserve(K_ROOM_LIST))
        return false;
    putHeader(tag, BASE_LIST);
    putByte(value.vectorType());
    putVarint(count);
    // The earlier setting comes back on return, so a member after the list gets its header again.
    Heat2::FlagScope bare(mbWriteHeaders, false);
    value.visitMembers(*this, root, parent, tag, value);
    return true;
}

bool Heat2Encoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase&)
{
    const uint32_t count = value.mapSize();
    if (count == 0)
        return true;
    if (!reserve(K_ROOM_MAP))
        return false;
    putHeader(tag, BASE_MAP);
    putByte(value.mapKeyType());
    putByte(value.mapValueType());
    putVarint(count);
    Heat2::FlagScope bare(mbWriteHeaders, false);
    value.visitMembers(*this, root, parent, tag, value);
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, float& value, float, float)
{
    if (!reserve(K_ROOM_FLOAT))
        return false;
    putHeader(tag, BASE_FLOAT);
    // The bit pattern is sent most significant byte first whatever the host's order: 1.0f is 3F 80
    // 00 00.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                              static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
    putBytes(bytes, 4);
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, TdfString& value, const TdfString&, const char*, uint32_t)
{
    const uint32_t length = value.length();
    // The first test keeps the sum from wrapping: a length of 4294967290 plus 15 would ask for
    // only 9 bytes.
    if (length > UINT32_MAX - K_ROOM_STRING || !reserve(length + K_ROOM_STRING))
        return false;
    putHeader(tag, BASE_STRING);
    // The length sent counts the terminator: "abc" is 04 61 62 63 00 and an empty string is 01 00,
    // never a length of 0.
    putVarint(static_cast<int64_t>(length) + 1);
    putBytes(value.c_str(), length);
    putByte(0);
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, TdfBlob& value, const TdfBlob&)
{
    const uint32_t count = value.getCount();
    if (count > UINT32_MAX - K_ROOM_BLOB || !reserve(count + K_ROOM_BLOB))
        return false;
    putHeader(tag, BASE_BLOB);
    putVarint(count);
    putBytes(value.getData(), count);
    return true;
}

bool Heat2Encoder::visit(Tdf& root, Tdf&, uint32_t tag, Tdf& value, const Tdf&)
{
    if (!reserve(K_ROOM_RECORD))
        return false;
    putHeader(tag, BASE_RECORD);
    {
        // A record's members carry headers even when the record itself is a bare list element,
        // since the reader matches them by tag.
        Heat2::FlagScope headers(mbWriteHeaders, true);
        value.visit(*this, root, value);
    }
    closeRecord();
    return true;
}

bool Heat2Encoder::visit(Tdf& root, Tdf&, uint32_t tag, TdfUnion& value, const TdfUnion&)
{
    if (!reserve(K_ROOM_UNION))
        return false;
    putHeader(tag, BASE_UNION);
    const uint32_t index = value.getActiveMemberIndex();
    putByte(index < TdfUnion::UNION_NO_MEMBER ? static_cast<uint8_t>(index) : Heat2::K_UNION_NO_MEMBER);
    // The active member goes out through the record operation under the tag "VALU".
    value.visit(*this, root, value);
    return true;
}

bool Heat2Encoder::visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value, const VariableTdfBase&)
{
    if (!reserve(K_ROOM_VARIABLE))
        return false;
    putHeader(tag, BASE_VARIABLE);
    Tdf* held = value.get();
    // The presence byte is all that follows the header when nothing is held.
    putByte(held != nullptr ? 1 : 0);
    if (held == nullptr)
        return true;
    // Only a registered record can be rebuilt by its id at the other end.
    if (!held->isRegisteredTdf()) {
        ++miErrors;
        return false;
    }
    putVarint(held->getTdfId());
    // The held record goes out as a nested record with its own header (if headers are on) and
    // closing 0x00; the closeRecord below adds a second 0x00 that ends the variable member.
    visit(root, parent, tag, *held, *held);
    closeRecord();
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectType& value, const CorvaObjectType&,
                         const CorvaObjectType&)
{
    if (!reserve(K_ROOM_INTEGER))
        return false;
    putHeader(tag, BASE_OBJECT_TYPE);
    putVarint(value.mComponent);
    putVarint(value.mType);
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectId& value, const CorvaObjectId&,
                         const CorvaObjectId&)
{
    if (!reserve(K_ROOM_OBJECT_ID))
        return false;
    putHeader(tag, BASE_OBJECT_ID);
    putVarint(value.mType.mComponent);
    putVarint(value.mType.mType);
    putVarint(value.mId);
    return true;
}

bool Heat2Encoder::visit(Tdf&, Tdf&, uint32_t tag, TimeValue& value, const TimeValue&, const TimeValue&)
{
    // A time has no wire type of its own; it is an integer member counting microseconds.
    return writeInteger(tag, value.mMicroseconds);
}

} // namespace Corva
