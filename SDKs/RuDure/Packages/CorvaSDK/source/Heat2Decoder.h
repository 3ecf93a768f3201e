#pragma once
// Reads the tagged binary wire form (Heat2Encoder.h) into a record in one forward pass. Members
// are matched by tag in ascending order; members the record does not know are skipped by their
// wire type; members the bytes lack keep their value or take their default (as the member's kind
// says). In place, strings and blobs point into the bytes being read instead of being copied, and
// getTotalInPlaceDecodeBytes says how large a buffer table the record needs to own them
// (TdfInPlaceToBufferTableCopier).
//
// The reader never trusts the bytes: an in-place string must end in a zero byte at its stated
// length (a length of 0 is refused), records, unions and variable members nest at most
// K_MAX_DEPTH deep, and a list or map may not claim more elements than there are bytes left. A
// fault is counted and reading goes on with the next member; visit returns false when anything
// was counted. Object-type, object-id and float members the record does not know cannot be
// skipped and count an error. One decoder per connection, on the thread that idles the client.

#include <cstdint>

#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/TdfDecoder.h"
#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

class Heat2Decoder final : public TdfVisitor, public TdfDecoder {
public:
    // Records, unions and variable members nested deeper than this end the read.
    static constexpr uint32_t K_MAX_DEPTH = 32;

    explicit Heat2Decoder(bool inPlace = true) : mbInPlace(inPlace) { }
    Heat2Decoder(const Heat2Decoder&) = delete;
    Heat2Decoder& operator=(const Heat2Decoder&) = delete;
    ~Heat2Decoder() override = default;

    const char* getName() const { return "heat2"; }
    int32_t getType() const { return 3; }
    // Makes the buffer current (reading starts at its data and stops at its tail) and clears the
    // error count and the counters.
    void setBuffer(RawBuffer& buffer);
    // Bytes of strings (with their terminators) and blobs taken in place since setBuffer.
    uint32_t getTotalInPlaceDecodeBytes() const { return miStringBytes + miBlobBytes; }
    int32_t getErrorCount() const { return miErrors; }

    // TdfDecoder: setBuffer, then visit.
    bool decode(RawBuffer& buffer, Tdf& record) override;
    uint32_t inPlaceBytes() const override { return getTotalInPlaceDecodeBytes(); }

    using TdfVisitor::visit;
    bool visit(Tdf& tdf, const Tdf& reference) override;
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;

    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
               const TdfVectorBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, bool& value, bool reference, bool defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, char& value, char reference, char defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, int8_t& value, int8_t reference,
               int8_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint8_t& value, uint8_t reference,
               uint8_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, int16_t& value, int16_t reference,
               int16_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint16_t& value, uint16_t reference,
               uint16_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, int32_t& value, int32_t reference,
               int32_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint32_t& value, uint32_t reference,
               uint32_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, int64_t& value, int64_t reference,
               int64_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint64_t& value, uint64_t reference,
               uint64_t defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, float& value, float reference,
               float defaultValue) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBitfield& value,
               const TdfBitfield& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
               const char* defaultValue, uint32_t maxLength) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, int32_t& value, int32_t reference,
               const TdfEnumMap* enumMap, int32_t defaultValue) override;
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
    uint32_t bytesLeft() const;
    const uint8_t* position() const;
    void advance(uint32_t count);
    // A varint; wide: negative zero is the most negative 64-bit value, else 0. On a short input
    // an error is counted, the value is 0 and nothing is consumed.
    int64_t readVarint(bool wide);
    // Finds the member of the tag with the wire type (always present among bare elements).
    bool findMember(uint32_t tag, uint8_t type);
    // An integer member's value, or false when it is absent.
    bool readInteger(uint32_t tag, bool wide, int64_t& value);
    // An integer member cut to its width; when absent it takes *absentValue (null: unchanged).
    template <class T>
    bool readScalar(uint32_t tag, T& value, const T* absentValue);
    // Skips one value of the wire type; false when it cannot (not counted here).
    bool skip(uint8_t type);
    // Skips headers and values up to and including a 0x00 byte.
    bool skipMembers();
    // After a record's known members: the unknown members after them and the closing 0x00.
    void finishRecord();
    // One level deeper; false (counted, and the rest of the input given up) past the cap.
    bool enter();
    void leave() { --miDepth; }

    RawBuffer* mpBuffer = nullptr;
    int32_t miErrors = 0;
    uint32_t miStringBytes = 0;
    uint32_t miBlobBytes = 0;
    uint32_t miElementTotal = 0;
    uint32_t miDepth = 0;
    bool mbInPlace;
    bool mbReadHeaders = true;
};

} // namespace Corva
