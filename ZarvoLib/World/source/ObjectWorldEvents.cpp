// The base object's reactions to the finale super features, its attached effects' per-step
// updates and its drawing. No finale plays and no effect draws yet: these do nothing, and the
// base update calls them in their places.
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

void Object::UpdateTornadoForces() { }

void Object::UpdatePlane() { }

void Object::UpdateTidalWave() { }

void Object::UpdateMonster() { }

void Object::UpdateUFO() { }

void Object::UpdateTwinkles() { }

void Object::UpdateEffects() { }

void Object::Draw(Camera& /*camera*/, Color /*tint*/) { }

void Object::StartExplosion(float /*scorchRadius*/, Explosion::AudioParams* /*audio*/,
                            Explosion::EStyle /*style*/)
{
}

} // namespace ZarvoLib
