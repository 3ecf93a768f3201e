/*
 * Computes sound effects as float samples from sines, filtered noise and envelopes. Noise is
 * seeded, so the same arguments give the same samples, and the order of draws is part of each
 * sound. Loops are generated, blended by CloseLoop and normalised last, so that the peak is
 * measured on the blended samples; one-shots shape their own start and decay instead. Speech is
 * built at K_SPEECH_RATE and everything else at K_SYNTH_RATE, so the samples must be played at the
 * matching rate.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace DataBuilder {
namespace Synth {

namespace {

constexpr double K_PI = 3.14159265358979323846;
constexpr double K_TWO_PI = 2.0 * K_PI;

// Truncates to whole frames but never returns 0, so callers can divide by the frame count.
size_t Frames(double seconds, uint32_t rate = K_SYNTH_RATE)
{
    return std::max<size_t>(1, static_cast<size_t>(seconds * rate));
}

// A small linear congruential noise source: values in [-1, 1).
class Noise {
public:
    // The multiplier spreads neighbouring seeds apart; without it seeds 1 and 2 would start from
    // almost equal states.
    explicit Noise(uint32_t seed) : muState(seed * 2654435761u + 0x9E3779B9u) { }
    double Next()
    {
        muState = muState * 1664525u + 1013904223u;
        // Reading the state as signed and dividing by 2^31 gives the range: 0x80000000 becomes -1
        // and 0x40000000 becomes 0.5.
        return static_cast<double>(static_cast<int32_t>(muState)) / 2147483648.0;
    }
    // In [0, 1).
    double Unit() { return (Next() + 1.0) / 2.0; }

private:
    uint32_t muState;
};

// A one-pole low-pass: coefficient near 0 is dull, 1 passes everything.
class LowPass {
public:
    explicit LowPass(double coefficient) : mfCoefficient(coefficient) { }
    double Next(double input)
    {
        // Moves a fraction of the way to the input: with 0.25, a step from 0 to 1 gives 0.25, then
        // 0.4375.
        mfValue += mfCoefficient * (input - mfValue);
        return mfValue;
    }

private:
    double mfCoefficient;
    double mfValue = 0.0;
};

// A two-pole resonator around a centre frequency (speech formants).
class Resonator {
public:
    Resonator(double hz, double bandwidth, uint32_t rate)
    {
        // A wider band gives a smaller r, so the ringing dies sooner. The bandwidth must be
        // positive: at r = 1 or more the feedback would not die away.
        const double r = std::exp(-K_PI * bandwidth / rate);
        mfA1 = 2.0 * r * std::cos(K_TWO_PI * hz / rate);
        mfA2 = -r * r;
        mfGain = 1.0 - r;
    }
    double Next(double input)
    {
        const double y = mfGain * input + mfA1 * mfY1 + mfA2 * mfY2;
        // The older output is replaced first, or both would end up holding y.
        mfY2 = mfY1;
        mfY1 = y;
        return y;
    }

private:
    double mfA1 = 0.0;
    double mfA2 = 0.0;
    double mfGain = 0.0;
    double mfY1 = 0.0;
    double mfY2 = 0.0;
};

// Ramps from 0 to 1, since a sound that starts with a jump clicks.
double Attack(double t, double seconds = 0.004)
{
    return std::min(1.0, t / seconds);
}

// Scales the samples so the loudest lies at the level.
void Normalise(Samples* samples, double level)
{
    float peak = 0.0f;
    for (float s : *samples)
        peak = std::max(peak, std::fabs(s));
    // Silence is left alone, as its peak of 0 would be the divisor.
    if (peak > 0.0f)
        for (float& s : *samples)
            s = static_cast<float>(s * level / peak);
}

// Fades the loop's last samples into its first ones so that noise loops repeat without a click.
void CloseLoop(Samples* samples)
{
    const size_t n = samples->size();
    // At most a quarter of the loop, so the samples read at the front are never ones rewritten at
    // the back: 1000 samples blend 750 to 999 with 0 to 249. Fewer than four samples stay
    // unchanged.
    const size_t overlap = std::min<size_t>(512, n / 4);
    for (size_t i = 0; i < overlap; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(overlap);
        (*samples)[n - overlap + i] = (*samples)[n - overlap + i] * (1.0f - w) + (*samples)[i] * w;
    }
}

// A whole number of cycles of hz over the loop's frames: the phase at frame i.
double LoopPhase(double hz, size_t i, size_t frames, double seconds)
{
    // Whole cycles make the phase at i = frames a multiple of two pi, so the sine meets its own
    // start. The pitch shifts slightly for it: 3 Hz over 1.5 s is 4.5 cycles, rounded to 5.
    // Anything slower than one cycle per loop is raised to one.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return K_TWO_PI * cycles * static_cast<double>(i) / static_cast<double>(frames);
}

} // namespace

// FNV-1a over whole 16-bit units instead of bytes, so results do not match a byte-wise FNV. The
// text must end in a zero unit.
uint32_t Hash(const char16_t* text)
{
    uint32_t hash = 2166136261u;
    for (; *text; ++text)
        hash = (hash ^ static_cast<uint32_t>(*text)) * 16777619u;
    return hash;
}

// Stays within level without normalising, provided decay is not negative, because the two sines
// together reach at most 1.3 and are divided by that. The sweep divides by seconds, which must be
// above 0.
Samples Tone(double seconds, double fromHz, double toHz, double decay, double level)
{
    Samples out(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        // Summing the phase keeps the wave unbroken while the pitch slides; multiplying the
        // current pitch by t would overshoot the sweep. From 400 to 800 Hz it passes 600 halfway.
        phase += K_TWO_PI * (fromHz + (toHz - fromHz) * t / seconds) / K_SYNTH_RATE;
        const double wave = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
        out[i] = static_cast<float>(level * Attack(t) * std::exp(-t * decay) * wave / 1.3);
    }
    return out;
}

Samples Chime(double seconds, double baseHz, bool inharmonic)
{
    const double harmonic[][2] = {{1.0, 0.5}, {2.0, 0.25}, {3.0, 0.12}, {4.0, 0.06}};
    const double gong[][2] = {{1.0, 0.5}, {1.48, 0.3}, {2.31, 0.2}, {3.17, 0.12}};
    // One reference binds to either table, so both must keep the same number of rows.
    const auto& partials = inharmonic ? gong : harmonic;
    Samples out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        double value = 0.0;
        // Higher partials die sooner: the harmonic set fades at 4 per second for the first and 8
        // for the second.
        for (const auto& partial : partials)
            value += partial[1] * std::exp(-t * (inharmonic ? 1.2 : 4.0) * partial[0]) *
                     std::sin(K_TWO_PI * baseHz * partial[0] * t);
        out[i] = static_cast<float>(value * Attack(t, 0.002));
    }
    Normalise(&out, 0.6);
    return out;
}

Samples Fanfare(double baseHz, bool rising, int notes)
{
    const double steps[] = {1.0, 1.26, 1.5, 2.0};
    const double noteSeconds = 0.11;
    // The last note starts at 0.11 * (notes - 1) and lasts 0.45 s, so it ends 0.01 s before the
    // buffer does.
    Samples out(Frames(noteSeconds * notes + 0.35), 0.0f);
    for (int n = 0; n < notes; ++n) {
        // Falling order walks the steps backwards, so three notes give 1.5, 1.26 and 1.0. Beyond
        // four notes the steps repeat.
        const double hz = baseHz * steps[rising ? n % 4 : (notes - 1 - n) % 4];
        const Samples note = Chime(n == notes - 1 ? 0.45 : 0.2, hz);
        const size_t start = static_cast<size_t>(n * noteSeconds * K_SYNTH_RATE);
        for (size_t i = 0; i < note.size() && start + i < out.size(); ++i)
            out[start + i] += note[i];
    }
    // Notes last longer than the 0.11 s between them, so their sums can exceed the level each
    // chime was scaled to.
    Normalise(&out, 0.6);
    return out;
}

Samples Crash(double seconds, double brightness, double thumpHz, uint32_t seed)
{
    Samples out(Frames(seconds));
    Noise noise(seed);
    LowPass filter(0.05 + 0.6 * brightness);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        // The decay is tied to the length, so the noise falls to exp(-7), about 0.001, by the end
        // of any crash. The thump fades at a fixed rate instead.
        const double body = filter.Next(noise.Next()) * std::exp(-t * 7.0 / seconds);
        const double thump = 0.6 * std::exp(-t * 20.0) * std::sin(K_TWO_PI * thumpHz * t);
        out[i] = static_cast<float>(Attack(t, 0.001) * (body + thump));
    }
    Normalise(&out, 0.7);
    return out;
}

Samples Glass(double seconds, uint32_t seed)
{
    Samples out = Crash(seconds, 1.0, 180.0, seed);
    // A different seed keeps the ring pitches from repeating the first draws of the crash's noise.
    Noise pick(seed + 1);
    const double rings[] = {2600.0 + 900.0 * pick.Unit(), 3900.0 + 700.0 * pick.Unit(),
                            5100.0 + 500.0 * pick.Unit()};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        double ring = 0.0;
        for (double hz : rings)
            ring += std::sin(K_TWO_PI * hz * t) * std::exp(-t * 9.0);
        out[i] += static_cast<float>(0.15 * ring);
    }
    // The crash already peaks at 0.7 and three rings can add up to 0.45, so the sum is scaled
    // again.
    Normalise(&out, 0.7);
    return out;
}

Samples Explosion(double size, uint32_t seed)
{
    // Size 0 gives 0.8 s with a 55 Hz boom; size 1 gives 2 s at 35 Hz with a duller rumble.
    const double seconds = 0.8 + 1.2 * size;
    Samples out(Frames(seconds));
    Noise noise(seed);
    LowPass rumble(0.02 + 0.03 * (1.0 - size));
    LowPass crack(0.4);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        // Drawn once per frame, so rumble and crack filter the same noise.
        const double n = noise.Next();
        const double swell = std::min(1.0, t / 0.02) * std::exp(-t * 3.5 / seconds);
        const double boom = std::sin(K_TWO_PI * (55.0 - 20.0 * size) * t) * std::exp(-t * 5.0);
        out[i] = static_cast<float>(
            swell * (6.0 * rumble.Next(n) + 0.3 * crack.Next(n) * std::exp(-t * 12.0)) + 0.5 * boom);
    }
    Normalise(&out, 0.8);
    return out;
}

Samples Whoosh(double seconds, bool rising, uint32_t seed)
{
    Samples out(Frames(seconds));
    Noise noise(seed);
    double low = 0.0;
    double lower = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        const double sweep = rising ? x : 1.0 - x;
        const double coefficient = 0.02 + 0.5 * sweep * sweep;
        const double n = noise.Next();
        // LowPass has a fixed coefficient, so two filters are run by hand with one that moves
        // between 0.02 and 0.52. The second follows the first at half speed, and their difference
        // removes the lowest frequencies, leaving a band that sweeps.
        low += coefficient * (n - low);
        lower += coefficient * 0.5 * (low - lower);
        // The half sine starts at zero and falls back towards it, which takes the place of Attack
        // and a decay.
        out[i] = static_cast<float>((low - lower) * std::sin(K_PI * x));
    }
    Normalise(&out, 0.6);
    return out;
}

Samples EngineLoop(double seconds, double baseHz, double roughness, uint32_t seed)
{
    const size_t frames = Frames(seconds);
    Samples out(frames);
    Noise noise(seed);
    LowPass grit(0.2);
    for (size_t i = 0; i < frames; ++i) {
        const double wobble = 1.0 + 0.2 * std::sin(LoopPhase(3.0, i, frames, seconds));
        double value = 0.0;
        // Six harmonics at 1/h strength approach a sawtooth. Each is rounded to whole cycles
        // separately, so they may stray slightly from exact multiples: 50.3 Hz over 1 s gives 50
        // cycles, its second harmonic 101.
        for (int h = 1; h <= 6; ++h)
            value += std::sin(LoopPhase(baseHz * h, i, frames, seconds)) / h;
        out[i] = static_cast<float>(wobble * value + roughness * grit.Next(noise.Next()));
    }
    CloseLoop(&out);
    Normalise(&out, 0.5);
    return out;
}

Samples NoiseLoop(double seconds, double brightness, uint32_t seed)
{
    const size_t frames = Frames(seconds);
    Samples out(frames);
    Noise noise(seed);
    LowPass filter(0.01 + 0.3 * brightness);
    for (size_t i = 0; i < frames; ++i) {
        // This frequency makes exactly one swell per loop, between 0.3 and 1.0.
        const double swell = 0.65 + 0.35 * std::sin(LoopPhase(1.0 / seconds, i, frames, seconds));
        out[i] = static_cast<float>(swell * filter.Next(noise.Next()));
    }
    CloseLoop(&out);
    Normalise(&out, 0.5);
    return out;
}

Samples CrackleLoop(double seconds, double density, uint32_t seed)
{
    Samples out = NoiseLoop(seconds, 0.8, seed);
    for (float& s : out)
        s *= 0.3f;
    Noise pick(seed + 7);
    // Stops short so that each 200-sample burst lies wholly inside the loop; a loop of 200 frames
    // or fewer gets none. Adding to i avoids an unsigned wrap that subtracting from the size would
    // risk.
    for (size_t i = 0; i + 200 < out.size(); ++i) {
        // Density is the average number of bursts per second: 10 over 2 s gives about 20. Bursts
        // can overlap, and each also draws its noise from pick, so a change in density alters all
        // that follows.
        if (pick.Unit() < density / K_SYNTH_RATE) {
            const double height = 0.3 + 0.5 * pick.Unit();
            for (size_t k = 0; k < 200; ++k)
                out[i + k] +=
                    static_cast<float>(height * pick.Next() * std::exp(-static_cast<double>(k) / 30.0));
        }
    }
    Normalise(&out, 0.5);
    return out;
}

Samples SkidLoop(double seconds, double baseHz, uint32_t seed)
{
    const size_t frames = Frames(seconds);
    Samples out(frames);
    Noise noise(seed);
    LowPass hiss(0.5);
    for (size_t i = 0; i < frames; ++i) {
        const double waver = 0.03 * std::sin(LoopPhase(5.0, i, frames, seconds));
        // The waver bends the phase by up to 0.24 radians and itself runs in whole cycles, so the
        // squeal still completes its cycles over the loop.
        const double squeal = std::sin(LoopPhase(baseHz, i, frames, seconds) + 8.0 * waver);
        out[i] = static_cast<float>(0.6 * squeal + 0.4 * hiss.Next(noise.Next()));
    }
    CloseLoop(&out);
    Normalise(&out, 0.5);
    return out;
}

Samples TwoToneLoop(double seconds, double lowHz, double highHz, bool glide)
{
    const size_t frames = Frames(seconds);
    Samples out(frames);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(frames);
        // Gliding goes from low to high at the middle and back to low; otherwise the pitch
        // switches once, halfway.
        const double mix = glide ? 0.5 - 0.5 * std::cos(K_TWO_PI * x) : (x < 0.5 ? 0.0 : 1.0);
        // The phase carries on through a pitch change, so the wave does not break at the switch.
        phase += K_TWO_PI * (lowHz + (highHz - lowHz) * mix) / K_SYNTH_RATE;
        // A square-ish wave: the odd harmonics of a horn or an alarm.
        const double wave = std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0;
        out[i] = static_cast<float>(wave);
    }
    CloseLoop(&out);
    Normalise(&out, 0.45);
    return out;
}

Samples TuneLoop(double seconds, double rootHz, uint32_t seed)
{
    // Semitones above the root, a major pentatonic scale running past the octave.
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    Noise pick(seed);
    const int beats = 8;
    const double beat = seconds / beats;
    int melody[beats];
    // Unit stays below 1, so the index is at most 7; the 8.0 must follow the table's size.
    for (int& note : melody)
        note = scale[static_cast<int>(pick.Unit() * 8.0)];
    const size_t frames = Frames(seconds);
    Samples out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / K_SYNTH_RATE;
        // The cap keeps a rounded-up quotient from indexing past the melody.
        const int step = std::min(beats - 1, static_cast<int>(t / beat));
        const double local = t - step * beat;
        const double hz = rootHz * std::pow(2.0, melody[step] / 12.0);
        // Time restarts with each beat, so each note begins at zero and fades on its own. An
        // offset of 12 semitones doubles the root.
        const double lead = std::exp(-local * 7.0) * Attack(local) * std::sin(K_TWO_PI * hz * local);
        const double bass = 0.5 * std::sin(LoopPhase(rootHz / 2.0, i, frames, seconds));
        out[i] = static_cast<float>(0.6 * lead + 0.4 * bass);
    }
    CloseLoop(&out);
    Normalise(&out, 0.5);
    return out;
}

Samples CheerLoop(double seconds, uint32_t seed)
{
    const size_t frames = Frames(seconds);
    Samples out(frames, 0.0f);
    Noise noise(seed);
    // Voices: noise through a few moving vowel-like bands.
    for (int voice = 0; voice < 4; ++voice) {
        // Bands sit at 500, 850, 1200 and 1550 Hz. The voices draw in turn from one noise source,
        // so each gets different noise, and they swell at different rates.
        Resonator band(500.0 + 350.0 * voice, 180.0, K_SYNTH_RATE);
        for (size_t i = 0; i < frames; ++i) {
            const double swell = 0.6 + 0.4 * std::sin(LoopPhase(1.0 + voice, i, frames, seconds) + voice);
            out[i] += static_cast<float>(swell * band.Next(noise.Next()));
        }
    }
    CloseLoop(&out);
    Normalise(&out, 0.5);
    return out;
}

// All choices and the consonant noise come from one stream, so adding, removing or moving a draw
// changes the speech for every seed. The result has 2 to 5 syllables and ends with a gap.
Samples Speech(uint32_t seed)
{
    const double vowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}, {660, 1700}};
    Noise pick(seed);
    const double pitch = 95.0 + 110.0 * pick.Unit(); // a low to a high voice
    const int syllables = 2 + static_cast<int>(pick.Unit() * 4.0);
    Samples out;
    for (int s = 0; s < syllables; ++s) {
        const double seconds = 0.1 + 0.1 * pick.Unit();
        // The factor must match the number of vowel rows; each row holds the two band centres in
        // Hz.
        const auto& vowel = vowels[static_cast<size_t>(pick.Unit() * 6.0)];
        // Fresh resonators for each syllable, so no ringing carries over from the previous vowel.
        Resonator first(vowel[0], 90.0, K_SPEECH_RATE);
        Resonator second(vowel[1], 120.0, K_SPEECH_RATE);
        const bool consonant = pick.Unit() < 0.6;
        const size_t frames = Frames(seconds, K_SPEECH_RATE);
        double phase = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / K_SPEECH_RATE;
            const double x = t / seconds;
            // The voice falls a little over each syllable, as in speech.
            phase += (pitch * (1.1 - 0.2 * x)) / K_SPEECH_RATE;
            const double pulse = 2.0 * (phase - std::floor(phase)) - 1.0; // a buzzing glottis
            // A consonant replaces the buzz with noise for the first 30 ms, while the phase keeps
            // advancing underneath.
            const double excitation = consonant && t < 0.03 ? pick.Next() : pulse;
            // Zero at the start and near zero at the end, so syllables join the silent gaps
            // smoothly.
            const double envelope = std::sin(K_PI * std::min(1.0, x));
            out.push_back(
                static_cast<float>(envelope * (first.Next(excitation) + 0.6 * second.Next(excitation))));
        }
        // A short gap between syllables.
        out.insert(out.end(), Frames(0.02 + 0.04 * pick.Unit(), K_SPEECH_RATE), 0.0f);
    }
    Normalise(&out, 0.6);
    return out;
}

} // namespace Synth
} // namespace DataBuilder
