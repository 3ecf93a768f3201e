#pragma once
// The visitor of records. The member walk (Tdf::visit) makes one call per member, with the root
// record of the walk, the record that owns the member, the member's tag word (pointer bit
// cleared), the member, the same member of the reference record (its value for scalars) and the
// kind's extras. The codecs, the printer and the copiers are visitors; each keeps its own error
// state, since the walk ignores the results. The walk never calls the plain char operation (only
// a collection of chars would).

#include <cstdint>

#include "CorvaSDK/Tdf.h"

namespace Corva {

class TdfVectorBase;
class TdfMapBase;
class TdfString;
class TdfBlob;
class VariableTdfBase;
struct CorvaObjectType;
struct CorvaObjectId;
struct TimeValue;

class TdfVisitor {
public:
    virtual ~TdfVisitor() = default;

    // A whole record or union, the entry point of every codec and copier.
    virtual bool visit(Tdf& tdf, const Tdf& reference) = 0;
    virtual bool visit(TdfUnion& tdf, const TdfUnion& reference) = 0;

    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
                       const TdfVectorBase& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value,
                       const TdfMapBase& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, bool& value, bool reference,
                       bool defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, char& value, char reference,
                       char defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, int8_t& value, int8_t reference,
                       int8_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint8_t& value, uint8_t reference,
                       uint8_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, int16_t& value, int16_t reference,
                       int16_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint16_t& value, uint16_t reference,
                       uint16_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, int32_t& value, int32_t reference,
                       int32_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint32_t& value, uint32_t reference,
                       uint32_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, int64_t& value, int64_t reference,
                       int64_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, uint64_t& value, uint64_t reference,
                       uint64_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, float& value, float reference,
                       float defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBitfield& value,
                       const TdfBitfield& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfString& value, const TdfString& reference,
                       const char* defaultValue, uint32_t maxLength) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfBlob& value, const TdfBlob& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, int32_t& value, int32_t reference,
                       const TdfEnumMap* enumMap, int32_t defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, Tdf& value, const Tdf& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfUnion& value, const TdfUnion& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value,
                       const VariableTdfBase& reference) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, CorvaObjectType& value,
                       const CorvaObjectType& reference, const CorvaObjectType& defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, CorvaObjectId& value,
                       const CorvaObjectId& reference, const CorvaObjectId& defaultValue) = 0;
    virtual bool visit(Tdf& root, Tdf& parent, uint32_t tag, TimeValue& value, const TimeValue& reference,
                       const TimeValue& defaultValue) = 0;
};

// A visitor that walks the whole tree with each member's reference beside it and does nothing
// with values: records, union members, held variable records and collection elements are walked
// in turn. Visitors that act on a few kinds (the buffer-table sizer, the in-place mover) override
// those and inherit the rest.
class TdfTreeWalker : public TdfVisitor {
public:
    bool visit(Tdf& tdf, const Tdf& reference) override;
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
               const TdfVectorBase& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t, bool&, bool, bool) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, char&, char, char) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, int8_t&, int8_t, int8_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, uint8_t&, uint8_t, uint8_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, int16_t&, int16_t, int16_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, uint16_t&, uint16_t, uint16_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, int32_t&, int32_t, int32_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, uint32_t&, uint32_t, uint32_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, int64_t&, int64_t, int64_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, uint64_t&, uint64_t, uint64_t) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, float&, float, float) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, TdfBitfield&, const TdfBitfield&) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, TdfString&, const TdfString&, const char*, uint32_t) override
    {
        return true;
    }
    bool visit(Tdf&, Tdf&, uint32_t, TdfBlob&, const TdfBlob&) override { return true; }
    bool visit(Tdf&, Tdf&, uint32_t, int32_t&, int32_t, const TdfEnumMap*, int32_t) override { return true; }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, Tdf& value, const Tdf& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfUnion& value, const TdfUnion& reference) override;
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value,
               const VariableTdfBase& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t, CorvaObjectType&, const CorvaObjectType&,
               const CorvaObjectType&) override
    {
        return true;
    }
    bool visit(Tdf&, Tdf&, uint32_t, CorvaObjectId&, const CorvaObjectId&, const CorvaObjectId&) override
    {
        return true;
    }
    bool visit(Tdf&, Tdf&, uint32_t, TimeValue&, const TimeValue&, const TimeValue&) override { return true; }
};

} // namespace Corva
