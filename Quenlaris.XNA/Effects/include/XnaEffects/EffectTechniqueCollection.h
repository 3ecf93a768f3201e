#pragma once
// The techniques of an effect, in the back end's order. The collection owns them.

#include "VySTL/string.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaEffects/NamedCollection.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;

class EffectTechniqueCollection {
public:
    // The first technique whose name equals name exactly; null when none.
    EffectTechnique* operator[](const vystl::string& name) const { return maTechniques.Find(name); }
    // Null for an index out of range.
    EffectTechnique* operator[](int index) const { return maTechniques.At(index); }
    int getCount() const { return maTechniques.Count(); }
    // The technique's position in the list; -1 when it is not there (null included).
    int IndexOf(const EffectTechnique* technique) const { return maTechniques.IndexOf(technique); }

    Effect* getEffect() const { return mpEffect; }

    // Used by the effect while it builds itself: deletes the techniques (with their passes) and
    // starts again.
    void Reset(Effect* effect)
    {
        maTechniques.Clear();
        mpEffect = effect;
    }
    void Add(EffectTechnique* technique) { maTechniques.Add(technique); }

private:
    Effect* mpEffect = nullptr;
    NamedCollection<EffectTechnique> maTechniques;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
