// The default data set's sound files as the game loads them: the data builder's files under a
// data root, the sound table's stages loaded through the resource service's sound hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestScope.h"
#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultSoundTable.h"
#include "TestSupport/TempDir.h"
#include "ZarvoLibView/View.h"

namespace {

using CsResource::CsResources;
using ZarvoLib::AudioDictionary;
using ZarvoLib::View;
namespace HI = Microsoft::Xna::Framework;

CsResources* gResources = nullptr;

TEST(SoundFiles, EveryRowOfTheGamesStagesFindsItsFileInEachLanguage)
{
    TestSupport::TempDir folder("sound-files");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultSoundTable(folder.Path(), &error)) << error;
    View::SetRealClock([] { return System::TimeSpan(0); });

    for (ZarvoLib::Language language : {ZarvoLib::LANGUAGE_ENGLISH_US, ZarvoLib::LANGUAGE_FRENCH}) {
        SCOPED_TRACE(language);
        AudioTest::AudioTestScope sounds;
        auto resources = std::make_unique<CsResources>();
        resources->Construct();
        ASSERT_TRUE(CsResources::RegisterDataRoot((folder.Path().string() + "/").c_str()));
        ASSERT_TRUE(resources->Prepare());
        gResources = resources.get();
        HI::HardwareInterface::SoundLoadFunction = [](const vystl::wstring& name, bool streamed) {
            return gResources->ReadSoundResource(name.c_str(), streamed);
        };
        HI::HardwareInterface::SoundFreeFunction = [](int sound) { gResources->FreeSoundResource(sound); };
        View::mInitLanguage = language;
        EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_STARTUP));
        EXPECT_TRUE(AudioDictionary::LoadContent(AudioDictionary::E_LOAD_STAGE_LEVEL));
        int loaded = 0;
        for (const AudioDictionary::AudioData& row : AudioDictionary::maAudioData) {
            if (!row.mpSoundEffect)
                continue;
            ++loaded;
            const int handle = row.mpSoundEffect->getResourceHandle();
            ASSERT_GE(handle, 0) << row.meAudio;
            // A sound read whole holds the asset; a streamed one its file's path. Either way the
            // file was found and its header gave one channel.
            EXPECT_NE(resources->GetSoundResource(handle), nullptr) << row.meAudio;
            EXPECT_EQ(resources->GetSoundResourceNumChannels(handle), 1) << row.meAudio;
        }
        EXPECT_EQ(loaded, 176 + 441);
        AudioDictionary::UnloadContent();
        gResources = nullptr;
    }
    View::SetRealClock(nullptr);
    View::mInitLanguage = ZarvoLib::LANGUAGE_ENGLISH_US;
}

} // namespace
