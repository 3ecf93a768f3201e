#pragma once
// The SSL client's private records, shared by the connection, the record layer and the
// handshake.

#include "GreltSDK/CryptAes.h"
#include "GreltSDK/CryptArc4.h"
#include "GreltSDK/CryptHash.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/ProtoSSLCert.h"

#include <sys/socket.h>

#include <cstdint>

struct SSLCipherSuiteT {
    uint16_t uId;
    int32_t iKeySize; // bytes
    int32_t iCipher; // 1 RC4, 2 AES-CBC
    int32_t iMacSize; // 16 MD5, 20 SHA-1
    int32_t iMask;
};

enum { SSL_CIPHER_RC4 = 1, SSL_CIPHER_AES = 2 };

// The content type in the first byte of every record.
enum SSLRecordTypeE : uint8_t {
    SSL_RECORD_CHANGECIPHERSPEC = 20,
    SSL_RECORD_ALERT = 21,
    SSL_RECORD_HANDSHAKE = 22,
    SSL_RECORD_APPDATA = 23,
};

// The message type in the first byte of every handshake message.
enum SSLHandshakeTypeE : uint8_t {
    SSL_HANDSHAKE_CLIENTHELLO = 1,
    SSL_HANDSHAKE_SERVERHELLO = 2,
    SSL_HANDSHAKE_CERTIFICATE = 11,
    SSL_HANDSHAKE_SERVERKEYEXCHANGE = 12,
    SSL_HANDSHAKE_CERTIFICATEREQUEST = 13,
    SSL_HANDSHAKE_SERVERHELLODONE = 14,
    SSL_HANDSHAKE_CLIENTKEYEXCHANGE = 16,
    SSL_HANDSHAKE_FINISHED = 20,
};
enum { SSL_SENDBUF = 16384, SSL_RECVBUF = 17408, SSL_MAXSEND = 16000 };

extern const SSLCipherSuiteT kSSLCipherSuites[4];
// The MAC pads: MD5 uses all 48 bytes, SHA-1 the first 40.
extern const uint8_t kSSLPad1[48];
extern const uint8_t kSSLPad2[48];

struct SecureStateT {
    uint32_t uSendSeq;
    int32_t iSendProg; // bytes of the record already written
    int32_t iSendSize; // bytes of the record in the buffer
    uint32_t uRecvSeq;
    int32_t iRecvProg; // bytes of the current record received
    int32_t iRecvSize; // bytes the record needs, header included (5 until the header is read)
    int32_t iRecvBase; // start of the content
    int32_t iRecvParse; // parse offset within the record
    int32_t iRecvEnd; // end of the content
    int32_t bRecvReady;
    const SSLCipherSuiteT* pSuite;
    uint8_t aClientRandom[32];
    uint8_t aServerRandom[32];
    uint8_t aPreMaster[48];
    uint8_t aMaster[48];
    uint8_t aKeyBlock[192];
    const uint8_t* pClientMac;
    const uint8_t* pServerMac;
    const uint8_t* pClientKey;
    const uint8_t* pServerKey;
    const uint8_t* pClientIV;
    const uint8_t* pServerIV;
    CryptMD5T HandshakeMD5;
    CryptSha1T HandshakeSha1;
    CryptArc4T ReadArc4;
    CryptArc4T WriteArc4;
    CryptAesT ReadAes;
    CryptAesT WriteAes;
    X509CertificateT Cert;
    uint8_t aSendBuf[SSL_SENDBUF];
    uint8_t aRecvBuf[SSL_RECVBUF];
};

struct ProtoSSLRefT {
    SocketT* pSocket;
    SocketLookupT* pLookup;
    int32_t iMemGroup;
    void* pMemGroupUser;
    char strHost[256];
    sockaddr PeerAddr;
    int32_t iState;
    int32_t bClosed;
    SecureStateT* pSecure;
    ProtoSSLCertInfoT CertInfo;
    int32_t bCertInfoSet;
    int32_t iCipherMask;
    int32_t iRecvBufSize;
    int32_t iLastSocketError;
    uint8_t bAllowAnyCert;
    uint8_t bExtraDns;
};

// Record layer (SSLRecord.cpp).
void SSLSendPacket(ProtoSSLRefT* ref, SSLRecordTypeE type, const uint8_t* header, int32_t headerSize,
                   const uint8_t* body, int32_t bodySize);
// Writes waiting bytes; true when any were written.
bool SSLSendWaiting(ProtoSSLRefT* ref);
// Reads toward a complete record; true when any bytes were read.
bool SSLRecvRecord(ProtoSSLRefT* ref);
void SSLRecvRelease(SecureStateT* secure);
void SSLFail(ProtoSSLRefT* ref, int32_t state);

// Handshake (SSLHandshake.cpp).
void SSLHandshakeSend(ProtoSSLRefT* ref);
void SSLHandshakeRecv(ProtoSSLRefT* ref);
