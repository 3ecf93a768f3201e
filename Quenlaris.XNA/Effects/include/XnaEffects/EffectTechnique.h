#pragma once
// A technique of an effect: its name, its passes (one, "Default") and the parameters it uses.
// The technique owns its passes; the parameters belong to the effect's parameter collection.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;
class EffectParameter;
class EffectPass;

class EffectTechnique {
public:
    static constexpr const char* K_PASS_NAME = "Default";

    // Makes the technique's one pass.
    EffectTechnique(const vystl::string& name, Effect* effect);
    ~EffectTechnique();
    EffectTechnique(const EffectTechnique&) = delete;
    EffectTechnique& operator=(const EffectTechnique&) = delete;

    const vystl::string& getName() const { return mName; }
    Effect* getEffect() const { return mpEffect; }
    const vystl::vector<EffectPass*>& getPasses() const { return maPasses; }
    // In the order of the technique's uniforms.
    const vystl::vector<EffectParameter*>& getParameters() const { return maParameters; }
    void AddParameter(EffectParameter* parameter) { maParameters.push_back(parameter); }

private:
    vystl::string mName;
    vystl::vector<EffectPass*> maPasses;
    Effect* mpEffect;
    vystl::vector<EffectParameter*> maParameters;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
