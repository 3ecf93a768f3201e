/*
 * Takes a snapshot of the running game as a plain WorldView, with positions on the ground and
 * touch targets in view points. ReadWorld first asks ReadScreen which screen is up, and unless
 * that is play it returns with little more than the screen, the game mode and a button to tap.
 * During play it adds the player's car, the wheel, the score and aftermath, the vehicles, the
 * standing buildings and the camera's projection. The data comes from the game's static objects,
 * so a view describes only the moment of the call.
 */
#include "ScriptedPlayer/WorldReader.h"

#include <algorithm>

#include "Platform/Device.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDMessageTryAgain.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibLevel/EventOverlayScreen.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ScriptedPlayer {

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::FlowManager;
using ZarvoLib::WorldScreen;

// The middle of the 480 x 320 screen, in view points.
constexpr float K_SCREEN_CENTRE_X = 240.0f;
constexpr float K_SCREEN_CENTRE_Y = 160.0f;

Point Ground(Vector3 v)
{
    // The height Z is dropped: what is in the air is placed at the ground point below it.
    return {v.X, v.Y};
}

// The screen's size in view points and the pixels to a point.
float ViewScale()
{
    const float scale = Platform::Device::GetScreenScale();
    // Callers divide by this, so a scale of 0 or less counts as 1.
    return scale > 0.0f ? scale : 1.0f;
}

// The centre of a button as a touch reaches it, in view points.
Point ButtonCentre(const ZarvoLib::CGt2dFrame& frame)
{
    const auto& space = frame.getHitSpace();
    Vector2 centre = space.mTopLeft + space.mBoundingBoxSize * 0.5f;
    // The frame's own hit test decides whether the centre already is where a touch counts. Only a
    // centre that fails it is taken through the host's scale, and only if the host has set that
    // function.
    if (!frame.IsPointInsideBounds(centre) && HardwareInterface::ApplyGlobalScaleToPoint)
        HardwareInterface::ApplyGlobalScaleToPoint(centre.X, centre.Y);
    const float scale = ViewScale();
    // From pixels to points: at a scale of 2, pixel 480 becomes point 240.
    return {centre.X / scale, centre.Y / scale};
}

// The camera's view of the ground as the world screen draws it: the ground point (x, y, 0) is
// mirrored in x, taken through the view-projection matrix, and laid out over the screen.
GroundProjection ProjectionOfCamera()
{
    const auto m = WorldScreen::mCamera.getViewProjectionMatrix();
    float width = 0.0f, height = 0.0f;
    if (HardwareInterface::GetScreenWidthAndHeight)
        HardwareInterface::GetScreenWidthAndHeight(width, height);
    // Half the screen in points: 960 pixels at a scale of 2 give sw = 240.
    const float sw = width / ViewScale() / 2.0f, sh = height / ViewScale() / 2.0f;
    // Clip coordinates as functions of (x, y, 1).
    const float cx[3] = {-m.M11, m.M21, m.M41};
    const float cy[3] = {-m.M12, m.M22, m.M42};
    const float cw[3] = {-m.M14, m.M24, m.M44};
    GroundProjection projection;
    for (int i = 0; i < 3; ++i) {
        // Clip x / w runs from -1 to 1 and must land on 0 to 2 * sw, which is sw * (cx + cw) / cw.
        // With sw = 240, a ratio of -1 gives 0, 0 gives 240 and 1 gives 480. The division by cw
        // waits until a point is projected, so cw is stored as the last row.
        projection.m[static_cast<size_t>(i)] = sw * (cx[i] + cw[i]);
        // Clip y grows upwards and screen y downwards, hence cw - cy and not a sum.
        projection.m[static_cast<size_t>(3 + i)] = sh * (cw[i] - cy[i]);
        projection.m[static_cast<size_t>(6 + i)] = cw[i];
    }
    return projection;
}

SeenVehicle::EState StateOf(const ZarvoLib::Vehicle& vehicle)
{
    using V = ZarvoLib::Vehicle;
    // Crashed and frozen vehicles count as the same to the player; a state not listed here is
    // reported as GONE.
    switch (vehicle.getCurrentState()) {
    case V::E_VEHICLE_STATE_DRIVING:
        return SeenVehicle::EState::DRIVING;
    case V::E_VEHICLE_STATE_CRASHED:
    case V::E_VEHICLE_STATE_FROZEN:
        return SeenVehicle::EState::CRASHED;
    case V::E_VEHICLE_STATE_BURNING:
        return SeenVehicle::EState::BURNING;
    case V::E_VEHICLE_STATE_EXPLODED:
        return SeenVehicle::EState::EXPLODED;
    default:
        return SeenVehicle::EState::GONE;
    }
}

void AddVehicle(ZarvoLib::Vehicle& vehicle, bool parked, WorldView& view)
{
    // This comes before any reading of position or speed, so a vehicle without a body never enters
    // the view.
    if (vehicle.getIsUnloaded() || vehicle.getBody() == nullptr)
        return;
    SeenVehicle seen;
    seen.position = Ground(vehicle.getPosition());
    seen.velocity = Ground(vehicle.getVelocity());
    const Vector2 size = vehicle.getDimensions2D();
    seen.width = size.X;
    seen.length = size.Y;
    seen.state = StateOf(vehicle);
    seen.parked = parked;
    // The vehicle's own serial and not its place in view.vehicles, which shifts when a vehicle
    // before it is skipped.
    seen.id = vehicle.getId()->miSerial;
    view.vehicles.push_back(seen);
}

// Which screen is up, and the button that goes on where one waits for a tap.
void ReadScreen(WorldView& view)
{
    // A branch that finds its screen not ready returns without setting view.screen, which keeps
    // its default. The continue button is filled in only together with CONTINUE.
    const int screen = FlowManager::GetCurrentMainScreen();
    if (screen == FlowManager::E_SCREEN_LEVEL_LOAD) {
        // static_cast does no check at run time; the screen test above is what this cast relies
        // on.
        const auto* load = static_cast<const ZarvoLib::LevelLoadScreen*>(FlowManager::mLevelLoadScreen);
        if (load != nullptr && load->getState() == ZarvoLib::LevelLoadScreen::E_STATE_READY) {
            view.screen = WorldView::EScreen::CONTINUE;
            view.continueButton = ButtonCentre(load->getContinueButton());
        }
        return;
    }
    if (screen == FlowManager::E_SCREEN_FRONT_END_LOAD || screen == FlowManager::E_SCREEN_REWARDS) {
        view.screen = WorldView::EScreen::LEFT_LEVEL;
        return;
    }
    if (screen != FlowManager::E_SCREEN_WORLD || WorldScreen::mpOverlayFlow == nullptr)
        return;
    const auto state = WorldScreen::mpOverlayFlow->getCurrentState();
    if (state == WorldScreen::E_EVENT_OVERLAY) {
        // This cast too is unchecked and relies on the overlay flow being in the E_EVENT_OVERLAY
        // state.
        const auto* card =
            static_cast<const ZarvoLib::EventOverlayScreen*>(WorldScreen::mpOverlayFlow->getCurrentScreen());
        if (card != nullptr && card->getState() == ZarvoLib::EventOverlayScreen::E_STATE_SHOWN) {
            view.screen = WorldView::EScreen::CONTINUE;
            view.continueButton = ButtonCentre(card->getContinueButton());
        }
        return;
    }
    if (state != WorldScreen::E_PLAYING)
        return;
    // dynamic_cast gives null for a null pointer as well as for another type, so with no message,
    // or one of another kind, both tests fail and the screen counts as PLAYING.
    ZarvoLib::HUDMessage* current = ZarvoLib::HUDOverlay::mHUDMessageManager.getCurrentMessage();
    if (auto* message = dynamic_cast<ZarvoLib::HUDMessageLevelEnd*>(current)) {
        // Until the level-end message takes input the view is neither CONTINUE nor PLAYING, so
        // ReadWorld reads nothing of the world behind it.
        if (message->getAllowInput()) {
            view.screen = WorldView::EScreen::CONTINUE;
            view.continueButton = ButtonCentre(message->getContinueButton());
        }
        return;
    }
    // The try-again banner waits for a finger anywhere on the screen.
    if (auto* message = dynamic_cast<ZarvoLib::HUDMessageTryAgain*>(current)) {
        if (!message->getIsLeaving()) {
            view.screen = WorldView::EScreen::CONTINUE;
            view.continueButton = {K_SCREEN_CENTRE_X, K_SCREEN_CENTRE_Y};
        }
        return;
    }
    view.screen = WorldView::EScreen::PLAYING;
}

void ReadPlayer(WorldView& view)
{
    ZarvoLib::Player& player = WorldScreen::mPlayer;
    // Either early return leaves hasCar and the other car fields at their defaults, so they mean
    // something only when hasCar is set.
    if (!player.getHasAVehicle())
        return;
    ZarvoLib::BasePlayerVehicle* car = player.getCurrentPlayerVehicle();
    // A car whose body has gone (it fell in or faded out) is not on the ground to be seen.
    if (car == nullptr || car->getBody() == nullptr)
        return;
    view.hasCar = true;
    view.car = Ground(car->getPosition());
    view.carVelocity = Ground(car->getVelocity());
    view.carHeading = Ground(car->getAt());
    view.carDriving = car->getCurrentState() == ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING;
    view.carInAir = car->getInAir();
    view.canSteer = player.mDriveInTouchSplineManager.InputAllowed();
    if (const ZarvoLib::Smashbreaker* smashbreaker = car->getSmashbreaker()) {
        view.smashbreakerCharge = smashbreaker->getSmashbreakerPercentage();
        // Ready needs both the player's permission and the smashbreaker's own; a full charge alone
        // does not set it.
        view.smashbreakerReady =
            player.getSmashbreakerAvailable() && smashbreaker->getSmashbreakerTriggerable();
        view.blastRunning = smashbreaker->getSmashbreakerTriggered();
    }
    view.smashbreakerRadius = car->GetSmashbreakerRadius();
    view.afterflickOpen = player.getIsAfterflickActive();
}

} // namespace

WorldView ReadWorld()
{
    WorldView view;
    ReadScreen(view);
    // The mode is read before the early return, so it is filled in on every screen.
    view.mode = static_cast<int>(ZarvoLib::Progression::getCurrentGameMode());
    if (view.screen != WorldView::EScreen::PLAYING)
        return view;

    ReadPlayer(view);
    view.simulationRunning = ZarvoLib::View::GetTimestep() > 0.0f;
    const ZarvoLib::WheelOfFortune& wheel = ZarvoLib::HUDOverlay::mWheelOfFortune;
    // The centre is set only while the wheel can be clicked, so check wheelWaiting before using
    // it.
    if (wheel.getCanClick()) {
        // The wheel sits in the layout's coordinates, which a touch reaches through the host's scale.
        Vector2 centre = wheel.getPosition();
        // Unlike a button's centre, this one is scaled without a hit test first.
        if (HardwareInterface::ApplyGlobalScaleToPoint)
            HardwareInterface::ApplyGlobalScaleToPoint(centre.X, centre.Y);
        const float scale = ViewScale();
        view.wheelWaiting = true;
        view.wheelCentre = {centre.X / scale, centre.Y / scale};
    }
    view.score = WorldScreen::mPlayer.getScore();
    view.trafficLeft = ZarvoLib::HUDOverlay::mClassicMeter.miVehiclesLeft;
    view.escaped = WorldScreen::mTrafficManager.getNumEscaped();
    const ZarvoLib::Aftermath& aftermath = ZarvoLib::HUDOverlay::mAftermath;
    view.aftermathStarted = aftermath.getIsTriggered();
    view.inAftermath = aftermath.IsInAftermath();
    view.aftermathCountingDown = aftermath.getIsCountingDown();

    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount(); ++i) {
        // An index below the count can still give no vehicle, so each pointer is tested.
        if (ZarvoLib::TrafficVehicle* vehicle = WorldScreen::mTrafficManager.GetVehicle(i))
            AddVehicle(*vehicle, false, view);
    }
    for (int i = 0; i < WorldScreen::mParkedVehicleManager.getCarCount(); ++i) {
        if (ZarvoLib::ParkedVehicle* vehicle = WorldScreen::mParkedVehicleManager.GetVehicle(i))
            AddVehicle(*vehicle, true, view);
    }
    for (ZarvoLib::Prop* prop : WorldScreen::mPropManager.GetCurrentProps()) {
        // The null test must stay first, as the others use the pointer. A building with no health
        // left is dropped, so hitsLeft is above 0 in the view.
        if (prop == nullptr || !prop->getIsBuilding() || prop->getHealth() <= 0)
            continue;
        SeenBuilding building;
        building.position = Ground(prop->getPosition());
        const Vector2 extent = prop->getDimensions2D();
        // The shorter side counts: extents of 6 and 10 give 6.
        building.halfSize = std::min(extent.X, extent.Y);
        building.hitsLeft = prop->getHealth();
        building.onFire = prop->getIsOnFire();
        view.buildings.push_back(building);
    }
    // Without a current stage the focus keeps its default.
    if (ZarvoLib::Stage* stage = ZarvoLib::Progression::getCurrentStage())
        view.focus = Ground(stage->getCentrePoint());
    view.projection = ProjectionOfCamera();
    return view;
}

} // namespace ScriptedPlayer
