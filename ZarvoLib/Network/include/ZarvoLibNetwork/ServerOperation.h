#pragma once
// The game's handle of one request to the platform network layer. Each one takes a fresh id from
// the game's range 1000..1999 (the platform numbers its own operations 0..999, so the two never
// meet). The owner calls Update once in every game update while it is pending: the platform
// reports a result only in the update in which it arrives, so a skipped update loses it and the
// operation stays pending.
//
// Operations are made and dropped as requests come and go, during play too: their storage comes
// from a fixed pool of KU_POOLED_OPERATIONS (more alive at once than the sign-in's, the profile
// sync's, the web queue's and the game report's is never needed; a further one comes from the
// heap), and the name is held in small-block storage, so neither makes a heap call.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ZarvoLibNetwork/NetworkText.h"

namespace ZarvoLib {
namespace Network {

class ServerOperation {
public:
    enum EState : std::int32_t {
        E_STATE_PENDING = 0,
        E_STATE_SUCCEEDED = 1,
        E_STATE_FAILED = 2,
    };

    static constexpr int KI_FIRST_ID = 1000;
    static constexpr int KI_LAST_ID = 1999;
    // The error of a sign-in step that wants log-in details (the device's account answers them).
    static constexpr int KI_ERROR_DISPLAY_LOGIN = 14;

    // Operations alive at once that the pool holds.
    static constexpr std::size_t KU_POOLED_OPERATIONS = 16;

    explicit ServerOperation(std::u16string_view name);

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // Asks the platform whether this operation's result is here and takes it once: error 0 is a
    // success whatever the lower-level code says.
    void Update();

    bool IsFinished() const { return meState != E_STATE_PENDING; }
    bool IsSuccessful() const { return meState == E_STATE_SUCCEEDED; }
    int GetError() const { return miError; }
    int GetSDKError() const { return miSDKError; }
    int GetId() const { return miId; }
    EState GetState() const { return meState; }
    std::u16string_view GetName() const { return mName; }

    // The id the next operation takes.
    static int GetNextId() { return siNextUniqueOperationID; }
    // Test aid: restarts the ids (the network area's fixture calls it).
    static void ResetIds() { siNextUniqueOperationID = KI_FIRST_ID; }

private:
    static int siNextUniqueOperationID;

    int miId;
    EState meState = E_STATE_PENDING;
    int miError = 0;
    int miSDKError = -1;
    NetworkText mName;
};

} // namespace Network
} // namespace ZarvoLib
