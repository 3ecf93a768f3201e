/*
 * Owns an effect's parameters and finds them by name or position.
 */
#include "XnaEffects/EffectParameterCollection.h"

#include "XnaEffects/EffectParameter.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

EffectParameter* EffectParameterCollection::operator[](const vystl::string& name) const
{
    // A linear search, repeated on each lookup by name; the earliest match wins.
    for (EffectParameter* parameter : maParameters)
        if (parameter->getName() == name)
            return parameter;
    return nullptr;
}

EffectParameter* EffectParameterCollection::operator[](int index) const
{
    return index >= 0 && index < getCount() ? maParameters[static_cast<size_t>(index)] : nullptr;
}

void EffectParameterCollection::Reset(Effect* effect, int effectId)
{
    // Techniques keep plain pointers to these parameters, so they must not use them after this;
    // Effect::Construct resets the techniques straight afterwards.
    Clear();
    mpEffect = effect;
    miEffectId = effectId;
}

void EffectParameterCollection::Clear()
{
    for (EffectParameter* parameter : maParameters)
        delete parameter;
    maParameters.clear();
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
