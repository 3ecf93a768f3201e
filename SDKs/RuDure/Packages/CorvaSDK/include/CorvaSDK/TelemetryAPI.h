#pragma once
// The optional telemetry API of the online client: it owns the network SDK's telemetry module
// from its own construction to its destruction, sets it up and connects it with the telemetry
// server settings each time user 0 signs in, and halts and disconnects it each time the user
// leaves the signed-in state. Runs inside the hub's idle on the thread that idles the client.

#include <cstdint>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/UtilRecords.h"

struct TelemetryApiRefT;

namespace Corva {

class CorvaHub;

namespace Telemetry {

class TelemetryAPI final : public API {
public:
    static constexpr uint16_t API_ID = 10;
    static constexpr MemoryGroupId MEMORY_GROUP = 14;

    struct TelemetryApiParams {
        // The module's create arguments.
        int32_t mFirst = 0;
        int32_t mSecond = 1;
        // Create with a buffer size of its own (0: 4,096 bytes).
        int32_t mExtended = 1;
        int32_t mBufferSize = 20480;
    };

    // Nothing when the hub already holds an API at this id. The allocator serves the API's memory
    // group when that group has none yet (null: the default allocator).
    static void createAPI(CorvaHub* hub, const TelemetryApiParams& params,
                          Vy::Allocator::ICoreAllocator* allocator = nullptr);
    // The hub's API, or null.
    static TelemetryAPI* getAPI(CorvaHub* hub);

    TelemetryAPI(CorvaHub* hub, const TelemetryApiParams& params);
    ~TelemetryAPI() override;

    // Null only when the module could not be made.
    TelemetryApiRefT* getModule() const { return mpModule; }

    void logStartupParameters() override { }
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

private:
    // Sets the module up from the post-authentication settings, or asks the server for them when
    // those hold no key.
    void configure();
    void onTelemetryServer(const Util::GetTelemetryServerResponse* response, int32_t error, JobId id);

    TelemetryApiParams mParams;
    TelemetryApiRefT* mpModule = nullptr;
};

} // namespace Telemetry
} // namespace Corva
