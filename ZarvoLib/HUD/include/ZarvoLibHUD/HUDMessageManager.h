#pragma once
// The HUD message queue: the HUD component ("hud_messages") that takes the HUD message requests of
// the whole game in the order they were made and shows them one at a time. At most one request
// leaves the queue per update: it replaces the message on screen unless its priority is lower
// than that message's, in which case it is dropped. The requester polls the id it was given with
// IsFinished.
//
// The manager owns the queued request records and the message on screen (or finished and still
// held). It lives for the whole process as the overlay's static member; its seen flags and the id
// counter outlive levels. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibWorld/HUDMessageID.h"

namespace ZarvoLib {

class HUDMessage;

class HUDMessageManager : public HUDComponent {
public:
    HUDMessageManager() = default;
    // Frees the queue's storage only: the world screen clears the messages before a level goes.
    ~HUDMessageManager() override = default;

    // The component set-up, the monitor once per process, then an empty queue and no message
    // (records and a message held before are not freed).
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // The fade; then the front request, if any, replaces the message on screen (unless its
    // priority is lower) and is freed; then the message on screen, while not finished, updates,
    // and is deleted once that update finishes it.
    void Update() override;
    // Pausing hides the message on screen; resuming shows it again.
    void Pause() override;
    void Resume() override;
    // Unpaused, and every queued and shown message cleared.
    void Reset() override;

    // Takes the request (owned from now on) to the back of the queue and returns its id, the
    // next one of the run. The message is created by a later update.
    HUDMessageID RequestHUDMessage(HUDMessageData* request);
    // Frees every queued request and the message on screen. The latest id then reports finished:
    // its message will never show, and a requester polling it must not wait for ever.
    void ClearMessages();
    // False for -1; true for any id but the latest (an older request is over, shown or not) and
    // for the latest once cleared; otherwise whether the message on screen has finished (false
    // while there is none).
    bool IsFinished(const HUDMessageID* id) const;
    // The type of the message on screen; E_NONE when there is none or it has finished.
    HUDMessageData::EType GetCurrentHUDMessageType() const;
    // A message is on screen and has not finished.
    bool IsMessagePlaying() const;

    // Creates the message object of the request's type under the permanent parent, in place of
    // the message on screen, places it by the request's offset and the message offset of the
    // screen, loads it and shows the request. Sets the request's seen flag.
    void CreateNewHUDMessageComponent(HUDMessageData* request);

    static bool getHasSeenAmbulanceMessage() { return mbSeenAmbulanceMessage; }
    static bool getHasSeenBankVanMessage() { return mbSeenBankVanMessage; }
    static bool getHasSeenDriveDownHoleMessage() { return mbSeenDriveDownHoleMessage; }
    static bool getHasSeenPizzaVanMessageMessage() { return mbSeenPizzaVanMessage; }
    // The id counter and the seen flags back to their start values (tests); the monitor stays
    // registered.
    static void ResetStatics()
    {
        mNextId = 1;
        mbSeenAmbulanceMessage = mbSeenBankVanMessage = mbSeenDriveDownHoleMessage = mbSeenPizzaVanMessage =
            false;
    }

    // The message on screen, or null; for tests and the overlay.
    HUDMessage* getCurrentMessage() const { return mpCurrentMessage; }
    int getNumQueued() const { return static_cast<int>(maQueue.size()); }
    int getLatestId() const { return miLatestId; }

    // The last id given out: 1 at program start, so the first request gets 2.
    static inline int mNextId = 1;
    static inline int mUpdateMonitor = -1;
    // Set when a message of the kind is created; never cleared while the program runs.
    static inline bool mbSeenAmbulanceMessage = false;
    static inline bool mbSeenBankVanMessage = false;
    static inline bool mbSeenDriveDownHoleMessage = false;
    // The last special-vehicle message created had the pizza-van icon.
    static inline bool mbSeenPizzaVanMessage = false;

private:
    // Reset, unload and delete the message on screen.
    void DeleteCurrentMessage();

    // Requests waiting at once that the queue holds without growing.
    static constexpr size_t KI_QUEUE_ROOM = 8;
    vystl::vector<HUDMessageData*> maQueue;
    HUDMessage* mpCurrentMessage = nullptr;
    int miLatestId = -1;
    // The latest request was cleared before it finished.
    bool mbLatestIdCleared = false;
};

} // namespace ZarvoLib
