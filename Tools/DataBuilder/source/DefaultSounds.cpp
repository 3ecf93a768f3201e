#include "DataBuilder/DefaultSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "DataBuilder/Mp3Encoder.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/Vl31AssetWriter.h"
#include "SoundSynth.h"

namespace DataBuilder {
namespace {

constexpr double K_SOUNDS_PI = 3.14159265358979323846;
constexpr uint32_t K_RATE = 22050;
constexpr unsigned K_SONG_KBPS = 96;

size_t SoundFrames(double seconds)
{
    return size_t(seconds * K_RATE);
}

// Four bars of a two-voice arpeggio in stereo, a beat every `beat` seconds (0.25: two bars a
// second), transposed by `semitones`.
std::vector<std::vector<float>> MusicLoop(double beat = 0.25, int semitones = 0)
{
    const int notes[] = {57, 60, 64, 69, 57, 60, 64, 67, 53, 57, 60, 65, 55, 59, 62, 67};
    const size_t frames = SoundFrames(beat * 16);
    std::vector<std::vector<float>> out(2, std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / K_RATE;
        const int step = int(t / beat) % 16;
        const double local = t - double(int(t / beat)) * beat;
        const double hz = 440.0 * std::pow(2.0, (notes[step] + semitones - 69) / 12.0);
        const double bassHz = 440.0 * std::pow(2.0, (notes[(step / 4) * 4] + semitones - 81) / 12.0);
        const double envelope = std::exp(-local * 8.0) * std::min(1.0, local / 0.004);
        const double lead = envelope * std::sin(2.0 * K_SOUNDS_PI * hz * local);
        const double bass = 0.5 * std::sin(2.0 * K_SOUNDS_PI * bassHz * t);
        out[0][i] = float(0.3 * lead + 0.25 * bass);
        out[1][i] = float(0.2 * lead + 0.3 * bass);
    }
    return out;
}

// A song of the music player: four phrases of 4 s over a progression of roots, each two voices of
// the tune generator (one an octave up) panned apart, faded in and out. Songs are not looped: the
// player moves on to the next one when a song ends.
std::vector<std::vector<float>> Song(double rootHz, uint32_t seed)
{
    const int progression[] = {0, 5, 7, 3};
    const double phrase = 4.0, fadeIn = 0.01, fadeOut = 1.5;
    std::vector<std::vector<float>> out(2);
    for (int i = 0; i < 4; ++i) {
        const double hz = rootHz * std::pow(2.0, progression[i] / 12.0);
        const Synth::Samples low = Synth::TuneLoop(phrase, hz, seed + uint32_t(i));
        const Synth::Samples high = Synth::TuneLoop(phrase, hz * 2.0, seed * 31u + uint32_t(i));
        for (size_t j = 0; j < low.size(); ++j) {
            out[0].push_back(0.7f * low[j] + 0.3f * high[j]);
            out[1].push_back(0.3f * low[j] + 0.7f * high[j]);
        }
    }
    const size_t frames = out[0].size();
    for (size_t j = 0; j < frames; ++j) {
        const double t = double(j) / K_RATE, left = double(frames - j) / K_RATE;
        const float gain = float(std::min({1.0, t / fadeIn, left / fadeOut}));
        out[0][j] *= gain;
        out[1][j] *= gain;
    }
    return out;
}

// A short sting in stereo: a rising fanfare over a held chord, `seconds` long.
std::vector<std::vector<float>> Sting(double baseHz, double seconds)
{
    const Synth::Samples fanfare = Synth::Fanfare(baseHz, true, 4);
    std::vector<std::vector<float>> out(2, std::vector<float>(SoundFrames(seconds)));
    for (size_t i = 0; i < out[0].size(); ++i) {
        const double t = double(i) / K_RATE;
        const double chord =
            std::sin(2.0 * K_SOUNDS_PI * baseHz * t) + 0.6 * std::sin(2.0 * K_SOUNDS_PI * baseHz * 1.5 * t);
        const double envelope = std::min(1.0, t / 0.02) * std::exp(-t * 1.5);
        const float lead = i < fanfare.size() ? fanfare[i] : 0.0f;
        out[0][i] = float(0.6 * lead + 0.2 * envelope * chord);
        out[1][i] = float(0.4 * lead + 0.25 * envelope * chord);
    }
    return out;
}

// A clock's tick and tock, one a second, looping.
std::vector<std::vector<float>> ClockLoop()
{
    std::vector<std::vector<float>> out(2, std::vector<float>(SoundFrames(2.0)));
    for (size_t i = 0; i < out[0].size(); ++i) {
        const double t = double(i) / K_RATE;
        const double local = t - std::floor(t);
        const double hz = t < 1.0 ? 1800.0 : 1350.0;
        const double click = std::exp(-local * 60.0) * std::sin(2.0 * K_SOUNDS_PI * hz * local);
        out[0][i] = out[1][i] = float(0.5 * click);
    }
    return out;
}

// The timed mode's ending: its last band's loop, faster and higher, for the final ten seconds,
// closing on a held chord.
std::vector<std::vector<float>> Ending()
{
    std::vector<std::vector<float>> out = MusicLoop(0.15, 7);
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<std::vector<float>> more = MusicLoop(0.15, 7 + pass);
        for (int c = 0; c < 2; ++c)
            out[c].insert(out[c].end(), more[c].begin(), more[c].end());
    }
    const std::vector<std::vector<float>> close = Sting(392.0, 1.0);
    for (int c = 0; c < 2; ++c)
        out[c].insert(out[c].end(), close[c].begin(), close[c].end());
    return out;
}

// The music player's songs: its theme edit, then its eight tracks, each with its root (Hz).
struct SongName {
    const char* name;
    double rootHz;
};
const SongName K_SONGS[] = {
    {"Audio/Music/Primitives_Edit", 220.0}, {"Audio/Music/primatives", 196.0},
    {"Audio/Music/Torvane_Remix", 233.1},   {"Audio/Music/Zader_Izoz", 174.6},
    {"Audio/Music/Crush_Zudi", 246.9},      {"Audio/Music/Detonate_Me", 207.7},
    {"Audio/Music/Piled_Up", 185.0},        {"Audio/Music/Zeru_Rezier", 261.6},
    {"Audio/Music/Traffic_Attack", 164.8},
};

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

// Music in VL31: MP3 frames without bit reservoir from LAME, re-framed into granule records.
bool WriteLayer3Asset(const DefaultSound& sound, SndAsset* asset, std::string* error)
{
    Mp3Recipe recipe;
    recipe.sampleRate = sound.recipe.sampleRate;
    recipe.kbps = sound.layer3Kbps;
    recipe.mode = sound.channels.size() == 1 ? 'm' : 'j';
    std::vector<uint8_t> mp3;
    Vl31Stream stream;
    return EncodeMp3(sound.channels, recipe, &mp3, error) && ConvertMp3ToVl31({mp3}, &stream, error) &&
           WriteVl31SndAsset(
               stream, std::min<uint32_t>(uint32_t(sound.channels[0].size()), Vl31DecodedSamples(stream)),
               sound.recipe, asset, nullptr, error);
}

} // namespace

std::vector<DefaultSound> MakeDefaultSounds()
{
    // The sound table's rows have their sounds from the table's own writer (DefaultSoundTable.h);
    // what lies here is music outside the table: the aftermath's loop and the music player's songs.
    // It lies under "Audio/Music/" and is streamed from its file.
    std::vector<DefaultSound> sounds;
    sounds.push_back(Sound("Audio/Music/Aftermath/Aftermath loop", MusicLoop(), 1, 0));
    sounds.push_back(Sound("Audio/Music/Aftermath/Aftermath hud appears", Sting(262.0, 1.5), 1));
    sounds.push_back(Sound("Audio/Music/Aftermath/Aftermath Clock tick down", ClockLoop(), 1, 0));
    // The timed mode's bands: each a short sting into a loop, faster and higher as time runs out,
    // then the ending played once.
    const char* bands[] = {"90s to 60s", "60s to 30s", "30s to 10s"};
    for (int band = 0; band < 3; ++band) {
        const std::string name = std::string("Audio/Music/ZidiZudi/Zidi Zudi ") + bands[band];
        sounds.push_back(Sound(name.c_str(), Sting(220.0 * std::pow(2.0, band * 2 / 12.0), 1.0), 1));
        sounds.push_back(Sound((name + " loop").c_str(), MusicLoop(0.25 - 0.04 * band, band * 2), 1, 0));
    }
    sounds.push_back(Sound("Audio/Music/ZidiZudi/Zidi Zudi ending", Ending(), 1));
    uint32_t seed = 100;
    for (const SongName& song : K_SONGS) {
        sounds.push_back(Sound(song.name, Song(song.rootHz, seed += 10), 1));
        sounds.back().layer3Kbps = K_SONG_KBPS;
    }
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
        if (!(sound.layer3Kbps ? WriteLayer3Asset(sound, &asset, error)
                               : WriteSndAsset(sound.channels, sound.recipe, &asset, error))) {
            *error = sound.name + ": " + *error;
            return false;
        }
        if (!WriteFileBytes(SoundFilePath(dataRoot, sound.name), asset.memory, error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
