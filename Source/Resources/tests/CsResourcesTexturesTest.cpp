/*
 * Runs the texture helpers against the real registry and a real GL context. A small panel is
 * written to a temporary folder, loaded by name and measured, then generated textures are created
 * beside it. The registry counts how often an id was handed out, so the test ends by giving back
 * exactly as many references as it took.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLContext.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"

namespace {

TEST(CsResourcesTextures, LoadCreateAndMeasureThroughTheRegistry)
{
    ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError();
    const TestSupport::TempDir folder("resource-textures");
    const std::filesystem::path& root = folder.Path();
    // The registry has a data root of its own, set apart from the resource service's.
    Quenlaris::Vdl::Registry::RegisterDataRoot((root.string() + "/").c_str());
    // 8 by 4 pixels of four bytes each, 128 bytes in all.
    const std::vector<uint8_t> pixels(8 * 4 * 4, 200);
    std::string error;
    ASSERT_TRUE(DataBuilder::WritePvru(root / "UI/PANEL.PVRU", pixels.data(), 8, 4, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(root / "UI/PANEL.PVRU", 8, 4, &error)) << error;

    CsResource::CsResources resources;
    resources.Construct();
    const int panel = resources.ReadTextureResource("ui\\panel.pvru", nullptr);
    ASSERT_GE(panel, 0);
    // Another spelling of the same path gives the same id and takes a second reference.
    EXPECT_EQ(resources.ReadTextureResource("UI/PANEL.PVRU", nullptr), panel);
    EXPECT_EQ(resources.TextureGetWidth(panel), 8);
    EXPECT_EQ(resources.TextureGetHeight(panel), 4);
    EXPECT_EQ(resources.ReadTextureResource("UI/MISSING.PVRU", nullptr), -1);
    EXPECT_EQ(resources.TextureGetWidth(-1), 0);

    const int first = resources.CreateTextureResource(16, 8, nullptr);
    const int second = resources.CreateTextureResource(32, 32, nullptr);
    EXPECT_NE(first, second);
    // The name already exists, so its id comes back and the 64 by 64 request is ignored: the width
    // below is still 16.
    EXPECT_EQ(resources.CreateTextureResource("proctexture0", 64, 64, nullptr), first);
    EXPECT_EQ(resources.TextureGetWidth(first), 16);
    EXPECT_EQ(resources.TextureGetHeight(second), 32);
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTexture(static_cast<unsigned>(first))->GetCrc32(),
              Quenlaris::Vdl::Texture::GenerateCrc32("proctexture0"));

    // The panel and the first texture were each obtained twice, the second once.
    for (int id : {panel, panel, first, first, second})
        Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(id));
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTexture(static_cast<unsigned>(panel)), nullptr);
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTexture(static_cast<unsigned>(first)), nullptr);
}

} // namespace
