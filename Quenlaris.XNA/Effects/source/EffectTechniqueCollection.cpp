/*
 * Owns an effect's techniques and translates between names, positions and pointers.
 */
#include "XnaEffects/EffectTechniqueCollection.h"

#include "XnaEffects/EffectTechnique.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

EffectTechnique* EffectTechniqueCollection::operator[](const vystl::string& name) const
{
    for (EffectTechnique* technique : maTechniques)
        if (technique->getName() == name)
            return technique;
    return nullptr;
}

EffectTechnique* EffectTechniqueCollection::operator[](int index) const
{
    // The range is tested before the cast, as -1 would become a huge size_t.
    return index >= 0 && index < getCount() ? maTechniques[static_cast<size_t>(index)] : nullptr;
}

int EffectTechniqueCollection::IndexOf(const EffectTechnique* technique) const
{
    // Compares addresses, not names, so a technique of the same name from another effect gives -1.
    for (size_t i = 0; i < maTechniques.size(); ++i)
        if (maTechniques[i] == technique)
            return static_cast<int>(i);
    return -1;
}

void EffectTechniqueCollection::Reset(Effect* effect)
{
    // The effect's current technique pointer is not cleared here; Effect::Construct sets it to
    // null before calling.
    Clear();
    mpEffect = effect;
}

void EffectTechniqueCollection::Clear()
{
    for (EffectTechnique* technique : maTechniques)
        delete technique;
    maTechniques.clear();
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
