#pragma once
// The techniques of an effect, in the back end's order. The collection owns them.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;
class EffectTechnique;

class EffectTechniqueCollection {
public:
    EffectTechniqueCollection() = default;
    ~EffectTechniqueCollection() { Clear(); }
    EffectTechniqueCollection(const EffectTechniqueCollection&) = delete;
    EffectTechniqueCollection& operator=(const EffectTechniqueCollection&) = delete;

    // The first technique whose name equals name exactly; null when none.
    EffectTechnique* operator[](const vystl::string& name) const;
    // Null for an index out of range.
    EffectTechnique* operator[](int index) const;
    int getCount() const { return static_cast<int>(maTechniques.size()); }
    // The technique's position in the list; -1 when it is not there (null included).
    int IndexOf(const EffectTechnique* technique) const;

    Effect* getEffect() const { return mpEffect; }

    // Used by the effect while it builds itself.
    void Reset(Effect* effect);
    void Add(EffectTechnique* technique) { maTechniques.push_back(technique); }
    // Deletes the techniques with their passes.
    void Clear();

private:
    Effect* mpEffect = nullptr;
    vystl::vector<EffectTechnique*> maTechniques;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
