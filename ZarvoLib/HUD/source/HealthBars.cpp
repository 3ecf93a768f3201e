// The health bar, the buildings' bars with their manager, and the special vehicles' health
// bubbles with theirs.
#include <algorithm>

#include "XnaGraphics/Rectangle.h"
#include "BuildingHealthBar.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/HealthBar.h"
#include "ZarvoLibHUD/HealthBubble.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/SyncPulse.h"
#include "ZarvoLibPulse/ViewLayout.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Rectangle;

namespace {

// The bar's flash: in over 0.15 s, held to 0.525 s, out by 0.75 s.
constexpr float KF_FLASH_IN = 0.15f;
// The flash stays at full strength for 0.375 s and then fades over 0.225 s.
constexpr float KF_FLASH_HOLD = 0.525f;
constexpr float KF_FLASH_END = 0.75f;
// The stalk leans out from the vehicle's centre by half its length, at 45 degrees.
constexpr float KF_STALK_LEAN = 0.70710677f;
constexpr float KF_FILL_ROTATION = 180.0f;

CGt2dObjectImage MakeImage(ImageDictionary::EImage image, Vector2 handle)
{
    CGt2dObjectImage result(ImageDictionary::GetTexture(image));
    result.setHandle(handle);
    return result;
}

} // namespace

// The bar.

void HealthBar::LoadContent()
{
    // The handle at the lower left makes the bar grow up and to the right from its position, which
    // ClampPositionToSafe also counts on.
    mBack = MakeImage(ImageDictionary::E_IMAGE_TOURISTTRAP_BACK, Vector2(0.0f, 1.0f));
    mBack.setScaleFloat(KF_BAR_SCALE);
    mFill = MakeImage(ImageDictionary::E_IMAGE_TOURISTTRAP_BAR, Vector2(0.5f, 0.5f));
    mFill.setScaleFloat(KF_BAR_SCALE);
    // With its handle in the centre, the fill turns half round in place.
    mFill.setRotation(KF_FILL_ROTATION);
    const Vector2 inner = mFill.getInnerSize();
    // Makes up for the centre handle: an inner size of 20 by 60 gives an offset of (10, -30), to
    // which the filling's own position is added.
    mFill.setPosition(Vector2(inner.X * 0.5f, inner.Y * -0.5f) + K_FILLING_IMAGE_POSITION);
    // Clearing an existing timeline lets the content be loaded again without piling up keys.
    mAnimator.CreateOrClearTimeline(miGrowTimeline);
    mAnimator.AddKey(miGrowTimeline, 0.0f, 0.0f);
    // The growth ends at KF_BAR_SCALE and not at 1, because Grow uses the value directly as the
    // scale.
    mAnimator.AddKey(miGrowTimeline, KF_GROW_TIME, KF_BAR_SCALE);
}

void HealthBar::OnAddToTree()
{
    AddChild(&mBack, 0);
    AddChild(&mFill, 1);
    setInnerSize(mBack.getInnerSize());
    setOriginalSize(mBack.getInnerSize());
}

void HealthBar::OnRemoveFromTree()
{
    mBack.RemoveFromTree();
    mFill.RemoveFromTree();
}

// Returns the height of the fill in whole pixels, rounded down. Health below 0 counts as empty and
// health above the full value as full.
int HealthBar::FillHeight(float fraction)
{
    // Written so that a NaN fraction (a full health of 0) counts as empty.
    const float f = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    return static_cast<int>(KF_FILLING_BAR_SIZE_Y * f);
}

void HealthBar::SetFill(int health, int fullHealth)
{
    // Both values are converted before dividing; as integers, 3 of 4 would give 0 instead of 0.75.
    // A full health of 0 is caught here and shows an empty bar.
    const float fraction =
        fullHealth != 0 ? static_cast<float>(health) / static_cast<float>(fullHealth) : 0.0f;
    mFill.setSourceRect(Rectangle(0, 0, static_cast<int>(KF_FILLING_BAR_SIZE_X), FillHeight(fraction)));
}

// Also rewinds the growth, so the next Grow starts from nothing. The timeline must exist, so
// LoadContent has to come first.
void HealthBar::Hide()
{
    mAnimator.Reset(miGrowTimeline);
    mBack.setVisible(false);
    mFill.setVisible(false);
    mFill.setSourceRect(nullptr);
    mFill.setScaleFloat(KF_BAR_SCALE);
}

// Called every frame while the bar is shown, so it counts on Play letting a running timeline go
// on. Only the back grows; the fill keeps its scale.
void HealthBar::Grow(float seconds)
{
    mAnimator.Play(miGrowTimeline);
    mAnimator.Update(seconds);
    mBack.setVisible(true);
    mFill.setVisible(true);
    mBack.setScaleFloat(mAnimator.GetFloat(miGrowTimeline));
}

// A building's bar.

BuildingHealthBar::BuildingHealthBar(const ObjectId& id) : mId(id)
{
    mAnimator.CreateTimeline(miFlashTimeline);
    mAnimator.AddKey(miFlashTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFlashTimeline, KF_FLASH_IN, 1.0f);
    mAnimator.AddKey(miFlashTimeline, KF_FLASH_HOLD, 1.0f);
    mAnimator.AddKey(miFlashTimeline, KF_FLASH_END, 0.0f);
}

void BuildingHealthBar::OnAddToTree()
{
    AddChild(&mBar, 0);
    // The bar takes its own size when it enters the tree, so its size is read after it has been
    // added.
    setInnerSize(mBar.getInnerSize());
    setOriginalSize(mBar.getInnerSize());
}

void BuildingHealthBar::OnRemoveFromTree()
{
    mBar.RemoveFromTree();
}

void BuildingHealthBar::ResetBar()
{
    mBar.Hide();
}

// Zero outside the flash, so the building's bar can be seen only for a short time after its health
// changes.
float BuildingHealthBar::getFlashValue()
{
    return mAnimator.IsPlaying(miFlashTimeline) ? mAnimator.GetFloat(miFlashTimeline) : 0.0f;
}

// The position is the lower left corner, so the bar spans from X to X + width and from Y - height
// to Y. With the safe top at 40 and a height of 60, a Y of 80 would put its top at 20, so Y
// becomes 100. If the bar is larger than the area, the later tests win: the right and the bottom
// edge.
void BuildingHealthBar::ClampPositionToSafe()
{
    Vector2 topLeft;
    Vector2 size;
    Vector2 bottomRight;
    ViewLayout::CalculateSafeArea(KF_SAFE_AREA_FRACTION, topLeft, size, bottomRight);
    Vector2 position = getPosition();
    const Vector2 inner = getInnerSize();
    if (position.X < topLeft.X)
        position.X = topLeft.X;
    if (position.X + inner.X > bottomRight.X)
        position.X = bottomRight.X - inner.X;
    if (position.Y - inner.Y < topLeft.Y)
        position.Y = topLeft.Y + inner.Y;
    if (position.Y > bottomRight.Y)
        position.Y = bottomRight.Y;
    setPosition(position);
}

void BuildingHealthBar::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    // The building is looked up by id in each update, as it may be gone. The cast also gives null
    // for an object that is not a Prop.
    auto* prop = dynamic_cast<Prop*>(Object::Find(&mId));
    if (prop != nullptr) {
        setPosition(WorldScreenCamera::WorldToScreenPosition(prop->getPosition(), true));
        ClampPositionToSafe();
        const int health = prop->getHealth();
        if (health != miLastHealth) {
            // Reset before Play takes a flash that is still running back to its start, so every
            // new hit flashes in full.
            mAnimator.Reset(miFlashTimeline);
            mAnimator.Play(miFlashTimeline);
        }
        // The growth follows the game timestep, while the flash above follows the plain one.
        mBar.Grow(FrameClock::GetGameTimestep());
        const PropType* type = prop->getPropType();
        // Without a type the full health is passed as 0, which SetFill shows as empty.
        mBar.SetFill(health, type != nullptr ? type->getTotalHealth() : 0);
        miLastHealth = health;
    }
    // Outside the test on purpose of order: a flash that was running when the building vanished
    // still fades out.
    setAlpha(getFlashValue());
}

// The buildings' bars.

BuildingHealthBarManager::~BuildingHealthBarManager()
{
    DeleteAll();
}

// The manager owns its bars. Each leaves the tree before it is deleted, so that the tree keeps no
// pointer to it.
void BuildingHealthBarManager::DeleteAll()
{
    for (BuildingHealthBar* bar : maBars) {
        bar->RemoveFromTree();
        delete bar;
    }
    maBars.clear();
}

void BuildingHealthBarManager::LoadContent()
{
    // Loading starts from an empty list, so bars must be added after it.
    DeleteAll();
}

void BuildingHealthBarManager::UnloadContent()
{
    DeleteAll();
}

// Keeps the bars and only hides them; DeleteAll is what removes them.
void BuildingHealthBarManager::Reset()
{
    HUDComponent::Reset();
    for (BuildingHealthBar* bar : maBars)
        bar->ResetBar();
}

void BuildingHealthBarManager::OnAddToTree()
{
    for (BuildingHealthBar* bar : maBars)
        AddChild(bar, 1);
    HUDComponent::OnAddToTree();
}

void BuildingHealthBarManager::OnRemoveFromTree()
{
    for (BuildingHealthBar* bar : maBars)
        bar->RemoveFromTree();
}

void BuildingHealthBarManager::Update()
{
    for (BuildingHealthBar* bar : maBars)
        bar->Update();
}

void BuildingHealthBarManager::AddHealthBar(const ObjectId* id)
{
    if (id == nullptr)
        return;
    auto* bar = new BuildingHealthBar(*id);
    maBars.push_back(bar);
    // The content comes before the reset, because hiding the bar rewinds a timeline that
    // LoadContent creates.
    bar->getBar().LoadContent();
    bar->ResetBar();
    // A bar added while the manager is in the tree (a stage tried again during play) would not be
    // seen until the manager next entered it.
    if (IsInTree())
        AddChild(bar, 1);
}

void BuildingHealthBarManager::RemoveHealthBar(const ObjectId* id)
{
    if (id == nullptr)
        return;
    // Goes through the whole list, so every bar with this serial is removed. After an erase the
    // next bar has moved into slot i, so i stays where it is.
    for (size_t i = 0; i < maBars.size();) {
        BuildingHealthBar* bar = maBars[i];
        if (bar->getId().miSerial == id->miSerial) {
            bar->RemoveFromTree();
            delete bar;
            maBars.erase(maBars.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// A vehicle's bubble.

void HealthBubble::Construct(CGt2dFrame* parent, const ObjectId* id)
{
    HUDComponent::Construct(parent);
    // A null id leaves the bubble with a default ObjectId.
    mId = id != nullptr ? *id : ObjectId();
}

void HealthBubble::LoadContent()
{
    mBar.LoadContent();
    mStalk = MakeImage(ImageDictionary::E_IMAGE_CRASHBUBBLE_STALK, Vector2(0.0f, 1.0f));
    mAnimator.CreateOrClearTimeline(miGrowTimeline);
    mAnimator.AddKey(miGrowTimeline, 0.0f, 0.0f);
    // The stalk grows to full scale; the bar has its own timeline, which ends at KF_BAR_SCALE.
    mAnimator.AddKey(miGrowTimeline, KF_GROW_TIME, 1.0f);
}

void HealthBubble::UnloadContent()
{
    mAnimator.ClearAllTimelines();
    // The -1 marks that there is no timeline, and Reset tests for it.
    miGrowTimeline = -1;
}

void HealthBubble::Reset()
{
    HUDComponent::Reset();
    mStalk.setVisible(false);
    if (miGrowTimeline != -1)
        mAnimator.Reset(miGrowTimeline);
    mBar.Hide();
    // The pulse is not part of this bubble, so each reset of a bubble restarts it for whoever else
    // reads it.
    SyncPulse::Restart();
}

void HealthBubble::OnAddToTree()
{
    AddChild(&mStalk, 0);
    AddChild(&mBar, 1);
    HUDComponent::OnAddToTree();
}

void HealthBubble::OnRemoveFromTree()
{
    mStalk.RemoveFromTree();
    mBar.RemoveFromTree();
}

// Returns true once the vehicle can no longer be found, and false otherwise. In the first case the
// bubble is reset and the base class's update is skipped.
bool HealthBubble::UpdateAnimation(float elapsedSeconds)
{
    TrafficVehicle* vehicle = WorldScreenObjects::mTrafficManager.FindVehicle(&mId);
    if (vehicle == nullptr) {
        Reset();
        return true;
    }
    setVisible(!vehicle->getIsFallingOut());
    // An undamaged vehicle shows no new bubble. The stalk and the bar appear with the first loss
    // of health and then follow the vehicle.
    if (vehicle->getHealth() < vehicle->getOriginalHealth()) {
        // The growth uses the game timestep; elapsedSeconds goes only to the base class.
        const float step = FrameClock::GetGameTimestep();
        mAnimator.Play(miGrowTimeline);
        mAnimator.Update(step);
        const Vector3 position = vehicle->getPosition();
        const float half = vehicle->getDimensions2D().X * 0.5f;
        // The offset is taken in the world before projecting: a half length of 40 moves the point
        // by about 28.3 on X and -28.3 on Y.
        const Vector2 stalk = WorldScreenCamera::WorldToScreenPosition(
            position + Vector3(KF_STALK_LEAN * half, -KF_STALK_LEAN * half, 0.0f), true);
        mStalk.setVisible(true);
        mStalk.setPosition(stalk);
        mStalk.setScaleFloat(mAnimator.GetFloat(miGrowTimeline));
        // The bar's offset is added after projecting, so it stays the same on screen wherever the
        // vehicle is.
        mBar.setPosition(stalk + Vector2(KF_BAR_OFFSET_X, KF_BAR_OFFSET_Y));
        mBar.Grow(step);
        mBar.SetFill(vehicle->getHealth(), vehicle->getOriginalHealth());
        // Comes last, because Grow has just made the bar visible and would undo an earlier reset.
        if (vehicle->getHealth() <= 0)
            Reset();
    }
    HUDComponent::UpdateAnimation(elapsedSeconds);
    return false;
}

// The vehicles' bubbles.

HealthBubbleManager::~HealthBubbleManager()
{
    DeleteAll();
}

void HealthBubbleManager::DeleteAll()
{
    for (HealthBubble* bubble : maBubbles) {
        bubble->RemoveFromTree();
        delete bubble;
    }
    maBubbles.clear();
}

void HealthBubbleManager::LoadContent()
{
    DeleteAll();
    setPosition(Vector2(0.0f, 0.0f));
}

void HealthBubbleManager::UnloadContent()
{
    // Each bubble gives up its timelines before DeleteAll removes it, after which none is left to
    // unload.
    for (HealthBubble* bubble : maBubbles)
        bubble->UnloadContent();
    DeleteAll();
    setPosition(Vector2(0.0f, 0.0f));
}

void HealthBubbleManager::Reset()
{
    HUDComponent::Reset();
    for (HealthBubble* bubble : maBubbles)
        bubble->Reset();
}

void HealthBubbleManager::OnAddToTree()
{
    for (HealthBubble* bubble : maBubbles) {
        // A bubble may already be in the tree, as AddAndShowHealthBubble adds it there itself; the
        // test avoids adding it twice.
        if (!bubble->IsInTree())
            AddChild(bubble, 1);
    }
    HUDComponent::OnAddToTree();
}

void HealthBubbleManager::OnRemoveFromTree()
{
    for (HealthBubble* bubble : maBubbles)
        bubble->RemoveFromTree();
}

void HealthBubbleManager::Show()
{
    HUDComponent::Show();
    for (HealthBubble* bubble : maBubbles)
        bubble->Show();
}

void HealthBubbleManager::Hide()
{
    HUDComponent::Hide();
    for (HealthBubble* bubble : maBubbles)
        bubble->Hide();
}

// Does not look for an existing bubble, so a second call with the same id makes a second one.
// DestroyHealthBubble removes them all.
void HealthBubbleManager::AddAndShowHealthBubble(const ObjectId* id)
{
    if (id == nullptr)
        return;
    auto* bubble = new HealthBubble();
    bubble->Construct(this, id);
    maBubbles.push_back(bubble);
    bubble->LoadContent();
    // Outside the tree the bubble only waits in the list, and OnAddToTree adds it later.
    if (IsInTree())
        AddChild(bubble, 0);
    bubble->Show();
}

void HealthBubbleManager::DestroyHealthBubble(const ObjectId* id)
{
    if (id == nullptr)
        return;
    // The id is read again on every pass, so it must stay valid until the loop ends.
    for (size_t i = 0; i < maBubbles.size();) {
        HealthBubble* bubble = maBubbles[i];
        if (bubble->getId().miSerial == id->miSerial) {
            bubble->RemoveFromTree();
            delete bubble;
            maBubbles.erase(maBubbles.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace ZarvoLib
