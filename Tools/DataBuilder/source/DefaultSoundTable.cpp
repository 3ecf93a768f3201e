#include "DataBuilder/DefaultSoundTable.h"

#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "DataBuilder/AudioMixWriter.h"
#include "DataBuilder/DefaultSounds.h"
#include "DataBuilder/OutputFiles.h"
#include "ParallelJobs.h"
#include "SoundSynth.h"
#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudioRows/AudioRows.h"
#include "WriteError.h"

namespace DataBuilder {

namespace {

using namespace Synth;
namespace Rows = ZarvoLib::AudioRows;

constexpr unsigned K_ENCODE_THREADS = 8;
// Speech lines are babble from this many voices, so that their files can be shared.
constexpr uint32_t K_SPEECH_LINES = 64;

// One mono sound before encoding. The rate must be the one the samples were made at, since
// MakeTableSound copies it into the recipe; the loop flag becomes a loop start of 0 or -1 there.
struct Sound {
    Samples samples;
    uint32_t rate = K_SYNTH_RATE;
    bool loop = false;
};

Sound Once(Samples samples)
{
    return {std::move(samples), K_SYNTH_RATE, false};
}

Sound Looped(Samples samples)
{
    return {std::move(samples), K_SYNTH_RATE, true};
}

// Whether the path holds the word, letters compared without case.
bool Has(std::u16string_view path, std::string_view word)
{
    // Folds only A to Z, by the ASCII distance of 32; other letters must match exactly.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    // Adding to i, not subtracting from path.size(), keeps the unsigned arithmetic from wrapping
    // when the word is longer than the path; the loop then never runs and the answer is false.
    for (size_t i = 0; i + word.size() <= path.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && lower(path[i + k]) == lower(static_cast<char16_t>(word[k])))
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

// Reads at most six digits from the front, so the result stays within 999999 and cannot overflow
// an int. Empty text or a leading non-digit gives 0.
int Digits(std::u16string_view text)
{
    int number = 0;
    for (size_t k = 0; k < text.size() && k < 6 && text[k] >= u'0' && text[k] <= u'9'; ++k)
        number = number * 10 + (text[k] - u'0');
    return number;
}

// The number the path ends with (the variant of a run of rows), 0 without one.
int TrailingNumber(std::u16string_view path)
{
    // Steps back over the digits at the end, then reads them forwards: "horn_07" leaves i at the
    // '0' and gives 7.
    size_t i = path.size();
    while (i > 0 && path[i - 1] >= u'0' && path[i - 1] <= u'9')
        --i;
    return Digits(path.substr(i));
}

// The number the file name begins with ("40Percent"), 0 without one.
int LeadingNumber(std::u16string_view path)
{
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path counts as the
    // file name.
    return Digits(path.substr(path.rfind(u'/') + 1));
}

// A metal clang: a short inharmonic ring over a dull knock.
Samples Clang(double hz, uint32_t seed)
{
    Samples ring = Chime(0.6, hz, true);
    const Samples knock = Crash(0.3, 0.5, 120.0, seed);
    for (size_t i = 0; i < knock.size() && i < ring.size(); ++i)
        ring[i] = 0.6f * ring[i] + 0.5f * knock[i];
    return ring;
}

// Selects the rows that WriteDefaultSoundTable keys by speech line and also writes as French.
// RowSound must answer these types with Speaking: rows with the same key share one encoded sound,
// so nothing but the line may shape it.
bool IsSpeech(const Rows::Row& row)
{
    return row.meMixerType == Rows::E_MIXER_VOICE_OVER || row.meMixerType == Rows::E_MIXER_RADIO_VOICE_OVER;
}

// The speech line of a path: one of K_SPEECH_LINES.
uint32_t SpeechLine(uint32_t seed)
{
    return seed % K_SPEECH_LINES;
}

Sound Speaking(uint32_t seed)
{
    return {Speech(SpeechLine(seed)), K_SPEECH_RATE, false};
}

Sound HudStinger(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "negative") || Has(p, "Zudav Over") || Has(p, "_End"))
        return Once(Fanfare(392.0, false, 3));
    // "40Percent" gives 440 + 160 = 600 and 660 + 160 = 820, so higher percentages sound higher. A
    // name without a leading number keeps 440 and 660.
    if (Has(p, "Percent"))
        return Once(Tone(0.25, 440.0 + 4.0 * LeadingNumber(p), 660.0 + 4.0 * LeadingNumber(p), 6.0));
    if (Has(p, "whoosh"))
        return Once(Whoosh(0.4, true, seed));
    if (Has(p, "bell_pinball"))
        return Once(Chime(0.6, 1200.0));
    if (Has(p, "power_bar"))
        return Once(Tone(0.6, 300.0, 900.0, 3.0));
    return Once(Fanfare(523.0, true, 3));
}

// The first match wins, so the order of the tests is part of the result. Speech is tested first,
// so that a spoken line whose name holds a later word stays speech; the folder "SuperFeatures/"
// comes last, so that its files with a more specific word keep their own effect.
Sound FeatureEffect(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "VO 2/"))
        return Speaking(seed);
    // "Woosh" does not match the spelling "Whoosh", which has an h after the W; such a path goes
    // on to the later tests.
    if (Has(p, "Woosh") || Has(p, "needlescratch") || Has(p, "hudmessage_out"))
        return Once(Whoosh(Has(p, "Woosh") ? 0.8 : 0.3, false, seed));
    if (Has(p, "Explosion") || Has(p, "blast"))
        return Once(Explosion(0.5, seed));
    if (Has(p, "Manhole_Lid"))
        return Once(Clang(160.0 + 30.0 * TrailingNumber(p), seed));
    if (Has(p, "Lightning"))
        return Once(Crash(1.2, 1.0, 40.0, seed));
    if (Has(p, "shutter"))
        return Once(Tone(0.06, 2000.0, 1500.0, 60.0));
    if (Has(p, "shark_bite"))
        return Once(Crash(0.4, 0.5, 90.0, seed));
    if (Has(p, "icesmash"))
        return Once(Glass(0.6, seed));
    // A loop generator can serve a one-shot sound: whether it repeats is decided by Once or
    // Looped, not by the generator.
    if (Has(p, "crackle"))
        return Once(CrackleLoop(0.8, 60.0, seed));
    if (Has(p, "Jail_Door"))
        return Once(Clang(110.0, seed));
    if (Has(p, "electricshock"))
        return Once(Crash(0.5, 1.0, 60.0, seed));
    if (Has(p, "passby") || Has(p, "Fog") || Has(p, "Clear_Air"))
        return Once(Whoosh(Has(p, "passby") ? 2.5 : 1.5, !Has(p, "Outro"), seed));
    if (Has(p, "SuperFeatures/"))
        return Once(Fanfare(262.0, true, 4));
    return Once(Whoosh(0.5, true, seed));
}

Sound FeatureLoop(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "alarm"))
        return Looped(TwoToneLoop(1.0, 700.0, 1000.0, false));
    if (Has(p, "bulldozer"))
        return Looped(EngineLoop(1.0, 38.0, 0.6, seed));
    if (Has(p, "Earthquake") || Has(p, "manhole_loop"))
        return Looped(NoiseLoop(1.5, 0.0, seed));
    // The cut-off word matches both "Freeze" and "Freezing".
    if (Has(p, "Freez"))
        return Looped(CrackleLoop(1.0, 30.0, seed));
    if (Has(p, "rain"))
        return Looped(CrackleLoop(1.0, 400.0, seed));
    if (Has(p, "crowd"))
        return Looped(CheerLoop(1.5, seed));
    if (Has(p, "magnet"))
        return Looped(EngineLoop(1.0, 60.0, 0.05, seed));
    if (Has(p, "Eerie"))
        return Looped(TwoToneLoop(2.0, 220.0, 233.0, true));
    if (Has(p, "Speed_Up"))
        return Looped(TwoToneLoop(1.0, 400.0, 800.0, true));
    if (Has(p, "Speed_Down"))
        return Looped(TwoToneLoop(1.0, 300.0, 150.0, true));
    return Looped(NoiseLoop(1.0, 0.6, seed));
}

Sound Interface(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "accept"))
        return Once(Tone(0.12, 660.0, 990.0, 12.0));
    if (Has(p, "cancel"))
        return Once(Tone(0.15, 660.0, 330.0, 10.0));
    if (Has(p, "menu_up"))
        return Once(Tone(0.06, 880.0, 880.0, 20.0));
    if (Has(p, "menu_down"))
        return Once(Tone(0.06, 587.0, 587.0, 20.0));
    // Must come before the "trans" test, which would otherwise take a path holding both words.
    if (Has(p, "spraycan") || Has(p, "hudmessage_out"))
        return Once(Whoosh(Has(p, "spraycan") ? 0.5 : 0.3, false, seed));
    // "out" is looked for in the whole path, folders included, and turns the flag to false.
    if (Has(p, "trans"))
        return Once(Whoosh(0.6, !Has(p, "out"), seed));
    if (Has(p, "drumroll"))
        return Has(p, "loop") ? Looped(CrackleLoop(1.0, 30.0, seed)) : Once(CrackleLoop(1.2, 30.0, seed));
    if (Has(p, "gameshow"))
        return Once(Fanfare(440.0, true, 3));
    if (Has(p, "beep") || Has(p, "Pizza_Button"))
        return Once(Tone(0.08, 1200.0, Has(p, "Pizza") ? 1600.0 : 1200.0, 10.0));
    if (Has(p, "countout") || Has(p, "score_count") || Has(p, "fruit_machine") || Has(p, "Camera"))
        return Once(Tone(0.04, 3000.0, 2500.0, 80.0));
    if (Has(p, "crashover") || Has(p, "crashback"))
        return Once(Fanfare(330.0, Has(p, "back"), 4));
    // Each step of the chain raises both pitches by a tenth of the base: a path ending in 3 has
    // the factor 1.3, giving 520 and 650.
    if (Has(p, "chainreaction"))
        return Once(
            Tone(0.2, 400.0 * (1.0 + 0.1 * TrailingNumber(p)), 500.0 * (1.0 + 0.1 * TrailingNumber(p)), 8.0));
    if (Has(p, "escaped"))
        return Once(Tone(0.4, 600.0, 200.0, 5.0));
    if (Has(p, "bubble_pop"))
        return Once(Tone(0.05, 600.0, 1500.0, 40.0));
    if (Has(p, "Black Hole"))
        return Once(Tone(1.0, 500.0, 80.0, 2.0));
    return Once(Chime(0.4, 1760.0));
}

Sound Reward(std::u16string_view p, uint32_t seed)
{
    // The "02" variant lies a fifth above the other: 262 * 1.5 = 393.
    if (Has(p, "Hammond"))
        return Once(Tone(0.8, 262.0 * (Has(p, "02") ? 1.5 : 1.0), 262.0 * (Has(p, "02") ? 1.5 : 1.0), 1.5));
    if (Has(p, "cheer"))
        return Once(CheerLoop(1.5, seed));
    if (Has(p, "glint"))
        return Once(Chime(0.4, 2637.0));
    if (Has(p, "cash_none") || Has(p, "bonus_drop"))
        return Once(Tone(0.35, 600.0, 250.0, 5.0));
    if (Has(p, "hubcap"))
        return Once(Crash(1.0, 0.6, 0.0, seed));
    if (Has(p, "Whoosh"))
        return Once(Whoosh(0.25, true, seed));
    if (Has(p, "tally"))
        return Once(Tone(0.08, 1568.0, 1568.0, 25.0));
    return Once(Chime(0.8, 1046.0));
}

Sound Impact(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "watersplash"))
        return Once(Crash(0.7, 0.3, 0.0, seed));
    if (Has(p, "car_land"))
        return Once(Crash(0.3, 0.3, 70.0, seed));
    if (Has(p, "glass"))
        return Once(Glass(0.7, seed));
    // A container counts as metal unless the path also says plastic; a plastic one falls through
    // to the dull tone below. The hash spreads the clangs over five pitches, 220 to 380 in steps
    // of 40.
    if (Has(p, "pole") || Has(p, "sign") || (Has(p, "container") && !Has(p, "plastic")) || Has(p, "mesh"))
        return Once(Clang(220.0 + 40.0 * (seed % 5), seed));
    if (Has(p, "wood") || Has(p, "cardboard"))
        return Once(Crash(Has(p, "wood") ? 0.35 : 0.2, Has(p, "wood") ? 0.35 : 0.2, 140.0, seed));
    if (Has(p, "foliage"))
        return Once(Whoosh(0.4, false, seed));
    if (Has(p, "cone") || Has(p, "plastic"))
        return Once(Tone(0.1, 300.0, 200.0, 30.0));
    // The size word sets the length, and the length sets the third figure below: Huge gives 0.9
    // and 60, Small gives 0.25 and 60 + 60 * 0.65 = 99. A path without a size word gets 0.7 and
    // 72.
    const double seconds = Has(p, "Huge")     ? 0.9
                           : Has(p, "Large")  ? 0.6
                           : Has(p, "Medium") ? 0.4
                           : Has(p, "Small")  ? 0.25
                                              : 0.7;
    return Once(Crash(seconds, 0.6, 60.0 + 60.0 * (0.9 - seconds), seed));
}

Sound Engine(std::u16string_view p, uint32_t seed)
{
    if (Has(p, "Select"))
        return Once(Tone(1.0, 60.0 + 10.0 * (seed % 4), 180.0, 1.5));
    if (Has(p, "wheelspin"))
        return Looped(SkidLoop(1.0, 700.0, seed));
    if (Has(p, "car_track"))
        return Once(Whoosh(1.5, true, seed));
    // The hash picks one of four bases for loops (32, 35, 38, 41) and one of six for the rest (40
    // to 65 in steps of 5), so that engines differ from each other but stay the same between
    // builds.
    const double base = Has(p, "Loop") ? 32.0 + 3.0 * (seed % 4) : 40.0 + 5.0 * (seed % 6);
    return Looped(EngineLoop(1.0, base, Has(p, "traffic") ? 0.2 : 0.35, seed));
}

Sound RowSound(const Rows::Row& row)
{
    const std::u16string_view p = row.mpPath;
    // WriteDefaultSoundTable takes the speech line from this same hash. The two must agree, or a
    // file shared by a line would depend on which of its rows came first.
    const uint32_t seed = Hash(row.mpPath);
    switch (row.meMixerType) {
    case Rows::E_MIXER_HUD_STINGER:
        return HudStinger(p, seed);
    case Rows::E_MIXER_FEATURE_EFFECT:
        return FeatureEffect(p, seed);
    case Rows::E_MIXER_FEATURE_MUSIC:
        return Looped(TuneLoop(2.0, 196.0 + 20.0 * (seed % 6), seed));
    case Rows::E_MIXER_SPECIAL_VEHICLE_JINGLE:
        if (Has(p, "siren"))
            return Looped(TwoToneLoop(1.6, 650.0, 950.0, true));
        if (Has(p, "gold"))
            return Once(Fanfare(660.0, true, 4));
        return Looped(TuneLoop(2.0, 220.0 + 15.0 * (seed % 5), seed));
    case Rows::E_MIXER_FEATURE_LOOP:
        return FeatureLoop(p, seed);
    case Rows::E_MIXER_VOICE_OVER:
    case Rows::E_MIXER_RADIO_VOICE_OVER:
        return Speaking(seed);
    case Rows::E_MIXER_CHAIN_EXPLOSION:
        return Once(Explosion(0.15, seed));
    case Rows::E_MIXER_CASH:
        if (Has(p, "supermultiplier"))
            return Once(Fanfare(784.0, true, 4));
        return Once(Chime(Has(p, "moneybag") ? 0.7 : 0.5, Has(p, "small") ? 1568.0 : 1046.0));
    case Rows::E_MIXER_PUNT:
        // A path ending in 2 has the factor 1.24, so its base is about 486.
        return Once(Fanfare(392.0 * (1.0 + 0.12 * TrailingNumber(p)), Has(p, "punt"), 3));
    case Rows::E_MIXER_HIGH_SCORE:
        return Once(Fanfare(523.0, true, 4));
    case Rows::E_MIXER_BELL:
        return Has(p, "bell") ? Once(Chime(1.0, 1318.0)) : Once(Whoosh(0.25, true, seed));
    case Rows::E_MIXER_INTERFACE:
        return Interface(p, seed);
    case Rows::E_MIXER_REWARD:
        return Reward(p, seed);
    case Rows::E_MIXER_LEVEL_END:
        return Has(p, "Gong") ? Once(Chime(2.0, 110.0, true)) : Once(Fanfare(523.0, true, 4));
    case Rows::E_MIXER_IMPACT:
        return Impact(p, seed);
    case Rows::E_MIXER_EXPLOSION_LARGE:
        return Once(Explosion(Has(p, "Large") ? 0.85 : 1.0, seed));
    case Rows::E_MIXER_EXPLOSION_MEDIUM:
        return Has(p, "Burning") ? Looped(CrackleLoop(1.5, 120.0, seed)) : Once(Explosion(0.55, seed));
    case Rows::E_MIXER_EXPLOSION_SMALL:
        return Once(Explosion(0.3, seed));
    case Rows::E_MIXER_SKID:
        return Has(p, "wind") ? Looped(NoiseLoop(2.0, 0.05, seed))
                              : Looped(SkidLoop(1.0, 900.0 + 100.0 * TrailingNumber(p), seed));
    case Rows::E_MIXER_ENGINE:
        return Engine(p, seed);
    case Rows::E_MIXER_HORN:
        if (Has(p, "siren"))
            return Looped(TwoToneLoop(1.6, 650.0, 950.0, true));
        {
            // The block around hz is needed: without it the case labels below would jump past its
            // initialization, which C++ forbids. Both pitches passed on are equal, so the two-tone
            // generator holds one note; a path ending in 3 gives 435.
            const double hz = Has(p, "Tanker") ? 150.0 : 300.0 + 45.0 * TrailingNumber(p);
            return Once(TwoToneLoop(Has(p, "Tanker") ? 0.9 : 0.45, hz, hz, false));
        }
    case Rows::E_MIXER_AMBIENCE:
    // A mixer type without a case of its own also ends here, with the quiet noise of the ambience
    // rows.
    default:
        return Looped(NoiseLoop(2.0, 0.02 + 0.02 * (seed % 5), seed));
    }
}

// Links the file to one with the same bytes, or writes the bytes where the file system has no
// links. A file already there is replaced, never written through: it may be a link of an earlier
// build.
bool Share(const std::filesystem::path& original, const std::filesystem::path& path,
           const std::vector<uint8_t>& bytes, std::string* error)
{
    // Only the last call's result counts, as each call overwrites ec. The removal has to come
    // first, since a hard link cannot be made over an existing file.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::create_hard_link(original, path, ec);
    return !ec || WriteFileBytes(path, bytes, error);
}

} // namespace

TableSound MakeTableSound(int id)
{
    // The id indexes the table directly, so it must lie between 0 and KI_NUM_ROWS - 1.
    const Rows::Row& row = Rows::gaRows[id];
    Sound sound = RowSound(row);
    TableSound table;
    // The samples are moved out here; only the rate and the loop flag of the sound may be read
    // afterwards.
    table.channels.push_back(std::move(sound.samples));
    table.recipe.formatVersion = 1;
    bool streamed = false;
    // Called only for its streamed flag, so that the storage type follows the same rule as the
    // resource path; the returned path is not needed.
    Microsoft::Xna::Framework::Audio::SoundEffect::GetResourcePath(row.mpPath, &streamed);
    table.recipe.storageType = streamed ? 1 : 0;
    table.recipe.sampleRate = sound.rate;
    table.recipe.loopStart = sound.loop ? 0 : -1;
    return table;
}

std::filesystem::path SoundResourceFile(const std::filesystem::path& dataRoot, const std::u16string& name)
{
    bool streamed = false;
    const vystl::wstring path = Microsoft::Xna::Framework::Audio::SoundEffect::GetResourcePath(
        vystl::wstring(name.begin(), name.end()), &streamed);
    // Each UTF-16 unit outside ASCII becomes one underscore, so a surrogate pair becomes two.
    std::string narrow;
    for (char16_t c : path)
        narrow += static_cast<char>(c < 0x80 ? c : '_');
    return SoundFilePath(dataRoot, narrow);
}

bool WriteDefaultSoundTable(const std::filesystem::path& dataRoot, std::string* error)
{
    // One sound per path (rows that share a path share its file) and one per speech line (paths of
    // the same line, and the French speech, are links to one file). The sounds are encoded on a
    // few threads: the encoder's search of each block's best filter is most of the build's time.
    std::vector<int> encoded; // the row each sound is made from
    std::vector<std::pair<int, size_t>> files; // a row and its sound
    // Maps a path or speech line to an index into encoded, the same index that assets, errors and
    // written use later.
    std::map<std::u16string, size_t> sounds;
    for (int id = 0; id < Rows::KI_NUM_ROWS; ++id) {
        const Rows::Row& row = Rows::gaRows[id];
        // Paths start with a letter or a dot: a digit key cannot meet one.
        const std::string line = std::to_string(SpeechLine(Hash(row.mpPath)));
        const std::u16string key = IsSpeech(row) ? std::u16string(line.begin(), line.end()) : row.mpPath;
        // The size of encoded is the index a new sound is about to get; for a known key emplace
        // changes nothing and returns the older index. If rows 0 and 1 share a path and row 2 has
        // its own, encoded becomes {0, 2} and files {(0, 0), (1, 0), (2, 1)}. The first row with a
        // key decides the sound.
        const auto [sound, added] = sounds.emplace(key, encoded.size());
        if (added)
            encoded.push_back(id);
        files.emplace_back(id, sound->second);
    }
    // Sized before the jobs start, so each job writes only its own slot and needs no lock.
    std::vector<SndAsset> assets(encoded.size());
    std::vector<std::string> errors(encoded.size());
    // MakeTableSound runs on several threads at once here, so it and the generators it calls must
    // not change shared state.
    RunJobs(encoded.size(), K_ENCODE_THREADS, [&](size_t i) {
        const TableSound sound = MakeTableSound(encoded[i]);
        // The prefix also makes the slot non-empty, which is what the check below takes as
        // failure, even if the writer left no text.
        if (!WriteSndAsset(sound.channels, sound.recipe, &assets[i], &errors[i]))
            errors[i] = "sound " + std::to_string(encoded[i]) + ": " + errors[i];
    });
    // Errors are looked at in index order once the jobs are done, so the one reported does not
    // depend on thread timing, and no sound file has been touched yet.
    for (const std::string& why : errors)
        if (!why.empty())
            return Fail(error, why);

    // An empty path means that the sound has no file yet.
    std::vector<std::filesystem::path> written(encoded.size());
    // Writes a sound's first file in full and links the later ones to it.
    auto place = [&](const std::filesystem::path& file, size_t sound) {
        if (!written[sound].empty())
            return Share(written[sound], file, assets[sound].memory, error);
        // The old file may be a hard link too; writing into it would change the other files that
        // share its bytes.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        written[sound] = file;
        return WriteFileBytes(file, assets[sound].memory, error);
    };
    // A path is placed only once. Share removes its target first, so a second turn could delete
    // the very file it is about to link to.
    std::set<std::u16string> done;
    for (const auto& [id, sound] : files) {
        // A speech row's name must start with the 11 characters "Audio/VO 2/": the French path
        // below cuts them off and puts "Audio/VO 2/FR/" in their place.
        const std::u16string name = Rows::gaRows[id].mpPath;
        if (!done.insert(name).second)
            continue;
        if (!place(SoundResourceFile(dataRoot, name), sound))
            return false;
        // French speech lies in the speech folder's "FR/" folder; the same babble serves.
        if (IsSpeech(Rows::gaRows[id]) &&
            !place(SoundResourceFile(dataRoot, u"Audio/VO 2/FR/" + name.substr(11)), sound))
            return false;
    }
    // Reached only when all sounds are in place; a failure above returns early and leaves the
    // files written so far.
    return WriteAudioMix(AudioMixPath(dataRoot), DefaultAudioMix(), error);
}

} // namespace DataBuilder
