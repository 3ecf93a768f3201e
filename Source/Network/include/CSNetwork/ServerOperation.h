#pragma once
// The platform layer's tracker of one of its own operations: the owner writes a fresh id (0..999,
// NextOperationId) into the tracker and its request, starts it, calls Update once in every game
// update, reads the result once it is finished and calls Finish to make the tracker idle again.
// A request the frame queue refuses finishes at once with error 7.

#include <cstdint>

#include "HgxNetwork/ServerServiceMessages.h"

namespace Network {

class ServerOperation {
public:
    enum EState : int32_t {
        E_STATE_IDLE = 0,
        E_STATE_RUNNING = 1,
        E_STATE_FINISHED = 2,
    };
    using UpdateCallback = void (*)(const HgxNetwork::ServerServiceUpdate* update, void* userData);

    static constexpr int32_t KI_NUM_IDS = 1000;
    static constexpr int32_t KI_UNSET_ID = 0x7FFFFFFF;

    void Construct();
    bool Prepare() { return true; }
    bool Release() { return true; }
    void Destruct();

    // Takes the next platform operation id (0 to 999, then 0 again).
    static int32_t NextOperationId();
    // Test aid: ids start at 0 again.
    static void ResetOperationIds() { siNextOperationId = 0; }

    void SetOperationId(int32_t id) { miOperationId = id; }
    // Posts the request (its operation id already written); running when posted, else finished
    // with error 7.
    void StartInternal(HgxNetwork::ServerServiceRequest* request, int32_t size, UpdateCallback callback,
                       void* userData);
    // Delivers this operation's updates to the callback, then takes its result (the later of two).
    void Update();
    void Finish();

    EState GetState() const { return meState; }
    bool IsFinished() const { return meState == E_STATE_FINISHED; }
    int32_t GetError() const { return miError; }
    int32_t GetSDKError() const { return miSDKError; }
    int32_t GetOperationId() const { return miOperationId; }
    const unsigned char* GetResult() const { return maResult; }

private:
    void Clear();

    static int32_t siNextOperationId;

    unsigned char maResult[HgxNetwork::KI_MAX_RESULT_BYTES] = {};
    EState meState = E_STATE_IDLE;
    int32_t miError = 0;
    int32_t miOperationId = KI_UNSET_ID;
    int32_t miSDKError = -1;
    UpdateCallback mpCallback = nullptr;
    void* mpUserData = nullptr;
};

} // namespace Network
