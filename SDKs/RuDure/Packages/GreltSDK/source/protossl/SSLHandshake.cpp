// The SSL 3.0 client handshake: hello, the server's certificate, RSA key exchange, the key
// derivation and both finished messages.
#include "GreltSDK/CryptRSA.h"
#include "Platform/SecureRandom.h"
#include "SSLState.h"

#include <time.h>

#include <cstring>

namespace {

void WipeBytes(void* data, size_t size)
{
    volatile uint8_t* bytes = static_cast<volatile uint8_t*>(data);
    while (size--)
        *bytes++ = 0;
}

void SendMessage(ProtoSSLRefT* ref, SSLHandshakeTypeE type, const uint8_t* body, int32_t size)
{
    const uint8_t head[4] = {type, static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size)};
    SSLSendPacket(ref, SSL_RECORD_HANDSHAKE, head, 4, body, size);
}

// Blocks of MD5(secret | SHA-1(salt | secret | random1 | random2)), salts "A", "BB", "CCC", ...
void DeriveBlocks(const uint8_t* secret, const uint8_t* random1, const uint8_t* random2, uint8_t* out,
                  int32_t blocks)
{
    for (int32_t i = 0; i < blocks; ++i) {
        uint8_t salt[16];
        std::memset(salt, 'A' + i, static_cast<size_t>(i + 1));
        uint8_t inner[20];
        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        CryptSha1Update(&sha1, salt, i + 1);
        CryptSha1Update(&sha1, secret, 48);
        CryptSha1Update(&sha1, random1, 32);
        CryptSha1Update(&sha1, random2, 32);
        CryptSha1Final(&sha1, inner, 20);
        CryptMD5T md5;
        CryptMD5Init(&md5);
        CryptMD5Update(&md5, secret, 48);
        CryptMD5Update(&md5, inner, 20);
        CryptMD5Final(&md5, out + 16 * i, 16);
        WipeBytes(inner, sizeof(inner));
    }
}

void DeriveKeys(SecureStateT* secure)
{
    DeriveBlocks(secure->aPreMaster, secure->aClientRandom, secure->aServerRandom, secure->aMaster, 3);
    DeriveBlocks(secure->aMaster, secure->aServerRandom, secure->aClientRandom, secure->aKeyBlock, 12);
    WipeBytes(secure->aPreMaster, sizeof(secure->aPreMaster));
    const SSLCipherSuiteT* suite = secure->pSuite;
    const uint8_t* p = secure->aKeyBlock;
    secure->pClientMac = p;
    secure->pServerMac = p += suite->iMacSize;
    secure->pClientKey = p += suite->iMacSize;
    secure->pServerKey = p += suite->iKeySize;
    secure->pClientIV = p += suite->iKeySize;
    secure->pServerIV = p + 16;
}

// The 36-byte finished value for sender ("CLNT" or "SRVR") from copies of the running hashes.
void FinishedValue(const SecureStateT* secure, const char* sender, uint8_t* out)
{
    CryptMD5T md5 = secure->HandshakeMD5;
    CryptSha1T sha1 = secure->HandshakeSha1;
    uint8_t inner[20];
    CryptMD5Update(&md5, sender, 4);
    CryptMD5Update(&md5, secure->aMaster, 48);
    CryptMD5Update(&md5, kSSLPad1, 48);
    CryptMD5Final(&md5, inner, 16);
    CryptMD5Init(&md5);
    CryptMD5Update(&md5, secure->aMaster, 48);
    CryptMD5Update(&md5, kSSLPad2, 48);
    CryptMD5Update(&md5, inner, 16);
    CryptMD5Final(&md5, out, 16);

    CryptSha1Update(&sha1, sender, 4);
    CryptSha1Update(&sha1, secure->aMaster, 48);
    CryptSha1Update(&sha1, kSSLPad1, 40);
    CryptSha1Final(&sha1, inner, 20);
    CryptSha1Init(&sha1);
    CryptSha1Update(&sha1, secure->aMaster, 48);
    CryptSha1Update(&sha1, kSSLPad2, 40);
    CryptSha1Update(&sha1, inner, 20);
    CryptSha1Final(&sha1, out + 16, 20);
}

void SendClientHello(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    Platform::SecureRandom::Fill(secure->aClientRandom, 32);
    uint8_t body[2 + 32 + 1 + 2 + 8 + 2];
    int32_t n = 0;
    body[n++] = 3;
    body[n++] = 0;
    std::memcpy(body + n, secure->aClientRandom, 32);
    n += 32;
    body[n++] = 0; // no session id
    const int32_t listAt = n;
    n += 2;
    for (const SSLCipherSuiteT& suite : kSSLCipherSuites)
        if (ref->iCipherMask & suite.iMask) {
            body[n++] = static_cast<uint8_t>(suite.uId >> 8);
            body[n++] = static_cast<uint8_t>(suite.uId);
        }
    body[listAt] = static_cast<uint8_t>((n - listAt - 2) >> 8);
    body[listAt + 1] = static_cast<uint8_t>(n - listAt - 2);
    body[n++] = 1; // one compression method: none
    body[n++] = 0;
    SendMessage(ref, SSL_HANDSHAKE_CLIENTHELLO, body, n);
    ref->iState = PROTOSSL_ST_SERVER;
}

void SendKeyExchange(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    const X509CertificateT* cert = &secure->Cert;
    // No suite (the server named one we do not know) or no RSA key: nothing to exchange.
    if (secure->pSuite == nullptr || cert->iKeyType != SSL_OBJ_RSA || cert->iKeyModSize < 64) {
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
    Platform::SecureRandom::Fill(secure->aPreMaster, 48);
    secure->aPreMaster[0] = 3;
    secure->aPreMaster[1] = 0;
    CryptRSAT rsa; // wiped after use: it holds the pre-master secret
    CryptRSAInit(&rsa, cert->aKeyModData, cert->iKeyModSize, cert->aKeyExpData, cert->iKeyExpSize);
    if (CryptRSAInitMaster(&rsa, secure->aPreMaster, 48) != 0) {
        WipeBytes(&rsa, sizeof(rsa));
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
    CryptRSAEncrypt(&rsa);
    SendMessage(ref, SSL_HANDSHAKE_CLIENTKEYEXCHANGE, rsa.aWork, cert->iKeyModSize);
    WipeBytes(&rsa, sizeof(rsa));
    DeriveKeys(secure);
    ref->iState = PROTOSSL_ST_CHANGESPEC;
}

void SendChangeCipherSpec(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    const uint8_t one = 1;
    SSLSendPacket(ref, SSL_RECORD_CHANGECIPHERSPEC, nullptr, 0, &one, 1);
    if (secure->pSuite->iCipher == SSL_CIPHER_RC4)
        CryptArc4Init(&secure->WriteArc4, secure->pClientKey, secure->pSuite->iKeySize, 1);
    else
        CryptAesInit(&secure->WriteAes, secure->pClientKey, secure->pSuite->iKeySize, CRYPTAES_ENCRYPT,
                     secure->pClientIV);
    secure->uSendSeq = 0;
    ref->iState = PROTOSSL_ST_FINISHED;
}

void SendFinished(ProtoSSLRefT* ref)
{
    uint8_t value[36];
    FinishedValue(ref->pSecure, "CLNT", value);
    SendMessage(ref, SSL_HANDSHAKE_FINISHED, value, 36);
    ref->iState = PROTOSSL_ST_WAITSPEC;
}

void HandleCertificate(ProtoSSLRefT* ref, const uint8_t* body, int32_t size)
{
    SecureStateT* secure = ref->pSecure;
    if (size < 6) {
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
    const int32_t listSize = (body[0] << 16) | (body[1] << 8) | body[2];
    const int32_t certSize = (body[3] << 16) | (body[4] << 8) | body[5];
    if (certSize > listSize - 3 || listSize > size - 3) {
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
    if (ProtoSSLParseCertificate(&secure->Cert, body + 6, certSize) != 0) {
        SSLFail(ref, PROTOSSL_ST_FAIL_CERTINVALID);
        return;
    }
    int32_t state = ref->iState;
    if (ProtoSSLMatchHostName(&secure->Cert, ref->strHost) != 0 && !ref->bAllowAnyCert)
        state = PROTOSSL_ST_FAIL_CERTHOST;
    // The trust check runs after a mismatch too, and its failure takes precedence. A certificate
    // a trusted authority signed but that is outside its dates is invalid, not untrusted: each
    // refusal keeps its own cause.
    const int32_t verified = ProtoSSLVerifyCertificate(&secure->Cert, static_cast<int64_t>(::time(nullptr)),
                                                       &ref->CertInfo, &ref->bCertInfoSet);
    if (verified != 0 && !ref->bAllowAnyCert)
        state =
            verified == SSL_CERT_OUTSIDE_VALIDITY ? PROTOSSL_ST_FAIL_CERTINVALID : PROTOSSL_ST_FAIL_CERTTRUST;
    ref->iState = state;
}

void HandleServerMessage(ProtoSSLRefT* ref, uint8_t type, const uint8_t* body, int32_t size)
{
    SecureStateT* secure = ref->pSecure;
    switch (type) {
    case SSL_HANDSHAKE_SERVERHELLO: {
        if (size < 2 + 32 + 1 || body[0] != 3 || body[1] != 0) {
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
            return;
        }
        std::memcpy(secure->aServerRandom, body + 2, 32);
        const int32_t idSize = body[34];
        if (35 + idSize + 2 > size) {
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
            return;
        }
        const uint16_t id = static_cast<uint16_t>((body[35 + idSize] << 8) | body[36 + idSize]);
        secure->pSuite = nullptr;
        for (const SSLCipherSuiteT& suite : kSSLCipherSuites)
            if (suite.uId == id)
                secure->pSuite = &suite;
        if (secure->pSuite == nullptr)
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
    case SSL_HANDSHAKE_CERTIFICATE:
        HandleCertificate(ref, body, size);
        return;
    case SSL_HANDSHAKE_SERVERKEYEXCHANGE: // the RSA form is expected
        if (size < 1 || body[0] != 1)
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    case SSL_HANDSHAKE_CERTIFICATEREQUEST: { // no certificate to give
        const uint8_t alert[2] = {1, 41};
        SSLSendPacket(ref, SSL_RECORD_ALERT, nullptr, 0, alert, 2);
        return;
    }
    case SSL_HANDSHAKE_SERVERHELLODONE:
        ref->iState = PROTOSSL_ST_KEYEXCHANGE;
        return;
    default:
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return;
    }
}

// One handshake message at the parse offset; it must lie wholly within the record.
bool NextMessage(ProtoSSLRefT* ref, uint8_t* type, const uint8_t** body, int32_t* size)
{
    SecureStateT* secure = ref->pSecure;
    const uint8_t* at = secure->aRecvBuf + secure->iRecvParse;
    const int32_t left = secure->iRecvEnd - secure->iRecvParse;
    if (left < 4) {
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return false;
    }
    *size = (at[1] << 16) | (at[2] << 8) | at[3];
    if (*size > left - 4) {
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return false;
    }
    *type = at[0];
    *body = at + 4;
    secure->iRecvParse += 4 + *size;
    return true;
}

} // namespace

void SSLHandshakeSend(ProtoSSLRefT* ref)
{
    switch (ref->iState) {
    case PROTOSSL_ST_HELLO:
        SendClientHello(ref);
        break;
    case PROTOSSL_ST_KEYEXCHANGE:
        SendKeyExchange(ref);
        break;
    case PROTOSSL_ST_CHANGESPEC:
        SendChangeCipherSpec(ref);
        break;
    case PROTOSSL_ST_FINISHED:
        SendFinished(ref);
        break;
    default:
        break;
    }
}

void SSLHandshakeRecv(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    const uint8_t recordType = secure->aRecvBuf[0];
    if (recordType == SSL_RECORD_ALERT) {
        const uint8_t* alert = secure->aRecvBuf + secure->iRecvParse;
        const bool closeNotify = secure->iRecvEnd - secure->iRecvParse >= 2 && alert[0] == 1 && alert[1] == 0;
        ref->bClosed = 1;
        if (!closeNotify || ref->iState < PROTOSSL_ST_SECURE)
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        SSLRecvRelease(secure);
        return;
    }
    switch (ref->iState) {
    case PROTOSSL_ST_SERVER: {
        uint8_t type;
        const uint8_t* body;
        int32_t size;
        if (recordType != SSL_RECORD_HANDSHAKE) {
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
            return;
        }
        if (NextMessage(ref, &type, &body, &size))
            HandleServerMessage(ref, type, body, size);
        return;
    }
    case PROTOSSL_ST_WAITSPEC:
        if (recordType != SSL_RECORD_CHANGECIPHERSPEC) {
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
            return;
        }
        if (secure->pSuite->iCipher == SSL_CIPHER_RC4)
            CryptArc4Init(&secure->ReadArc4, secure->pServerKey, secure->pSuite->iKeySize, 1);
        else
            CryptAesInit(&secure->ReadAes, secure->pServerKey, secure->pSuite->iKeySize, CRYPTAES_DECRYPT,
                         secure->pServerIV);
        secure->uRecvSeq = 0;
        secure->iRecvParse = secure->iRecvEnd;
        ref->iState = PROTOSSL_ST_WAITFINISHED;
        return;
    case PROTOSSL_ST_WAITFINISHED: {
        uint8_t type;
        const uint8_t* body;
        int32_t size;
        if (recordType != SSL_RECORD_HANDSHAKE || !NextMessage(ref, &type, &body, &size) ||
            type != SSL_HANDSHAKE_FINISHED || size != 36) {
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
            return;
        }
        uint8_t expected[36];
        FinishedValue(secure, "SRVR", expected);
        ref->iState = std::memcmp(expected, body, 36) == 0 ? PROTOSSL_ST_SECURE : PROTOSSL_ST_FAIL_SECURE;
        return;
    }
    case PROTOSSL_ST_SECURE:
        // Only application data is delivered; anything else is passed over.
        if (recordType != SSL_RECORD_APPDATA)
            secure->iRecvParse = secure->iRecvEnd;
        return;
    default:
        return;
    }
}
