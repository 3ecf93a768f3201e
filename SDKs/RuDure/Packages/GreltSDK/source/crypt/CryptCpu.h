#pragma once
// Which of the processor's block-cipher and hash instructions the crypt code may use, asked of
// the processor once. Every routine that uses them has a portable twin with the same output, which
// runs where they are missing (and in the tests, side by side with the fast one).

namespace CryptDetail {

struct CpuFeaturesT {
    bool bAes; // the AES round instructions, with SSSE3 and SSE4.1
    bool bSha; // SHA-1 and SHA-256 rounds with SSSE3 and SSE4.1
};

const CpuFeaturesT& CpuFeatures();

} // namespace CryptDetail
