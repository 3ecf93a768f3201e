#pragma once
// Writes records in the tagged binary wire form every request, reply and notification body
// uses. Each member is a 4-byte header (the tag word's three upper bytes, then the wire type)
// and its value; members follow the member table's ascending tag order, a nested record ends in
// one 0x00, and list elements and map entries are bare values. Every member is written whether
// or not it holds its default, except empty lists and maps, which are left out entirely.
//
// Failures (no buffer, no room, a variable member holding an unregistered record) are counted,
// not reported at once: visit returns false and the caller drops what was written. One encoder
// serves one connection, on the thread that idles the client.

#include <cstdint>

#include "TdfEncoder.h"

namespace Corva {

class Heat2Encoder final : public TdfEncoder {
public:
    using TdfEncoder::visit;

    const char* getName() const override { return "heat2"; }
    int32_t getType() const override { return 3; }
    uint32_t encodeSize() const override;
    // Makes the buffer current, clears the error count and turns member headers on.
    void setBuffer(RawBuffer& buffer) override;
    int32_t getErrorCount() const { return miErrors; }

    // The whole record at the top level: its members, nothing before or after them.
    bool visit(Tdf& tdf, const Tdf& reference) override;
    // A union at the top level, as a union member with tag word 0.
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;

    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
               const TdfVectorBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t tag, bool& value, bool, bool) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, char& value, char, char) override
    {
        return writeInteger(tag, static_cast<signed char>(value));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int8_t& value, int8_t, int8_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint8_t& value, uint8_t, uint8_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int16_t& value, int16_t, int16_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint16_t& value, uint16_t, uint16_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, int32_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint32_t& value, uint32_t, uint32_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int64_t& value, int64_t, int64_t) override
    {
        return writeInteger(tag, value);
    }
    // Values of 2^63 and above go out in the negative form with the same bits.
    bool visit(Tdf&, Tdf&, uint32_t tag, uint64_t& value, uint64_t, uint64_t) override
    {
        return writeInteger(tag, static_cast<int64_t>(value));
    }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, float& value, float reference,
               float defaultValue) override;
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfBitfield& value, const TdfBitfield&) override
    {
        return writeInteger(tag, value.getBits());
    }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
               const char* defaultValue, uint32_t maxLength) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t& value, int32_t, const TdfEnumMap*, int32_t) override
    {
        return writeInteger(tag, value);
    }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, Tdf& value, const Tdf& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfUnion& value, const TdfUnion& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value,
               const VariableTdfBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, CorvaObjectType& value, const CorvaObjectType& reference,
               const CorvaObjectType& defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, CorvaObjectId& value, const CorvaObjectId& reference,
               const CorvaObjectId& defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TimeValue& value, const TimeValue& reference,
               const TimeValue& defaultValue) override;

private:
    // Room for bytes more at the tail (the buffer expands when it can); false counts an error.
    bool reserve(uint32_t bytes);
    // The header when headers are on; the room must have been reserved.
    void putHeader(uint32_t tag, uint8_t type);
    void putByte(uint8_t byte);
    void putVarint(int64_t value);
    void putBytes(const void* bytes, uint32_t count);
    bool writeInteger(uint32_t tag, int64_t value);
    // The closing 0x00 of a record.
    void closeRecord();

    RawBuffer* mpBuffer = nullptr;
    int32_t miErrors = 0;
    bool mbWriteHeaders = false;
};

} // namespace Corva
