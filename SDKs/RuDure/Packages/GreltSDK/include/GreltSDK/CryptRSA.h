#pragma once
// RSA public-key operations for the SSL client: verifying a certificate signature and
// encrypting the pre-master secret. Numbers are big-endian byte strings of at most 512 bytes
// (4096 bits). The working block holds the input and, after CryptRSAEncrypt, the result.

#include <cstdint>

enum { CRYPTRSA_MAXBYTES = 512 };

struct CryptRSAT {
    int32_t iModulusSize; // bytes
    int32_t iExponentSize; // bytes
    uint8_t aWork[1024];
    uint8_t aModulus[CRYPTRSA_MAXBYTES];
    uint8_t aExponent[CRYPTRSA_MAXBYTES];
};

// Stores modulus and exponent; each length is cut to 512 bytes.
void CryptRSAInit(CryptRSAT* state, const void* modulus, int32_t modulusLength, const void* exponent,
                  int32_t exponentLength);
// Copies a signature (at most 1024 bytes) into the working block.
void CryptRSAInitSignature(CryptRSAT* state, const void* signature, int32_t length);
// Builds the PKCS #1 v1.5 block of type 2 around secret in the working block: 0, 2, non-zero
// secure random padding, 0, secret. Returns 0, or -1 (block cleared) when the modulus leaves
// fewer than 8 padding bytes.
int32_t CryptRSAInitMaster(CryptRSAT* state, const void* secret, int32_t length);
// Working block <- block ^ exponent mod modulus, written big-endian over the modulus length.
// Only the exponent's last four bytes count; no exponent gives 1.
void CryptRSAEncrypt(CryptRSAT* state);
