/*
 * Gives each user of an Effect its own parameter values and sends them to the shader for a draw.
 * Prepare builds, for each technique that has parameters, a table of pointers to value blocks and
 * a table of their sizes; Release gives them back to the same heap. SetMaterialScopeParameter
 * writes into the blocks, and Bind lets the effect pick a slot from the current technique and its
 * values, then sends what the mask selects. Global parameters have a null entry here, because
 * their values come from the effect.
 */
#include "Vdl/EffectInstance.h"

#include <cstring>

#include "HgxMemory/HeapMalloc.h"
#include "Vdl/Device.h"
#include "Vdl/Effect.h"

namespace Quenlaris {
namespace Vdl {
namespace {

constexpr size_t K_VALUE_ALIGNMENT = 16;

} // namespace

// Sets the empty state and frees nothing, so blocks still held would be lost. Prepare starts with
// it and can therefore run on raw heap memory, but an instance already prepared needs Release
// first.
void EffectInstance::Construct()
{
    mpEffect = nullptr;
    miCurrentTechnique = -1;
    muTechniqueCount = 0;
    mppValues = nullptr;
    mppValueWords = nullptr;
}

bool EffectInstance::Prepare(Effect* effect, HgxMemory::HeapMalloc* heap)
{
    Construct();
    mpEffect = effect;
    // Tables for the techniques only: a variant draws with its technique's values.
    const unsigned techniques = effect->GetNumTechniques();
    if (techniques == 0)
        return true;
    mppValues = static_cast<void***>(heap->Malloc(techniques * sizeof(void**), alignof(void*)));
    mppValueWords = static_cast<unsigned**>(heap->Malloc(techniques * sizeof(unsigned*), alignof(void*)));
    if (!mppValues || !mppValueWords) {
        heap->Free(mppValues);
        heap->Free(mppValueWords);
        Construct();
        return false;
    }
    // Cleared before muTechniqueCount is set, so that a Release after a failure part way finds
    // null for the techniques not yet reached.
    std::memset(mppValues, 0, techniques * sizeof(void**));
    std::memset(mppValueWords, 0, techniques * sizeof(unsigned*));
    muTechniqueCount = techniques;

    for (unsigned t = 0; t < techniques; ++t) {
        const unsigned count = effect->GetNumParameters(t);
        if (count == 0)
            continue;
        mppValues[t] = static_cast<void**>(heap->Malloc(count * sizeof(void*), alignof(void*)));
        mppValueWords[t] = static_cast<unsigned*>(heap->Malloc(count * sizeof(unsigned), alignof(unsigned)));
        if (!mppValues[t] || !mppValueWords[t]) {
            // Neither table is filled yet: Release must not read them.
            heap->Free(mppValues[t]);
            heap->Free(mppValueWords[t]);
            mppValues[t] = nullptr;
            mppValueWords[t] = nullptr;
            Release(heap);
            return false;
        }
        // A null entry means no block: it stays for globals, and Release skips it for parameters
        // not reached when the heap runs out.
        std::memset(mppValues[t], 0, count * sizeof(void*));
        std::memset(mppValueWords[t], 0, count * sizeof(unsigned));
        for (unsigned index = 0; index < count; ++index) {
            const ParameterDesc* desc = effect->GetParameterDesc(t, index);
            if (desc->meScope == ParameterDesc::SCOPE_GLOBAL)
                continue;
            // Shared by name with an earlier technique of this instance, when the sizes agree.
            void* shared = nullptr;
            // If techniques 0 and 2 both have a 64-byte parameter of one name, technique 2 takes
            // over technique 0's pointer, and one write serves both. A null entry, as a global
            // leaves, lets the search go on.
            for (unsigned earlier = 0; earlier < t && !shared; ++earlier) {
                const ParameterDesc* other = effect->GetTechnique(earlier)->GetParamDesc(desc->macName);
                if (other && other->miSize == desc->miSize && mppValues[earlier])
                    shared = mppValues[earlier][other->miIndex];
            }
            if (!shared) {
                shared = heap->Malloc(static_cast<size_t>(desc->miSize), K_VALUE_ALIGNMENT);
                if (!shared) {
                    Release(heap);
                    return false;
                }
                std::memset(shared, 0, static_cast<size_t>(desc->miSize));
            }
            mppValues[t][index] = shared;
            // Kept in 4-byte words: 64 bytes are stored as 16, and SetMaterialScopeParameter
            // multiplies back.
            mppValueWords[t][index] = static_cast<unsigned>(desc->miSize) / 4;
        }
    }
    return true;
}

// The effect must still exist with the same parameter counts, since the table lengths are read
// from it. With no techniques counted, both loops do nothing.
void EffectInstance::Release(HgxMemory::HeapMalloc* heap)
{
    for (unsigned t = 0; t < muTechniqueCount; ++t) {
        if (!mppValues[t])
            continue;
        const unsigned count = mpEffect->GetNumParameters(t);
        for (unsigned index = 0; index < count; ++index) {
            void* value = mppValues[t][index];
            if (!value)
                continue;
            bool freed = false;
            // A shared block stands in several tables and is freed at the first. Finding the
            // pointer in an earlier table means it has gone already; only addresses are compared.
            for (unsigned earlier = 0; earlier < t && !freed; ++earlier) {
                if (!mppValues[earlier])
                    continue;
                const unsigned earlierCount = mpEffect->GetNumParameters(earlier);
                for (unsigned i = 0; i < earlierCount && !freed; ++i)
                    freed = mppValues[earlier][i] == value;
            }
            if (!freed)
                heap->Free(value);
        }
    }
    // The tables go in a second pass because the first looks back through the earlier ones.
    for (unsigned t = 0; t < muTechniqueCount; ++t) {
        heap->Free(mppValues[t]);
        heap->Free(mppValueWords[t]);
    }
    heap->Free(mppValues);
    heap->Free(mppValueWords);
    Construct();
}

// An index outside the effect's techniques, a variant's slot included, selects none (-1).
void EffectInstance::SetCurrentTechnique(int technique)
{
    miCurrentTechnique =
        (technique >= 0 && mpEffect && static_cast<unsigned>(technique) < mpEffect->GetNumTechniques())
            ? technique
            : -1;
}

int EffectInstance::GetBaseEffectIndex() const
{
    return mpEffect ? mpEffect->GetId() : -1;
}

void* EffectInstance::GetValueMemory(unsigned technique, unsigned index) const
{
    // Slots from muTechniqueCount up have no tables. With 3 techniques, slot 4 as a variant of
    // technique 1 is looked up there, its index translated first.
    if (mpEffect && technique >= muTechniqueCount && technique < mpEffect->GetNumSlots()) {
        // A variant's value is its technique's of the same name.
        const int of = mpEffect->GetVariantOf(technique);
        const int at = mpEffect->GetTechniqueParameter(technique, index);
        return of >= 0 && at >= 0 ? GetValueMemory(static_cast<unsigned>(of), static_cast<unsigned>(at))
                                  : nullptr;
    }
    if (technique >= muTechniqueCount || !mppValues[technique] ||
        index >= mpEffect->GetNumParameters(technique))
        return nullptr;
    return mppValues[technique][index];
}

// Reads the parameter's full size from value. Answers 0 once written, 1 if no technique takes the
// name; the first match is enough for all techniques sharing its block.
int EffectInstance::SetMaterialScopeParameter(const char* name, const void* value)
{
    for (unsigned t = 0; t < muTechniqueCount; ++t) {
        const ParameterDesc* desc = mpEffect->GetSlotShader(t)->GetParamDesc(name);
        if (!desc || desc->meScope != ParameterDesc::SCOPE_MATERIAL || !mppValues[t])
            continue;
        void* memory = mppValues[t][desc->miIndex];
        if (!memory)
            continue;
        std::memcpy(memory, value, mppValueWords[t][desc->miIndex] * 4u);
        return 0;
    }
    return 1;
}

int EffectInstance::GetDrawTechnique() const
{
    return miCurrentTechnique >= 0
               ? static_cast<int>(mpEffect->DrawSlot(static_cast<unsigned>(miCurrentTechnique),
                                                     mppValues[miCurrentTechnique]))
               : -1;
}

Shader* EffectInstance::GetCurrentShader() const
{
    const int slot = GetDrawTechnique();
    return slot >= 0 ? mpEffect->GetSlotShader(static_cast<unsigned>(slot)) : nullptr;
}

void EffectInstance::Bind(unsigned mask)
{
    const int slot = GetDrawTechnique();
    if (slot >= 0)
        BindSlot(static_cast<unsigned>(slot), mask);
}

void EffectInstance::BindSlot(unsigned technique, unsigned mask)
{
    Shader* shader = mpEffect ? mpEffect->GetSlotShader(technique) : nullptr;
    if (!shader || shader->GetProgram() == 0)
        return;
    const unsigned count = shader->GetNumParameters();
    // Without K_BIND_PROGRAM the shader is not bound here, and the program in use stays as the
    // caller left it.
    if ((mask & K_BIND_PROGRAM) && shader->Bind()) {
        // The program keeps uniform values between draws: globals go only on a change.
        for (unsigned index = 0; index < count; ++index) {
            if (const void* value = mpEffect->GetGlobalValue(technique, index))
                SetCgParameter(shader->GetParamDesc(index), value);
        }
    }
    // Runs even when the program did not change, since instances drawing with one program hold
    // different values. Globals give null here and are not sent twice.
    for (unsigned index = 0; index < count; ++index) {
        const void* value = GetValueMemory(technique, index);
        const ParameterDesc* desc = shader->GetParamDesc(index);
        if (value && (static_cast<unsigned>(desc->meScope) & mask))
            SetCgParameter(desc, value);
    }
}

} // namespace Vdl
} // namespace Quenlaris
