// DER X.509 parsing for the SSL client. Every read is checked against the end of the data it
// lies in; running off the end fails the parse.
#include "GreltSDK/CryptHash.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/ProtoSSLCert.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

struct ObjectT {
    int32_t iType;
    uint8_t aId[9];
    int32_t iSize;
};

const ObjectT kObjects[] = {
    {SSL_OBJ_COUNTRY, {0x55, 0x04, 0x06}, 3},
    {SSL_OBJ_CITY, {0x55, 0x04, 0x07}, 3},
    {SSL_OBJ_STATE, {0x55, 0x04, 0x08}, 3},
    {SSL_OBJ_ORGANIZATION, {0x55, 0x04, 0x0A}, 3},
    {SSL_OBJ_UNIT, {0x55, 0x04, 0x0B}, 3},
    {SSL_OBJ_COMMON_NAME, {0x55, 0x04, 0x03}, 3},
    {SSL_OBJ_SUBJECT_ALT, {0x55, 0x1D, 0x11}, 3},
    {SSL_OBJ_RSA, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01}, 9},
    {SSL_OBJ_MD2_RSA, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x02}, 9},
    {SSL_OBJ_MD5_RSA, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x04}, 9},
    {SSL_OBJ_SHA1_RSA, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x05}, 9},
};

enum : uint8_t {
    kInteger = 0x02,
    kBitString = 0x03,
    kOctetString = 0x04,
    kObjectId = 0x06,
    kUtf8String = 0x0C,
    kPrintableString = 0x13,
    kTeletexString = 0x14,
    kUtcTime = 0x17,
    kGeneralizedTime = 0x18,
    kSequence = 0x30,
    kSet = 0x31,
    kDnsName = 0x82,
    kExtensions = 0xA3
};

int32_t FindObject(const uint8_t* id, int32_t size)
{
    for (const ObjectT& object : kObjects)
        if (size >= object.iSize && std::memcmp(id, object.aId, static_cast<size_t>(object.iSize)) == 0)
            return object.iType;
    return SSL_OBJ_NONE;
}

// One element: where it starts, where its content starts and ends.
struct ElementT {
    uint8_t uTag;
    const uint8_t* pStart;
    const uint8_t* pData;
    int32_t iSize;
    const uint8_t* end() const { return pData + iSize; }
};

// Reads the element at p, which must lie wholly before end.
bool Read(const uint8_t* p, const uint8_t* end, ElementT* element)
{
    if (p == nullptr || end - p < 2)
        return false;
    element->uTag = p[0];
    element->pStart = p;
    uint32_t size = p[1];
    p += 2;
    if (size & 0x80) {
        const uint32_t count = size & 0x7F;
        // Four length bytes are more than any certificate holds.
        if (count == 0 || count > 4 || end - p < static_cast<ptrdiff_t>(count))
            return false;
        size = 0;
        for (uint32_t i = 0; i < count; ++i)
            size = (size << 8) | *p++;
    }
    if (size > static_cast<uint32_t>(end - p))
        return false;
    element->pData = p;
    element->iSize = static_cast<int32_t>(size);
    return true;
}

bool ReadTagged(const uint8_t* p, const uint8_t* end, uint8_t tag, ElementT* element)
{
    return Read(p, end, element) && element->uTag == tag;
}

// Reads SEQUENCE { OBJECT IDENTIFIER ... } and gives the object's number.
bool ReadAlgorithm(const uint8_t* p, const uint8_t* end, ElementT* sequence, int32_t* type)
{
    ElementT id;
    if (!ReadTagged(p, end, kSequence, sequence) ||
        !ReadTagged(sequence->pData, sequence->end(), kObjectId, &id))
        return false;
    *type = FindObject(id.pData, id.iSize);
    return true;
}

void StoreText(char* field, size_t fieldSize, const ElementT& element)
{
    const size_t length = std::min(static_cast<size_t>(element.iSize), fieldSize - 1);
    std::memcpy(field, element.pData, length);
    field[length] = '\0';
}

char* IdentField(ProtoSSLCertInfoT* info, int32_t type, size_t* size)
{
    switch (type) {
    case SSL_OBJ_COUNTRY:
        *size = sizeof(info->strCountry);
        return info->strCountry;
    case SSL_OBJ_STATE:
        *size = sizeof(info->strState);
        return info->strState;
    case SSL_OBJ_CITY:
        *size = sizeof(info->strCity);
        return info->strCity;
    case SSL_OBJ_ORGANIZATION:
        *size = sizeof(info->strOrg);
        return info->strOrg;
    case SSL_OBJ_UNIT:
        *size = sizeof(info->strUnit);
        return info->strUnit;
    case SSL_OBJ_COMMON_NAME:
        *size = sizeof(info->strCommon);
        return info->strCommon;
    default:
        return nullptr;
    }
}

// Walks a Name without regard to nesting: containers are entered, an object picks the field,
// the next string fills it.
bool WalkName(const ElementT& name, ProtoSSLCertInfoT* info)
{
    int32_t field = SSL_OBJ_NONE;
    const uint8_t* p = name.pData;
    while (p < name.end()) {
        ElementT element;
        if (!Read(p, name.end(), &element))
            return false;
        if (element.uTag == kSequence || element.uTag == kSet) {
            p = element.pData;
            continue;
        }
        if (element.uTag == kObjectId) {
            field = FindObject(element.pData, element.iSize);
        } else if (element.uTag == kUtf8String || element.uTag == kPrintableString ||
                   element.uTag == kTeletexString) {
            size_t size = 0;
            char* text = IdentField(info, field, &size);
            if (text != nullptr) {
                if (field == SSL_OBJ_UNIT && text[0] != '\0') {
                    char value[256];
                    StoreText(value, sizeof(value), element);
                    gs_strnzcat(text, ", ", static_cast<int32_t>(size));
                    gs_strnzcat(text, value, static_cast<int32_t>(size));
                } else {
                    StoreText(text, size, element);
                }
            }
            field = SSL_OBJ_NONE;
        }
        p = element.end();
    }
    return true;
}

bool WalkExtensions(const ElementT& extensions, X509CertificateT* cert)
{
    int32_t object = SSL_OBJ_NONE;
    const uint8_t* p = extensions.pData;
    while (p < extensions.end()) {
        ElementT element;
        if (!Read(p, extensions.end(), &element))
            return false;
        if (element.uTag == kSequence || element.uTag == kSet ||
            (element.uTag == kOctetString && object == SSL_OBJ_SUBJECT_ALT)) {
            p = element.pData;
            continue;
        }
        if (element.uTag == kObjectId) {
            object = FindObject(element.pData, element.iSize);
        } else if (element.uTag == kDnsName && object == SSL_OBJ_SUBJECT_ALT) {
            char name[512];
            StoreText(name, sizeof(name), element);
            const size_t used = std::strlen(cert->strAltNames);
            // A name that does not fit whole is left out rather than cut.
            if (used + (used ? 1 : 0) + std::strlen(name) < sizeof(cert->strAltNames)) {
                if (used)
                    std::strcat(cert->strAltNames, ",");
                std::strcat(cert->strAltNames, name);
            }
        }
        p = element.end();
    }
    return true;
}

// An INTEGER of at least minSize content bytes, a leading zero dropped, at most maxSize left.
bool ReadKeyNumber(const uint8_t* p, const uint8_t* end, int32_t minSize, int32_t maxSize, uint8_t* out,
                   int32_t* outSize, const uint8_t** next)
{
    ElementT number;
    if (!ReadTagged(p, end, kInteger, &number) || number.iSize < minSize)
        return false;
    const uint8_t* data = number.pData;
    int32_t size = number.iSize;
    if (data[0] == 0) {
        ++data;
        --size;
    }
    if (size > maxSize)
        return false;
    std::memcpy(out, data, static_cast<size_t>(size));
    *outSize = size;
    *next = number.end();
    return true;
}

void Digest(X509CertificateT* cert, const uint8_t* data, int32_t size)
{
    if (cert->iSigType == SSL_OBJ_SHA1_RSA) {
        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        CryptSha1Update(&sha1, data, size);
        CryptSha1Final(&sha1, cert->aHashData, CRYPTSHA1_HASHSIZE);
        cert->iHashSize = CRYPTSHA1_HASHSIZE;
    } else if (cert->iSigType == SSL_OBJ_MD5_RSA) {
        CryptMD5T md5;
        CryptMD5Init(&md5);
        CryptMD5Update(&md5, data, size);
        CryptMD5Final(&md5, cert->aHashData, CRYPTMD5_HASHSIZE);
        cert->iHashSize = CRYPTMD5_HASHSIZE;
    } else if (cert->iSigType == SSL_OBJ_MD2_RSA) {
        CryptMD2T md2;
        CryptMD2Init(&md2);
        CryptMD2Update(&md2, data, size);
        CryptMD2Final(&md2, cert->aHashData, CRYPTMD2_HASHSIZE);
        cert->iHashSize = CRYPTMD2_HASHSIZE;
    }
}

} // namespace

int32_t ProtoSSLParseCertificate(X509CertificateT* cert, const void* data, int32_t length)
{
    std::memset(cert, 0, sizeof(*cert));
    if (data == nullptr || length <= 0)
        return SSL_CERT_ERR_EMPTY;
    const uint8_t* const start = static_cast<const uint8_t*>(data);
    ElementT whole, tbs, element;
    if (!ReadTagged(start, start + length, kSequence, &whole))
        return SSL_CERT_ERR_CERT;
    if (!ReadTagged(whole.pData, whole.end(), kSequence, &tbs))
        return SSL_CERT_ERR_TBS;

    const uint8_t* p = tbs.pData;
    if (!Read(p, tbs.end(), &element))
        return SSL_CERT_ERR_VERSION;
    if (element.uTag != kInteger)
        p = element.end(); // the explicit version wrapper
    if (!Read(p, tbs.end(), &element) || element.iSize > 32)
        return SSL_CERT_ERR_SERIAL;
    std::memcpy(cert->aSerial, element.pData, static_cast<size_t>(element.iSize));
    cert->iSerialSize = element.iSize;
    p = element.end();

    if (!ReadAlgorithm(p, tbs.end(), &element, &cert->iSigType) || cert->iSigType == SSL_OBJ_NONE)
        return SSL_CERT_ERR_SIGALG;
    p = element.end();

    if (!ReadTagged(p, tbs.end(), kSequence, &element) || !WalkName(element, &cert->Issuer))
        return SSL_CERT_ERR_ISSUER;
    p = element.end();

    ElementT validity, from, till;
    if (!ReadTagged(p, tbs.end(), kSequence, &validity) || !Read(validity.pData, validity.end(), &from) ||
        (from.uTag != kUtcTime && from.uTag != kGeneralizedTime) ||
        !Read(from.end(), validity.end(), &till) || (till.uTag != kUtcTime && till.uTag != kGeneralizedTime))
        return SSL_CERT_ERR_VALIDITY;
    StoreText(cert->strGoodFrom, sizeof(cert->strGoodFrom), from);
    StoreText(cert->strGoodTill, sizeof(cert->strGoodTill), till);
    p = validity.end();

    if (!ReadTagged(p, tbs.end(), kSequence, &element) || !WalkName(element, &cert->Subject))
        return SSL_CERT_ERR_SUBJECT;
    p = element.end();

    ElementT keyInfo, keyAlgorithm, keyBits;
    if (!ReadTagged(p, tbs.end(), kSequence, &keyInfo) ||
        !ReadAlgorithm(keyInfo.pData, keyInfo.end(), &keyAlgorithm, &cert->iKeyType))
        return SSL_CERT_ERR_KEYINFO;
    if (!ReadTagged(keyAlgorithm.end(), keyInfo.end(), kBitString, &keyBits) || keyBits.iSize == 0)
        return SSL_CERT_ERR_KEYBITS;
    p = keyInfo.end();

    if (p < tbs.end()) {
        if (!Read(p, tbs.end(), &element))
            return SSL_CERT_ERR_EXTENSIONS;
        if (element.uTag == kExtensions && !WalkExtensions(element, cert))
            return SSL_CERT_ERR_EXTENSIONS;
    }

    if (!ReadAlgorithm(tbs.end(), whole.end(), &element, &cert->iSigType))
        return SSL_CERT_ERR_OUTERALG;
    ElementT signature;
    if (!ReadTagged(element.end(), whole.end(), kBitString, &signature) || signature.iSize < 1 ||
        signature.iSize > 513)
        return SSL_CERT_ERR_SIGNATURE;
    cert->iSigSize = signature.iSize - 1;
    std::memcpy(cert->aSignature, signature.pData + 1, static_cast<size_t>(cert->iSigSize));

    if (cert->iKeyType == SSL_OBJ_RSA) {
        ElementT key;
        if (!ReadTagged(keyBits.pData + 1, keyBits.end(), kSequence, &key))
            return SSL_CERT_ERR_KEY;
        const uint8_t* next = nullptr;
        if (!ReadKeyNumber(key.pData, key.end(), 4, 512, cert->aKeyModData, &cert->iKeyModSize, &next))
            return SSL_CERT_ERR_MODULUS;
        if (!ReadKeyNumber(next, key.end(), 1, 16, cert->aKeyExpData, &cert->iKeyExpSize, &next))
            return SSL_CERT_ERR_EXPONENT;
    }

    Digest(cert, tbs.pStart, static_cast<int32_t>(tbs.end() - tbs.pStart));
    return 0;
}
