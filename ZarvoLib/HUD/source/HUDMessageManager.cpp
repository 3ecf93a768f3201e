/*
 * Queues requests for HUD messages and shows one message at a time. Update takes at most one
 * request per frame, replaces the current message if the priority allows, and then runs the
 * current message until it finishes and is deleted. The manager owns the queued requests as well
 * as the current message, so both are freed here.
 */
#include "ZarvoLibHUD/HUDMessageManager.h"

#include "PerformanceMonitors.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/HUDMessage.h"
#include "HUDMessageAftermath.h"
#include "HUDMessageSuperFeaturePower.h"
#include "ZarvoLibHUD/HUDMessageTryAgain.h"
#include "HUDMessageWheelOfFortune.h"
#include "HUDMessageZeruReziComplete.h"
#include "HUDMessageZudavOver.h"

namespace ZarvoLib {

namespace {

// The message class of a request's type; every type without a class of its own (1, 2, 5, 6, 9,
// 11, 12 and values outside the list) is the plain banner.
HUDMessage* NewMessageOfType(HUDMessageData::EType type, CGt2dFrame* parent)
{
    switch (type) {
    case HUDMessageData::E_TRY_AGAIN:
        return new HUDMessageTryAgain(parent);
    case HUDMessageData::E_AFTERMATH:
        return new HUDMessageAftermath(parent);
    case HUDMessageData::E_ZUDAV_OVER:
        return new HUDMessageZudavOver(parent);
    case HUDMessageData::E_SUPER_FEATURE_POWER:
        return new HUDMessageSuperFeaturePower(parent);
    case HUDMessageData::E_ZERU_REZI_COMPLETE:
        return new HUDMessageZeruReziComplete(parent);
    case HUDMessageData::E_WHEEL_OF_FORTUNE:
        return new HUDMessageWheelOfFortune(parent);
    default:
        return new HUDMessage(parent);
    }
}

// Every kind of message fits the message pool's slots (HUDMessage::operator new).
static_assert(sizeof(HUDMessageAftermath) <= HUDMessage::KU_POOLED_SIZE);
static_assert(sizeof(HUDMessageSuperFeaturePower) <= HUDMessage::KU_POOLED_SIZE);
static_assert(sizeof(HUDMessageTryAgain) <= HUDMessage::KU_POOLED_SIZE);
static_assert(sizeof(HUDMessageWheelOfFortune) <= HUDMessage::KU_POOLED_SIZE);
static_assert(sizeof(HUDMessageZeruReziComplete) <= HUDMessage::KU_POOLED_SIZE);
static_assert(sizeof(HUDMessageZudavOver) <= HUDMessage::KU_POOLED_SIZE);

} // namespace

void HUDMessageManager::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // The monitor is registered once even if Construct runs again; -1 means not yet registered.
    if (mUpdateMonitor == -1)
        mUpdateMonitor = HUDMonitors::Add("HUD Message Manager", mMonitorPage);
    maQueue.clear();
    maQueue.reserve(KI_QUEUE_ROOM);
    mpCurrentMessage = nullptr;
}

// Takes ownership: the request must come from new and must not be used by the caller afterwards,
// since Update or ClearMessages deletes it. Just the latest id is remembered.
HUDMessageID HUDMessageManager::RequestHUDMessage(HUDMessageData* request)
{
    maQueue.push_back(request);
    ++mNextId;
    miLatestId = mNextId;
    mbLatestIdCleared = false;
    return HUDMessageID(miLatestId);
}

void HUDMessageManager::Update()
{
    HUDComponent::Update();
    HUDMonitors::Start(mUpdateMonitor);
    if (!maQueue.empty()) {
        HUDMessageData* request = maQueue.front();
        // An equal priority wins: against a current message of 5, a request of 5 replaces it,
        // while one of 4 is dropped for good and not kept for later.
        if (mpCurrentMessage == nullptr || request->miPriority >= mpCurrentMessage->getPriority())
            CreateNewHUDMessageComponent(request);
        // Shown or dropped, the request goes: the message copied what it needs.
        delete request;
        maQueue.erase(maQueue.begin());
    }
    if (mpCurrentMessage != nullptr && !mpCurrentMessage->IsFinished()) {
        // A message created above gets its first update in the same frame.
        mpCurrentMessage->Update();
        if (mpCurrentMessage->IsFinished())
            DeleteCurrentMessage();
    }
    HUDMonitors::Stop(mUpdateMonitor);
}

void HUDMessageManager::CreateNewHUDMessageComponent(HUDMessageData* request)
{
    switch (request->meType) {
    case HUDMessageData::E_DRIVE_DOWN_HOLE:
        mbSeenDriveDownHoleMessage = true;
        break;
    case HUDMessageData::E_AMBULANCE:
        mbSeenAmbulanceMessage = true;
        break;
    case HUDMessageData::E_BANK_VAN:
        mbSeenBankVanMessage = true;
        break;
    case HUDMessageData::E_SPECIAL_VEHICLE:
        mbSeenPizzaVanMessage = request->meImage == ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN;
        break;
    default:
        break;
    }
    // The old message goes before the new one is allocated, so the two are not alive together.
    DeleteCurrentMessage();
    mpCurrentMessage = NewMessageOfType(request->meType, getPermanentParentFrame());
    mpCurrentMessage->setPosition(
        mpCurrentMessage->getPosition() + request->mPosition +
        ComponentPositioning::GetHardwareOffset(ComponentPositioning::E_COMPONENT_HUD_MESSAGE));
    // LoadContent has to come first: it builds the parts that ShowMessage fills, and it sets the
    // priority to -1, which would wipe out the request's priority if the order were turned round.
    mpCurrentMessage->LoadContent();
    mpCurrentMessage->ShowMessage(request);
}

void HUDMessageManager::ClearMessages()
{
    for (HUDMessageData* request : maQueue)
        delete request;
    maQueue.clear();
    DeleteCurrentMessage();
    // Makes IsFinished answer true for the latest id, whose request or message has been thrown
    // away.
    mbLatestIdCleared = true;
}

void HUDMessageManager::DeleteCurrentMessage()
{
    if (mpCurrentMessage == nullptr)
        return;
    // The message leaves the tree and unloads before it is deleted; the null pointer then tells
    // the other methods that nothing is current.
    mpCurrentMessage->Reset();
    mpCurrentMessage->UnloadContent();
    delete mpCurrentMessage;
    mpCurrentMessage = nullptr;
}

bool HUDMessageManager::IsFinished(const HUDMessageID* id) const
{
    // An id of -1 is not reported as finished, whatever is on screen.
    if (id->miId == -1)
        return false;
    // Older ids count as finished once a newer request is made: after 3 and 4 have been given out,
    // 3 is finished.
    if (id->miId != miLatestId || mbLatestIdCleared)
        return true;
    if (mpCurrentMessage == nullptr)
        return false;
    return mpCurrentMessage->IsFinished();
}

HUDMessageData::EType HUDMessageManager::GetCurrentHUDMessageType() const
{
    if (mpCurrentMessage == nullptr || mpCurrentMessage->IsFinished())
        return HUDMessageData::E_NONE;
    return mpCurrentMessage->getType();
}

bool HUDMessageManager::IsMessagePlaying() const
{
    return mpCurrentMessage != nullptr && !mpCurrentMessage->IsFinished();
}

// The message stays alive while paused and is just taken out of the tree; Resume attaches it
// again.
void HUDMessageManager::Pause()
{
    HUDComponent::Pause();
    if (mpCurrentMessage != nullptr)
        mpCurrentMessage->Hide();
}

void HUDMessageManager::Resume()
{
    HUDComponent::Resume();
    if (mpCurrentMessage != nullptr)
        mpCurrentMessage->Show();
}

void HUDMessageManager::Reset()
{
    HUDComponent::Reset();
    ClearMessages();
}

} // namespace ZarvoLib
