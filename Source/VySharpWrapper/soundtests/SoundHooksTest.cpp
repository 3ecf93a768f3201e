// The facade's sound hooks on a prepared game object with the running audio engine: the slots
// they address, and sounds, music and speech played through the API layer's sound classes into
// the paced output's WAV file, read back as a listener would hear it.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CSGame/HostHooks.h"
#include "CSInterface/CSPS3Interface.h"
#include "CSSound/CSSoundManager.h"
#include "DataBuilder/DefaultSounds.h"
#include "DataBuilder/SndAssetWriter.h"
#include "Platform/AudioOutput.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedPlatformGame.h"
#include "TestSupport/TempDir.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace fs = std::filesystem;
using CSInterface::CSPS3Interface;
using CSSound::SoundEffectInstance;

constexpr double K_ASSET_RATE = 22050.0;

// A sound asset of one tone at the level on every channel, resident or streamed.
std::vector<uint8_t> Tone(unsigned channels, double seconds, double hertz, bool streamed)
{
    const size_t frames = size_t(seconds * K_ASSET_RATE);
    std::vector<std::vector<float>> planar(channels, std::vector<float>(frames));
    for (std::vector<float>& channel : planar)
        for (size_t i = 0; i < frames; ++i)
            channel[i] = 0.5f * float(std::sin(2.0 * M_PI * hertz * double(i) / K_ASSET_RATE));
    DataBuilder::SndAssetRecipe recipe;
    recipe.storageType = streamed ? 1 : 0;
    DataBuilder::SndAsset asset;
    std::string error;
    EXPECT_TRUE(DataBuilder::WriteSndAsset(planar, recipe, &asset, &error)) << error;
    return asset.memory;
}

void WriteSound(const fs::path& bundle, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const fs::path path = DataBuilder::SoundFilePath(bundle / "IOS", name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The host the sound tests run the platform game object above: its start binds every hook table as
// the game's host binds them, and its release empties them again; it makes no game. What the tests
// play goes from the API layer through those hooks to the object's sound manager and the output,
// none of which needs the game above.
CSGame::HostHooks BindingHost()
{
    CSGame::HostHooks host;
    host.Main = [](int, int, const vystl::vector<vystl::wstring>&) {
        ZarvoHarness::ZarvoHarness::BindInterface();
        return true;
    };
    host.Release = [] { ZarvoHarness::ZarvoHarness::UnbindInterface(); };
    return host;
}

class SoundHooksTest : public ::testing::Test {
protected:
    SoundHooksTest() : mpPreviousGL(Platform::InstallGL(&Platform::NullGL())) { }
    ~SoundHooksTest() override
    {
        mpGame.reset();
        Platform::InstallGL(mpPreviousGL);
        Platform::AudioOutput::SetSettings(Platform::AudioOutput::Settings());
    }

    void Prepare(const std::function<void(const fs::path&)>& writeData = {})
    {
        mpGame =
            std::make_unique<GameTest::PreparedPlatformGame>(960, 640, BindingHost(), nullptr, writeData);
    }
    CSSound::CSSoundManager* Sound() { return mpGame->Game().GetSoundManager(); }

    const Platform::GLFunctions* mpPreviousGL;
    std::unique_ptr<GameTest::PreparedPlatformGame> mpGame;
};

TEST_F(SoundHooksTest, TheHooksWriteAndReadTheSlotsAsTheSoundManagerReadsThem)
{
    const std::vector<uint8_t> punt = Tone(1, 0.1, 300.0, false);
    Prepare([&punt](const fs::path& bundle) { WriteSound(bundle, "Audio/Alerts/punt01", punt); });
    const int sound = CSPS3Interface::SoundLoad(u"Audio/Alerts/punt01", false);
    const int instance = CSPS3Interface::CreateSoundEffectInstance(sound);
    ASSERT_EQ(instance, 0);
    SoundEffectInstance* slot = Sound()->GetSoundEffectInstance(instance);
    EXPECT_FALSE(slot->IsFree());
    EXPECT_EQ(slot->mContent.mpResource, mpGame->Game().GetTextureResourceSystem()->GetSoundResource(sound));
    EXPECT_EQ(slot->mContent.muBytes, punt.size());
    EXPECT_EQ(slot->mContent.muChannels, 1);
    EXPECT_TRUE(slot->mContent.IsInMemory());

    // A stop takes the loop flag and asks for a restart; a play or pause leaves the flag.
    CSPS3Interface::UpdateSoundEffectInstance(instance, 2, 0.5f, 1.5f, -0.5f, true);
    EXPECT_EQ(slot->meState, SoundEffectInstance::E_STATE_STOPPED);
    EXPECT_TRUE(slot->mbStopRequested);
    EXPECT_TRUE(slot->mbLooped);
    EXPECT_EQ(slot->mfVolume, 0.5f);
    EXPECT_EQ(slot->mfPitch, 1.5f);
    EXPECT_EQ(slot->mfPan, -0.5f);
    CSPS3Interface::UpdateSoundEffectInstance(instance, 0, 0.75f, 1.0f, 0.25f, false);
    EXPECT_EQ(CSPS3Interface::GetSoundEffectInstanceState(instance), 0);
    EXPECT_TRUE(slot->mbLooped) << "taken over only with a stop";
    EXPECT_EQ(slot->mfVolume, 0.75f);
    EXPECT_EQ(slot->mfPan, 0.25f);
    CSPS3Interface::UpdateSoundEffectInstance(instance, 1, 0.75f, 1.0f, 0.25f, false);
    EXPECT_EQ(CSPS3Interface::GetSoundEffectInstanceState(instance), 1);
    EXPECT_TRUE(slot->mbLooped);
    CSPS3Interface::SetSoundEffectInstancePanOption(instance, 3);
    EXPECT_EQ(CSPS3Interface::GetSoundEffectInstancePanOption(instance), 3);

    // Indices outside the slots are ignored and read as stopped.
    for (const int outside : {-1, CSSound::CSSoundManager::K_NUM_SLOTS}) {
        CSPS3Interface::UpdateSoundEffectInstance(outside, 0, 1.0f, 1.0f, 0.0f, false);
        CSPS3Interface::SetSoundEffectInstancePanOption(outside, 2);
        CSPS3Interface::DisposeSoundEffectInstance(outside);
        EXPECT_EQ(CSPS3Interface::GetSoundEffectInstanceState(outside), 2) << outside;
        EXPECT_EQ(CSPS3Interface::GetSoundEffectInstancePanOption(outside), 0) << outside;
    }

    CSPS3Interface::DisposeSoundEffectInstance(instance);
    EXPECT_TRUE(slot->IsFree());
    EXPECT_EQ(CSPS3Interface::GetSoundEffectInstanceState(instance), 2);
}

TEST_F(SoundHooksTest, EverySlotCanBeTakenOnceAndASoundThatDidNotLoadTakesItsOwn)
{
    const std::vector<uint8_t> punt = Tone(1, 0.1, 300.0, false);
    Prepare([&punt](const fs::path& bundle) { WriteSound(bundle, "Audio/Alerts/punt01", punt); });
    // The missing sound's resource slot stays free in the resource system; its instance still
    // takes a playback slot of its own, so giving it back never stops another sound.
    const int missing = CSPS3Interface::SoundLoad(u"Audio/Alerts/none", false);
    const int silent = CSPS3Interface::CreateSoundEffectInstance(missing);
    const int sound = CSPS3Interface::SoundLoad(u"Audio/Alerts/punt01", false);
    const int playing = CSPS3Interface::CreateSoundEffectInstance(sound);
    EXPECT_EQ(silent, 0);
    EXPECT_EQ(playing, 1);
    CSPS3Interface::DisposeSoundEffectInstance(silent);
    EXPECT_FALSE(Sound()->GetSoundEffectInstance(playing)->IsFree());
    EXPECT_TRUE(Sound()->GetSoundEffectInstance(playing)->mContent.HasResource());

    for (int i = 0; i < CSSound::CSSoundManager::K_NUM_SLOTS - 1; ++i)
        ASSERT_GE(CSPS3Interface::CreateSoundEffectInstance(sound), 0) << i;
    EXPECT_EQ(CSPS3Interface::CreateSoundEffectInstance(sound), -1);
    int free = -1;
    EXPECT_EQ(Sound()->GetFreeSoundEffectInstance(&free), nullptr) << "nothing was attached";
}

// The left channel of the mix, and the amplitude of a frequency in each window of it (Goertzel).
struct Listening {
    std::vector<double> Amplitudes(double hertz) const
    {
        std::vector<double> amplitudes;
        for (size_t start = 0; start + miWindow <= maLeft.size(); start += miWindow) {
            const double coefficient = 2.0 * std::cos(2.0 * M_PI * hertz / miRate);
            double previous = 0.0;
            double before = 0.0;
            for (size_t i = start; i < start + miWindow; ++i) {
                const double value = maLeft[i] + coefficient * previous - before;
                before = previous;
                previous = value;
            }
            const double power = previous * previous + before * before - coefficient * previous * before;
            amplitudes.push_back(2.0 * std::sqrt(std::max(power, 0.0)) / double(miWindow));
        }
        return amplitudes;
    }
    std::vector<double> maLeft; // full scale 1
    double miRate = 0.0;
    size_t miWindow = 0;
};

// The first window from which the frequency is heard, or -1.
int FirstHeard(const std::vector<double>& amplitudes, double threshold)
{
    for (size_t i = 0; i < amplitudes.size(); ++i)
        if (amplitudes[i] > threshold)
            return int(i);
    return -1;
}

// A sound effect, a streamed music piece and a streamed speech line played through the API layer
// in turn, each at its own pitch, while the game's sound step runs at 30 updates a second; the
// output is the paced one writing a WAV, as a headless run writes it.
TEST_F(SoundHooksTest, SoundsMusicAndSpeechPlayedThroughTheApiAreInTheMixWav)
{
    TestSupport::TempDir folder("mix");
    const std::string wav = (folder.Path() / "mix.wav").string();
    Platform::AudioOutput::Settings settings;
    settings.meBackend = Platform::AudioOutput::Backend::PacedThread;
    settings.mWavPath = wav;
    Platform::AudioOutput::SetSettings(settings);

    const std::vector<uint8_t> effect = Tone(1, 0.3, 300.0, false);
    const std::vector<uint8_t> music = Tone(2, 0.3, 600.0, true);
    const std::vector<uint8_t> speech = Tone(1, 0.3, 900.0, true);
    const auto started = std::chrono::steady_clock::now();
    Prepare([&](const fs::path& bundle) {
        WriteSound(bundle, "Audio/Alerts/punt01", effect);
        WriteSound(bundle, "Audio/Music/Test/theme", music);
        WriteSound(bundle, "Audio/VO 2/Prompts/line_1", speech);
    });
    using Microsoft::Xna::Framework::Audio::SoundEffect;
    using Instance = Microsoft::Xna::Framework::Audio::SoundEffectInstance;
    {
        SoundEffect punt(u"Audio/Alerts/punt01");
        SoundEffect theme(u"../ContentMusic/Audio/Music/Test/theme");
        SoundEffect line(u"Audio/VO 2/Prompts/line_1");
        std::unique_ptr<Instance> sounds[3] = {std::unique_ptr<Instance>(punt.CreateInstance()),
                                               std::unique_ptr<Instance>(theme.CreateInstance()),
                                               std::unique_ptr<Instance>(line.CreateInstance())};
        EXPECT_TRUE(Sound()->GetSoundEffectInstance(sounds[0]->getPlatformHandle())->mContent.IsInMemory());
        EXPECT_FALSE(Sound()->GetSoundEffectInstance(sounds[1]->getPlatformHandle())->mContent.IsInMemory())
            << "music is streamed";
        EXPECT_FALSE(Sound()->GetSoundEffectInstance(sounds[2]->getPlatformHandle())->mContent.IsInMemory())
            << "speech is streamed";
        // One update a thirtieth of a second; a sound starts at frames 10, 25 and 40.
        const auto period = std::chrono::microseconds(33333);
        auto next = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 66; ++frame) {
            if (frame == 10 || frame == 25 || frame == 40)
                sounds[(frame - 10) / 15]->Play();
            Sound()->Update();
            ++Instance::Frame;
            next += period;
            std::this_thread::sleep_until(next);
        }
        for (const std::unique_ptr<Instance>& sound : sounds)
            EXPECT_EQ(sound->getState(), Microsoft::Xna::Framework::Audio::SoundState::Stopped)
                << "each sound ended by itself";
    }
    mpGame.reset(); // the release stops the output, which completes the file
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    SF_INFO info = {};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // What the output played from its start to the release: at most the test's time, and most of
    // the 2.2 s the sounds were updated for (a late mix leaves a gap that is not in the file).
    const double played = double(info.frames) / info.samplerate;
    EXPECT_GT(played, 1.5);
    EXPECT_LT(played, seconds + 0.1);
    Listening heard;
    heard.miRate = info.samplerate;
    heard.miWindow = size_t(info.samplerate) / 20;
    std::vector<short> frames(size_t(info.frames) * 2);
    ASSERT_EQ(sf_readf_short(file, frames.data(), info.frames), info.frames);
    sf_close(file);
    for (size_t i = 0; i < frames.size(); i += 2)
        heard.maLeft.push_back(frames[i] / 32768.0);

    // The chain gives a tone of 0.5 about 0.45 of full scale on each side (mono raised by 1.413,
    // spread at 0.707, panned centre at 0.664 + 0.243).
    const std::vector<double> effectHeard = heard.Amplitudes(300.0);
    const std::vector<double> musicHeard = heard.Amplitudes(600.0);
    const std::vector<double> speechHeard = heard.Amplitudes(900.0);
    const double loud = 0.3;
    const int effectAt = FirstHeard(effectHeard, loud);
    const int musicAt = FirstHeard(musicHeard, loud);
    const int speechAt = FirstHeard(speechHeard, loud);
    ASSERT_GE(effectAt, 0) << "the sound effect is heard";
    ASSERT_GE(musicAt, 0) << "the music is heard";
    ASSERT_GE(speechAt, 0) << "the speech is heard";
    EXPECT_LT(effectAt, musicAt);
    EXPECT_LT(musicAt, speechAt);
    EXPECT_LT(*std::max_element(effectHeard.begin(), effectHeard.end()), 0.55);
    // Silence before the first sound and after the last (a tenth of a second each).
    const auto quiet = [&heard](size_t from, size_t to) {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += heard.maLeft[i] * heard.maLeft[i];
        return std::sqrt(sum / double(to - from)) < 0.001;
    };
    const size_t tenth = size_t(info.samplerate) / 10;
    EXPECT_TRUE(quiet(0, tenth)) << "nothing plays before the first sound";
    EXPECT_TRUE(quiet(heard.maLeft.size() - tenth, heard.maLeft.size())) << "nothing plays after the last";
}

} // namespace
