// The SSL 3.0 record layer: one record in flight each way, MAC'd and encrypted in place.
#include "SSLState.h"

#include <cstring>

const uint8_t kSSLPad1[48] = {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
                              0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
                              0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
                              0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36};
const uint8_t kSSLPad2[48] = {0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C,
                              0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C,
                              0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C,
                              0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C};

const SSLCipherSuiteT kSSLCipherSuites[4] = {
    {0x0005, 16, SSL_CIPHER_RC4, 20, 1},
    {0x0004, 16, SSL_CIPHER_RC4, 16, 2},
    {0x002F, 16, SSL_CIPHER_AES, 20, 4},
    {0x0035, 32, SSL_CIPHER_AES, 20, 8},
};

namespace {

// hash(secret | pad2 | hash(secret | pad1 | seq | type | length | content)).
void RecordMac(const SSLCipherSuiteT* suite, const uint8_t* secret, uint32_t sequence, uint8_t type,
               const uint8_t* content, int32_t size, uint8_t* mac)
{
    uint8_t head[11] = {0,
                        0,
                        0,
                        0,
                        static_cast<uint8_t>(sequence >> 24),
                        static_cast<uint8_t>(sequence >> 16),
                        static_cast<uint8_t>(sequence >> 8),
                        static_cast<uint8_t>(sequence),
                        type,
                        static_cast<uint8_t>(size >> 8),
                        static_cast<uint8_t>(size)};
    uint8_t inner[20];
    if (suite->iMacSize == 16) {
        CryptMD5T md5;
        CryptMD5Init(&md5);
        CryptMD5Update(&md5, secret, 16);
        CryptMD5Update(&md5, kSSLPad1, 48);
        CryptMD5Update(&md5, head, sizeof(head));
        CryptMD5Update(&md5, content, size);
        CryptMD5Final(&md5, inner, 16);
        CryptMD5Init(&md5);
        CryptMD5Update(&md5, secret, 16);
        CryptMD5Update(&md5, kSSLPad2, 48);
        CryptMD5Update(&md5, inner, 16);
        CryptMD5Final(&md5, mac, 16);
    } else {
        CryptSha1T sha1;
        CryptSha1Init(&sha1);
        CryptSha1Update(&sha1, secret, 20);
        CryptSha1Update(&sha1, kSSLPad1, 40);
        CryptSha1Update(&sha1, head, sizeof(head));
        CryptSha1Update(&sha1, content, size);
        CryptSha1Final(&sha1, inner, 20);
        CryptSha1Init(&sha1);
        CryptSha1Update(&sha1, secret, 20);
        CryptSha1Update(&sha1, kSSLPad2, 40);
        CryptSha1Update(&sha1, inner, 20);
        CryptSha1Final(&sha1, mac, 20);
    }
}

bool SameBytes(const uint8_t* a, const uint8_t* b, int32_t size)
{
    uint8_t differ = 0;
    for (int32_t i = 0; i < size; ++i)
        differ |= static_cast<uint8_t>(a[i] ^ b[i]);
    return differ == 0;
}

// A bad record or a receive error: closed; a failure while the handshake runs.
void RecvFailed(ProtoSSLRefT* ref)
{
    ref->bClosed = 1;
    SSLRecvRelease(ref->pSecure);
    if (ref->iState < PROTOSSL_ST_SECURE)
        SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
}

// Decrypts and checks a complete record; false when it fails.
bool OpenRecord(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    uint8_t* record = secure->aRecvBuf;
    const uint8_t type = record[0];
    int32_t end = secure->iRecvSize;
    if (ref->iState >= PROTOSSL_ST_WAITFINISHED && secure->pSuite != nullptr) {
        uint8_t* body = record + 5;
        int32_t size = end - 5;
        if (secure->pSuite->iCipher == SSL_CIPHER_RC4) {
            CryptArc4Apply(&secure->ReadArc4, body, size);
        } else {
            if (size == 0 || size % 16 != 0)
                return false;
            CryptAesDecrypt(&secure->ReadAes, body, size);
            const int32_t pad = body[size - 1];
            if (pad >= 16 || pad + 1 > size)
                return false;
            end -= pad + 1;
        }
        const int32_t macSize = secure->pSuite->iMacSize;
        if (end - 5 < macSize)
            return false;
        end -= macSize;
        uint8_t mac[20];
        RecordMac(secure->pSuite, secure->pServerMac, secure->uRecvSeq, type, record + 5, end - 5, mac);
        if (!SameBytes(mac, record + end, macSize))
            return false;
    }
    if (type == SSL_RECORD_HANDSHAKE && ref->iState < PROTOSSL_ST_WAITFINISHED) {
        CryptMD5Update(&secure->HandshakeMD5, record + 5, end - 5);
        CryptSha1Update(&secure->HandshakeSha1, record + 5, end - 5);
    }
    secure->uRecvSeq += 1;
    secure->iRecvBase = 5;
    secure->iRecvParse = 5;
    secure->iRecvEnd = end;
    secure->bRecvReady = 1;
    return true;
}

} // namespace

void SSLFail(ProtoSSLRefT* ref, int32_t state)
{
    ref->iState = state;
}

void SSLSendPacket(ProtoSSLRefT* ref, SSLRecordTypeE type, const uint8_t* header, int32_t headerSize,
                   const uint8_t* body, int32_t bodySize)
{
    SecureStateT* secure = ref->pSecure;
    uint8_t* record = secure->aSendBuf;
    int32_t size = headerSize + bodySize;
    record[0] = type;
    record[1] = 3;
    record[2] = 0;
    if (headerSize > 0)
        std::memcpy(record + 5, header, static_cast<size_t>(headerSize));
    if (bodySize > 0)
        std::memcpy(record + 5 + headerSize, body, static_cast<size_t>(bodySize));
    if (type == SSL_RECORD_HANDSHAKE) {
        CryptMD5Update(&secure->HandshakeMD5, record + 5, size);
        CryptSha1Update(&secure->HandshakeSha1, record + 5, size);
    }
    const SSLCipherSuiteT* suite = secure->pSuite;
    if (ref->iState >= PROTOSSL_ST_FINISHED && ref->iState <= PROTOSSL_ST_SECURE && suite) {
        RecordMac(suite, secure->pClientMac, secure->uSendSeq, type, record + 5, size, record + 5 + size);
        size += suite->iMacSize;
        if (suite->iCipher == SSL_CIPHER_RC4) {
            CryptArc4Apply(&secure->WriteArc4, record + 5, size);
        } else {
            const int32_t pad = 16 - (size % 16);
            std::memset(record + 5 + size, pad - 1, static_cast<size_t>(pad));
            size += pad;
            CryptAesEncrypt(&secure->WriteAes, record + 5, size);
        }
    }
    record[3] = static_cast<uint8_t>(size >> 8);
    record[4] = static_cast<uint8_t>(size);
    secure->iSendSize = 5 + size;
    secure->iSendProg = 0;
    secure->uSendSeq += 1;
}

bool SSLSendWaiting(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    if (secure->iSendSize == 0)
        return false;
    const int32_t sent =
        SocketSendto(ref->pSocket, reinterpret_cast<const char*>(secure->aSendBuf + secure->iSendProg),
                     secure->iSendSize - secure->iSendProg, 0, nullptr, 0);
    if (sent < 0) {
        ref->bClosed = 1;
        if (ref->iState < PROTOSSL_ST_SECURE)
            SSLFail(ref, PROTOSSL_ST_FAIL_SECURE);
        return false;
    }
    secure->iSendProg += sent;
    if (secure->iSendProg >= secure->iSendSize) {
        secure->iSendProg = 0;
        secure->iSendSize = 0;
    }
    return sent > 0;
}

bool SSLRecvRecord(ProtoSSLRefT* ref)
{
    SecureStateT* secure = ref->pSecure;
    if (secure->bRecvReady || ref->bClosed)
        return false;
    if (secure->iRecvSize == 0)
        secure->iRecvSize = 5;
    const int32_t got =
        SocketRecvfrom(ref->pSocket, reinterpret_cast<char*>(secure->aRecvBuf + secure->iRecvProg),
                       secure->iRecvSize - secure->iRecvProg, 0, nullptr, nullptr);
    if (got < 0) {
        RecvFailed(ref);
        return false;
    }
    secure->iRecvProg += got;
    if (secure->iRecvProg == 5 && secure->iRecvSize == 5) {
        const uint8_t* head = secure->aRecvBuf;
        const int32_t length = (head[3] << 8) | head[4];
        if (5 + length > SSL_RECVBUF) {
            ref->bClosed = 1;
            SSLRecvRelease(secure);
            SSLFail(ref, PROTOSSL_ST_FAIL_TOOLARGE);
            return got > 0;
        }
        if (head[0] < SSL_RECORD_CHANGECIPHERSPEC || head[0] > SSL_RECORD_APPDATA || head[1] != 3 ||
            head[2] != 0) {
            RecvFailed(ref);
            return got > 0;
        }
        secure->iRecvSize = 5 + length;
    }
    if (secure->iRecvProg == secure->iRecvSize && secure->iRecvSize >= 5 &&
        !(secure->iRecvSize == 5 && got == 0)) {
        if (!OpenRecord(ref))
            RecvFailed(ref);
    }
    return got > 0;
}

void SSLRecvRelease(SecureStateT* secure)
{
    secure->iRecvProg = 0;
    secure->iRecvSize = 0;
    secure->iRecvBase = 0;
    secure->iRecvParse = 0;
    secure->iRecvEnd = 0;
    secure->bRecvReady = 0;
}
