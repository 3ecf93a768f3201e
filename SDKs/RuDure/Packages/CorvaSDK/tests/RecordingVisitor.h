#pragma once
// A visitor that notes each member call of one record's walk as "TAG:operation=default" (no
// recursion into nested records or collections), and an equality check that walks a record
// beside another and notes every member that differs.

#include <string>
#include <vector>

#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/TdfVisitor.h"

namespace CorvaTest {

using namespace Corva;

class RecordingVisitor : public TdfVisitor {
public:
    bool visit(Tdf& tdf, const Tdf& reference) override;
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override;
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfVectorBase&, const TdfVectorBase&) override
    {
        return note(tag, "list", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfMapBase&, const TdfMapBase&) override
    {
        return note(tag, "map", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, bool&, bool, bool d) override
    {
        return note(tag, "bool", d ? "1" : "0");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, char&, char, char d) override
    {
        return note(tag, "char", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int8_t&, int8_t, int8_t d) override
    {
        return note(tag, "i8", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint8_t&, uint8_t, uint8_t d) override
    {
        return note(tag, "u8", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int16_t&, int16_t, int16_t d) override
    {
        return note(tag, "i16", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint16_t&, uint16_t, uint16_t d) override
    {
        return note(tag, "u16", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t&, int32_t, int32_t d) override
    {
        return note(tag, "i32", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint32_t&, uint32_t, uint32_t d) override
    {
        return note(tag, "u32", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int64_t&, int64_t, int64_t d) override
    {
        return note(tag, "i64", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint64_t&, uint64_t, uint64_t d) override
    {
        return note(tag, "u64", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, float&, float, float d) override
    {
        return note(tag, "float", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfBitfield&, const TdfBitfield&) override
    {
        return note(tag, "bits", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfString&, const TdfString&, const char* d, uint32_t limit) override
    {
        return note(tag, "string", std::string(d) + "/" + std::to_string(limit));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfBlob&, const TdfBlob&) override { return note(tag, "blob", ""); }
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t&, int32_t, const TdfEnumMap* map, int32_t d) override
    {
        return note(tag, map ? "enum" : "enum-nomap", std::to_string(d));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, Tdf&, const Tdf&) override { return note(tag, "record", ""); }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfUnion&, const TdfUnion&) override
    {
        return note(tag, "union", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, VariableTdfBase&, const VariableTdfBase&) override
    {
        return note(tag, "variable", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectType&, const CorvaObjectType&,
               const CorvaObjectType&) override
    {
        return note(tag, "otype", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectId&, const CorvaObjectId&, const CorvaObjectId&) override
    {
        return note(tag, "oid", "");
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TimeValue&, const TimeValue&, const TimeValue& d) override
    {
        return note(tag, "time", std::to_string(d.mMicroseconds));
    }

    std::vector<std::string> mCalls;
    // The tags alone, in call order.
    std::vector<std::string> tags() const;

private:
    bool note(uint32_t tag, const char* operation, const std::string& defaultValue);
};

// Every member of record that differs from the same member of reference, as "TAG" paths (nested
// members joined by '.'); empty when the two are equal member by member, collections element by
// element, unions by active member and variable records by held record.
std::vector<std::string> differences(const Tdf& record, const Tdf& reference);

} // namespace CorvaTest
