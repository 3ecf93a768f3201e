#pragma once
// A copy of the last frame the sprite renderer drew on its own (no other draw or clear in the
// frame) and of what else decided its pixels: the render target and its size, the device's
// depth, stencil and cull state (the sprites set their own blending), and the textures it
// sampled. A frame that matches the record in every one of these would draw the very same
// picture again.

#include <cstdint>
#include <vector>

#include "CSGraphics/SpriteDrawBufferManager.h"

namespace CSGraphics {

// Everything outside the sprites that decides what drawing them leaves in the target.
struct SpriteFrameContext {
    unsigned muTarget = 0; // the framebuffer drawn into
    unsigned muTargetsBuilt = 0; // framebuffers built before it (a rebuilt one lost its pixels)
    int miWidth = 0, miHeight = 0; // the screen size the sprites are projected on
    int maDeviceState[11] = {}; // the device cache's depth, stencil and cull state

    // The context now.
    static SpriteFrameContext Current();
    bool operator==(const SpriteFrameContext& other) const;
};

class SpriteFrameRecord {
public:
    // Copies the frame the buffers hold (whole: nothing of it drawn yet), its context, and the
    // stamp of the last texture change before it.
    void Keep(const SpriteDrawBufferManager& buffers, const SpriteFrameContext& context);
    void Forget() { mbKept = false; }
    bool IsKept() const { return mbKept; }
    // Whether the buffers hold exactly the kept frame, in the same context, over textures none of
    // which changed since it was kept.
    bool Matches(const SpriteDrawBufferManager& buffers, const SpriteFrameContext& context) const;

private:
    bool mbKept = false;
    SpriteFrameContext mContext;
    uint64_t muTextureStamp = 0;
    std::vector<SpriteVertex> maVertices;
    std::vector<SpriteBatch> maBatches;
};

} // namespace CSGraphics
