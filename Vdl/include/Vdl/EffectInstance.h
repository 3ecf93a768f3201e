#pragma once
// The per-object values of an effect: instance values (world matrix, object colour, flash) and
// material values (texture, material colours). A value of one name and size shares its memory
// across the techniques of the instance, so writing it once sets it for every technique. New memory is
// zero-filled. The tables come from the heap given to Prepare and go back with Release.

#include <cstddef>

#include "Vdl/ParameterDesc.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace Quenlaris {
namespace Vdl {

class Effect;
class Shader;

class EffectInstance {
public:
    // Bits of the scope mask of Bind.
    static constexpr unsigned K_BIND_PROGRAM = 8;

    // No effect, technique -1, no table.
    void Construct();
    // Builds the value tables for the effect. False when the heap runs out (the instance is then
    // left as Release leaves it).
    bool Prepare(Effect* effect, HgxMemory::HeapMalloc* heap);
    // Frees each value memory once, then the tables; no effect, technique -1.
    void Release(HgxMemory::HeapMalloc* heap);

    // -1 for none; a number out of range (or a variant's slot) also means none.
    void SetCurrentTechnique(int technique);
    int GetCurrentTechnique() const { return miCurrentTechnique; }
    // The slot the current technique draws with now (see Effect::DrawSlot); -1 without one.
    int GetDrawTechnique() const;
    Effect* GetEffect() const { return mpEffect; }
    // The program and descriptors the current technique draws with now; null without a current
    // technique.
    Shader* GetCurrentShader() const;
    // The effect's id, or -1 without an effect.
    int GetBaseEffectIndex() const;
    // The instance value of a parameter; null for a global parameter or an index out of range.
    void* GetValueMemory(unsigned technique, unsigned index) const;

    // Copies the value into the first material-scope parameter of that name, looking through the
    // techniques in order; the parameter's size decides how much is read. 0 when done, non-zero
    // when no technique has it.
    int SetMaterialScopeParameter(const char* name, const void* value);

    // With bit 8: makes the program the current technique draws with current when it is not, and
    // then uploads its global values (global values are sent only when the program changes).
    // Then uploads every instance value whose scope has a bit in common with the mask. Nothing
    // without a current technique.
    void Bind(unsigned mask);
    // As Bind, with the program of that slot (one GetDrawTechnique gave); nothing for a slot out
    // of range or without a program.
    void BindSlot(unsigned slot, unsigned mask);
    // Program and instance scope.
    void Begin() { Bind(K_BIND_PROGRAM | ParameterDesc::SCOPE_INSTANCE); }
    // Program and material scope.
    void BindMaterialScope() { Bind(K_BIND_PROGRAM | ParameterDesc::SCOPE_MATERIAL); }

private:
    Effect* mpEffect;
    int miCurrentTechnique;
    unsigned muTechniqueCount;
    void*** mppValues; // per technique: one value pointer per parameter
    unsigned** mppValueWords; // per technique: value sizes in 32-bit words
};

} // namespace Vdl
} // namespace Quenlaris
