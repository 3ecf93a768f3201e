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
    sound.recipe.formatVersion = 1;
    sound.recipe.storageType = storage;
    sound.recipe.sampleRate = K_RATE;
    sound.recipe.loopStart = loopStart;
    sound.channels = std::move(channels);
    return sound;
}

} // namespace

std::vector<DefaultSound> MakeDefaultSounds()
{
    // The sound table's rows have their sounds from the table's own writer (DefaultSoundTable.h);
    // what lies here is music outside the table. It lies under "Audio/Music/" and is streamed from
    // its file.
    std::vector<DefaultSound> sounds;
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
        if (!WriteSndAsset(sound.channels, sound.recipe, &asset, error)) {
            *error = sound.name + ": " + *error;
            return false;
        }
        if (!WriteFileBytes(SoundFilePath(dataRoot, sound.name), asset.memory, error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
