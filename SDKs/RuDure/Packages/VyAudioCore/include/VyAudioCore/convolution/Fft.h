#pragma once
// In-place Fourier transforms on float arrays, driven by a precomputed table record, the "FFT
// instance". The butterflies are the radix-2 stages taken two at a time, with twiddle tables that
// are built once per size and shared by every record of that size (FftFillTables builds them, so a
// transform never allocates). A complex array of M points is 2M floats, real and imaginary parts interleaved.
// The real transforms work on N = 2M samples in a buffer of N + 2 floats: the samples in, bins 0
// to N/2 out (interleaved; the imaginary parts of bins 0 and N/2 are 0).
//
// The record is one block of FftInstanceBytes(M) bytes (alignment 32) that its owner allocates;
// FftWriteHeader fills its six header fields and FftFillTables the quarter-wave cosine and sine
// tables and the bit-reversal table. M must be a power of two of at least 8.
//
// Scaling: the forward transforms are unnormalised; the inverse complex transform divides by M;
// the inverse real transform returns twice the signal whose spectrum it is given, so
// FFT_InverseReal(FFT_ForwardReal(x)) = 2x.

#include <cstdint>

namespace Vy::Audio::Core {

struct FftInstance {
    int32_t mLog2Size;
    int32_t mTwiddleCount; // M/2 + 1: the quarter wave in steps of pi/M
    int32_t mSize; // M, the complex size
    int32_t mCosOffset; // byte offsets of the tables from the record's start
    int32_t mSinOffset;
    int32_t mBitReverseOffset;

    const float* Cos() const { return Table<float>(mCosOffset); }
    const float* Sin() const { return Table<float>(mSinOffset); }
    const int32_t* BitReverse() const { return Table<int32_t>(mBitReverseOffset); }

private:
    template <typename T>
    const T* Table(int32_t offset) const
    {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + offset);
    }
};

inline constexpr unsigned K_FFT_INSTANCE_ALIGNMENT = 32;
inline constexpr int K_FFT_MIN_SIZE = 8;

// Bytes of the record for a complex size M (0 when M is not a power of two of at least 8).
uint32_t FftInstanceBytes(int complexSize);
// Writes the header fields for a complex size M (a power of two of at least 8).
void FftWriteHeader(void* instance, int complexSize);
// Fills the tables of a record whose header is written.
void FftFillTables(void* instance);

void FFT_ForwardComplexUnoptimized(void* instance, float* data);
void FFT_InverseComplexUnoptimized(void* instance, float* data);
void FFT_ForwardReal(void* instance, float* data);
void FFT_InverseReal(void* instance, float* data);

} // namespace Vy::Audio::Core
