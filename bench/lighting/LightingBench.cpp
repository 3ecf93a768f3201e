// BM_LoadPresets reads the 40 default lighting presets into definitions (LightingDefinition::Load:
// the file through the API layer's line reader, each line through the text engine's number
// parser) against reading the same files with std::ifstream, std::getline and std::strtof; the
// ratio is the cost of the game's reader over a plain one.
// BM_MixerUpdate is one LightingMixer::Update in the middle of a fog blend while a super feature
// plays (the table walk over 35 presets with its feature queries, then the blend of seven colours
// and two angles) against the seven colour blends alone; the ratio shows what choosing the preset
// costs on top of blending.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultLighting.h"
#include "Ratio.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::ColorHSV;
using ZarvoLib::LightingDefinition;
using ZarvoLib::LightingMixer;

class PresetFiles {
public:
    PresetFiles()
        : mRoot(std::filesystem::temp_directory_path() / ("bench-lighting-" + std::to_string(::getpid())))
    {
        std::string error;
        if (!DataBuilder::WriteDefaultLighting(mRoot, &error)) {
            std::fprintf(stderr, "cannot write the presets: %s\n", error.c_str());
            std::abort();
        }
        CsResource::CsResources::RegisterDataRoot((mRoot.string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        for (const auto& preset : DataBuilder::MakeDefaultLightingPresets()) {
            maNames.emplace_back(preset.name.begin(), preset.name.end());
            maPaths.push_back(DataBuilder::LightingFilePath(mRoot, preset.name));
        }
    }
    ~PresetFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    PresetFiles(const PresetFiles&) = delete;
    PresetFiles& operator=(const PresetFiles&) = delete;

    std::vector<vystl::wstring> maNames;
    std::vector<std::filesystem::path> maPaths;

private:
    std::filesystem::path mRoot;
};

float LoadAll(const PresetFiles& files)
{
    float sum = 0.0f;
    for (const vystl::wstring& name : files.maNames) {
        LightingDefinition definition(name);
        definition.Load();
        sum += definition.mLightColour.mfValue;
    }
    return sum;
}

float ParseAll(const PresetFiles& files)
{
    float sum = 0.0f;
    for (const auto& path : files.maPaths) {
        std::ifstream in(path);
        std::string line;
        for (int i = 0; i < LightingDefinition::KI_NUM_FILE_VALUES && std::getline(in, line); ++i)
            sum += std::strtof(line.c_str(), nullptr);
    }
    return sum;
}

void BM_LoadPresets(benchmark::State& state)
{
    const PresetFiles files;
    RunRatio(
        state, [&files] { return LoadAll(files); }, [&files] { return ParseAll(files); });
}
BENCHMARK(BM_LoadPresets)->Unit(benchmark::kMicrosecond);

void BM_MixerUpdate(benchmark::State& state)
{
    const PresetFiles files;
    LightingMixer::ResetStatics();
    LightingMixer::Construct();
    for (auto& preset : LightingMixer::maLightingList)
        preset.second.Load();
    LightingMixer::LoadStage();
    ZarvoLib::FeatureManager::SetFeatureActive(u"fog", true);
    ZarvoLib::SuperFeatureManager::SetPlaying(vystl::wstring(u"tidal_wave"));
    // No time passes: the blend stays in its middle.
    ZarvoLib::View::mfGameTimestep = 0.5f;
    LightingMixer::Update();
    ZarvoLib::View::mfGameTimestep = 0.0f;
    const LightingDefinition from = LightingMixer::mOriginalLightingDefinition;
    const LightingDefinition to = LightingMixer::mNewLightingDefinition;
    LightingDefinition blended;
    RunRatio(
        state, [] { LightingMixer::Update(); },
        [&] {
            ColorHSV LightingDefinition::*const colours[] = {
                &LightingDefinition::mLightColour,  &LightingDefinition::mLight1Colour,
                &LightingDefinition::mLight2Colour, &LightingDefinition::mLight4Colour,
                &LightingDefinition::mSpareColourA, &LightingDefinition::mLight3Colour,
                &LightingDefinition::mAmbientColour};
            for (ColorHSV LightingDefinition::*colour : colours)
                blended.*colour = ColorHSV::Lerp(from.*colour, to.*colour, 0.5f);
            benchmark::DoNotOptimize(blended);
        });
    ZarvoLib::FeatureManager::SetFeatureActive(u"fog", false);
    ZarvoLib::SuperFeatureManager::ResetStandIn();
    LightingMixer::ResetStatics();
}
BENCHMARK(BM_MixerUpdate);

} // namespace

BENCHMARK_MAIN();
