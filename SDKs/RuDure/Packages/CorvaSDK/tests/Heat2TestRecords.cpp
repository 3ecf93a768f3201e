#include "Heat2TestRecords.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Heat2Decoder.h"
#include "Heat2Wire.h"

namespace CorvaTest {

CORVA_TDF_MEMBER_TABLE(Int64Holder, INT64HOLDER_TDF_MEMBER_INFO, CORVA_TEST_INT64HOLDER)
CORVA_TDF_MEMBER_TABLE(Uint64Holder, UINT64HOLDER_TDF_MEMBER_INFO, CORVA_TEST_UINT64HOLDER)
CORVA_TDF_MEMBER_TABLE(StringHolder, STRINGHOLDER_TDF_MEMBER_INFO, CORVA_TEST_STRINGHOLDER)
CORVA_TDF_MEMBER_TABLE(Int64ListHolder, INT64LISTHOLDER_TDF_MEMBER_INFO, CORVA_TEST_INT64LISTHOLDER)
CORVA_TDF_MEMBER_TABLE(ConfigHolder, CONFIGHOLDER_TDF_MEMBER_INFO, CORVA_TEST_CONFIGHOLDER)
CORVA_TDF_MEMBER_TABLE(AddressHolder, ADDRESSHOLDER_TDF_MEMBER_INFO, CORVA_TEST_ADDRESSHOLDER)
CORVA_TDF_MEMBER_TABLE(DataHolder, DATAHOLDER_TDF_MEMBER_INFO, CORVA_TEST_DATAHOLDER)
CORVA_TDF_MEMBER_TABLE(EmptyHolder, EMPTYHOLDER_TDF_MEMBER_INFO, CORVA_TEST_EMPTYHOLDER)
CORVA_TDF_MEMBER_TABLE(Wide, WIDE_TDF_MEMBER_INFO, CORVA_TEST_WIDE)
CORVA_TDF_MEMBER_TABLE(Narrow, NARROW_TDF_MEMBER_INFO, CORVA_TEST_NARROW)
CORVA_TDF_MEMBER_TABLE(FloatInner, FLOATINNER_TDF_MEMBER_INFO, CORVA_TEST_FLOATINNER)
CORVA_TDF_MEMBER_TABLE(Chain, CHAIN_TDF_MEMBER_INFO, CORVA_TEST_CHAIN)
CORVA_TDF_REGISTRATION(Chain, "CorvaTest::Chain")
CORVA_TDF_MEMBER_TABLE(Secrets, SECRETS_TDF_MEMBER_INFO, CORVA_TEST_SECRETS)

void fillSecrets(Secrets& secrets, const char* text)
{
    for (Corva::TdfString* member : {&secrets.mAuth, &secrets.mChangedPassword, &secrets.mKey,
                                     &secrets.mPassword, &secrets.mPersonaToken, &secrets.mSessionKey})
        member->set(text);
    secrets.mName.set("plain");
    secrets.mToken.setData(reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)));
}

Bytes hexBytes(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

std::string toHex(const Bytes& bytes)
{
    std::string text;
    char part[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(part, sizeof(part), text.empty() ? "%02X" : " %02X", byte);
        text += part;
    }
    return text;
}

std::string headerHex(const char* tag, int type)
{
    uint8_t bytes[4];
    Corva::Heat2::writeHeader(bytes, Corva::makeTag(tag), static_cast<uint8_t>(type));
    return toHex(Bytes(bytes, bytes + 4));
}

Bytes encodeRecord(Corva::Tdf& record, bool* ok)
{
    Corva::RawBuffer buffer;
    buffer.setGrowable(true);
    Corva::Heat2Encoder encoder;
    encoder.setBuffer(buffer);
    const bool result = encoder.visit(record, record);
    if (ok != nullptr)
        *ok = result;
    return Bytes(buffer.data(), buffer.tail());
}

bool decodeInto(Bytes& bytes, Corva::Tdf& record)
{
    Corva::RawBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    buffer.put(static_cast<uint32_t>(bytes.size()));
    Corva::Heat2Decoder decoder(false);
    return decoder.decode(buffer, record);
}

} // namespace CorvaTest
