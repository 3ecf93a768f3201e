// Each benchmark times the project's function and its reference over the same input in the same
// iteration and reports ours / reference as "ratio" (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <boost/crc.hpp>
#include <unicode/ustring.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "HgxCore/Crc32.h"
#include "HgxCore/HgxUnicode.h"
#include "Ratio.h"
#include "VyStdC/Integer.h"
#include "VyStdC/String.h"
#include "qmmath/SquareRoot.h"

namespace {

// Mixed Latin, accented and euro-sign text like the game's player names and menu strings, of the
// benchmark's length in UTF-16 units: 16 and 64 as the game's names and labels, 4096 for bulk.
std::u16string SampleWide(benchmark::State& state)
{
    std::u16string t;
    // The seed is fixed and the raw generator output is used, so a given length yields the same
    // text on every run.
    std::mt19937 rng(5);
    const char16_t alphabet[] = u"Zarvo Junction \u00e9\u00e8\u00fc\u00df\u20ac 0123456789";
    // The array's size counts the terminating NUL; leaving it out of the draw matters because the
    // converters are given C strings and would stop at it.
    for (int64_t i = 0; i < state.range(0); ++i)
        t.push_back(alphabet[rng() % (std::size(alphabet) - 1)]);
    return t;
}

// The same text in UTF-8.
std::string SampleUtf8(benchmark::State& state)
{
    const std::u16string wide = SampleWide(state);
    // A UTF-16 unit needs at most 3 UTF-8 bytes (the euro sign takes 3, an accented letter 2),
    // plus one for the terminator: 16 units reserve 49 bytes.
    std::string t(wide.size() * 3 + 1, '\0');
    // The pointer types select the Strlcpy overload that converts UTF-16 to UTF-8; its result is
    // the length that trims the spare bytes below.
    const int n = Vy::StdC::Strlcpy(t.data(), wide.c_str(), t.size());
    t.resize(n);
    return t;
}

void BM_Crc32(benchmark::State& state)
{
    std::vector<unsigned char> data(static_cast<std::size_t>(state.range(0)));
    std::mt19937 rng(1);
    for (auto& b : data)
        b = static_cast<unsigned char>(rng());
    RunRatio(
        state, [&] { benchmark::DoNotOptimize(HgxCore::CalculateCrc32(data.data(), data.size())); },
        [&] {
            // Polynomial 0x04C11DB7 with all-ones start and final XOR and no bit reflection, so
            // not the reflected CRC-32 of zlib. The object is built anew in each run because it
            // carries the remainder from call to call.
            boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false> crc;
            crc.process_bytes(data.data(), data.size());
            benchmark::DoNotOptimize(crc.checksum());
        });
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Utf16ToUtf8(benchmark::State& state)
{
    const std::u16string source = SampleWide(state);
    std::vector<char> out(source.size() * 3 + 1);
    RunRatio(
        state, [&] { benchmark::DoNotOptimize(Vy::StdC::Strlcpy(out.data(), source.c_str(), out.size())); },
        [&] {
            // ICU functions return at once if the code passed in already holds a failure, so it is
            // reset before each call.
            UErrorCode error = U_ZERO_ERROR;
            int32_t length = 0;
            // ICU is handed the source length here, while Strlcpy above gets only a terminated
            // pointer.
            u_strToUTF8(out.data(), int32_t(out.size()), &length, source.data(), int32_t(source.size()),
                        &error);
            benchmark::DoNotOptimize(length);
        });
}

void BM_Utf8ToUtf16(benchmark::State& state)
{
    const std::string source = SampleUtf8(state);
    // UTF-8 never decodes to more UTF-16 units than it has bytes (4 bytes give at most 2 units),
    // so the byte count plus a terminator is enough.
    std::vector<char16_t> out(source.size() + 1);
    RunRatio(
        state, [&] { benchmark::DoNotOptimize(Vy::StdC::Strlcpy(out.data(), source.c_str(), out.size())); },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            int32_t length = 0;
            // Length -1 makes ICU rely on the terminator, the same input that Strlcpy gets.
            u_strFromUTF8(out.data(), int32_t(out.size()), &length, source.c_str(), -1, &error);
            benchmark::DoNotOptimize(length);
        });
}

void BM_ConvertUtf8ToUtf16N(benchmark::State& state)
{
    const std::string source = SampleUtf8(state);
    std::vector<char16_t> out(source.size() + 1);
    RunRatio(
        state,
        [&] {
            benchmark::DoNotOptimize(
                HgxUnicode::ConvertUtf8ToUtf16N(source.c_str(), out.data(), int32_t(out.size())));
        },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            int32_t length = 0;
            // This variant replaces malformed sequences with U+FFFD where u_strFromUTF8 would
            // report an error; the null pointer means the number of replacements is not wanted.
            u_strFromUTF8WithSub(out.data(), int32_t(out.size()), &length, source.c_str(), -1, 0xFFFD,
                                 nullptr, &error);
            benchmark::DoNotOptimize(length);
        });
}

std::vector<std::int64_t> SampleIntegers()
{
    std::vector<std::int64_t> values(1024);
    std::mt19937_64 rng(3);
    for (auto& v : values)
        v = static_cast<std::int64_t>(rng() >> (rng() % 64)) * ((rng() & 1) ? -1 : 1);
    return values;
}

void BM_I64toa(benchmark::State& state)
{
    const std::vector<std::int64_t> values = SampleIntegers();
    // I64toa is told no buffer size, so the array must hold the longest result: in base 10 that is
    // 20 characters for the lowest value, plus a terminator.
    char16_t wide[70];
    char narrow[70];
    RunRatio(
        state,
        [&] {
            for (std::int64_t v : values)
                benchmark::DoNotOptimize(Vy::StdC::I64toa(v, wide, 10));
        },
        [&] {
            // One timed run converts the whole batch of 1024, so the times are per batch, not per
            // number. Unlike I64toa, to_chars is bounded by an end pointer and writes no
            // terminator.
            for (std::int64_t v : values)
                benchmark::DoNotOptimize(std::to_chars(narrow, narrow + sizeof narrow, v));
        });
}

void BM_StrtoI64(benchmark::State& state)
{
    // The strings are made before timing starts, so only parsing is measured. They come from
    // 64-bit values, so none is out of range for either parser.
    std::vector<std::string> texts;
    for (std::int64_t v : SampleIntegers())
        texts.push_back(std::to_string(v));
    RunRatio(
        state,
        [&] {
            for (const std::string& t : texts)
                benchmark::DoNotOptimize(Vy::StdC::StrtoI64(t.c_str(), nullptr, 10));
        },
        [&] {
            for (const std::string& t : texts)
                benchmark::DoNotOptimize(std::strtoll(t.c_str(), nullptr, 10));
        });
}

void BM_SquareRoot(benchmark::State& state)
{
    std::vector<qm::math::vpu::Vector4> values(1024);
    std::mt19937 rng(4);
    // The range has no negative numbers, so no root is NaN.
    std::uniform_real_distribution<float> range(0.0f, 1000.0f);
    for (auto& v : values)
        v = {range(rng), range(rng), range(rng), range(rng)};
    RunRatio(
        state,
        [&] {
            for (const auto& v : values)
                benchmark::DoNotOptimize(qm::math::vpu::detail::VPU_SquareRoot(v));
        },
        [&] {
            // Four scalar roots stand against one call on the whole vector.
            for (const auto& v : values)
                benchmark::DoNotOptimize(
                    qm::math::vpu::Vector4{std::sqrt(v.x), std::sqrt(v.y), std::sqrt(v.z), std::sqrt(v.w)});
        });
}

BENCHMARK(BM_Crc32)->Arg(64)->Arg(4096);
// The argument is the length in UTF-16 units before encoding, also for the two benchmarks below
// that read UTF-8, whose input in bytes is therefore usually longer.
BENCHMARK(BM_Utf16ToUtf8)->Arg(16)->Arg(64)->Arg(4096);
BENCHMARK(BM_Utf8ToUtf16)->Arg(16)->Arg(64)->Arg(4096);
BENCHMARK(BM_ConvertUtf8ToUtf16N)->Arg(16)->Arg(64)->Arg(4096);
BENCHMARK(BM_I64toa);
BENCHMARK(BM_StrtoI64);
BENCHMARK(BM_SquareRoot);

} // namespace

BENCHMARK_MAIN();
