#pragma once
// What the frame being drawn has done to the picture so far, so that a frame that would only
// repeat the last picture can keep it instead of drawing it again.
//
// The frame's opening clear is held back: every draw or clear into the frame first calls
// BeforeDraw, which sends a held clear and counts the draw. A frame that ends with its clear still
// held has drawn nothing yet, and its owner may either draw it (BeforeDraw, then the draws) or
// keep the picture already there (DropHeldClear).
//
// Texture uploads and deletions are noted per texture name with a stamp that only grows, so that
// a kept picture is never reused over a texture whose pixels changed since it was drawn.
// Static like the device's cache; main thread only.

#include <cstdint>

namespace Quenlaris {
namespace Vdl {

class FrameTracker {
public:
    // No clear held, no draw counted, no texture change noted.
    static void Reset();

    // Holds a clear (options and values as Device::Clear) until the next BeforeDraw; a clear held
    // already is replaced.
    static void HoldClear(unsigned options, float r, float g, float b, float a, float depth, int stencil);
    // Whether the clear HoldClear held is still held: nothing drawn, cleared or held in its place.
    static bool IsClearHeld() { return mbClearHeld && !mbClearTakenOver; }
    // A clear asked for while a clear is held, that clears every buffer the held one clears: sent
    // together before the next draw, this one would clear again every pixel the held one did, so
    // it is held in its place instead (IsClearHeld is then false). False, with nothing changed,
    // when no clear is held or the held one clears a buffer this one leaves.
    static bool HoldClearInstead(unsigned options, float r, float g, float b, float a, float depth,
                                 int stencil);
    // For a copy over every pixel's colour made while a clear is held: the clear, sent after the
    // copy, keeps only its depth and stencil.
    static void DropColourOfHeldClear();
    // Sends a held clear through Device::Clear; also before the render state a clear depends on
    // (the colour writes) or the framebuffer changes.
    static void SendHeldClear();
    // Sends a held clear, then counts one draw.
    static void BeforeDraw();
    // Forgets a held clear without sending it.
    static void DropHeldClear() { mbClearHeld = false; }
    // Draws and clears counted since Reset.
    static uint64_t GetDrawCount() { return muDrawCount; }

    // The texture's pixels or parameters changed, or the name was deleted (0 is ignored).
    static void NoteTextureChange(unsigned texture);
    // The stamp of the latest texture change; 0 before any.
    static uint64_t GetTextureStamp() { return muTextureStamp; }
    // Whether the texture changed after the given stamp.
    static bool HasTextureChangedSince(unsigned texture, uint64_t stamp);

private:
    static bool mbClearHeld;
    static bool mbClearTakenOver;
    static unsigned muHeldOptions;
    static float mafHeldValues[5]; // r, g, b, a, depth
    static int miHeldStencil;
    static uint64_t muDrawCount;
    static uint64_t muTextureStamp;
};

} // namespace Vdl
} // namespace Quenlaris
