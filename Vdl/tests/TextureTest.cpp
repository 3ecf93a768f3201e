/*
 * Checks texture registration, the file decoding behind it and path normalisation. Tests on the
 * fixture write small files with DataBuilder into a temporary data root, register them by name
 * through Registry, then look at the resulting Texture or at the GL calls a GLRecorder has
 * counted. Registry is static and shared by the tests, so each registration is paired with an
 * unregistration, and the shader preference goes back to 1 after a test changes it. The last two
 * tests need neither a GL context nor files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "HgxCore/Crc32.h"
#include "Platform/GLContext.h"
#include "Platform/GLRecorder.h"
#include "TestSupport/TempDir.h"
#include "Vdl/PvrtcDecoder.h"
#include "Vdl/Registry.h"
#include "Vdl/Texture.h"
#include "Vdl/TextureFile.h"

namespace Vdl = Quenlaris::Vdl;
using Vdl::Registry;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError();
        // The root is used as a plain prefix of the texture name, so it must end in a slash.
        Registry::RegisterDataRoot((mRoot.string() + "/").c_str());
        Registry::SetShaderPreference(1);
    }

    // An RGBA image with its side file under the data root.
    void WritePvru(const std::string& name, const std::vector<uint8_t>& rgba, int w, int h)
    {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        std::string error;
        ASSERT_TRUE(DataBuilder::WritePvru(mRoot / name, rgba.data(), w, h, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteTextureSize(mRoot / name, w, h, &error)) << error;
    }

    // Opaque squares of 4 x 4 texels in two colours. Size 8 gives two squares each way; size 4
    // gives a single square of the "off" colour. Tests that look for clear texels rely on alpha
    // being 255 throughout.
    static std::vector<uint8_t> Checker(int size)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
        for (int i = 0; i < size * size; ++i) {
            // Column and row in squares: at size 8, texel 4 is in column square 1 and row square
            // 0, sum 1, so it is "on"; texel 36 gives 1 + 1, so it is "off".
            const bool on = ((i % size) / 4 + (i / size) / 4) % 2;
            rgba[i * 4 + 0] = on ? 250 : 10;
            rgba[i * 4 + 1] = 100;
            rgba[i * 4 + 2] = on ? 20 : 200;
            rgba[i * 4 + 3] = 255;
        }
        return rgba;
    }

    // A fresh folder per test and process: test runs of other builds may go on beside this one.
    const TestSupport::TempDir mFolder{"vdl-textures"};
    // Refers into mFolder, which must stay declared first so that it is constructed before this
    // binds.
    const std::filesystem::path& mRoot = mFolder.Path();
};

TEST_F(TextureTest, SameNameIsSharedByReference)
{
    WritePvru("UI/BUTTON.PVRU", Checker(8), 8, 8);
    // Written in another case and with a backslash, yet it must give the same id as the spelling
    // used below.
    const unsigned first = Registry::RegisterTexture("ui\\button.pvru", false, false);
    // The lower-case extension is normalised too, so the file is found.
    ASSERT_NE(first, Registry::K_NO_TEXTURE);
    const unsigned second = Registry::RegisterTexture("UI/BUTTON.PVRU", false, false);
    EXPECT_EQ(first, second);
    Vdl::Texture* texture = Registry::GetTexture(first);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    EXPECT_EQ(texture->GetWidth(), 8u);
    EXPECT_TRUE(texture->IsLoaded());
    // The key is the CRC of the data root plus the normalised name without its extension.
    const std::string keyPath = mRoot.string() + "/UI/BUTTON";
    EXPECT_EQ(texture->GetCrc32(), HgxCore::CalculateCrc32(keyPath.data(), keyPath.size()));

    // The return value is the number of references left. The id keeps resolving at 1 and stops at
    // 0.
    EXPECT_EQ(Registry::UnregisterTexture(first), 1);
    EXPECT_EQ(Registry::GetTexture(first), texture);
    EXPECT_EQ(Registry::UnregisterTexture(first), 0);
    EXPECT_EQ(Registry::GetTexture(first), nullptr);
    // An id that names no texture is answered with 0.
    EXPECT_EQ(Registry::UnregisterTexture(static_cast<unsigned>(-1)), 0);
}

TEST_F(TextureTest, PvrAndPvruOfOneImageShareTheKey)
{
    const std::vector<uint8_t> image = Checker(16);
    std::string error;
    ASSERT_TRUE(DataBuilder::WritePvr(mRoot / "CAR.PVR", image.data(), 16, 16, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(mRoot / "CAR.PVR", 16, 16, &error));
    WritePvru("CAR.PVRU", image, 16, 16);
    const unsigned pvr = Registry::RegisterTexture("CAR.PVR", false, false);
    ASSERT_NE(pvr, Registry::K_NO_TEXTURE);
    // The key leaves out the extension, so this finds the texture already loaded from CAR.PVR and
    // adds a reference.
    EXPECT_EQ(Registry::RegisterTexture("CAR.PVRU", false, false), pvr);
    // The names differ only after their last dot; the dot in the folder name must not keep them
    // apart.
    EXPECT_EQ(Vdl::Texture::GenerateCrc32("A/B.C/D.PVR"), Vdl::Texture::GenerateCrc32("A/B.C/D.X"));

    // The PVRTC data was decoded in software and uploaded as RGBA8.
    Vdl::Texture* texture = Registry::GetTexture(pvr);
    EXPECT_EQ(texture->GetType(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
    // PVRTC is lossy, so the pixels are compared with the decoder's own output for the same bytes
    // and not with the source image. The data starts after the 52-byte header, and 16 x 16 texels
    // at 4 bits each take 128 bytes.
    std::vector<uint8_t> expected(image.size());
    const std::vector<uint8_t> file = DataBuilder::BuildPvr(image.data(), 16, 16);
    ASSERT_TRUE(Vdl::Pvrtc::Decode4bpp(file.data() + 52, file.size() - 52, 16, 16, expected.data()));
    ASSERT_NE(texture->GetPixels(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(texture->GetPixels(), texture->GetPixels() + expected.size()), expected);
    // One call for each of the two registrations.
    Registry::UnregisterTexture(pvr);
    Registry::UnregisterTexture(pvr);
}

TEST_F(TextureTest, SixteenBitPvruOnTheSimpleSetIsConvertedTo4444)
{
    const std::vector<uint8_t> pixels = {255, 128, 0, 255, 16, 32, 48, 64};
    WritePvru("FX/SMOKE_16BIT.PVRU", pixels, 2, 1);
    // The same pixels need a second name: registering the first again would only share the texture
    // already converted.
    WritePvru("FX/SMOKE_16BIT_FULL.PVRU", pixels, 2, 1);
    Registry::SetShaderPreference(0);
    const unsigned simple = Registry::RegisterTexture("FX/SMOKE_16BIT.PVRU", false, false);
    ASSERT_NE(simple, Registry::K_NO_TEXTURE);
    Vdl::Texture* texture = Registry::GetTexture(simple);
    EXPECT_EQ(texture->GetType(), static_cast<GLenum>(GL_UNSIGNED_SHORT_4_4_4_4));
    uint16_t values[2];
    // The pixels are exposed as bytes; copying them avoids reading 16-bit values through a byte
    // pointer.
    std::memcpy(values, texture->GetPixels(), sizeof values);
    // Each channel keeps its top four bits, red highest: 255, 128, 0, 255 become F, 8, 0, F, and
    // 16, 32, 48, 64 become 1, 2, 3, 4.
    EXPECT_EQ(values[0], 0xF80F);
    EXPECT_EQ(values[1], 0x1234);

    // Set before registering, because the format is chosen as the file is loaded.
    Registry::SetShaderPreference(1);
    const unsigned full = Registry::RegisterTexture("FX/SMOKE_16BIT_FULL.PVRU", false, false);
    EXPECT_EQ(Registry::GetTexture(full)->GetType(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
    Registry::UnregisterTexture(simple);
    Registry::UnregisterTexture(full);
}

TEST_F(TextureTest, UploadsNeverReadPastTheData)
{
    std::string error;
    // Side file larger than the pixels.
    WritePvru("SHORT.PVRU", Checker(8), 8, 8);
    // Replaces the 8 x 8 side file written just above, so it must come second. 64 x 64 RGBA would
    // need 16384 bytes, while the file holds 256.
    ASSERT_TRUE(DataBuilder::WriteTextureSize(mRoot / "SHORT.PVRU", 64, 64, &error));
    // Header claiming 64 x 64 over the data of 8 x 8.
    std::vector<uint8_t> pvr = DataBuilder::BuildPvr(Checker(8).data(), 8, 8);
    // The low bytes of the header's height and width. 64 x 64 at 4 bits per texel needs 2048
    // bytes; the data of 8 x 8 is 32.
    pvr[4] = 64, pvr[8] = 64;
    ASSERT_TRUE(DataBuilder::WriteFileBytes(mRoot / "LIAR.PVR", pvr, &error));
    // Not a PVRTC size.
    std::vector<uint8_t> odd = DataBuilder::BuildPvr(Checker(8).data(), 8, 8);
    // Width 12 is not a power of two; the height stays 8.
    odd[8] = 12;
    ASSERT_TRUE(DataBuilder::WriteFileBytes(mRoot / "ODD.PVR", odd, &error));
    // Three bytes do not even fill the header.
    ASSERT_TRUE(DataBuilder::WriteFileBytes(mRoot / "TINY.PVRU", {1, 2, 3}, &error));

    // Created after the files are written and just before the loads it has to observe.
    Platform::GLRecorder recorder;
    for (const char* name : {"SHORT.PVRU", "LIAR.PVR", "ODD.PVR", "TINY.PVRU", "MISSING.PVRU", "NOEXTENSION"})
        EXPECT_EQ(Registry::RegisterTexture(name, false, false), Registry::K_NO_TEXTURE) << name;
    EXPECT_EQ(recorder.Count("TexImage2D"), 0);
    // Compared with each other and not with zero: a failed load may generate a texture name as
    // long as it deletes it again.
    EXPECT_EQ(recorder.Count("GenTextures"), recorder.Count("DeleteTextures"));
}

TEST_F(TextureTest, MissingSideFileLeavesNothingToUpload)
{
    std::string error;
    // Calls DataBuilder directly, since the fixture's WritePvru would add the side file.
    ASSERT_TRUE(DataBuilder::WritePvru(mRoot / "NOSIDE.PVRU", Checker(8).data(), 8, 8, &error));
    Platform::GLRecorder recorder;
    const unsigned id = Registry::RegisterTexture("NOSIDE.PVRU", false, false);
    ASSERT_NE(id, Registry::K_NO_TEXTURE);
    // Width and height are both 0 here. The other numbers are GL_TEXTURE_2D (3553), GL_RGBA (6408)
    // and GL_UNSIGNED_BYTE (5121).
    EXPECT_EQ(recorder.Count("TexImage2D(3553, 0, 6408, 0, 0, 0, 6408, 5121, ptr)"), 1);
    EXPECT_EQ(Registry::GetTexture(id)->GetWidth(), 8u); // the header's size, stored afterwards
    Registry::UnregisterTexture(id);
}

TEST_F(TextureTest, CreatedTexturesAreBlankWhiteAndShared)
{
    Platform::GLRecorder recorder;
    const unsigned id = Registry::CreateTexture("GLYPHPAGE0", 64, 32, false, 0);
    EXPECT_EQ(recorder.Count("TexParameteri(3553, 10240, 9728)"), 1); // nearest magnification
    // A name already in use wins over the requested size: the call adds a reference, and the
    // texture stays 64 x 32.
    EXPECT_EQ(Registry::CreateTexture("GLYPHPAGE0", 128, 128, false, 0), id);
    Vdl::Texture* texture = Registry::GetTexture(id);
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(texture->GetHeight(), 32u);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    std::vector<uint8_t> pixels(64 * 32 * 4, 7);
    texture->SetPixelData(pixels.data(), 64, 32);
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(Registry::UnregisterTexture(id), 1);
    EXPECT_EQ(Registry::UnregisterTexture(id), 0);
}

TEST_F(TextureTest, EachUploadSaysWhetherItHoldsAClearTexel)
{
    // Some opacity everywhere but for the clear texels asked for; on the simple set a 16-bit
    // image keeps only the top four bits of alpha, so 15 becomes clear there.
    const auto image = [](std::vector<uint8_t> alphas) {
        // Starts from 16 opaque texels and overwrites the alpha of the first few, so the list may
        // hold at most 16 values.
        std::vector<uint8_t> rgba = Checker(4);
        for (size_t i = 0; i < alphas.size(); ++i)
            rgba[i * 4 + 3] = alphas[i];
        return rgba;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> rgba;
        int shaderPreference;
        bool noClearTexel;
    };
    // In the 16-bit rows alpha 16 becomes 1 and still counts as not clear, which puts the limit
    // exactly between 15 and 16.
    const Case cases[] = {
        {"OPAQUE.PVRU", Checker(4), 1, true},
        {"FAINT.PVRU", image({1, 73, 254}), 1, true},
        {"HOLED.PVRU", image({255, 255, 0}), 1, false},
        {"FAINT_16BIT.PVRU", image({16, 73, 254}), 0, true},
        {"FAINTER_16BIT.PVRU", image({15, 73, 254}), 0, false},
    };
    for (const Case& c : cases) {
        WritePvru(c.name, c.rgba, 4, 4);
        // Must precede the registration, as it decides whether alpha is cut to four bits.
        Registry::SetShaderPreference(c.shaderPreference);
        const unsigned id = Registry::RegisterTexture(c.name, false, false);
        ASSERT_NE(id, Registry::K_NO_TEXTURE) << c.name;
        EXPECT_EQ(Registry::GetTexture(id)->HasNoClearTexel(), c.noClearTexel) << c.name;
        Registry::UnregisterTexture(id);
    }
    Registry::SetShaderPreference(1);

    // Created blank white, then given pixels with a clear texel, then without.
    const unsigned created = Registry::CreateTexture("GLYPHPAGE1", 4, 4, false, 0);
    Vdl::Texture* texture = Registry::GetTexture(created);
    EXPECT_TRUE(texture->HasNoClearTexel());
    // The flag follows the latest upload in both directions. The temporary vector lives until the
    // call returns, so its pointer stays valid for the upload.
    texture->SetPixelData(image({255, 0}).data(), 4, 4);
    EXPECT_FALSE(texture->HasNoClearTexel());
    texture->SetPixelData(Checker(4).data(), 4, 4);
    EXPECT_TRUE(texture->HasNoClearTexel());
    Registry::UnregisterTexture(created);

    // A file of another kind uploads nothing: nothing is known of its texels.
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteFileBytes(mRoot / "PLAIN.RAW", {1, 2, 3, 4}, &error)) << error;
    const unsigned plain = Registry::RegisterTexture("PLAIN.RAW", false, false);
    ASSERT_NE(plain, Registry::K_NO_TEXTURE);
    // False covers "not known" as well as "has a clear texel"; only true is a statement about the
    // pixels.
    EXPECT_FALSE(Registry::GetTexture(plain)->HasNoClearTexel());
    Registry::UnregisterTexture(plain);
}

// Runs the decoder on byte vectors alone, so each outcome can be checked by its exact error text.
TEST(TextureFile, DecodesFromMemoryOrSaysWhyNot)
{
    // A 2 x 1 .PVRU: header words 1 and 2 give height and width, then the pixels.
    std::vector<uint8_t> pvru(Vdl::K_TEXTURE_HEADER_SIZE, 0);
    pvru[4] = 1, pvru[8] = 2;
    pvru.insert(pvru.end(), {255, 128, 0, 255, 16, 32, 48, 64});
    // 8 x 8 at 4 bits per texel gives 32 data bytes; the last case drops one of them and must be
    // refused.
    const std::vector<uint8_t> pvr = DataBuilder::BuildPvr(std::vector<uint8_t>(8 * 8 * 4, 90).data(), 8, 8);
    struct Case {
        std::vector<uint8_t> file;
        bool pvru;
        // The size from the side file, 0 when there is none. For a .PVRU it sets how many pixels
        // are required: 3 x 1 needs 12 bytes, and the file holds 8. The .PVR cases leave it 0 and
        // take their size from the header.
        unsigned sideWidth, sideHeight;
        const char* error; // null: decoded
    } const cases[] = {
        {std::vector<uint8_t>(51, 0), true, 0, 0, "is shorter than its header"},
        {pvru, true, 2, 1, nullptr},
        {pvru, true, 0, 0, nullptr}, // no side file: nothing to upload, but a texture
        {pvru, true, 3, 1, "holds fewer pixels than its side file's 3x1"},
        {pvr, false, 0, 0, nullptr},
        {std::vector<uint8_t>(pvr.begin(), pvr.end() - 1), false, 0, 0, "has no PVRTC 4bpp data for 8x8"},
    };
    for (const Case& c : cases) {
        Vdl::TextureImage image;
        std::string error;
        const bool decoded =
            Vdl::DecodeTextureFile(c.file, c.pvru, c.sideWidth, c.sideHeight, false, &image, &error);
        EXPECT_EQ(decoded, c.error == nullptr) << error;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }

    Vdl::TextureImage image;
    std::string error;
    // The fifth argument asks for the 16-bit form; the table above passes false.
    ASSERT_TRUE(Vdl::DecodeTextureFile(pvru, true, 2, 1, true, &image, &error)) << error;
    EXPECT_EQ(image.meType, static_cast<GLenum>(GL_UNSIGNED_SHORT_4_4_4_4));
    EXPECT_EQ(image.muWidth, 2u);
    uint16_t values[2];
    std::memcpy(values, image.GetPixels(), sizeof values);
    EXPECT_EQ(values[0], 0xF80F);
    EXPECT_EQ(values[1], 0x1234);
}

// Upper-cases, turns backslashes into slashes, folds each ".." into the folder before it and stops
// at a line break. Two dots inside a name are left alone. For example, A/B/../../C folds to A/../C
// and then to C.
TEST(RegistryPaths, NormalisePath)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"models\\cars\\Taxi.cxm", "MODELS/CARS/TAXI.CXM"},
        {"A/B/../C.PVR", "A/C.PVR"},
        {"A\\B\\..\\..\\C", "C"},
        {"NAME.PVR\r\nrest", "NAME.PVR"},
        {"x.y..z", "X.Y..Z"},
    };
    char out[64];
    for (const Case& c : cases) {
        ASSERT_TRUE(Registry::NormalisePath(c.in, out, sizeof out)) << c.in;
        EXPECT_STREQ(out, c.out) << c.in;
    }
    // Room for three characters and the terminator: "ABC" just fits, "ABCD" is refused.
    char small[4];
    EXPECT_FALSE(Registry::NormalisePath("ABCD", small, sizeof small));
    EXPECT_TRUE(Registry::NormalisePath("ABC", small, sizeof small));
}

} // namespace
