#pragma once
// The parameters of an effect, each listed once whatever the number of techniques using it. The
// collection owns them.

#include "VySTL/string.h"
#include "XnaEffects/EffectParameter.h"
#include "XnaEffects/NamedCollection.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;

class EffectParameterCollection {
public:
    // The first parameter whose name equals name exactly; null when none.
    EffectParameter* operator[](const vystl::string& name) const { return maParameters.Find(name); }
    // Null for an index out of range.
    EffectParameter* operator[](int index) const { return maParameters.At(index); }
    int getCount() const { return maParameters.Count(); }

    Effect* getEffect() const { return mpEffect; }
    int getEffectId() const { return miEffectId; }

    // Used by the effect while it builds itself: deletes the parameters and starts again.
    void Reset(Effect* effect, int effectId)
    {
        maParameters.Clear();
        mpEffect = effect;
        miEffectId = effectId;
    }
    void Add(EffectParameter* parameter) { maParameters.Add(parameter); }

private:
    NamedCollection<EffectParameter> maParameters;
    Effect* mpEffect = nullptr;
    int miEffectId = -1;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
