#include "XnaSystem/Random.h"

#include <cstring>

namespace System {
namespace {

constexpr uint64_t K_MULTIPLIER = 6364136223846793005ull; // high word 1481765933, low 1284865837

// The float with the exponent of 1.0 and the top 23 bits of the word as its mantissa:
// 1 + (word >> 9) / 2^23.
float TableValue(uint32_t word)
{
    const uint32_t bits = 0x3F800000u | (word >> 9);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

Random::Random()
{
    Start(K_DEFAULT_SEED);
}

Random::Random(int seed)
{
    Start(uint64_t(int64_t(seed)));
}

Random Random::FromSeed(uint32_t seed)
{
    Random random;
    random.Start(seed);
    return random;
}

void Random::Start(uint64_t state)
{
    muState = state;
    miIndex = 0;
    for (float& value : mafTable) {
        value = TableValue(getHighWord());
        Step();
    }
}

void Random::Step()
{
    muState = muState * K_MULTIPLIER + 1;
}

float Random::NextTableValue()
{
    // Each value is handed out eight draws after it was made.
    const float value = mafTable[miIndex];
    mafTable[miIndex] = TableValue(getHighWord());
    Step();
    miIndex = (miIndex + 1) % K_TABLE_SIZE;
    return value;
}

double Random::NextDouble()
{
    return double(NextTableValue() - 1.0f);
}

float Random::NextFloat(float min, float max)
{
    return min + (max - min) * (NextTableValue() - 1.0f);
}

int32_t Random::NextMagnitude()
{
    const uint32_t high = getHighWord();
    Step();
    // (h + (h >> 31)) ^ (h >> 31) in wrapping arithmetic, so h = -2^31 stays negative.
    const uint32_t sign = (high & 0x80000000u) ? 0xFFFFFFFFu : 0u;
    return int32_t((high + sign) ^ sign);
}

int Random::Next(int max)
{
    return max > 0 ? NextMagnitude() % max : (NextMagnitude(), 0);
}

int Random::Next(int min, int max)
{
    const int64_t range = int64_t(max) - int64_t(min);
    const int32_t magnitude = NextMagnitude();
    return range > 0 ? int(int64_t(min) + magnitude % range) : min;
}

} // namespace System
