// Time to load the 52 models of the default data set's model table (made by the data builder)
// through a resource list: requested, loaded by ResourceManager::Update over as many calls as its
// budget needs (each model read from the archive, decoded, its buffers uploaded, its textures and
// effects bound), then released; against the reference, a plain read of the same archive
// entries into memory. Reports ours / reference as "ratio": the cost of turning the bytes into
// drawable models, over reading them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/FeatureModels.h"
#include "Platform/Paths.h"
#include "Ratio.h"
#include "TestSupport/SpriteTestSupport.h"
#include "Vdl/Model.h"
#include "Vdl/Registry.h"
#include "ZarvoIO/BigFileMemoryStream.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibResources/ResourceManager.h"

namespace {

namespace Vdl = Quenlaris::Vdl;

struct Fixture {
    TestSupport::TempDir folder{"bench-resources"};
    vystl::vector<vystl::wstring> paths;
    std::vector<std::string> entries;
    bool ready = false;

    Fixture()
    {
        if (!SpriteTest::GetView())
            return;
        Platform::Paths::SetHomeDirectory(folder.Path().string());
        const std::filesystem::path bundle = Platform::Paths::GetBundleDirectory();
        std::string error;
        if (!DataBuilder::WriteDefaultEffects(bundle, &error) ||
            !DataBuilder::WriteDefaultModels(bundle / "IOS", &error)) {
            std::fprintf(stderr, "cannot write the data set: %s\n", error.c_str());
            return;
        }
        Vdl::Registry::SetShaderPreference(1);
        Vdl::Registry::Construct(nullptr);
        Vdl::Registry::RegisterDataRoot((bundle / "IOS").string().append("/").c_str());
        if (!Vdl::Registry::Prepare(nullptr))
            return;
        std::set<std::string> seen;
        for (const DataBuilder::NamedModel& model : DataBuilder::BuildFeatureModels()) {
            if (!seen.insert(model.path).second)
                continue;
            paths.emplace_back(model.path.begin(), model.path.end());
            entries.push_back(DataBuilder::ModelEntryName(model.path));
        }
        ready = true;
    }

    void LoadThroughTheManager() const
    {
        ZarvoLib::GameResourceList list;
        vystl::vector<vystl::wstring> request = paths;
        list.Load(request);
        while (!list.IsLoaded())
            ZarvoLib::ResourceManager::Update();
        list.Unload();
    }

    size_t ReadTheEntries() const
    {
        size_t bytes = 0;
        for (const std::string& entry : entries) {
            ZarvoIO::BigFileMemoryStream stream;
            stream.Construct(Vdl::Registry::GetStagingAllocator());
            if (Vdl::Model::mAllModels.GetEntry(entry.c_str(), &stream))
                bytes += stream.GetSize();
            stream.Close();
        }
        return bytes;
    }
};

Fixture& GetFixture()
{
    static Fixture sFixture;
    return sFixture;
}

void BM_ResourceManagerUpdate(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    if (!fixture.ready) {
        state.SkipWithError("no GL context or data set");
        return;
    }
    fixture.LoadThroughTheManager(); // first draws and shader variants, outside the timing
    RunRatio(
        state, [&] { fixture.LoadThroughTheManager(); }, [&] { return fixture.ReadTheEntries(); },
        {"update_ns", "plain_read_ns"});
    state.counters["models"] = static_cast<double>(fixture.paths.size());
}

BENCHMARK(BM_ResourceManagerUpdate)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
