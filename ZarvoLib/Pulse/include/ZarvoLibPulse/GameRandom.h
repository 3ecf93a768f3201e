#pragma once
// The game's one seeded random generator (the view's, which it starts anew from the seed for each
// level played): the areas below the view draw from it here, so every draw of the game comes from
// the same sequence. The view gives its generator once, when the program starts (SetGenerator,
// through PulseUpCalls); until then a generator of its own at the default seed answers. Main thread
// only.

#include "XnaSystem/Random.h"

namespace ZarvoLib {

class GameRandom {
public:
    // The generator every draw comes from from now on (null: the default one); returns the one it
    // replaces.
    static System::Random* SetGenerator(System::Random* generator)
    {
        System::Random* const replaced = mpGenerator;
        mpGenerator = generator;
        return replaced;
    }
    static System::Random& Get() { return mpGenerator != nullptr ? *mpGenerator : Fallback(); }

private:
    static inline System::Random* mpGenerator = nullptr;

    static System::Random& Fallback()
    {
        static System::Random generator;
        return generator;
    }
};

} // namespace ZarvoLib
