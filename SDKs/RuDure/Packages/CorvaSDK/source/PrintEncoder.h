#pragma once
// Turns a record into indented text, one line at a time, for the diagnostic log of the messages a
// connection sends and receives. Every member prints under its tag: numbers in decimal and in
// hexadecimal of their width, strings in double quotes, enumerations by name, blobs as hex dump
// rows, nested records, collections and unions between brackets one level deeper.
//
// Each finished line goes to the line callback and the buffer is emptied, so a small fixed buffer
// serves records of any size; only a single line longer than the buffer fails the print. Members
// that carry secrets (passwords, keys, session keys, tokens) print as "<redacted>", never their
// value. Made per message on the stack of the thread that idles the client.

#include <cstdint>

#include "TdfEncoder.h"

namespace Corva {

struct TdfTagInfo;

class PrintEncoder final : public TdfEncoder {
public:
    // Receives each finished line (with its newline), valid only during the call.
    using LineCallback = void (*)(const char* line, void* context);

    explicit PrintEncoder(int32_t baseLevel = 0) : miBaseLevel(baseLevel) { }

    const char* getName() const override { return "print"; }
    int32_t getType() const override { return 2; }
    uint32_t encodeSize() const override { return 0; }
    // Makes the buffer current and clears the failed flag; the error count stays.
    void setBuffer(RawBuffer& buffer) override;
    void setLineCallback(LineCallback callback, void* context)
    {
        mpCallback = callback;
        mpContext = context;
    }
    int32_t getErrorCount() const { return miErrors; }

    // Whether a member of this tag is a secret whose value is never printed.
    static bool isSecretTag(uint32_t tag);

    using TdfEncoder::visit;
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

    // Two spaces per level (base level plus nesting depth).
    bool indent();
    // The member's name: from the record's tag table when it has the tag, else the tag's text.
    bool addName(uint32_t tag, const char* typeName);
    // One member's line: its preamble (by what holds it), the value formatted into at most room
    // characters (a longer value prints as nothing), its postamble.
    bool outputData(uint32_t tag, int32_t room, const char* typeName, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

private:
    // What holds the member being printed.
    enum Mode : uint8_t { MODE_RECORD = 0, MODE_LIST = 1, MODE_MAP = 2, MODE_UNION = 3 };
    struct PrintState {
        Mode mMode = MODE_RECORD;
        uint8_t mMapHalf = 0; // 0 expecting a key, 1 its value
        uint32_t miIndex = 0;
    };

    bool append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Ends the line: a newline, then the line goes to the callback and the buffer is emptied.
    bool endLine();
    bool preamble(uint32_t tag);
    bool postamble();
    bool printBlobRows(const uint8_t* data, uint32_t count);

    RawBuffer* mpBuffer = nullptr;
    LineCallback mpCallback = nullptr;
    void* mpContext = nullptr;
    const TdfTagInfo* mpTagInfo = nullptr;
    PrintState* mpState = nullptr;
    int32_t miErrors = 0;
    int32_t miBaseLevel;
    int32_t miDepth = 0;
    bool mbFailed = false;
};

// One hex dump row per 16 bytes of data into destination (at most size bytes with the
// terminator): the indentation (two spaces per count, at most 32), each byte as two lower-case
// hex digits and a blank, then each byte as itself when printable and '.' otherwise, then a
// newline; a short row is padded to full width. A row that does not fit is left out. Returns the
// characters written.
uint32_t logBinary(char* destination, uint32_t size, const uint8_t* data, uint32_t length,
                   int32_t indentCount);

} // namespace Corva
