#pragma once
// The seeded random generator behind every random choice of the simulation: a 64-bit linear
// congruential generator (state x 6364136223846793005 + 1) feeding a shuffle table of eight floats
// in [1, 2). The same seed always gives the same sequence.

#include <cstdint>

namespace System {

class Random {
public:
    // The seed whose generator every default-constructed one equals.
    static constexpr uint32_t K_DEFAULT_SEED = 2413850050u;

    // A fixed table and state: every default-constructed generator yields the same sequence, that
    // of FromSeed(K_DEFAULT_SEED).
    Random();
    // The seed sign-extended to the 64-bit state.
    explicit Random(int seed);
    // The seed taken as unsigned, so every 32-bit seed (the default one among them) can be given.
    static Random FromSeed(uint32_t seed);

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

    // The state set to the value and the table filled from its first eight states.
    void Start(uint64_t state);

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
