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
        char first = 0;
        in.get(first);
        EXPECT_EQ(first, 'H') << "a sound asset";
        // A song lasts long enough to be heard as one: at least 10 s of stereo.
        EXPECT_GT(std::filesystem::file_size(path), 200000u);
    }
}

} // namespace
