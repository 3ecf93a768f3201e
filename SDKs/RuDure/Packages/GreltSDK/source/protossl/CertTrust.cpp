// The trust check: a trusted authority's RSA signature over the certificate's digest, in the
// full PKCS #1 v1.5 encoding, and the validity dates against the clock.
#include "GreltSDK/CryptRSA.h"
#include "GreltSDK/ProtoSSLCert.h"

#include <atomic>
#include <cstring>

#include "CertStatics.h"

namespace {

// The built-in authorities' identities. Their keys are not part of this source: a deployment
// supplies the whole list through ProtoSSLSetAuthorities, and until then no certificate is
// trusted (an authority without a key never qualifies).
const ProtoSSLCACertT kBuiltIn[] = {
    {{"", "", "", "", "", ""}, 0, nullptr, 0, nullptr, &kBuiltIn[1]},
    {{"US", "", "", "RSA Data Security, Inc.", "Secure Server Certification Authority", ""},
     0,
     nullptr,
     0,
     nullptr,
     &kBuiltIn[2]},
    {{"US", "", "", "Equifax", "Equifax Secure Certificate Authority", ""},
     0,
     nullptr,
     0,
     nullptr,
     &kBuiltIn[3]},
    {{"US", "", "", "VeriSign, Inc.", "", "VeriSign Class 3 Secure Server CA"},
     0,
     nullptr,
     0,
     nullptr,
     &kBuiltIn[4]},
    {{"US", "", "", "GeoTrust, Inc.", "", "GeoTrust SSL CA"}, 0, nullptr, 0, nullptr, nullptr},
};

// Head of the list that ProtoSSLVerifyCertificate walks. Only the pointer is swapped atomically;
// the nodes are not copied, so a list that has been set must stay alive and unchanged while it may
// still be read.
std::atomic<const ProtoSSLCACertT*> gAuthorities{kBuiltIn};

// DigestInfo prefixes: SEQUENCE { AlgorithmIdentifier, OCTET STRING digest }.
const uint8_t kMd2Info[] = {0x30, 0x20, 0x30, 0x0c, 0x06, 0x08, 0x2a, 0x86, 0x48,
                            0x86, 0xf7, 0x0d, 0x02, 0x02, 0x05, 0x00, 0x04, 0x10};
const uint8_t kMd5Info[] = {0x30, 0x20, 0x30, 0x0c, 0x06, 0x08, 0x2a, 0x86, 0x48,
                            0x86, 0xf7, 0x0d, 0x02, 0x05, 0x05, 0x00, 0x04, 0x10};
const uint8_t kSha1Info[] = {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2b, 0x0e,
                             0x03, 0x02, 0x1a, 0x05, 0x00, 0x04, 0x14};

// The block must be exactly 00 01 FF..FF 00 DigestInfo digest, with at least eight FF bytes.
bool IsSignatureBlock(const uint8_t* block, int32_t size, const X509CertificateT* cert)
{
    // The prefix follows the certificate's own signature type; a type outside these three is
    // refused.
    const uint8_t* info = nullptr;
    int32_t infoSize = 0;
    switch (cert->iSigType) {
    case SSL_OBJ_MD2_RSA:
        info = kMd2Info;
        infoSize = sizeof(kMd2Info);
        break;
    case SSL_OBJ_MD5_RSA:
        info = kMd5Info;
        infoSize = sizeof(kMd5Info);
        break;
    case SSL_OBJ_SHA1_RSA:
        info = kSha1Info;
        infoSize = sizeof(kSha1Info);
        break;
    default:
        return false;
    }
    // The fill takes whatever the other parts leave, so nothing can follow the digest. With a
    // 128-byte block and SHA-1, tail is 15 + 20 = 35 and fill is 90: FF at 2 to 91, zero at 92,
    // prefix from 93, digest from 108 to 127.
    const int32_t tail = infoSize + cert->iHashSize;
    const int32_t fill = size - 3 - tail;
    // These tests come before the loop because fill turns negative when the modulus is too small
    // for the digest. An empty digest is refused since comparing zero bytes would succeed for any
    // block.
    if (cert->iHashSize == 0 || fill < 8 || block[0] != 0 || block[1] != 1)
        return false;
    for (int32_t i = 2; i < 2 + fill; ++i)
        if (block[i] != 0xFF)
            return false;
    return block[2 + fill] == 0 && std::memcmp(block + 3 + fill, info, static_cast<size_t>(infoSize)) == 0 &&
           std::memcmp(block + 3 + fill + infoSize, cert->aHashData, static_cast<size_t>(cert->iHashSize)) ==
               0;
}

// True when the authority's key opens the certificate's signature into the expected block. The
// cheap tests go first: a key must be present, its modulus must be as long as the signature, and
// the authority's name must match the issuer, so the RSA work runs only for a plausible authority.
bool SignedBy(const ProtoSSLCACertT* authority, const X509CertificateT* cert)
{
    if (authority->iKeyModSize <= 0 || authority->iKeyModSize != cert->iSigSize ||
        ProtoSSLCompareIdent(&authority->Ident, &cert->Issuer) != 0)
        return false;
    CryptRSAT rsa;
    CryptRSAInit(&rsa, authority->pKeyModData, authority->iKeyModSize, authority->pKeyExpData,
                 authority->iKeyExpSize);
    // The public-key operation turns the signature back into the padded block, which is left in
    // rsa.aWork with the length of the modulus.
    CryptRSAInitSignature(&rsa, cert->aSignature, cert->iSigSize);
    CryptRSAEncrypt(&rsa);
    return IsSignatureBlock(rsa.aWork, authority->iKeyModSize, cert);
}

// Both ends of the period are included. A date that ProtoSSLParseTime cannot read makes the
// certificate count as outside its validity.
bool InsideValidity(const X509CertificateT* cert, int64_t now)
{
    int64_t from = 0, till = 0;
    return ProtoSSLParseTime(cert->strGoodFrom, &from) && ProtoSSLParseTime(cert->strGoodTill, &till) &&
           from <= now && now <= till;
}

} // namespace

// Returns how many of the five compared fields differ, from 0 for a match to 5. It gives no
// ordering as strcmp does, and the comparison is exact, including letter case.
int32_t ProtoSSLCompareIdent(const ProtoSSLCertInfoT* authority, const ProtoSSLCertInfoT* issuer)
{
    return (std::strcmp(authority->strCountry, issuer->strCountry) != 0) +
           (std::strcmp(authority->strState, issuer->strState) != 0) +
           (std::strcmp(authority->strCity, issuer->strCity) != 0) +
           (std::strcmp(authority->strOrg, issuer->strOrg) != 0) +
           (std::strcmp(authority->strCommon, issuer->strCommon) != 0);
}

// Returns 0 for a trusted certificate inside its dates, otherwise the reason for refusal. The
// failure details need both output pointers and are written only while *recorded is zero, so the
// first failing issuer is kept until the caller clears the flag.
int32_t ProtoSSLVerifyCertificate(const X509CertificateT* cert, int64_t now, ProtoSSLCertInfoT* failureInfo,
                                  int32_t* recorded)
{
    int32_t result = SSL_CERT_UNTRUSTED;
    for (const ProtoSSLCACertT* authority = gAuthorities.load(); authority != nullptr;
         authority = authority->pNext)
        if (SignedBy(authority, cert)) {
            // The first authority whose signature fits settles the result, so an expired
            // certificate is reported as such and not as untrusted.
            result = InsideValidity(cert, now) ? 0 : SSL_CERT_OUTSIDE_VALIDITY;
            break;
        }
    if (result != 0 && failureInfo != nullptr && recorded != nullptr && !*recorded) {
        *failureInfo = cert->Issuer;
        *recorded = 1;
    }
    return result;
}

// Null brings back the built-in list, which is what ResetCertificates relies on.
void ProtoSSLSetAuthorities(const ProtoSSLCACertT* list)
{
    gAuthorities.store(list ? list : kBuiltIn);
}

const ProtoSSLCACertT* ProtoSSLGetAuthorities()
{
    return gAuthorities.load();
}

void GreltNetStatics::ResetCertificates()
{
    ProtoSSLSetAuthorities(nullptr);
}
