/*
 * Reads, from the values an instance gives its program, where a part lands and whether a pixel
 * could be discarded, so that ModelMesh culls hidden faces only when that cannot show.
 * ReadPartThatKeepsEveryPixel picks the slot and shader, lets ReadPartValues walk the parameters,
 * and passes on complete results only. The matrices are pointers into the value memory, not
 * copies, so they must be used before those values change or go away.
 */
#include "PartValues.h"

#include <cstring>

#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Registry.h"
#include "Vdl/Shader.h"
#include "Vdl/Texture.h"

namespace Quenlaris {
namespace Vdl {

PartValues ReadPartValues(const EffectInstance& instance, unsigned slot, const Shader& shader)
{
    PartValues part;
    // The walk stops at the first possible discard, so with mbMayDiscard set the matrices may
    // still be null though the program has them.
    for (unsigned index = 0; index < shader.GetNumParameters() && !part.mbMayDiscard; ++index) {
        const ParameterDesc* desc = shader.GetParamDesc(index);
        const void* value = instance.GetValueMemory(slot, index);
        if (value == nullptr)
            value = instance.GetEffect()->GetGlobalValue(slot, index);
        // Every class but numbers binds a texture (SetCgParameter).
        if (desc->miClass != ParameterDesc::K_CLASS_NUMERIC) {
            int id = -1;
            if (value != nullptr)
                std::memcpy(&id, value, sizeof id);
            // Ids 0 and -1 both mean no texture here, which counts as a possible discard.
            const Texture* texture = id > 0 ? Registry::GetTexture(static_cast<unsigned>(id)) : nullptr;
            part.mbMayDiscard = texture == nullptr || !texture->HasNoClearTexel();
            part.mbSampled = true;
        } else if (value == nullptr) {
            continue;
        } else if (desc->miKind == ParameterDesc::K_KIND_MATRIX && std::strcmp(desc->macName, "World") == 0) {
            part.mpWorld = static_cast<const float*>(value);
        } else if (desc->miKind == ParameterDesc::K_KIND_MATRIX &&
                   std::strcmp(desc->macName, "ViewProjection") == 0) {
            part.mpViewProjection = static_cast<const float*>(value);
        } else if (std::strcmp(desc->macName, "ObjectColour") == 0) {
            float colour[4] = {};
            // A colour that is not four floats has no alpha to read at index 3, so it counts as a
            // possible discard.
            part.mbMayDiscard = desc->miSize != static_cast<int>(sizeof colour);
            if (!part.mbMayDiscard) {
                std::memcpy(colour, value, sizeof colour);
                // Written as a negation so that a NaN opacity counts as a possible discard too.
                part.mbMayDiscard = !(colour[3] > 0.0f);
            }
        }
    }
    return part;
}

bool ReadPartThatKeepsEveryPixel(const EffectInstance& instance, PartValues* part)
{
    // A negative slot means no technique; it is ruled out before the cast to unsigned below.
    const int slot = instance.GetDrawTechnique();
    const Shader* shader = slot >= 0 ? instance.GetCurrentShader() : nullptr;
    if (shader == nullptr || shader->GetProgram() == 0)
        return false;
    const PartValues values = ReadPartValues(instance, static_cast<unsigned>(slot), *shader);
    if (values.mbMayDiscard || !values.mbSampled || values.mpWorld == nullptr ||
        values.mpViewProjection == nullptr)
        return false;
    *part = values;
    return true;
}

} // namespace Vdl
} // namespace Quenlaris
