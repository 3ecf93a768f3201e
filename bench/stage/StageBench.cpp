// BM_PrepareJunctions prepares a stage for each of the nine default junctions (props file, paths
// file, lanes, splines in metres, meteor positions), as the level catalogue does for every stage
// at once, against a plain reading of the same files with the standard library (getline, then
// strtof on every field). The ratio is the cost of building the junction over the cost of just
// parsing its numbers; "ours_ns" is the time of all nine stages.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultJunctions.h"
#include "Ratio.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using ZarvoLib::Stage;

class JunctionFiles {
public:
    JunctionFiles()
        : mRoot(std::filesystem::temp_directory_path() / ("bench-stage-" + std::to_string(::getpid())))
    {
        std::string error;
        if (!DataBuilder::WriteDefaultJunctions(mRoot, &error)) {
            std::fprintf(stderr, "cannot write the junctions: %s\n", error.c_str());
            std::abort();
        }
        CsResource::CsResources::RegisterDataRoot((mRoot.string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    }
    ~JunctionFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    JunctionFiles(const JunctionFiles&) = delete;
    JunctionFiles& operator=(const JunctionFiles&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }

private:
    std::filesystem::path mRoot;
};

using LayoutSetter = void (Stage::*)();
const LayoutSetter kLayouts[] = {
    &Stage::SetSplinesForJunction1, &Stage::SetSplinesForJunction2, &Stage::SetSplinesForJunction3,
    &Stage::SetSplinesForJunction4, &Stage::SetSplinesForJunction5, &Stage::SetSplinesForJunction6,
    &Stage::SetSplinesForJunction7, &Stage::SetSplinesForJunction8, &Stage::SetSplinesForJunction9,
};

size_t PrepareAll()
{
    size_t splines = 0;
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        Stage stage;
        const std::string stem = DataBuilder::JunctionFileStem(junction);
        stage.SetPaths(vystl::wstring(stem.begin(), stem.end()) + u".paths");
        stage.SetPropsFile(vystl::wstring(stem.begin(), stem.end()) + u".props");
        (stage.*kLayouts[(junction - 1) % 9])();
        stage.SetWaveSpeed(1, 35, 35);
        stage.SetFocalArea(400, 456, 440, 368);
        stage.Prepare();
        splines += stage.maTrafficSplines.size();
    }
    return splines;
}

float ParseFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    float sum = 0.0f;
    while (std::getline(in, line) && !line.empty()) {
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ' '))
            sum += std::strtof(field.c_str(), nullptr);
    }
    return sum;
}

float ParseAll(const JunctionFiles& files)
{
    float sum = 0.0f;
    for (int junction = 1; junction <= DataBuilder::K_DEFAULT_JUNCTION_COUNT; ++junction) {
        sum += ParseFile(DataBuilder::JunctionPathsFilePath(files.Root(), junction));
        sum += ParseFile(DataBuilder::JunctionPropsFilePath(files.Root(), junction));
    }
    return sum;
}

void BM_PrepareJunctions(benchmark::State& state)
{
    const JunctionFiles files;
    RunRatio(
        state, [] { return PrepareAll(); }, [&files] { return ParseAll(files); });
}
BENCHMARK(BM_PrepareJunctions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
