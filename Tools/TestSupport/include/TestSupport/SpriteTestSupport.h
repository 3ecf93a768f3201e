#pragma once
// Shared by the sprite renderer's tests and its benchmark: one GL context and a 640 x 360 view
// per process, a guarded allocator, and the test textures made with the data builder's writers.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLContext.h"
#include "Platform/GLView.h"
#include "QxMalloc/ICoreAllocator.h"
#include "TestSupport/GLTestView.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Device.h"
#include "Vdl/Registry.h"

namespace SpriteTest {

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

// The process's context and 640 x 360 view, with the back end's device sized to it; null when no
// GL is available. The context comes back in a new context's state, so the device's state cache
// starts again from its beliefs about a new context too (an earlier test's blending or program
// would otherwise be taken as still set).
inline Platform::GLView* GetView()
{
    Platform::GLView* view = TestSupport::GetGLView(K_WIDTH, K_HEIGHT);
    if (view) {
        Quenlaris::Vdl::Device::Construct();
        Quenlaris::Vdl::Device::SetWidth(K_WIDTH);
        Quenlaris::Vdl::Device::SetHeight(K_HEIGHT);
    }
    return view;
}

// Plain heap blocks with guard bytes on both sides, checked on free and on demand.
class GuardedAllocator : public Vy::Allocator::ICoreAllocator {
public:
    static constexpr size_t K_GUARD = 64;
    static constexpr uint8_t K_PATTERN = 0xFD;

    void* Alloc(size_t size, const char*, unsigned) override { return Allocate(size); }
    void* Alloc(size_t size, const char*, unsigned, unsigned, unsigned) override { return Allocate(size); }
    void Free(void* block, size_t) override
    {
        if (!block)
            return;
        for (auto it = mBlocks.begin(); it != mBlocks.end(); ++it) {
            if (it->data + K_GUARD == block) {
                if (!Intact(*it))
                    ++miDamaged;
                std::free(it->data);
                mBlocks.erase(it);
                return;
            }
        }
    }
    // True when no guard was ever found overwritten.
    bool GuardsIntact() const
    {
        for (const Block& b : mBlocks)
            if (!Intact(b))
                return false;
        return miDamaged == 0;
    }
    size_t GetLiveBlocks() const { return mBlocks.size(); }

private:
    struct Block {
        uint8_t* data;
        size_t size;
    };
    void* Allocate(size_t size)
    {
        auto* data = static_cast<uint8_t*>(std::malloc(size + 2 * K_GUARD));
        std::memset(data, K_PATTERN, K_GUARD);
        std::memset(data + K_GUARD + size, K_PATTERN, K_GUARD);
        mBlocks.push_back({data, size});
        return data + K_GUARD;
    }
    static bool Intact(const Block& b)
    {
        for (size_t i = 0; i < K_GUARD; ++i)
            if (b.data[i] != K_PATTERN || b.data[K_GUARD + b.size + i] != K_PATTERN)
                return false;
        return true;
    }
    std::vector<Block> mBlocks;
    int miDamaged = 0;
};

struct Textures {
    unsigned checker = 0; // 16 x 16 .PVRU: red and yellow squares, a transparent quarter
    unsigned gradient = 0; // 32 x 32 .PVR: blue to green, PVRTC compressed
};

// Writes the textures under a data root in the test folder and registers them.
inline Textures MakeTextures()
{
    // The files are read whole at registration, so the folder may go when this returns.
    const TestSupport::TempDir folder("sprite-data");
    const std::filesystem::path& root = folder.Path();
    Quenlaris::Vdl::Registry::RegisterDataRoot((root.string() + "/").c_str());

    std::vector<uint8_t> checker(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &checker[(y * 16 + x) * 4];
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = 230, p[1] = on ? 30 : 210, p[2] = 20;
            p[3] = (x >= 8 && y >= 8) ? 0 : 255;
        }
    std::vector<uint8_t> gradient(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &gradient[(y * 32 + x) * 4];
            p[0] = 20, p[1] = static_cast<uint8_t>(x * 8), p[2] = static_cast<uint8_t>(255 - y * 8);
            p[3] = 255;
        }
    std::string error;
    DataBuilder::WritePvru(root / "SPRITES/CHECKER.PVRU", checker.data(), 16, 16, &error);
    DataBuilder::WriteTextureSize(root / "SPRITES/CHECKER.PVRU", 16, 16, &error);
    DataBuilder::WritePvr(root / "SPRITES/GRADIENT.PVR", gradient.data(), 32, 32, &error);
    DataBuilder::WriteTextureSize(root / "SPRITES/GRADIENT.PVR", 32, 32, &error);
    Textures textures;
    textures.checker = Quenlaris::Vdl::Registry::RegisterTexture("SPRITES/CHECKER.PVRU", false, false);
    textures.gradient = Quenlaris::Vdl::Registry::RegisterTexture("SPRITES/GRADIENT.PVR", false, false);
    return textures;
}

inline void ReleaseTextures(const Textures& textures)
{
    Quenlaris::Vdl::Registry::UnregisterTexture(textures.checker);
    Quenlaris::Vdl::Registry::UnregisterTexture(textures.gradient);
}

// The textures of a whole test process, released at its exit.
inline const Textures& GetTextures()
{
    static struct Holder {
        Textures textures = MakeTextures();
        ~Holder() { ReleaseTextures(textures); }
    } sHolder;
    return sHolder.textures;
}

} // namespace SpriteTest
