/*
 * Writes an impulse response as a header followed by scaled 16-bit spectra. Each channel is cut
 * into equal partitions, and each partition is zero-padded to twice its length, transformed and
 * stored as one record with its own scale. Records run partition by partition, with the channels
 * interleaved inside each. The partition length must be a non-zero power of two.
 */
#include "DataBuilder/ImpulseResponseWriter.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "DataBuilder/ByteWriter.h"

namespace DataBuilder {
namespace {

using Complex = std::complex<double>;

// In-place radix-2 forward transform of a power-of-two length, unnormalised.
void Transform(std::vector<Complex>& data)
{
    const size_t n = data.size();
    // Puts the data in bit-reversed order, with j counting in mirrored bits: for n = 8 it runs 0,
    // 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j stops a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (size_t length = 2; length <= n; length *= 2) {
        const double angle = -2.0 * M_PI / double(length);
        for (size_t start = 0; start < n; start += length)
            for (size_t k = 0; k < length / 2; ++k) {
                const Complex w = std::polar(1.0, angle * double(k));
                const Complex t = w * data[start + k + length / 2];
                // The upper half is written first because it still needs the old lower value.
                data[start + k + length / 2] = data[start + k] - t;
                data[start + k] += t;
            }
    }
}

int16_t Quantise(double value, double divisor)
{
    return int16_t(std::clamp(std::lround(value * divisor), -32768L, 32767L));
}

void PutRecord(ByteWriter& out, const std::vector<Complex>& spectrum, const ImpulseResponseLayout& layout)
{
    // Real and imaginary parts count separately, so 514 values mean 257 bins.
    const int bins = layout.mSpectrumValues / 2;
    double largest = 0.0;
    for (int k = 0; k < bins; ++k)
        largest =
            std::max({largest, std::abs(spectrum[size_t(k)].real()), std::abs(spectrum[size_t(k)].imag())});
    // Rounding down keeps the peak in range: 2.5 gives 13106, and 2.5 * 13106 = 32765. Silence
    // uses 1, and so do peaks above 16383.5, with Quantise clamping whatever still exceeds 16
    // bits.
    const double divisor = largest > 0.0 ? std::clamp(std::floor(32767.0 / largest), 1.0, 32767.0) : 1.0;
    out.PutU16LE(uint16_t(int16_t(divisor)));
    out.PutZeros(14);
    for (int k = 0; k < bins; ++k) {
        const Complex value = spectrum[size_t(k)];
        out.PutU16LE(uint16_t(Quantise(value.real(), divisor)));
        out.PutU16LE(uint16_t(Quantise(value.imag(), divisor)));
    }
}

} // namespace

std::vector<uint8_t> WriteImpulseResponseFile(const std::vector<std::vector<float>>& channels,
                                              const ImpulseResponseLayout& layout)
{
    // The first channel sets the length for all: shorter channels are padded with zeros, and
    // longer ones lose what lies past the last partition.
    const size_t length = channels.empty() ? 0 : channels[0].size();
    const size_t b = size_t(layout.mPartitionLength);
    ByteWriter out;
    for (uint32_t word : {0u, 0u, uint32_t(channels.size()), uint32_t(length), 0u, uint32_t(b),
                          uint32_t(layout.mKeptBins), uint32_t(layout.mSpectrumValues)})
        out.PutU32BE(word);
    out.PutZeros(16);
    // Rounds up so a partial tail gets its own partition: 1000 samples at 256 make 4, the last
    // holding 232.
    const size_t partitions = (length + b - 1) / b;
    std::vector<Complex> spectrum(2 * b);
    for (size_t p = 0; p < partitions; ++p)
        for (const auto& channel : channels) {
            // Transform works in place, so the previous spectrum must be cleared or it would leak
            // into the padding.
            std::fill(spectrum.begin(), spectrum.end(), Complex());
            for (size_t i = 0; i < b && p * b + i < channel.size(); ++i)
                spectrum[i] = channel[p * b + i];
            Transform(spectrum);
            PutRecord(out, spectrum, layout);
        }
    return out.Bytes();
}

} // namespace DataBuilder
