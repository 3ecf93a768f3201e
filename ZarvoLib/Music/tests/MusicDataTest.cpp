// The default data set holds every song of the music table, as a sound asset the game streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataBuilder/DefaultSounds.h"
#include "TestSupport/TempDir.h"
#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudio/Songs.h"

namespace {

using Microsoft::Xna::Framework::Audio::SoundEffect;
using ZarvoLib::SongInfo;
using ZarvoLib::Songs;

TEST(MusicData, TheDefaultDataSetHoldsTheThemeEditAndEveryTrackAsStreamedAssets)
{
    TestSupport::TempDir folder("music");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultSounds(folder.Path(), &error)) << error;
    std::vector<SongInfo> songs(Songs::maSongs, Songs::maSongs + Songs::KI_NUM_SONGS);
    songs.push_back(Songs::mThemeEdit);
    for (const SongInfo& song : songs) {
        bool streamed = false;
        const vystl::wstring resource = SoundEffect::GetResourcePath(song.mPath, &streamed);
        const std::string name(resource.begin(), resource.end());
        SCOPED_TRACE(name);
        EXPECT_TRUE(streamed) << "music is streamed from its file";
        const std::filesystem::path path = DataBuilder::SoundFilePath(folder.Path(), name);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        std::ifstream in(path, std::ios::binary);
        unsigned char head[12] = {};
        in.read(reinterpret_cast<char*>(head), sizeof(head));
        EXPECT_EQ(head[0], 'H') << "a sound asset";
        // A song lasts long enough to be heard as one: at least 10 s of stereo. The header after
        // the chunk's 4 bytes: channels - 1 in bits 8 to 13, the rate in bits 14 to 31, the
        // sample count in bits 35 to 63.
        const uint64_t bits = uint64_t(head[4]) << 56 | uint64_t(head[5]) << 48 | uint64_t(head[6]) << 40 |
                              uint64_t(head[7]) << 32 | uint64_t(head[8]) << 24 | uint64_t(head[9]) << 16 |
                              uint64_t(head[10]) << 8 | head[11];
        const unsigned channels = unsigned((bits >> 50) & 0x3F) + 1;
        const uint64_t rate = (bits >> 32) & 0x3FFFF;
        const uint64_t samples = bits & 0x1FFFFFFF;
        EXPECT_EQ(channels, 2u);
        EXPECT_GE(samples, 10 * rate);
    }
}

// The level music's cues: the timed mode's band intros, loops and ending, and the aftermath's
// intro, loop and clock, each a streamed sound of the data set.
TEST(MusicData, TheDefaultDataSetHoldsEveryLevelMusicCue)
{
    TestSupport::TempDir folder("music");
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultSounds(folder.Path(), &error)) << error;
    std::vector<SongInfo> songs(Songs::maZidiZudi, Songs::maZidiZudi + Songs::KI_NUM_ZIDI_ZUDI_STAGES);
    songs.insert(songs.end(), std::begin(Songs::maZidiZudiLoops), std::end(Songs::maZidiZudiLoops));
    for (int row : {Songs::KI_AFTERMATH_INTRO, Songs::KI_AFTERMATH_LOOP, Songs::KI_AFTERMATH_CLOCK})
        songs.push_back(Songs::maAftermath[row]);
    for (const SongInfo& song : songs) {
        bool streamed = false;
        const vystl::wstring resource = SoundEffect::GetResourcePath(song.mPath, &streamed);
        const std::string name(resource.begin(), resource.end());
        SCOPED_TRACE(name);
        EXPECT_TRUE(streamed);
        EXPECT_TRUE(std::filesystem::exists(DataBuilder::SoundFilePath(folder.Path(), name)));
    }
}

} // namespace
