#pragma once
// Shared by the texture-sheet tests: a data root of the test's own bound as the program binds it,
// an index written into it, texture hooks that hand out a fresh handle for every sheet loaded
// (and record the names asked for) without a GL context, a real-time clock that charges a fixed
// cost whenever a sheet was loaded or released since the last reading, and everything the sheet
// manager holds given back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace SheetTest {

// The width and height every fake sheet reports.
constexpr int K_SHEET_SIDE = 256;

// Sheet changes as a slow device pays for them: each reading finds the cost of every loaded
// sheet that came or went since the last one.
class SheetClock {
public:
    static void Install(double secondsPerSheet)
    {
        sfCost = secondsPerSheet;
        siNow = 0;
        siSeen = CountLoaded();
        ZarvoLib::View::SetRealClock(Read);
    }

    static int CountLoaded()
    {
        int count = 0;
        for (const auto& [index, texture] : ZarvoLib::CGtTextureArray::maTextures)
            count += texture != nullptr && texture != ZarvoLib::View::mDot;
        return count;
    }

private:
    static System::TimeSpan Read()
    {
        const int loaded = CountLoaded();
        siNow += static_cast<int64_t>(sfCost * 1e7) * std::abs(loaded - siSeen);
        siSeen = loaded;
        return System::TimeSpan(siNow);
    }

    static inline double sfCost = 0;
    static inline int64_t siNow = 0;
    static inline int siSeen = 0;
};

// Every test that loads sheets counts itself here, so that a check of the start-up values knows
// whether its process is still fresh.
inline int gSheetsTouched = 0;

class SheetFixture : public testing::Test {
protected:
    using HI = Microsoft::Xna::Framework::HardwareInterface;

    void SetUp() override
    {
        ++gSheetsTouched;
        CsResource::CsResources::RegisterDataRoot((mFolder.Path().string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        sLoads.clear();
        HI::TextureLoadFunction = [](const vystl::wstring& name) {
            sLoads.push_back(std::string(name.begin(), name.end()));
            return 5000 + static_cast<int>(sLoads.size());
        };
        HI::TextureGetWidthFunction = [](int) { return K_SHEET_SIDE; };
        HI::TextureGetHeightFunction = [](int) { return K_SHEET_SIDE; };
        SheetClock::Install(0.0);
    }

    void TearDown() override
    {
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::CGtTextureArray::maTextures.clear();
        ZarvoLib::View::SetRealClock(nullptr);
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        HI::TextureLoadFunction = nullptr;
        HI::TextureGetWidthFunction = nullptr;
        HI::TextureGetHeightFunction = nullptr;
    }

    void WriteIndex(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(
            DataBuilder::WriteFileText(DataBuilder::TextureSheetIndexPath(mFolder.Path()), text, &error))
            << error;
    }

    // Calls the step until it answers true; the number of calls.
    template <class Step>
    static int Complete(Step step, int limit = 100)
    {
        for (int calls = 1; calls <= limit; ++calls)
            if (step())
                return calls;
        ADD_FAILURE() << "the step never completed";
        return limit;
    }

    static bool IsLoaded(const char16_t* sheet)
    {
        return ZarvoLib::TextureSheetManager::maSheets.at(sheet)->mbLoaded;
    }

    TestSupport::TempDir mFolder{"sheets"};
    static inline std::vector<std::string> sLoads;
};

} // namespace SheetTest
