#include "DataBuilder/DefaultSounds.h"

#include <cmath>
#include <cstdint>

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

constexpr double K_PI = 3.14159265358979323846;
constexpr uint32_t K_RATE = 22050;

size_t Frames(double seconds)
{
    return size_t(seconds * K_RATE);
}

// A small deterministic noise source.
class Noise {
public:
    float Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return float(int32_t(mState)) / 2147483648.0f;
    }

private:
    uint32_t mState = 0x2545F491u;
};

// A tone sweeping from one frequency to another with a short attack and a decay.
std::vector<float> Tone(double seconds, double fromHz, double toHz, double level, double decay)
{
    std::vector<float> out(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / K_RATE;
        const double hz = fromHz + (toHz - fromHz) * t / seconds;
        phase += 2.0 * K_PI * hz / K_RATE;
        const double attack = std::min(1.0, t / 0.005);
        out[i] = float(level * attack * std::exp(-t * decay) * std::sin(phase));
    }
    return out;
}

// Decaying partials of a bell-like chime.
std::vector<float> Chime(double seconds, double baseHz)
{
    std::vector<float> out(Frames(seconds));
    const double partials[][2] = {{1.0, 0.5}, {2.01, 0.25}, {3.02, 0.12}, {4.2, 0.06}};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / K_RATE;
        double value = 0.0;
        for (const auto& partial : partials)
            value +=
                partial[1] * std::exp(-t * 3.0 * partial[0]) * std::sin(2.0 * K_PI * baseHz * partial[0] * t);
        out[i] = float(value * std::min(1.0, t / 0.002));
    }
    return out;
}

// A burst of noise through a one-pole low-pass, with a low thump under it.
std::vector<float> Crash(double seconds)
{
    std::vector<float> out(Frames(seconds));
    Noise noise;
    double low = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / K_RATE;
        low += 0.35 * (double(noise.Next()) - low);
        const double thump = 0.5 * std::exp(-t * 18.0) * std::sin(2.0 * K_PI * 55.0 * t);
        out[i] = float(0.7 * std::exp(-t * 6.0) * low + thump);
    }
    return out;
}

// A seamless loop: every component completes whole cycles over the loop's length.
std::vector<float> EngineHum(double seconds, double baseHz)
{
    const size_t frames = Frames(seconds);
    const double cycles = std::round(baseHz * seconds);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double x = 2.0 * K_PI * double(i) / double(frames);
        const double wobble = 1.0 + 0.15 * std::sin(x * 4.0);
        out[i] = float(
            0.3 * wobble *
            (std::sin(cycles * x) + 0.5 * std::sin(2.0 * cycles * x) + 0.25 * std::sin(3.0 * cycles * x)));
    }
    return out;
}

// Wind: low-passed noise whose level swells and falls once per loop.
std::vector<float> Wind(double seconds)
{
    const size_t frames = Frames(seconds);
    std::vector<float> out(frames);
    Noise noise;
    double low = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        low += 0.05 * (double(noise.Next()) - low);
        const double swell = 0.6 + 0.4 * std::sin(2.0 * K_PI * double(i) / double(frames));
        out[i] = float(1.2 * swell * low);
    }
    // Fade the seam: the last 256 samples lead into the first ones.
    for (size_t i = 0; i < 256 && i < frames; ++i) {
        const float w = float(i) / 256.0f;
        out[frames - 256 + i] = out[frames - 256 + i] * (1.0f - w) + out[i] * w;
    }
    return out;
}

// Four bars of a two-voice arpeggio in stereo, two beats a second.
std::vector<std::vector<float>> MusicLoop()
{
    const double beat = 0.25;
    const int notes[] = {57, 60, 64, 69, 57, 60, 64, 67, 53, 57, 60, 65, 55, 59, 62, 67};
    const size_t frames = Frames(beat * 16);
    std::vector<std::vector<float>> out(2, std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / K_RATE;
        const int step = int(t / beat) % 16;
        const double local = t - double(int(t / beat)) * beat;
        const double hz = 440.0 * std::pow(2.0, (notes[step] - 69) / 12.0);
        const double bassHz = 440.0 * std::pow(2.0, (notes[(step / 4) * 4] - 81) / 12.0);
        const double envelope = std::exp(-local * 8.0) * std::min(1.0, local / 0.004);
        const double lead = envelope * std::sin(2.0 * K_PI * hz * local);
        const double bass = 0.5 * std::sin(2.0 * K_PI * bassHz * t);
        out[0][i] = float(0.3 * lead + 0.25 * bass);
        out[1][i] = float(0.2 * lead + 0.3 * bass);
    }
    return out;
}

DefaultSound Sound(const char* name, std::vector<std::vector<float>> channels, unsigned storage = 0,
                   int32_t loopStart = -1)
{
    DefaultSound sound;
    sound.name = name;
    sound.spec.formatVersion = 1;
    sound.spec.storageType = storage;
    sound.spec.sampleRate = K_RATE;
    sound.spec.loopStart = loopStart;
    sound.channels = std::move(channels);
    return sound;
}

} // namespace

std::vector<DefaultSound> MakeDefaultSounds()
{
    std::vector<DefaultSound> sounds;
    sounds.push_back(Sound("Audio/Incidentals/button_press_accept", {Tone(0.12, 660.0, 990.0, 0.5, 12.0)}));
    sounds.push_back(Sound("Audio/Incidentals/button_press_cancel", {Tone(0.15, 660.0, 330.0, 0.5, 10.0)}));
    sounds.push_back(Sound("Audio/Incidentals/menu_up", {Tone(0.06, 880.0, 880.0, 0.4, 20.0)}));
    sounds.push_back(Sound("Audio/Incidentals/menu_down", {Tone(0.06, 587.0, 587.0, 0.4, 20.0)}));
    sounds.push_back(Sound("Audio/Alerts/punt01", {Chime(0.8, 784.0)}));
    sounds.push_back(Sound("Audio/Alerts/ambulancecrash", {Crash(0.9)}));
    sounds.push_back(Sound("Audio/Engine/Engine4x4", {EngineHum(1.0, 55.0)}, 0, 0));
    sounds.push_back(Sound("Audio/Ambience/Windrush", {Wind(2.0)}, 0, 0));
    // Music lies under "Audio/Music/" and is streamed from its file.
    sounds.push_back(Sound("Audio/Music/Aftermath/Aftermath loop", MusicLoop(), 1, 0));
    return sounds;
}

std::filesystem::path SoundFilePath(const std::filesystem::path& dataRoot, const std::string& name)
{
    return dataRoot / (UpperCase(name) + ".SPS");
}

bool WriteDefaultSounds(const std::filesystem::path& dataRoot, std::string* error)
{
    for (const DefaultSound& sound : MakeDefaultSounds()) {
        SndAsset asset;
        if (!WriteSndAsset(sound.channels, sound.spec, &asset, error)) {
            *error = sound.name + ": " + *error;
            return false;
        }
        if (!WriteFileBytes(SoundFilePath(dataRoot, sound.name), asset.memory, error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
