#pragma once
// The parameters of an effect, each listed once whatever the number of techniques using it. The
// collection owns them.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;
class EffectParameter;

class EffectParameterCollection {
public:
    EffectParameterCollection() = default;
    ~EffectParameterCollection() { Clear(); }
    EffectParameterCollection(const EffectParameterCollection&) = delete;
    EffectParameterCollection& operator=(const EffectParameterCollection&) = delete;

    // The first parameter whose name equals name exactly; null when none.
    EffectParameter* operator[](const vystl::string& name) const;
    // Null for an index out of range.
    EffectParameter* operator[](int index) const;
    int getCount() const { return static_cast<int>(maParameters.size()); }

    Effect* getEffect() const { return mpEffect; }
    int getEffectId() const { return miEffectId; }

    // Used by the effect while it builds itself.
    void Reset(Effect* effect, int effectId);
    void Add(EffectParameter* parameter) { maParameters.push_back(parameter); }
    // Deletes the parameters.
    void Clear();

private:
    vystl::vector<EffectParameter*> maParameters;
    Effect* mpEffect = nullptr;
    int miEffectId = -1;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
