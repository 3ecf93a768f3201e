#pragma once
// Lays down the depth that models' parts leave, without their colour, for less than their own
// programs cost. While a pass is open (Begin to End), ModelMesh::Draw draws each part that it can
// with the pass's program in place of the part's own: the model programs' position,
// ViewProjection * (World * Position), from the very values the part's program would be given,
// and nothing else (no texture, no discard). The software rasteriser tests and writes the depth
// of such a program before shading, which a program that may discard keeps it from doing; the
// position is the same expression of the same values, so the depth is the same to the bit.
//
// A part can be drawn so when its program's discard can never fire: the data set's model programs
// discard only texels whose alpha times the object's opacity is zero, so no texture the part's
// program samples may hold a clear texel (Texture::HasNoClearTexel: any blend of texels of some
// opacity has some) and the object's opacity (ObjectColour's alpha, where the program has one)
// must be above zero. Any other part, and a part whose
// program has no World or ViewProjection, draws with its own program as without a pass.
//
// The caller switches colour writes off and sets the depth state; the pass changes only the
// program bound. The program is made on the first Begin and deleted with the pass while the
// context lives. At most one pass is open at a time. Main thread only.

namespace Quenlaris {
namespace Vdl {

class EffectInstance;

class DepthOnlyPass {
public:
    DepthOnlyPass() = default;
    ~DepthOnlyPass();
    DepthOnlyPass(const DepthOnlyPass&) = delete;
    DepthOnlyPass& operator=(const DepthOnlyPass&) = delete;

    // Opens the pass; false, with nothing open, without a context, while another pass or a model
    // batch is open (its queued parts would draw after the pass), or when the program cannot be
    // made.
    bool Begin();
    void End();
    // The pass open now, or null.
    static DepthOnlyPass* GetOpen() { return spOpen; }

    // For a part about to be drawn with the instance (its current technique's program): binds
    // the pass's program with the part's position values and returns true when the part can be
    // drawn so (see the top); else false, with nothing changed.
    bool BindFor(const EffectInstance& instance);

    // Parts bound with a pass's program so far in the process (for tests).
    static unsigned GetPartsBound() { return suPartsBound; }

private:
    bool MakeProgram();

    unsigned muProgram = 0;
    int miWorld = -1, miViewProjection = -1;
    static DepthOnlyPass* spOpen;
    static unsigned suPartsBound;
};

} // namespace Vdl
} // namespace Quenlaris
