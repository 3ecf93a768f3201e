#pragma once
// Small records for the wire-form tests: one member of a chosen kind each, a configuration map,
// an address union and a variable member, plus the helpers that encode a record to bytes and
// build bytes from hexadecimal text.

#include <cstdint>
#include <string>
#include <vector>

#include "CorvaSDK/TdfPrimitiveMap.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfRecordUnion.h"
#include "Heat2Encoder.h"
#include "TestRecords.h"

namespace CorvaTest {

using Bytes = std::vector<uint8_t>;

// "8E CA 64" -> {0x8E, 0xCA, 0x64}; blanks and dots separate bytes.
Bytes hexBytes(const std::string& text);
std::string toHex(const Bytes& bytes);
// A member header in hexadecimal: the tag word's three upper bytes and the wire type.
std::string headerHex(const char* tag, int type);
// The record's wire form from a growable buffer; ok is visit's result.
Bytes encodeRecord(Corva::Tdf& record, bool* ok = nullptr);
// Decodes the wire form into the record; false when the decoder refuses it.
bool decodeInto(Bytes& bytes, Corva::Tdf& record);

#define CORVA_TEST_INT64HOLDER(X, C) X(C, INT64, int64_t, mValue, "VAL", 0, 0, nullptr)
class Int64Holder : public Tdf {
    CORVA_TDF_RECORD(Int64Holder, "CorvaTest::Int64Holder", CORVA_TEST_INT64HOLDER)
};

#define CORVA_TEST_UINT64HOLDER(X, C) X(C, UINT64, uint64_t, mValue, "VAL", 0, 0, nullptr)
class Uint64Holder : public Tdf {
    CORVA_TDF_RECORD(Uint64Holder, "CorvaTest::Uint64Holder", CORVA_TEST_UINT64HOLDER)
};

#define CORVA_TEST_STRINGHOLDER(X, C) X(C, STRING, TdfString, mValue, "VAL", 0, 0, nullptr)
class StringHolder : public Tdf {
    CORVA_TDF_RECORD(StringHolder, "CorvaTest::StringHolder", CORVA_TEST_STRINGHOLDER)
};

using Int64List = TdfPrimitiveVector<int64_t, BASE_INTEGER>;
#define CORVA_TEST_INT64LISTHOLDER(X, C) X(C, LIST, Int64List, mValues, "VAL", 0, 0, nullptr)
class Int64ListHolder : public Tdf {
    CORVA_TDF_RECORD(Int64ListHolder, "CorvaTest::Int64ListHolder", CORVA_TEST_INT64LISTHOLDER)
};

#define CORVA_TEST_CONFIGHOLDER(X, C) X(C, MAP, ConfigMap, mConfig, "CONF", 0, 0, nullptr)
class ConfigHolder : public Tdf {
    CORVA_TDF_RECORD(ConfigHolder, "CorvaTest::ConfigHolder", CORVA_TEST_CONFIGHOLDER)
};

#define CORVA_TEST_ADDRESSHOLDER(X, C) X(C, UNION, TestUnion, mAddress, "ADDR", 0, 0, nullptr)
class AddressHolder : public Tdf {
    CORVA_TDF_RECORD(AddressHolder, "CorvaTest::AddressHolder", CORVA_TEST_ADDRESSHOLDER)
};

#define CORVA_TEST_DATAHOLDER(X, C)                                                                          \
    X(C, VARIABLE, VariableTdfBase, mData, "DATA", 0, 0, nullptr)                                            \
    X(C, UINT32, uint32_t, mAfter, "ZZZ", 0, 0, nullptr)
class DataHolder : public Tdf {
    CORVA_TDF_RECORD(DataHolder, "CorvaTest::DataHolder", CORVA_TEST_DATAHOLDER)
};

// A record whose class has no member table.
class Empty : public Tdf {
public:
    explicit Empty(MemoryGroupId group = MEM_GROUP_DEFAULT) : Tdf(group) { }
    Tdf* clone(MemoryGroupId group) const override { return detail::cloneRecord(*this, group); }
};

#define CORVA_TEST_EMPTYHOLDER(X, C) X(C, RECORD_AT, Empty, mEmpty, "EMPT", 0, 0, nullptr)
class EmptyHolder : public Tdf {
    CORVA_TDF_RECORD(EmptyHolder, "CorvaTest::EmptyHolder", CORVA_TEST_EMPTYHOLDER)
};

// The same tags with members in between that Narrow does not know, of every skippable kind.
#define CORVA_TEST_WIDE(X, C)                                                                                \
    X(C, UINT32, uint32_t, mA, "AAA", 0, 0, nullptr)                                                         \
    X(C, STRING, TdfString, mB, "BBB", 0, 0, nullptr)                                                        \
    X(C, LIST, Int64List, mC, "CCC", 0, 0, nullptr)                                                          \
    X(C, RECORD_AT, Inner, mD, "DDD", 0, 0, nullptr)                                                         \
    X(C, UINT32, uint32_t, mE, "EEE", 0, 0, nullptr)                                                         \
    X(C, MAP, ConfigMap, mF, "FFF", 0, 0, nullptr)                                                           \
    X(C, BLOB, TdfBlob, mG, "GGG", 0, 0, nullptr)                                                            \
    X(C, UNION, TestUnion, mH, "HHH", 0, 0, nullptr)                                                         \
    X(C, VARIABLE, VariableTdfBase, mI, "III", 0, 0, nullptr)                                                \
    X(C, UINT32, uint32_t, mJ, "JJJ", 0, 0, nullptr)
class Wide : public Tdf {
    CORVA_TDF_RECORD(Wide, "CorvaTest::Wide", CORVA_TEST_WIDE)
};

#define CORVA_TEST_NARROW(X, C)                                                                              \
    X(C, STRING, TdfString, mB, "BBB", 0, 0, nullptr)                                                        \
    X(C, UINT32, uint32_t, mE, "EEE", 9, 0, nullptr)                                                         \
    X(C, UINT32, uint32_t, mJ, "JJJ", 9, 0, nullptr)
class Narrow : public Tdf {
    CORVA_TDF_RECORD(Narrow, "CorvaTest::Narrow", CORVA_TEST_NARROW)
};

// Inner with a float between its two members.
#define CORVA_TEST_FLOATINNER(X, C)                                                                          \
    X(C, STRING, TdfString, mName, "NAME", 0, 0, nullptr)                                                    \
    X(C, FLOAT, float, mRatio, "NAMF", 0.0f, 0, nullptr)                                                     \
    X(C, UINT32, uint32_t, mNumber, "NUM", 0u, 0, nullptr)
class FloatInner : public Tdf {
    CORVA_TDF_RECORD(FloatInner, "CorvaTest::FloatInner", CORVA_TEST_FLOATINNER)
};

// A registered record that can hold another of its kind: nesting as deep as the bytes say.
#define CORVA_TEST_CHAIN(X, C) X(C, VARIABLE, VariableTdfBase, mNext, "NEXT", 0, 0, nullptr)
class Chain : public Tdf {
    CORVA_TDF_RECORD(Chain, "CorvaTest::Chain", CORVA_TEST_CHAIN)
    CORVA_TDF_REGISTERED(Chain, 0x7E570002u)
};

// Every member tag that carries a secret, around one plain member.
#define CORVA_TEST_SECRETS(X, C)                                                                             \
    X(C, STRING, TdfString, mAuth, "AUTH", 0, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mChangedPassword, "CPWD", 0, 0, nullptr)                                         \
    X(C, STRING, TdfString, mKey, "KEY", 0, 0, nullptr)                                                      \
    X(C, STRING, TdfString, mName, "NAME", 0, 0, nullptr)                                                    \
    X(C, STRING, TdfString, mPassword, "PASS", 0, 0, nullptr)                                                \
    X(C, STRING, TdfString, mPersonaToken, "PCTK", 0, 0, nullptr)                                            \
    X(C, STRING, TdfString, mSessionKey, "SKEY", 0, 0, nullptr)                                              \
    X(C, BLOB, TdfBlob, mToken, "TOKN", 0, 0, nullptr)
class Secrets : public Tdf {
    CORVA_TDF_RECORD(Secrets, "CorvaTest::Secrets", CORVA_TEST_SECRETS)
};
// Every secret member (the blob too) holds text; NAME holds "plain".
void fillSecrets(Secrets& secrets, const char* text);

} // namespace CorvaTest
