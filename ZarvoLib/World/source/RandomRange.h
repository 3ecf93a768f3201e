#pragma once
// Values the stage data gives as ranges (a wave's speeds, a road's delay, the distance between
// cars, a special vehicle's zudav count) and choices among equal candidates (the vehicle-type bag,
// a lane's splines), drawn from a random generator: the game's (View::mRNG) in play, so that one
// seed gives one traffic and another seed another. A range of one value, or given backwards,
// gives its first bound and leaves the generator where it was.

#include <cstddef>

#include "XnaSystem/Random.h"

namespace ZarvoLib {
namespace RandomRange {

// Uniform in [low, high].
float Draw(System::Random& random, float low, float high);
// A whole number from low to high, both included.
int DrawInclusive(System::Random& random, int low, int high);
// An index from 0 to count - 1; 0 for a count of 1 or less.
size_t DrawIndex(System::Random& random, size_t count);

} // namespace RandomRange
} // namespace ZarvoLib
