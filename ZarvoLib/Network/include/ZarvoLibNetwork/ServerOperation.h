#pragma once
// The game's handle of one request to the platform network layer. Each one takes a fresh id from
// the game's range 1000..1999 (the platform numbers its own operations 0..999, so the two never
// meet). The owner calls Update once in every game update while it is pending: the platform
// reports a result only in the update in which it arrives, so a skipped update loses it and the
// operation stays pending.

#include <cstdint>

#include "VySTL/string.h"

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

    explicit ServerOperation(const vystl::wstring& name);

    // Asks the platform whether this operation's result is here and takes it once: error 0 is a
    // success whatever the lower-level code says.
    void Update();

    bool IsFinished() const { return meState != E_STATE_PENDING; }
    bool IsSuccessful() const { return meState == E_STATE_SUCCEEDED; }
    int GetError() const { return miError; }
    int GetSDKError() const { return miSDKError; }
    int GetId() const { return miId; }
    EState GetState() const { return meState; }
    const vystl::wstring& GetName() const { return mName; }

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
    vystl::wstring mName;
};

} // namespace Network
} // namespace ZarvoLib
