/*
 * Keeps a list of arrows that mark special vehicles and runs each through showing, shrinking and
 * finished. AddPointer creates an arrow for an object id, the component's Update steps it every
 * frame, and a finished one is taken out of the tree, deleted and erased. The component owns the
 * arrows, and an arrow refers to its vehicle by id alone.
 */
#include "ZarvoLibHUD/SpecialVehiclePointers.h"

#include "XnaFramework/Vector3.h"
#include "SpecialVehiclePointer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

constexpr int KI_IMAGE_LAYER = 10;
// The pointer's place from the vehicle: to the right, and the bob's rate and range above.
constexpr float KF_OFFSET_X = 20.0f;
constexpr float KF_BOB_RATE = 1.7f;
constexpr float KF_BOB_LOW = -70.0f;
constexpr float KF_BOB_HIGH = -85.0f;
// The image shrinks about the middle of its right edge, which points at the vehicle once turned.
constexpr Vector2 K_SHRINK_HANDLE{1.0f, 0.5f};

} // namespace

SpecialVehiclePointer::SpecialVehiclePointer(const ObjectId& id) : mId(id)
{
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_YOU));
    mImage.setRotation(-90.0f);
    mAnimator.CreateTimeline(miShrinkTimeline);
    mAnimator.AddKey(miShrinkTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miShrinkTimeline, KF_SHRINK_TIME, 0.0f);
}

void SpecialVehiclePointer::OnAddToTree()
{
    AddChild(&mImage, KI_IMAGE_LAYER);
}

void SpecialVehiclePointer::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

void SpecialVehiclePointer::SetPosition()
{
    // Looking the object up anew each time avoids holding a pointer to a vehicle that may have
    // been removed.
    Object* vehicle = Object::Find(&mId);
    if (vehicle == nullptr)
        return;
    setPosition(WorldScreenCamera::WorldToScreenPosition(vehicle->getPosition(), true) +
                Vector2(KF_OFFSET_X, Pulse::PulseTime(KF_BOB_RATE, KF_BOB_LOW, KF_BOB_HIGH)));
}

void SpecialVehiclePointer::StartShrinking()
{
    meState = E_STATE_SHRINKING;
    mAnimator.Play(miShrinkTimeline);
}

void SpecialVehiclePointer::Update()
{
    // Runs in every state, so the arrow keeps following its vehicle while it shrinks.
    SetPosition();
    const float step = FrameClock::GetGameTimestep();
    if (meState == E_STATE_SHRINKING) {
        mAnimator.Update(step);
        mImage.ScaleWithHandle(mAnimator.GetFloat(miShrinkTimeline), K_SHRINK_HANDLE);
        if (mAnimator.IsFinished(miShrinkTimeline))
            meState = E_STATE_FINISHED;
    } else if (meState == E_STATE_SHOWING) {
        mfTimer -= step;
        // With steps of 0.1 s the timer is at 0.05 after 22 frames, and the 23rd takes it below
        // zero and starts the shrink. The animation itself first advances in the next frame.
        if (mfTimer < 0.0f) {
            StartShrinking();
        } else {
            // dynamic_cast gives null both for a missing object and for one that is not a Vehicle,
            // so either ends the showing early.
            const auto* vehicle = dynamic_cast<const Vehicle*>(Object::Find(&mId));
            if (vehicle == nullptr || vehicle->getIsCrashing())
                StartShrinking();
        }
    }
}

SpecialVehiclePointers::~SpecialVehiclePointers()
{
    DeleteAll();
}

void SpecialVehiclePointers::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // The pointers are placed in screen coordinates: the component has no screen-edge offset.
    setPosition(Vector2(0.0f, 0.0f));
}

void SpecialVehiclePointers::OnAddToTree()
{
    // Picks up arrows that were added while the component was outside the tree.
    for (SpecialVehiclePointer* pointer : maSpecialVehiclePointers)
        AddChild(pointer, 0);
    HUDComponent::OnAddToTree();
}

void SpecialVehiclePointers::OnRemoveFromTree()
{
    for (SpecialVehiclePointer* pointer : maSpecialVehiclePointers)
        pointer->RemoveFromTree();
}

void SpecialVehiclePointers::Update()
{
    for (size_t i = 0; i < maSpecialVehiclePointers.size();) {
        SpecialVehiclePointer* pointer = maSpecialVehiclePointers[i];
        pointer->Update();
        if (pointer->getState() == SpecialVehiclePointer::E_STATE_FINISHED) {
            pointer->RemoveFromTree();
            delete pointer;
            // The next arrow slides into index i, so i is not advanced here.
            maSpecialVehiclePointers.erase(maSpecialVehiclePointers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void SpecialVehiclePointers::DeleteAll()
{
    for (SpecialVehiclePointer* pointer : maSpecialVehiclePointers) {
        // Detaching first keeps the tree from holding a deleted child.
        pointer->RemoveFromTree();
        delete pointer;
    }
    maSpecialVehiclePointers.clear();
}

void SpecialVehiclePointers::Reset()
{
    HUDComponent::Reset();
    // Emptying the list alone would leave the pointers on screen, never updated, and never freed.
    DeleteAll();
}

// A null id is ignored. Ids are not compared with those in the list, so adding one twice gives two
// arrows.
void SpecialVehiclePointers::AddPointer(const ObjectId* id)
{
    if (id == nullptr)
        return;
    auto* pointer = new SpecialVehiclePointer(*id);
    maSpecialVehiclePointers.push_back(pointer);
    // Outside the tree the arrow just waits in the list; OnAddToTree adds it later.
    if (IsInTree())
        AddChild(pointer, 0);
}

} // namespace ZarvoLib
