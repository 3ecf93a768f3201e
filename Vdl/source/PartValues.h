#pragma once
// The values a model part's program is given that decide where its faces land and whether any of
// its pixels can be thrown away: read from the part's effect instance for the technique it draws.

namespace Quenlaris {
namespace Vdl {

class EffectInstance;
class Shader;

// The position values of a part and whether its program's discard (a texel's alpha times the
// object's opacity at zero) can never fire for it.
struct PartValues {
    const float* mpWorld = nullptr;
    const float* mpViewProjection = nullptr;
    bool mbSampled = false;
    bool mbMayDiscard = false;
};

// Each uniform's value as the part's program (shader, the instance's technique slot) is given it:
// the instance's, which is uploaded after the effect's global one, else the global one. Every
// sampler must read a texture without a clear texel (and there must be one), and the object's
// opacity must be above zero; else mbMayDiscard.
PartValues ReadPartValues(const EffectInstance& instance, unsigned slot, const Shader& shader);

// The values of the part the instance draws with its technique now, when its program can never
// discard and it is given both position matrices; false, with part unchanged, when it has no
// program, may discard, samples nothing or lacks a matrix.
bool ReadPartThatKeepsEveryPixel(const EffectInstance& instance, PartValues* part);

} // namespace Vdl
} // namespace Quenlaris
