// Time to switch the default data set's texture sheets from the front-end set to the in-game set
// and back (TextureSheetManager::LoadInGameTextureSheets, then LoadFrontEndTextureSheets, each
// called until it completes: the sheets read from the data folder, PVRTC ones decoded, all
// uploaded, released and their cells made and deleted); against the reference, a plain read of
// the same sheet files and an upload of one RGBA image of each sheet's size, with nothing decoded.
// Reports ours / reference as "ratio": what the sheet manager and the texture path add to the
// bare file and GL work.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "Platform/GLFunctions.h"
#include "Platform/Paths.h"
#include "Ratio.h"
#include "TestSupport/SpriteTestSupport.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace {

namespace Vdl = Quenlaris::Vdl;
using HI = Microsoft::Xna::Framework::HardwareInterface;

std::string DataRoot()
{
    return (std::filesystem::path(Platform::Paths::GetBundleDirectory()) / "IOS").string() + "/";
}

// The platform's texture load: the sheet's file by its name (".pvru" for HIRES sheets) through
// the back end's texture table.
int LoadTexture(const vystl::wstring& name)
{
    std::string path(name.begin(), name.end());
    path += path.find("HIRES") != std::string::npos ? ".pvru" : ".pvr";
    const unsigned id = Vdl::Registry::RegisterTexture(path.c_str(), false, false);
    return id == Vdl::Registry::K_NO_TEXTURE ? -1 : static_cast<int>(id);
}

int TextureWidth(int id)
{
    const Vdl::Texture* texture = id < 0 ? nullptr : Vdl::Registry::GetTexture(static_cast<unsigned>(id));
    return texture ? static_cast<int>(texture->GetWidth()) : 0;
}

int TextureHeight(int id)
{
    const Vdl::Texture* texture = id < 0 ? nullptr : Vdl::Registry::GetTexture(static_cast<unsigned>(id));
    return texture ? static_cast<int>(texture->GetHeight()) : 0;
}

// The file path rule the game binds: the data root, then the name in upper case.
bool BuildFilePath(const char16_t* name, char* path, size_t size, bool, bool)
{
    std::string text = DataRoot();
    for (const char16_t* c = name; *c; ++c)
        text += static_cast<char>(*c >= u'a' && *c <= u'z' ? *c - u'a' + u'A' : *c);
    if (text.size() + 1 > size)
        return false;
    std::copy(text.begin(), text.end(), path);
    path[text.size()] = '\0';
    return true;
}

struct SheetFile {
    std::filesystem::path path;
    int width = 0;
    int height = 0;
};

struct Fixture {
    TestSupport::TempDir folder{"bench-sheets"};
    std::vector<SheetFile> files;
    bool ready = false;

    Fixture()
    {
        if (!SpriteTest::GetView())
            return;
        Platform::Paths::SetHomeDirectory(folder.Path().string());
        const std::filesystem::path bundle = Platform::Paths::GetBundleDirectory();
        std::string error;
        if (!DataBuilder::WriteDefaultEffects(bundle, &error) ||
            !DataBuilder::WriteDefaultTextureSheets(bundle / "IOS", &error)) {
            std::fprintf(stderr, "cannot write the data set: %s\n", error.c_str());
            return;
        }
        Vdl::Registry::SetShaderPreference(1);
        Vdl::Registry::Construct(nullptr);
        Vdl::Registry::RegisterDataRoot(DataRoot().c_str());
        Vdl::Registry::Prepare(nullptr);
        // Every hook the game calls is bound, as the host binds them; the texture ones read files.
        TestSupport::DefaultHookTable().Bind();
        HI::TextureLoadFunction = LoadTexture;
        HI::TextureGetWidthFunction = TextureWidth;
        HI::TextureGetHeightFunction = TextureHeight;
        System::IO::FileStream::mBuildFilePathDelegate = BuildFilePath;
        while (!ZarvoLib::TextureSheetManager::Load()) { }
        for (const auto& [name, sheet] : ZarvoLib::TextureSheetManager::maSheets) {
            const std::string file(name.begin(), name.end());
            const std::filesystem::path path = DataBuilder::TextureSheetFilePath(bundle / "IOS", file);
            // Every sheet comes or goes in a round trip but the global ones.
            if (sheet->meGroup % 3 == 0)
                continue;
            SheetFile entry{path, 0, 0};
            const int id = LoadTexture(ZarvoLib::TextureSheet::K_SHEET_FOLDER + name);
            entry.width = TextureWidth(id);
            entry.height = TextureHeight(id);
            Vdl::Registry::UnregisterTexture(static_cast<unsigned>(id));
            files.push_back(entry);
        }
        ready = !files.empty();
    }

    static void RoundTrip()
    {
        while (!ZarvoLib::TextureSheetManager::LoadInGameTextureSheets()) { }
        while (!ZarvoLib::TextureSheetManager::LoadFrontEndTextureSheets()) { }
    }

    size_t ReadAndUpload() const
    {
        const Platform::GLFunctions& gl = Platform::GL();
        size_t bytes = 0;
        for (const SheetFile& file : files) {
            std::ifstream in(file.path, std::ios::binary);
            std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += data.size();
            data.resize(static_cast<size_t>(file.width) * file.height * 4);
            GLuint texture = 0;
            gl.GenTextures(1, &texture);
            gl.BindTexture(GL_TEXTURE_2D, texture);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, file.width, file.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          data.data());
            gl.DeleteTextures(1, &texture);
        }
        gl.Finish();
        return bytes;
    }
};

Fixture& GetFixture()
{
    static Fixture sFixture;
    return sFixture;
}

void BM_SheetSwitch(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    if (!fixture.ready) {
        state.SkipWithError("no GL context or data set");
        return;
    }
    Fixture::RoundTrip(); // first uploads, outside the timing
    RunRatio(
        state,
        [] {
            Fixture::RoundTrip();
            Platform::GL().Finish();
        },
        [&] { return fixture.ReadAndUpload(); }, {"switch_ns", "read_upload_ns"});
    state.counters["sheets"] = static_cast<double>(fixture.files.size());
}

BENCHMARK(BM_SheetSwitch)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
