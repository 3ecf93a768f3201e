#pragma once
// A data root of the test's own for lighting preset files, bound as the program binds it; the
// mixer's statics and the stand-in feature states start clean and are cleaned again afterwards.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CSResources/CsResources.h"
#include "TestSupport/TempDir.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibView/View.h"

namespace LightingTest {

class LightingFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        CsResource::CsResources::RegisterDataRoot((mFolder.Path().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        CleanStatics();
        // The locations' stage presets follow the current intersection's location.
        ZarvoLib::LevelMakers::GiveCatalogue();
        ZarvoLib::Levels::Setup();
    }
    void TearDown() override
    {
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        CleanStatics();
    }

    static void CleanStatics()
    {
        ZarvoLib::LightingMixer::ResetStatics();
        for (const char16_t* name : {u"rain", u"ice", u"fog", u"meteor"})
            ZarvoLib::FeatureManager::SetFeatureActive(name, false);
        ZarvoLib::SuperFeatureManager::ResetStandIn();
        ZarvoLib::Progression::Reset();
        ZarvoLib::View::mfGameTimestep = 0.0f;
    }

    // The first intersection of the location (0 to 5) becomes current.
    static void SetCurrentLocation(int location)
    {
        ZarvoLib::Progression::SetCurrentIntersection(location * 3);
    }

    // Writes the text where the game finds "Lighting/<name>.LIGHTING" (upper case on disk).
    void WritePreset(const std::string& name, const std::string& text)
    {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        mFolder.WriteFile("LIGHTING/" + upper + ".LIGHTING", text);
    }

    TestSupport::TempDir mFolder{"lighting"};
};

// 26 lines: the given values first, then zeros.
inline std::string PresetText(std::initializer_list<double> values)
{
    std::string text;
    int lines = 0;
    for (double value : values) {
        text += std::to_string(value) + "\n";
        ++lines;
    }
    for (; lines < 26; ++lines)
        text += "0\n";
    return text;
}

} // namespace LightingTest
