#pragma once
// The seeded random generator behind every random choice of the simulation: a 64-bit linear
// congruential generator (state x 6364136223846793005 + 1) feeding a shuffle table of eight floats
// in [1, 2). The same seed always gives the same sequence.

#include <cstdint>

namespace System {

class Random {
public:
    // A fixed table and state: every default-constructed generator yields the same sequence.
    Random();
    explicit Random(int seed);

    // In [0, 1).
    double NextDouble();
    // In [min, max), in single precision.
    float NextFloat(float min, float max);
    // In [0, max); max must be above 0. These draws do not touch the table.
    int Next(int max);
    // In [min, max); max must be above min.
    int Next(int min, int max);

private:
    static constexpr int K_TABLE_SIZE = 8;

    float NextTableValue();
    uint32_t getHighWord() const { return uint32_t(muState >> 32); }
    void Step();
    // |h| of the current high word taken as signed, then steps.
    int32_t NextMagnitude();

    float mafTable[K_TABLE_SIZE];
    uint64_t muState;
    int miIndex = 0;
};

} // namespace System
