/*
 * Remembers one frame of sprites so that a later frame can be tested for being the same picture.
 * Keep copies the frame's vertices and used batches, with the context they were drawn in and a
 * texture stamp. Matches compares a new frame's buffers and context against that copy and changes
 * nothing. Both count batches through UsedBatches, so unused table entries are neither stored nor
 * compared.
 */
#include "CSGraphics/SpriteFrameRecord.h"

#include <cstring>

#include "Platform/GLView.h"
#include "Vdl/Device.h"
#include "Vdl/FrameTracker.h"
#include "Vdl/Registry.h"

namespace CSGraphics {

namespace Vdl = Quenlaris::Vdl;

namespace {

// The batches in use: up to the current one, each with a texture.
int UsedBatches(const SpriteDrawBufferManager& buffers)
{
    const int current = buffers.GetCurrentBatch();
    // A texture id of -1 marks the current batch as not yet opened. With current at 1 and a
    // texture set the count is 2; at the start of a frame, with current 0 and id -1, it is 0.
    return buffers.GetBatch(current).miTextureId == -1 ? current : current + 1;
}

bool SameBatch(const SpriteBatch& a, const SpriteBatch& b)
{
    // Field by field: the padding between them may hold anything.
    return a.muFirstIndex == b.muFirstIndex && a.muIndexCount == b.muIndexCount &&
           a.miTextureId == b.miTextureId &&
           std::memcmp(&a.mfPreMultiply, &b.mfPreMultiply, sizeof(float)) == 0 &&
           a.mbScissorChange == b.mbScissorChange && a.mbScissorEnable == b.mbScissorEnable &&
           a.miScissorX == b.miScissorX && a.miScissorY == b.miScissorY &&
           a.miScissorWidth == b.miScissorWidth && a.miScissorHeight == b.miScissorHeight;
}

} // namespace

SpriteFrameContext SpriteFrameContext::Current()
{
    using D = Vdl::Device;
    SpriteFrameContext context;
    context.muTarget = Vdl::Registry::GetDefaultRenderTarget();
    // A rebuilt framebuffer can get the same GL name again, so the target's id alone would not
    // show that its contents are gone.
    context.muTargetsBuilt = Platform::GLView::GetFramebuffersBuilt();
    context.miWidth = D::GetWidth();
    context.miHeight = D::GetHeight();
    // Blending is left out: the sprites set their own before each batch.
    const int state[] = {D::mbDepthBufferEnabled,
                         D::mbDepthBufferWriteEnabled,
                         static_cast<int>(D::meDepthFunction),
                         static_cast<int>(D::meCullMode),
                         D::mbStencilEnable,
                         static_cast<int>(D::meStencilFail),
                         static_cast<int>(D::meStencilDepthBufferFail),
                         static_cast<int>(D::meStencilPass),
                         static_cast<int>(D::meStencilFunction),
                         D::miReferenceStencil,
                         static_cast<int>(D::muStencilMask)};
    // Adding a state to the list without resizing maDeviceState stops the build here, before the
    // copy could overrun or leave slots unset.
    static_assert(sizeof(state) == sizeof(context.maDeviceState), "one slot per cached state");
    std::memcpy(context.maDeviceState, state, sizeof(state));
    return context;
}

bool SpriteFrameContext::operator==(const SpriteFrameContext& other) const
{
    return muTarget == other.muTarget && muTargetsBuilt == other.muTargetsBuilt && miWidth == other.miWidth &&
           miHeight == other.miHeight &&
           std::memcmp(maDeviceState, other.maDeviceState, sizeof(maDeviceState)) == 0;
}

void SpriteFrameRecord::Keep(const SpriteDrawBufferManager& buffers, const SpriteFrameContext& context)
{
    mbKept = true;
    mContext = context;
    // Matches asks for texture changes since this stamp, so it belongs to the same moment as the
    // copied vertices.
    muTextureStamp = Vdl::FrameTracker::GetTextureStamp();
    const SpriteVertex* vertices = buffers.GetVertices();
    // A null pointer gives an empty range, whatever the vertex count says.
    maVertices.assign(vertices, vertices + (vertices ? buffers.GetVertexCount() : 0));
    maBatches.clear();
    const int used = UsedBatches(buffers);
    for (int i = 0; i < used; ++i)
        maBatches.push_back(buffers.GetBatch(i));
}

bool SpriteFrameRecord::Matches(const SpriteDrawBufferManager& buffers,
                                const SpriteFrameContext& context) const
{
    // Without mbKept, a record that was never filled could match a frame with no sprites.
    if (!mbKept || !(context == mContext))
        return false;
    const int used = UsedBatches(buffers);
    // Equal counts keep the batch index below and the final memcmp inside both copies.
    if (static_cast<size_t>(used) != maBatches.size() || buffers.GetVertexCount() != maVertices.size())
        return false;
    for (int i = 0; i < used; ++i) {
        const SpriteBatch& batch = buffers.GetBatch(i);
        if (!SameBatch(batch, maBatches[static_cast<size_t>(i)]))
            return false;
        // The same id can hold new pixels. Ids of 0 and below are not looked up; -1 would turn
        // into a huge unsigned id.
        if (batch.miTextureId > 0 && Vdl::FrameTracker::HasTextureChangedSince(
                                         static_cast<unsigned>(batch.miTextureId), muTextureStamp))
            return false;
    }
    // Bit for bit: a vertex that only compares equal (0 and -0) may still not be the same.
    return maVertices.empty() || std::memcmp(maVertices.data(), buffers.GetVertices(),
                                             maVertices.size() * sizeof(SpriteVertex)) == 0;
}

} // namespace CSGraphics
