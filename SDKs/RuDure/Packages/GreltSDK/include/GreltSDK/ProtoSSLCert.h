#pragma once
// The SSL client's view of a server certificate: the DER X.509 parser keeps what the host name
// check, the trust check and the RSA key exchange need. Only the first certificate of a chain is
// used, so a server certificate must be signed directly by a trusted authority.
//
// Trust: the authorities come from a setting (ProtoSSLSetAuthorities) whose default is the
// client's built-in list. A signature counts only when sig^e mod n is the whole PKCS #1 v1.5
// encoding of the certificate's digest (MD2, MD5 or SHA-1 with RSA); other algorithms are
// refused, and the validity dates are compared with the clock.
//
// Host names match the common name (a '*' only as the whole left-most label, with at least two
// labels after it) or, failing that, one whole alternative name; letters ignore case.

#include <cstdint>

struct ProtoSSLCertInfoT {
    char strCountry[32];
    char strState[32];
    char strCity[32];
    char strOrg[32];
    char strUnit[256]; // several units joined with ", "
    char strCommon[64];
};

struct X509CertificateT {
    ProtoSSLCertInfoT Issuer;
    ProtoSSLCertInfoT Subject;
    char strGoodFrom[32]; // validity start and end as the certificate's own time text
    char strGoodTill[32];
    char strAltNames[512]; // DNS alternative names joined with ","
    int32_t iSerialSize;
    uint8_t aSerial[32];
    int32_t iSigType; // SSL_OBJ_* of the signature algorithm, 0 when unknown
    int32_t iSigSize;
    uint8_t aSignature[512];
    int32_t iKeyType; // SSL_OBJ_RSA for an RSA key, 0 otherwise
    int32_t iKeyModSize;
    uint8_t aKeyModData[512];
    int32_t iKeyExpSize;
    uint8_t aKeyExpData[16];
    int32_t iHashSize; // 20 SHA-1, 16 MD5 or MD2, 0 otherwise
    uint8_t aHashData[20];
};

// The objects the parser recognises.
enum {
    SSL_OBJ_NONE = 0,
    SSL_OBJ_COUNTRY = 1,
    SSL_OBJ_STATE = 2,
    SSL_OBJ_CITY = 3,
    SSL_OBJ_ORGANIZATION = 4,
    SSL_OBJ_UNIT = 5,
    SSL_OBJ_COMMON_NAME = 6,
    SSL_OBJ_SUBJECT_ALT = 7,
    SSL_OBJ_RSA = 8,
    SSL_OBJ_MD2_RSA = 9,
    SSL_OBJ_MD5_RSA = 10,
    SSL_OBJ_SHA1_RSA = 11
};

// Parse failures, one per structural check.
enum {
    SSL_CERT_ERR_EMPTY = -1,
    SSL_CERT_ERR_CERT = -2,
    SSL_CERT_ERR_TBS = -3,
    SSL_CERT_ERR_VERSION = -4,
    SSL_CERT_ERR_SERIAL = -5,
    SSL_CERT_ERR_SIGALG = -6,
    SSL_CERT_ERR_ISSUER = -7,
    SSL_CERT_ERR_VALIDITY = -8,
    SSL_CERT_ERR_SUBJECT = -9,
    SSL_CERT_ERR_KEYINFO = -10,
    SSL_CERT_ERR_KEYBITS = -11,
    SSL_CERT_ERR_EXTENSIONS = -12,
    SSL_CERT_ERR_OUTERALG = -13,
    SSL_CERT_ERR_SIGNATURE = -14,
    SSL_CERT_ERR_KEY = -15,
    SSL_CERT_ERR_MODULUS = -16,
    SSL_CERT_ERR_EXPONENT = -17
};

// Trust failures.
enum { SSL_CERT_UNTRUSTED = -28, SSL_CERT_OUTSIDE_VALIDITY = -29 };

// One trusted authority.
struct ProtoSSLCACertT {
    ProtoSSLCertInfoT Ident;
    int32_t iKeyModSize;
    const uint8_t* pKeyModData;
    int32_t iKeyExpSize;
    const uint8_t* pKeyExpData;
    const ProtoSSLCACertT* pNext;
};

// Clears the record, then parses length bytes of DER. 0, or an SSL_CERT_ERR_* code.
int32_t ProtoSSLParseCertificate(X509CertificateT* cert, const void* data, int32_t length);

// 0 when host matches pattern: letters ignore case; a '*' must be the whole left-most label of
// the pattern, stands for exactly one host label, and needs two more labels after it.
int32_t ProtoSSLWildcardMatchNoCase(const char* host, const char* pattern);

// 0 when host is named by the certificate's common name or one whole alternative name.
int32_t ProtoSSLMatchHostName(const X509CertificateT* cert, const char* host);

// Number of identity fields (country, state, city, organization, common name) in which an
// authority and the certificate's issuer differ; the organizational unit is not compared.
int32_t ProtoSSLCompareIdent(const ProtoSSLCertInfoT* authority, const ProtoSSLCertInfoT* issuer);

// 0 when a trusted authority signed the certificate and now (seconds since 1970, UTC) lies in
// its validity; SSL_CERT_UNTRUSTED or SSL_CERT_OUTSIDE_VALIDITY otherwise. On failure the
// issuer identity is copied to failureInfo unless *recorded is already set (then set).
int32_t ProtoSSLVerifyCertificate(const X509CertificateT* cert, int64_t now, ProtoSSLCertInfoT* failureInfo,
                                  int32_t* recorded);

// Certificate time text (UTCTime YYMMDDHHMMSSZ, GeneralizedTime YYYYMMDDHHMMSSZ) as seconds
// since 1970; false when the text is not such a time.
bool ProtoSSLParseTime(const char* text, int64_t* seconds);

// The trusted authorities: a list the caller keeps alive, or null for the built-in default.
void ProtoSSLSetAuthorities(const ProtoSSLCACertT* list);
const ProtoSSLCACertT* ProtoSSLGetAuthorities();
