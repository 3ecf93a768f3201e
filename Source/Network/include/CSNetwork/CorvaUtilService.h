#pragma once
// The text filter of the shared util service, plus the two downloadable client configurations:
// every time the connection comes up, "Url" (the addresses of the game's web requests) and
// "Game" (tuning values) are fetched from the server. Look-ups match keys whatever their letter
// case. Before a configuration has arrived every typed look-up gives the caller's default and a
// text look-up an empty text; once it has arrived a missing key gives 0, 0.0, false or "". A
// failed fetch keeps what was there.

#include <cstdint>

#include "CorvaSDK/Job.h"
#include "CorvaSDK/gen/UtilRecords.h"
#include "HgxNetwork/CorvaUtilService.h"

namespace CSNetwork {

enum EDownloadableConfig : int32_t {
    E_DOWNLOADABLE_CONFIG_URL = 0,
    E_DOWNLOADABLE_CONFIG_GAME = 1,
    E_NUM_DOWNLOADABLE_CONFIGS = 2,
};

class CorvaUtilService : public HgxNetwork::CorvaUtilService {
public:
    // The configuration ids the server knows, by EDownloadableConfig.
    static constexpr const char* KAC_CLIENT_CONFIGS[E_NUM_DOWNLOADABLE_CONFIGS] = {"Url", "Game"};
    static constexpr uint32_t KU_FETCH_TIMEOUT_MS = 10000;

    void Construct();
    bool Prepare();
    bool Release();
    // Also makes the two (empty) configuration maps from the allocator and listens to user 0's
    // state; Shutdown frees the maps.
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;
    void onCorvaStateChange(Corva::CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    // Asks for both configurations.
    void DownloadConfigs();
    void DownloadConfigCb(const Corva::Util::FetchConfigResponse* response, int32_t error, Corva::JobId job);

    bool HasReceived(EDownloadableConfig config) const;
    const char* GetStringValueFromDownloadableConfig(EDownloadableConfig config, const char* key) const;
    float GetFloatValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                              float defaultValue) const;
    int GetIntValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                          int defaultValue) const;
    bool GetBoolValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                            bool defaultValue) const;

private:
    Corva::Util::ConfigMap* mapConfigs[E_NUM_DOWNLOADABLE_CONFIGS] = {};
    Corva::JobId maFetchJobs[E_NUM_DOWNLOADABLE_CONFIGS] = {};
    uint64_t muReceived = 0;
    HgxMemory::HeapMallocRefCoreAllocator* mpAllocator = nullptr;
};

} // namespace CSNetwork
