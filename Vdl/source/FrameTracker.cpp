#include "Vdl/FrameTracker.h"

#include <vector>

#include "Vdl/Device.h"

namespace Quenlaris {
namespace Vdl {

bool FrameTracker::mbClearHeld = false;
bool FrameTracker::mbClearTakenOver = false;
unsigned FrameTracker::muHeldOptions = 0;
float FrameTracker::mafHeldValues[5] = {};
int FrameTracker::miHeldStencil = 0;
uint64_t FrameTracker::muDrawCount = 0;
uint64_t FrameTracker::muTextureStamp = 0;

namespace {

// Names above this share one stamp: GL hands out small names, so the table stays small, and a
// name past it only makes reuse more cautious.
constexpr unsigned K_TRACKED_NAMES = 1u << 16;

// The stamp of each texture name's last change, by name (0: never changed); the last entry stands
// for every name past the table. Never destroyed: textures owned by objects of static lifetime
// (the world's floor picture) are deleted, and noted, while the process exits.
std::vector<uint64_t>& ChangeStamps()
{
    static auto* stamps = new std::vector<uint64_t>();
    return *stamps;
}

size_t SlotOf(unsigned texture)
{
    return texture < K_TRACKED_NAMES ? texture : K_TRACKED_NAMES;
}

} // namespace

void FrameTracker::Reset()
{
    mbClearHeld = false;
    mbClearTakenOver = false;
    muDrawCount = 0;
    muTextureStamp = 0;
    ChangeStamps().clear();
}

void FrameTracker::HoldClear(unsigned options, float r, float g, float b, float a, float depth, int stencil)
{
    mbClearHeld = true;
    mbClearTakenOver = false;
    muHeldOptions = options;
    mafHeldValues[0] = r;
    mafHeldValues[1] = g;
    mafHeldValues[2] = b;
    mafHeldValues[3] = a;
    mafHeldValues[4] = depth;
    miHeldStencil = stencil;
}

bool FrameTracker::HoldClearInstead(unsigned options, float r, float g, float b, float a, float depth,
                                    int stencil)
{
    if (!mbClearHeld || (muHeldOptions & ~options) != 0)
        return false;
    HoldClear(options, r, g, b, a, depth, stencil);
    mbClearTakenOver = true;
    return true;
}

void FrameTracker::DropColourOfHeldClear()
{
    muHeldOptions &= ~1u;
}

void FrameTracker::SendHeldClear()
{
    // Cleared first: Device::Clear comes back here, and must then find nothing held.
    if (mbClearHeld) {
        mbClearHeld = false;
        Device::Clear(muHeldOptions, mafHeldValues[0], mafHeldValues[1], mafHeldValues[2], mafHeldValues[3],
                      mafHeldValues[4], miHeldStencil);
    }
}

void FrameTracker::BeforeDraw()
{
    SendHeldClear();
    ++muDrawCount;
}

void FrameTracker::NoteTextureChange(unsigned texture)
{
    if (texture == 0)
        return;
    std::vector<uint64_t>& stamps = ChangeStamps();
    const size_t slot = SlotOf(texture);
    if (stamps.size() <= slot)
        stamps.resize(slot + 1, 0);
    stamps[slot] = ++muTextureStamp;
}

bool FrameTracker::HasTextureChangedSince(unsigned texture, uint64_t stamp)
{
    const std::vector<uint64_t>& stamps = ChangeStamps();
    const size_t slot = SlotOf(texture);
    return slot < stamps.size() && stamps[slot] > stamp;
}

} // namespace Vdl
} // namespace Quenlaris
