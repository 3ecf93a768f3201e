#include "Heat2Decoder.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"
#include "Heat2Wire.h"

namespace Corva {

namespace {

constexpr uint32_t K_HEADER_BYTES = 4;

} // namespace

void Heat2Decoder::setBuffer(RawBuffer& buffer)
{
    mpBuffer = &buffer;
    mbReadHeaders = true;
    miErrors = 0;
    miStringBytes = 0;
    miBlobBytes = 0;
    miElementTotal = 0;
    miDepth = 0;
}

bool Heat2Decoder::decode(RawBuffer& buffer, Tdf& record)
{
    setBuffer(buffer);
    return visit(record, record);
}

uint32_t Heat2Decoder::bytesLeft() const
{
    return mpBuffer ? mpBuffer->datasize() : 0;
}

const uint8_t* Heat2Decoder::position() const
{
    return mpBuffer->data();
}

void Heat2Decoder::advance(uint32_t count)
{
    mpBuffer->pull(count);
}

int64_t Heat2Decoder::readVarint(bool wide)
{
    const uint32_t left = bytesLeft();
    if (left == 0) {
        ++miErrors;
        return 0;
    }
    const uint8_t* in = position();
    uint64_t magnitude = in[0] & 0x3F;
    uint32_t used = 1;
    uint32_t shift = 6;
    uint8_t last = in[0];
    while (last & 0x80) {
        if (used == left) {
            ++miErrors;
            return 0;
        }
        last = in[used++];
        if (shift < 64)
            magnitude |= static_cast<uint64_t>(last & 0x7F) << shift;
        shift += 7;
    }
    advance(used);
    if ((in[0] & 0x40) == 0)
        return static_cast<int64_t>(magnitude);
    if (magnitude == 0)
        return wide ? std::numeric_limits<int64_t>::min() : 0;
    return static_cast<int64_t>(0 - magnitude);
}

bool Heat2Decoder::findMember(uint32_t tag, uint8_t type)
{
    if (!mbReadHeaders)
        return true;
    while (bytesLeft() >= K_HEADER_BYTES && *position() != 0) {
        const uint32_t found = Heat2::headerTag(position());
        const uint8_t foundType = position()[3];
        // A header of no known type is broken whatever its tag: it is counted and taken.
        if (foundType > BASE_RESERVED) {
            advance(K_HEADER_BYTES);
            ++miErrors;
            return false;
        }
        if (found > tag)
            return false; // not sent: the header stays for the members after this one
        advance(K_HEADER_BYTES);
        if (found == tag) {
            if (foundType == type)
                return true;
            ++miErrors;
            return false;
        }
        if (!skip(foundType)) {
            ++miErrors;
            return false;
        }
    }
    return false;
}

bool Heat2Decoder::enter()
{
    if (miDepth >= K_MAX_DEPTH) {
        // Deeper nesting is hostile input: give up the rest rather than recurse on.
        ++miErrors;
        advance(bytesLeft());
        return false;
    }
    ++miDepth;
    return true;
}

bool Heat2Decoder::skipMembers()
{
    for (;;) {
        if (bytesLeft() == 0)
            return false;
        if (*position() == 0) {
            advance(1);
            return true;
        }
        if (bytesLeft() < K_HEADER_BYTES)
            return false;
        const uint8_t type = position()[3];
        advance(K_HEADER_BYTES);
        if (!skip(type))
            return false;
    }
}

bool Heat2Decoder::skip(uint8_t type)
{
    switch (type) {
    case BASE_INTEGER:
        for (uint32_t i = 0; i < bytesLeft(); ++i) {
            if ((position()[i] & 0x80) == 0) {
                advance(i + 1);
                return true;
            }
        }
        return false;
    case BASE_STRING:
    case BASE_BLOB: {
        if (bytesLeft() == 0)
            return false;
        const int32_t errors = miErrors;
        const int64_t length = readVarint(true);
        if (miErrors != errors) {
            miErrors = errors; // the skip's failure is counted once, by its caller
            return false;
        }
        if (length < 0 || static_cast<uint64_t>(length) > bytesLeft())
            return false;
        advance(static_cast<uint32_t>(length));
        return true;
    }
    case BASE_RECORD: {
        if (!enter())
            return false;
        const bool ok = skipMembers();
        leave();
        return ok;
    }
    case BASE_LIST:
    case BASE_MAP: {
        const uint32_t typeBytes = type == BASE_LIST ? 1 : 2;
        if (bytesLeft() < typeBytes + 1)
            return false;
        const uint8_t first = position()[0];
        const uint8_t second = type == BASE_MAP ? position()[1] : first;
        advance(typeBytes);
        const int32_t errors = miErrors;
        const int64_t count = static_cast<int32_t>(readVarint(false));
        if (miErrors != errors) {
            miErrors = errors;
            return false;
        }
        // Every value takes at least one byte.
        const uint64_t values = static_cast<uint64_t>(count) * typeBytes;
        if (count < 0 || values > bytesLeft() || !enter())
            return false;
        bool ok = true;
        for (int64_t i = 0; ok && i < count; ++i)
            ok = skip(first) && (type != BASE_MAP || skip(second));
        leave();
        return ok;
    }
    case BASE_UNION: {
        if (bytesLeft() == 0)
            return false;
        const uint8_t index = *position();
        advance(1);
        if (index == Heat2::K_UNION_NO_MEMBER)
            return true;
        if (bytesLeft() < K_HEADER_BYTES || !enter())
            return false;
        const uint8_t memberType = position()[3];
        advance(K_HEADER_BYTES);
        const bool ok = skip(memberType);
        leave();
        return ok;
    }
    case BASE_VARIABLE: {
        if (bytesLeft() == 0)
            return false;
        const uint8_t present = *position();
        advance(1);
        if (present == 0)
            return true;
        const int32_t errors = miErrors;
        readVarint(false);
        if (miErrors != errors) {
            miErrors = errors;
            return false;
        }
        if (!enter())
            return false;
        const bool ok = skipMembers();
        leave();
        return ok;
    }
    default:
        // Object types, object ids, floats and the reserved type have no skip: peers rely on a
        // record that does not know such a member failing to decode.
        return false;
    }
}

void Heat2Decoder::finishRecord()
{
    while (bytesLeft() > 0) {
        if (*position() == 0) {
            advance(1);
            return;
        }
        if (bytesLeft() < K_HEADER_BYTES)
            return;
        const uint8_t type = position()[3];
        advance(K_HEADER_BYTES);
        if (!skip(type)) {
            ++miErrors;
            return;
        }
    }
}

bool Heat2Decoder::readInteger(uint32_t tag, bool wide, int64_t& value)
{
    if (!findMember(tag, BASE_INTEGER))
        return false;
    value = readVarint(wide);
    return true;
}

bool Heat2Decoder::visit(Tdf& tdf, const Tdf&)
{
    if (mpBuffer == nullptr) {
        ++miErrors;
        return false;
    }
    tdf.visit(*this, tdf, tdf);
    return miErrors == 0;
}

bool Heat2Decoder::visit(TdfUnion& tdf, const TdfUnion&)
{
    if (mpBuffer == nullptr) {
        ++miErrors;
        return false;
    }
    visit(tdf, tdf, 0, tdf, tdf);
    return miErrors == 0;
}

bool Heat2Decoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value, const TdfVectorBase&)
{
    if (!findMember(tag, BASE_LIST)) {
        value.clearVector();
        return true;
    }
    if (bytesLeft() == 0) {
        ++miErrors;
        return false;
    }
    if (*position() != value.vectorType()) {
        // Another element type: the list is not this record's; it is skipped and left empty.
        if (!skip(BASE_LIST))
            ++miErrors;
        value.clearVector();
        return true;
    }
    advance(1);
    const uint32_t count = static_cast<uint32_t>(readVarint(false));
    // Each element takes at least one byte, so a count above the bytes left is a lie; the running
    // total keeps many short lists from adding up to more elements than the buffer could hold.
    if (count > bytesLeft() || static_cast<uint64_t>(miElementTotal) + count > mpBuffer->capacity()) {
        ++miErrors;
        return false;
    }
    miElementTotal += count;
    if (value.vectorSize() != count)
        value.initVector(count);
    Heat2::FlagScope bare(mbReadHeaders, false);
    value.visitMembers(*this, root, parent, tag, value);
    return true;
}

bool Heat2Decoder::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase&)
{
    if (!findMember(tag, BASE_MAP)) {
        value.clearMap();
        return true;
    }
    if (bytesLeft() < 2) {
        ++miErrors;
        return false;
    }
    if (position()[0] != value.mapKeyType() || position()[1] != value.mapValueType()) {
        if (!skip(BASE_MAP))
            ++miErrors;
        value.clearMap();
        return true;
    }
    advance(2);
    const uint32_t count = static_cast<uint32_t>(readVarint(false));
    // A key and a value take at least two bytes.
    if (static_cast<uint64_t>(count) * 2 > bytesLeft() ||
        static_cast<uint64_t>(miElementTotal) + count > mpBuffer->capacity()) {
        ++miErrors;
        return false;
    }
    miElementTotal += count;
    if (value.mapSize() != count)
        value.initMap(count);
    Heat2::FlagScope bare(mbReadHeaders, false);
    value.visitMembers(*this, root, parent, tag, value);
    return true;
}

template <class T>
bool Heat2Decoder::readScalar(uint32_t tag, T& value, const T* absentValue)
{
    // 64-bit members and bools read negative zero as the most negative value, narrower ones as 0.
    constexpr bool wide = sizeof(T) == 8 || std::is_same_v<T, bool>;
    int64_t read;
    if (readInteger(tag, wide, read)) {
        if constexpr (std::is_same_v<T, bool>)
            value = read != 0;
        else
            value = static_cast<T>(read);
    } else if (absentValue != nullptr) {
        value = *absentValue;
    }
    return true;
}

// An absent bool or char keeps its value; other integers take their default.
bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, bool& value, bool, bool)
{
    return readScalar<bool>(tag, value, nullptr);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, char& value, char, char)
{
    return readScalar<char>(tag, value, nullptr);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, int8_t& value, int8_t, int8_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, uint8_t& value, uint8_t, uint8_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, int16_t& value, int16_t, int16_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, uint16_t& value, uint16_t, uint16_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, int32_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, uint32_t& value, uint32_t, uint32_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, int64_t& value, int64_t, int64_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, uint64_t& value, uint64_t, uint64_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, const TdfEnumMap*,
                         int32_t defaultValue)
{
    return readScalar(tag, value, &defaultValue);
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, TdfBitfield& value, const TdfBitfield&)
{
    int64_t read;
    value.setBits(readInteger(tag, false, read) ? static_cast<uint32_t>(read) : 0);
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, TimeValue& value, const TimeValue&, const TimeValue&)
{
    int64_t read;
    if (readInteger(tag, true, read))
        value.mMicroseconds = read;
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, float& value, float, float defaultValue)
{
    value = defaultValue;
    if (!findMember(tag, BASE_FLOAT))
        return true;
    if (bytesLeft() < 4) {
        ++miErrors;
        return false;
    }
    const uint8_t* in = position();
    const uint32_t bits = (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
                          (static_cast<uint32_t>(in[2]) << 8) | in[3];
    std::memcpy(&value, &bits, sizeof(value));
    advance(4);
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, TdfString& value, const TdfString&, const char*, uint32_t)
{
    if (!findMember(tag, BASE_STRING))
        return true;
    const int32_t errors = miErrors;
    const int64_t length = readVarint(true);
    if (miErrors != errors)
        return false;
    // The length counts the terminator, so 0 never comes from a conforming writer.
    if (length <= 0 || static_cast<uint64_t>(length) > bytesLeft()) {
        ++miErrors;
        return false;
    }
    const auto wireLength = static_cast<uint32_t>(length);
    const auto* text = reinterpret_cast<const char*>(position());
    if (mbInPlace) {
        // The text is used where it lies, so it must end inside its own bytes.
        if (text[wireLength - 1] != '\0') {
            ++miErrors;
            advance(wireLength);
            return false;
        }
        value.setExternal(text, static_cast<uint32_t>(std::strlen(text)));
        miStringBytes += wireLength;
    } else if (wireLength == 1) {
        value.set(nullptr);
    } else {
        value.set(text, wireLength - 1);
    }
    advance(wireLength);
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, TdfBlob& value, const TdfBlob&)
{
    if (!findMember(tag, BASE_BLOB))
        return true;
    const int32_t errors = miErrors;
    const int64_t count = readVarint(true);
    if (miErrors != errors)
        return false;
    if (count < 0 || static_cast<uint64_t>(count) > bytesLeft()) {
        ++miErrors;
        return false;
    }
    const auto size = static_cast<uint32_t>(count);
    if (mbInPlace) {
        value.setExternal(const_cast<uint8_t*>(position()), size);
        miBlobBytes += size;
    } else {
        value.setData(position(), size);
    }
    advance(size);
    return true;
}

bool Heat2Decoder::visit(Tdf& root, Tdf&, uint32_t tag, Tdf& value, const Tdf&)
{
    if (!findMember(tag, BASE_RECORD))
        return true;
    if (!enter())
        return false;
    {
        Heat2::FlagScope headers(mbReadHeaders, true);
        value.visit(*this, root, value);
    }
    finishRecord();
    leave();
    return true;
}

bool Heat2Decoder::visit(Tdf& root, Tdf&, uint32_t tag, TdfUnion& value, const TdfUnion&)
{
    if (!findMember(tag, BASE_UNION))
        return true;
    if (bytesLeft() == 0) {
        ++miErrors;
        return false;
    }
    const uint8_t index = *position();
    advance(1);
    value.switchActiveMember(index);
    if (index == Heat2::K_UNION_NO_MEMBER)
        return true;
    if (value.getActiveMemberIndex() != TdfUnion::UNION_NO_MEMBER) {
        // The active member is read through the record operation under "VALU".
        value.visit(*this, root, value);
        return true;
    }
    // An index this union does not know: the member after it is skipped.
    if (bytesLeft() < K_HEADER_BYTES) {
        ++miErrors;
        return false;
    }
    const uint8_t type = position()[3];
    advance(K_HEADER_BYTES);
    if (!enter())
        return false;
    const bool ok = skip(type);
    leave();
    if (!ok)
        ++miErrors;
    return ok;
}

bool Heat2Decoder::visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value, const VariableTdfBase&)
{
    if (!findMember(tag, BASE_VARIABLE))
        return true;
    if (bytesLeft() == 0) {
        ++miErrors;
        return false;
    }
    const uint8_t present = *position();
    advance(1);
    if (present == 0)
        return true;
    const int32_t errors = miErrors;
    const auto id = static_cast<uint32_t>(readVarint(false));
    if (miErrors != errors)
        return false;
    if (id != 0)
        value.create(id, true);
    Tdf* held = value.get();
    if (held == nullptr) {
        // An id no class is registered for: one error; its bytes are skipped so the members
        // after it are still read.
        ++miErrors;
        if (enter()) {
            skipMembers();
            leave();
        }
        return false;
    }
    visit(root, parent, tag, *held, *held);
    // The variable member's own closing 0x00 (and anything unknown before it).
    finishRecord();
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectType& value, const CorvaObjectType&,
                         const CorvaObjectType&)
{
    if (!findMember(tag, BASE_OBJECT_TYPE))
        return true;
    value.mComponent = static_cast<uint16_t>(readVarint(false));
    value.mType = static_cast<uint16_t>(readVarint(false));
    return true;
}

bool Heat2Decoder::visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectId& value, const CorvaObjectId&,
                         const CorvaObjectId&)
{
    if (!findMember(tag, BASE_OBJECT_ID))
        return true;
    value.mType.mComponent = static_cast<uint16_t>(readVarint(false));
    value.mType.mType = static_cast<uint16_t>(readVarint(false));
    value.mId = readVarint(true);
    return true;
}

} // namespace Corva
