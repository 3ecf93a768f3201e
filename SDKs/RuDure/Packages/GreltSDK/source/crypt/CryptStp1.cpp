// The lobby packet wallet: RC4 per direction and an 8-byte MD5 tag at the end of each packet.
#include "crypt/CryptStp1.h"

#include "GreltSDK/CryptHash.h"

#include <cstring>

namespace {

void Tag(const void* packet, int32_t size, uint8_t* tag)
{
    CryptMD5T md5;
    CryptMD5Init(&md5);
    CryptMD5Update(&md5, packet, size - CRYPTSTP1_TAGSIZE);
    CryptMD5Final(&md5, tag, CRYPTSTP1_TAGSIZE);
}

} // namespace

int32_t CryptStp1OpenWallet(const void* wallet, void* secretOut, void* ticketOut)
{
    const uint8_t* image = static_cast<const uint8_t*>(wallet);
    if (secretOut)
        std::memcpy(secretOut, image, CRYPTSTP1_SECRETSIZE);
    if (ticketOut)
        std::memcpy(ticketOut, image + CRYPTSTP1_SECRETSIZE, CRYPTSTP1_TICKETSIZE);
    return 1;
}

int32_t CryptStp1UseSecret(CryptStp1T* state, const void* secret)
{
    if (!secret) {
        state->bEnabled = 0;
        return 0;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(secret);
    state->bEnabled = 1;
    state->bReceiving = 0;
    CryptArc4Init(&state->Send, bytes, 16, 1);
    CryptArc4Init(&state->Recv, bytes + 16, 16, 1);
    return 1;
}

int32_t CryptStp1EncryptSize(const CryptStp1T* state, int32_t size)
{
    return state->bEnabled ? size + CRYPTSTP1_TAGSIZE : size;
}

int32_t CryptStp1EncryptHash(CryptStp1T* state, void* packet, int32_t size)
{
    if (!state->bEnabled)
        return 0;
    if (size < CRYPTSTP1_TAGSIZE)
        return -1;
    Tag(packet, size, static_cast<uint8_t*>(packet) + size - CRYPTSTP1_TAGSIZE);
    return 0;
}

void CryptStp1EncryptData(CryptStp1T* state, void* packet, int32_t size)
{
    if (state->bEnabled)
        CryptArc4Apply(&state->Send, packet, size);
}

void CryptStp1DecryptData(CryptStp1T* state, void* data, int32_t length)
{
    if (!state->bEnabled)
        return;
    CryptArc4Apply(&state->Recv, data, length);
    state->bReceiving = 1;
}

int32_t CryptStp1DecryptHash(CryptStp1T* state, const void* packet, int32_t size)
{
    if (!state->bEnabled || !state->bReceiving)
        return 0;
    if (size < CRYPTSTP1_TAGSIZE)
        return -1;
    uint8_t tag[CRYPTSTP1_TAGSIZE];
    Tag(packet, size, tag);
    const uint8_t* sent = static_cast<const uint8_t*>(packet) + size - CRYPTSTP1_TAGSIZE;
    return std::memcmp(tag, sent, CRYPTSTP1_TAGSIZE) == 0 ? 0 : -2;
}

int32_t CryptStp1DecryptSize(const CryptStp1T* state, int32_t size)
{
    if (state->bEnabled && state->bReceiving && size >= CRYPTSTP1_TAGSIZE)
        return size - CRYPTSTP1_TAGSIZE;
    return size;
}
