#pragma once
// Short generated sounds for the default data set, mono at K_SYNTH_RATE: tones, chimes and
// fanfares for the interface and rewards, noise bursts for crashes, glass, wood and explosions,
// seamless loops for engines, skids, wind, rain and alarms, little tunes for the features' songs,
// and voice-like babble for speech. Deterministic: the same arguments give the same samples.

#include <cstdint>
#include <vector>

namespace DataBuilder {
namespace Synth {

constexpr uint32_t K_SYNTH_RATE = 22050;
// Speech needs less: its formants lie below 4 kHz.
constexpr uint32_t K_SPEECH_RATE = 11025;

using Samples = std::vector<float>;

// A tone gliding from one frequency to another with a quick attack and an exponential decay.
Samples Tone(double seconds, double fromHz, double toHz, double decay, double level = 0.5);
// A bell-like chime of decaying partials; inharmonic partials make a gong.
Samples Chime(double seconds, double baseHz, bool inharmonic = false);
// Three or four rising (or falling) notes, each a bright chime.
Samples Fanfare(double baseHz, bool rising, int notes);
// A noise burst through a low-pass of the given brightness (0 dull to 1 bright) with a low thump.
Samples Crash(double seconds, double brightness, double thumpHz, uint32_t seed);
// Breaking glass: bright noise with a few high rings.
Samples Glass(double seconds, uint32_t seed);
// An explosion: a deep rumble that swells and dies away, longer and lower when larger (0 to 1).
Samples Explosion(double size, uint32_t seed);
// A whoosh: noise through a band that sweeps up or down.
Samples Whoosh(double seconds, bool rising, uint32_t seed);

// Loops (whole cycles over their length, so they repeat without a seam).
// An engine: a buzzing harmonic hum with a slow wobble.
Samples EngineLoop(double seconds, double baseHz, double roughness, uint32_t seed);
// Low-passed noise whose level swells once per loop (wind, traffic, rumble); brightness 0 to 1.
Samples NoiseLoop(double seconds, double brightness, uint32_t seed);
// Crackle: sparse clicks over a soft hiss (rain, fire, ice).
Samples CrackleLoop(double seconds, double density, uint32_t seed);
// A tyre squeal: a wavering high tone in noise.
Samples SkidLoop(double seconds, double baseHz, uint32_t seed);
// Two alternating tones (alarms, sirens when gliding).
Samples TwoToneLoop(double seconds, double lowHz, double highHz, bool glide);
// A little tune: a bass and a plucked lead over a few bars, from a seed.
Samples TuneLoop(double seconds, double rootHz, uint32_t seed);
// A crowd cheering: many noisy voices rising and falling.
Samples CheerLoop(double seconds, uint32_t seed);

// Babble of a few syllables on a voice whose pitch and vowels come from the seed.
Samples Speech(uint32_t seed);

// A deterministic number from text (a path), for seeds.
uint32_t Hash(const char16_t* text);

} // namespace Synth
} // namespace DataBuilder
