#pragma once
// The visitors that work with buffer tables (Tdf.h): the sizer measures the bytes a record's
// strings and blobs need, the copier copies one record into another (every clone uses it) with
// all the target's strings in one table, and the in-place mover moves the strings and blobs of a
// record decoded in place (pointing into a receive buffer) into a table of the record's own.
// All are short-lived objects on the caller's stack; none reports a failure.

#include <cstdint>

#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

class TdfBufferTableSizeCalculator : public TdfTreeWalker {
public:
    using TdfTreeWalker::visit;

    // Adds up the tree of the record (walked with itself as reference).
    bool visit(Tdf& tdf, const Tdf& reference) override;
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
               const char* defaultValue, uint32_t maxLength) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) override;

    uint32_t getStringBytes() const { return miStringBytes; }
    uint32_t getBlobBytes() const { return miBlobBytes; }
    uint32_t getTotalBytes() const { return miStringBytes + miBlobBytes; }

private:
    uint32_t miStringBytes = 0;
    uint32_t miBlobBytes = 0;
};

class TdfCopier : public TdfVisitor {
public:
    using TdfVisitor::visit;

    // Copies source into target: one buffer table sized for source's strings and blobs, then
    // every member. Copying a record into itself does nothing.
    bool visit(Tdf& target, const Tdf& source) override;
    bool visit(TdfUnion& target, const TdfUnion& source) override;

    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
               const TdfVectorBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t, bool& value, bool reference, bool) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, char& value, char reference, char) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, int8_t& value, int8_t reference, int8_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, uint8_t& value, uint8_t reference, uint8_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, int16_t& value, int16_t reference, int16_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, uint16_t& value, uint16_t reference, uint16_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, int32_t& value, int32_t reference, int32_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, uint32_t& value, uint32_t reference, uint32_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, int64_t& value, int64_t reference, int64_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, uint64_t& value, uint64_t reference, uint64_t) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, float& value, float reference, float) override
    {
        return assign(value, reference);
    }
    bool visit(Tdf&, Tdf&, uint32_t, TdfBitfield& value, const TdfBitfield& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
               const char* defaultValue, uint32_t maxLength) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t, int32_t& value, int32_t reference, const TdfEnumMap*, int32_t) override
    {
        return assign(value, reference);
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
    template <class T>
    static bool assign(T& value, T reference)
    {
        value = reference;
        return true;
    }
    // Sizes source and gives target a table of that size.
    void prepareTable(Tdf& target, const Tdf& source);

    char* mpWrite = nullptr;
    char* mpWriteEnd = nullptr;
};

class TdfInPlaceToBufferTableCopier : public TdfTreeWalker {
public:
    using TdfTreeWalker::visit;

    // size: the bytes the in-place decode measured for the record's strings and blobs.
    explicit TdfInPlaceToBufferTableCopier(uint32_t size) : miSize(size) { }

    bool visit(Tdf& tdf, const Tdf& reference) override;
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
               const char* defaultValue, uint32_t maxLength) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) override;

private:
    void prepareTable(Tdf& tdf);

    uint32_t miSize;
    uint8_t* mpWrite = nullptr;
    uint8_t* mpWriteEnd = nullptr;
};

} // namespace Corva
