/*
 * Mirrors a back-end effect instance as lists of named techniques and parameters. Construct builds
 * both lists from the back end's descriptions, and Begin turns the current technique pointer back
 * into an index for the instance. That works because techniques are added in back-end order with
 * none skipped.
 */
#include "XnaEffects/Effect.h"

#include "Vdl/Effect.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/ParameterDesc.h"
#include "Vdl/Registry.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/EffectTechnique.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace Vdl = Quenlaris::Vdl;

void Effect::Construct(GraphicsDevice* /*device*/, Vdl::EffectInstance* instance)
{
    mpInstance = instance;
    miEffectId = instance ? instance->GetBaseEffectIndex() : -1;
    // Reset deletes the old techniques and parameters, so the current technique is cleared first
    // and pointers obtained before a second Construct become invalid.
    mpCurrentTechnique = nullptr;
    mParameters.Reset(this, miEffectId);
    mTechniques.Reset(this);

    const Vdl::Effect* effect =
        miEffectId >= 0 ? Vdl::Registry::GetEffect(static_cast<unsigned>(miEffectId)) : nullptr;
    if (!effect)
        return;
    for (unsigned t = 0; t < effect->GetNumTechniques(); ++t) {
        auto* technique = new EffectTechnique(effect->GetTechniqueName(t), this);
        mTechniques.Add(technique);
        const unsigned count = effect->GetNumParameters(t);
        for (unsigned index = 0; index < count; ++index) {
            const Vdl::ParameterDesc* desc = effect->GetParameterDesc(t, index);
            // Skipped entries make a technique's parameter list shorter than its uniform count, so
            // a position in that list may differ from the uniform's index.
            if (!desc || desc->meScope == Vdl::ParameterDesc::SCOPE_GLOBAL)
                continue;
            // If techniques 0 and 1 both use one name, the object made for technique 0 is added to
            // both, with the value address found through technique 0. One SetValue then serves
            // both.
            EffectParameter* parameter = mParameters[vystl::string(desc->macName)];
            if (!parameter) {
                parameter = new EffectParameter(
                    desc->macName, this, desc->miIndex, instance->GetValueMemory(t, index),
                    static_cast<EffectParameterClass::EEffectParameterClass>(desc->miKind),
                    static_cast<EffectParameterType::EEffectParameterType>(desc->miClass), desc->miColumns,
                    desc->miRows);
                mParameters.Add(parameter);
            }
            technique->AddParameter(parameter);
        }
    }
    // Null when the effect has no techniques.
    mpCurrentTechnique = mTechniques[0];
}

void Effect::Begin()
{
    if (!mpInstance)
        return;
    SelectTechnique();
    mpInstance->Begin();
}

void Effect::SelectTechnique()
{
    if (mpInstance)
        mpInstance->SetCurrentTechnique(mTechniques.IndexOf(mpCurrentTechnique));
}

vystl::string Effect::ToString() const
{
    return "Unimplemented ToString Effect";
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
