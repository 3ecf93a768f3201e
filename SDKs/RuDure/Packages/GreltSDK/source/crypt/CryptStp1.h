#pragma once
// The lobby packet wallet: RC4 in each direction and an 8-byte truncated MD5 tag at the end of
// every packet. Disabled (the default after CryptStp1UseSecret(null)) every call leaves packets
// as they are. The 84-byte wallet image is a 32-byte secret followed by a 52-byte ticket.

#include "GreltSDK/CryptArc4.h"

#include <cstdint>

enum { CRYPTSTP1_SECRETSIZE = 32, CRYPTSTP1_TICKETSIZE = 52, CRYPTSTP1_TAGSIZE = 8 };

struct CryptStp1T {
    int32_t bEnabled;
    int32_t bReceiving; // set once a received packet was decrypted
    CryptArc4T Recv;
    CryptArc4T Send;
};

// Copies the secret and the ticket out of an 84-byte wallet image (either output may be null).
int32_t CryptStp1OpenWallet(const void* wallet, void* secretOut, void* ticketOut);
// Null secret disables; otherwise sends with the secret's first 16 bytes, receives with its
// last 16. Returns the enabled flag.
int32_t CryptStp1UseSecret(CryptStp1T* state, const void* secret);
int32_t CryptStp1EncryptSize(const CryptStp1T* state, int32_t size);
// Writes the tag of the first size - 8 bytes into the last 8. -1 when size is below 8.
int32_t CryptStp1EncryptHash(CryptStp1T* state, void* packet, int32_t size);
void CryptStp1EncryptData(CryptStp1T* state, void* packet, int32_t size);
void CryptStp1DecryptData(CryptStp1T* state, void* data, int32_t length);
// Once receiving: -1 when size is below 8, -2 when the tag differs, else 0.
int32_t CryptStp1DecryptHash(CryptStp1T* state, const void* packet, int32_t size);
int32_t CryptStp1DecryptSize(const CryptStp1T* state, int32_t size);
