#pragma once
// Records made for the tests: one with a member of every kind the walk knows, a small nested
// record, an in-place union of two records, a record holding a member by pointer, and a
// registered record for the factory.

#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfRecordUnion.h"
#include "CorvaSDK/TdfStructMap.h"
#include "CorvaSDK/TdfStructVector.h"

namespace CorvaTest {

using namespace Corva;

inline constexpr TdfEnumInfo COLOUR_NAMES[] = {{"RED", 1}, {"GREEN", 2}, {"BLUE", 3}};
inline constexpr TdfEnumMap COLOUR_ENUM_MAP(COLOUR_NAMES, 3);
constexpr const TdfEnumMap* GetColourEnumMap()
{
    return &COLOUR_ENUM_MAP;
}

class TestFlags : public TdfBitfield { };

#define CORVA_TEST_INNER(X, C)                                                                               \
    X(C, STRING, TdfString, mName, "NAME", 0, 0, nullptr)                                                    \
    X(C, UINT32, uint32_t, mNumber, "NUM", 5u, 0, nullptr)
class Inner : public Tdf {
    CORVA_TDF_RECORD(Inner, "CorvaTest::Inner", CORVA_TEST_INNER)
};

#define CORVA_TEST_OTHER(X, C) X(C, STRING, TdfString, mLabel, "LBL", 0, 0, "x")
class Other : public Tdf {
    CORVA_TDF_RECORD(Other, "CorvaTest::Other", CORVA_TEST_OTHER)
};

// Holds an Inner (index 0) or an Other (index 1) in its own storage.
class TestUnion : public TdfRecordUnion<TestUnion, TdfUnionStorage::IN_PLACE, Inner, Other> {
public:
    enum { MEMBER_INNER = 0, MEMBER_OTHER = 1 };
    using TdfRecordUnion::TdfRecordUnion;
    explicit TestUnion(MemoryGroupId group = MEM_GROUP_DEFAULT) : TdfRecordUnion(group) { }

    Inner* getInner() const { return getMember<MEMBER_INNER>(); }
    Other* getOther() const { return getMember<MEMBER_OTHER>(); }
    Tdf* getActive() const { return getActiveMember(); }
};

// The same members, each allocated from the union's group.
class AllocatedUnion : public TdfRecordUnion<AllocatedUnion, TdfUnionStorage::ALLOCATED, Inner, Other> {
public:
    explicit AllocatedUnion(MemoryGroupId group = MEM_GROUP_DEFAULT) : TdfRecordUnion(group) { }
};

using InnerList = TdfStructVector<Inner>;
using InnerMap = TdfStructMap<int64_t, Inner>;
using ConfigMap =
    TdfPrimitiveMap<TdfString, TdfString, BASE_STRING, BASE_STRING, false, false, TdfStringIgnoreCaseLess>;
using StringList = TdfPrimitiveVector<TdfString, BASE_STRING>;
using ColourList = TdfPrimitiveVector<int32_t, BASE_INTEGER, true>;

#define CORVA_TEST_ALLKINDS(X, C)                                                                            \
    X(C, BLOB, TdfBlob, mBlob, "BLOB", 0, 0, nullptr)                                                        \
    X(C, BOOL, bool, mBool, "BOOL", true, 0, nullptr)                                                        \
    X(C, CHAR, int8_t, mChar, "CHR", 1, 0, nullptr)                                                          \
    X(C, LIST, ColourList, mColours, "COLS", 0, 0, GetColourEnumMap())                                       \
    X(C, ENUM, int32_t, mEnum, "ENUM", 2, 0, GetColourEnumMap())                                             \
    X(C, BITFIELD, TestFlags, mFlags, "FLGS", 0, 0, nullptr)                                                 \
    X(C, FLOAT, float, mFloat, "FLT", 1.5f, 0, nullptr)                                                      \
    X(C, RECORD_AT, TdfPointerMember<Inner>, mHeld, "HELD", 0, 0, nullptr)                                   \
    X(C, INT16, int16_t, mI16, "I16", -2, 0, nullptr)                                                        \
    X(C, INT32, int32_t, mI32, "I32", -3, 0, nullptr)                                                        \
    X(C, INT64, int64_t, mI64, "I64", -4, 0, nullptr)                                                        \
    X(C, INT8, int8_t, mI8, "I8", -5, 0, nullptr)                                                            \
    X(C, LIST, InnerList, mInnerList, "LIST", 0, 0, nullptr)                                                 \
    X(C, MAP, ConfigMap, mConfig, "MAP", 0, 0, nullptr)                                                      \
    X(C, OBJECT_ID, CorvaObjectId, mObjectId, "OID", 0, 0, nullptr)                                          \
    X(C, OBJECT_TYPE, CorvaObjectType, mObjectType, "OTYP", 0, 0, nullptr)                                   \
    X(C, RECORD_AT, Inner, mInner, "REC", 0, 0, nullptr)                                                     \
    X(C, MAP, InnerMap, mInnerMap, "RMAP", 0, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mName, "STR", 0, 4, nullptr)                                                     \
    X(C, LIST, StringList, mStrings, "STRL", 0, 0, nullptr)                                                  \
    X(C, TIME_VALUE, TimeValue, mTime, "TIME", 7, 0, nullptr)                                                \
    X(C, UINT16, uint16_t, mU16, "U16", 0xFFFF, 0, nullptr)                                                  \
    X(C, UINT32, uint32_t, mU32, "U32", 0xFFFFFFFFu, 0, nullptr)                                             \
    X(C, UINT64, uint64_t, mU64, "U64", 0x123456789ull, 0, nullptr)                                          \
    X(C, UINT8, uint8_t, mU8, "U8", 200, 0, nullptr)                                                         \
    X(C, UNION, TestUnion, mUnion, "UNIO", 0, 0, nullptr)                                                    \
    X(C, VARIABLE, VariableTdfBase, mVariable, "VAR", 0, 0, nullptr)
class AllKinds : public Tdf {
    CORVA_TDF_RECORD(AllKinds, "CorvaTest::AllKinds", CORVA_TEST_ALLKINDS)
};

// A nested Inner held by pointer: the walk follows mpInner, which starts at mInnerStorage.
class Holder : public Tdf {
public:
    explicit Holder(MemoryGroupId group = MEM_GROUP_DEFAULT)
        : Tdf(group), mInnerStorage(group), mpInner(&mInnerStorage)
    {
    }
    Tdf* clone(MemoryGroupId group) const override { return detail::cloneRecord(*this, group); }
    const TdfMemberInfo* getTdfMemberInfo() const override;

    Inner mInnerStorage;
    Inner* mpInner;
    uint32_t mCount = 0;
};

// A record the factory knows.
#define CORVA_TEST_REGISTERED(X, C) X(C, STRING, TdfString, mText, "TEXT", 0, 0, nullptr)
class Registered : public Tdf {
    CORVA_TDF_RECORD(Registered, "CorvaTest::Registered", CORVA_TEST_REGISTERED)
    CORVA_TDF_REGISTERED(Registered, 0x7E570001u)
};

// A record with something different from its default in every member.
void fillAllKinds(AllKinds& r);

} // namespace CorvaTest
