#pragma once
// Shared by the animation tests: .ANIMBIN files written with the data builder's writer under a
// data root of the test's own (bound as the program binds it), small layouts, and the statics of
// the registries put back after each test.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/AnimbinWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace AnimationTest {

using DataBuilder::AnimbinFloatKey;
using DataBuilder::AnimbinLayer;
using DataBuilder::AnimbinSet;
using DataBuilder::AnimbinVector2Key;

// The registries and the view's statics back to their start, the file path rule unbound.
inline void ResetRegistries()
{
    System::IO::FileStream::mBuildFilePathDelegate = nullptr;
    for (auto& entry : ZarvoLib::AnimationDictionary::gCache)
        delete entry.second;
    ZarvoLib::AnimationDictionary::gCache.clear();
    for (auto& entry : ZarvoLib::AnimationDictionary::maAnimationData)
        entry.mpSet = nullptr;
    ZarvoLib::UIImageDictionary::maImagePaths.clear();
    ZarvoLib::TextureSheetManager::Release();
    ZarvoLib::View::SetGameTimestep(0.0f);
    ZarvoLib::View::SetRealClock(nullptr);
}

// A data root for one test; the registries, the platform name ("iOS"), the time step and the
// real clock are put back when it goes.
class DataRoot {
public:
    DataRoot() : mFolder("animation-data")
    {
        CsResource::CsResources::RegisterDataRoot((mFolder.Path().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        Microsoft::Xna::Framework::HardwareInterface::GetPlatform = [] { return vystl::string("iOS"); };
    }
    ~DataRoot()
    {
        Microsoft::Xna::Framework::HardwareInterface::GetPlatform = nullptr;
        ResetRegistries();
    }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

    const std::filesystem::path& Path() const { return mFolder.Path(); }

    // Writes the layout as the file the game names "UI\\TEST\\<name>" and returns that name.
    vystl::wstring Write(const std::string& name, const AnimbinSet& set)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildAnimbin(set, &bytes, &error)) << error;
        return WriteBytes(name, bytes);
    }
    vystl::wstring WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string error;
        EXPECT_TRUE(DataBuilder::WriteFileBytes(mFolder.Path() / "UI/TEST" / upper, bytes, &error)) << error;
        const std::string game = "UI\\TEST\\" + name;
        return vystl::wstring(game.begin(), game.end());
    }

private:
    TestSupport::TempDir mFolder;
};

// A layer with one key at 0 and one at length on each of its five main tracks: it moves from
// (0, 0) to (100, 200), turns from 0 to 90 degrees, scales from 1 to 2, fades from 1 to 0, and
// keeps its handle at (0.5, 0.5).
inline AnimbinLayer MakeLayer(const std::string& name, const std::string& source, float length = 4.0f)
{
    AnimbinLayer layer;
    layer.name = name;
    layer.source = source;
    layer.startTime = 0.0f;
    layer.endTime = length;
    layer.position = {{0.0f, 0.0f, 0.0f}, {length, 100.0f, 200.0f}};
    layer.rotation = {{0.0f, 0.0f}, {length, 90.0f}};
    layer.scale = {{0.0f, 1.0f, 1.0f}, {length, 2.0f, 2.0f}};
    layer.alpha = {{0.0f, 1.0f}, {length, 0.0f}};
    layer.handle = {{0.0f, 0.5f, 0.5f}, {length, 0.5f, 0.5f}};
    return layer;
}

// A cell of the given size entered in the texture-sheet dictionary under the path (owned there).
inline ZarvoLib::CGtTexture* AddCell(const vystl::wstring& path, float width = 40.0f, float height = 20.0f)
{
    auto* cell = new ZarvoLib::CGtTexture();
    cell->mSize = ZarvoLib::CGtTexture::Vector2(width, height);
    return ZarvoLib::TextureSheetManager::AddTexture(path, cell);
}

inline std::vector<uint8_t> Bytes(const AnimbinSet& set)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DataBuilder::BuildAnimbin(set, &bytes, &error)) << error;
    return bytes;
}

inline void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace AnimationTest
