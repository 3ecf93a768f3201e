// The features' statics that the start-up gives values before any code of the game runs.
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibWorld/HUDMessageID.h"

namespace ZarvoLib {

HUDMessageID LastHurrah::mHUDMessageID;
Microsoft::Xna::Framework::Vector3 Meteor::K_PHYSICS_BODY_OFFSET(-5.0f, -4.0f, 0.0f);

} // namespace ZarvoLib
