/*
 * Creates a technique's single pass and deletes it with the technique.
 */
#include "XnaEffects/EffectTechnique.h"

#include "XnaEffects/EffectPass.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

EffectTechnique::EffectTechnique(const vystl::string& name, Effect* effect) : mName(name), mpEffect(effect)
{
    maPasses.push_back(new EffectPass(K_PASS_NAME));
}

EffectTechnique::~EffectTechnique()
{
    // The parameters are left alone, since several techniques can share one and the effect's
    // collection deletes them.
    for (EffectPass* pass : maPasses)
        delete pass;
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
