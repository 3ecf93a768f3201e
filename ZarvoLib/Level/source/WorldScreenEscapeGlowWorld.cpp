/*
 * Answers the escape glows' questions through one stateless object that reads the world screen's
 * traffic, the object table, the pause state and the HUD offsets afresh at each call, so nothing
 * is cached here.
 */
#include "WorldScreenEscapeGlowWorld.h"

#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace {

class EscapeGlowWorld final : public IEscapeGlowWorld {
public:
    bool IsInTraffic(const ObjectId& id) const override { return WorldScreen::mTrafficManager.IsValid(&id); }
    Microsoft::Xna::Framework::Vector3 CarPosition(const ObjectId& id) const override
    {
        return WorldScreen::mTrafficManager.CarPosition(&id);
    }
    bool IsCrashing(const ObjectId& id) const override
    {
        // An id that finds nothing, or finds something other than a vehicle, counts as not
        // crashing; the type bit must be tested before the cast.
        Object* object = Object::Find(&id);
        return object != nullptr && (object->getType() & Object::E_TYPE_VEHICLE) != 0 &&
               static_cast<Vehicle*>(object)->getIsCrashing();
    }
    bool AreGlowsHidden() const override { return WorldScreen::IsZudavOverDetected() || View::getIsPaused(); }
    float GetBottomOffset() const override
    {
        return ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_ESCAPE_GLOW).Y;
    }
};

const EscapeGlowWorld gWorld;

} // namespace

const IEscapeGlowWorld* WorldScreenEscapeGlowWorld()
{
    return &gWorld;
}

} // namespace ZarvoLib
