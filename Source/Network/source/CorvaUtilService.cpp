/*
 * Downloads a fixed set of client configurations whenever the Corva connection reaches its
 * connected state, and serves typed look-ups from them. Initialise allocates one map per
 * configuration and registers for state events, DownloadConfigs starts the fetches, and
 * DownloadConfigCb matches each answer to its slot by job id. One index links the configuration's
 * name, map, fetch job and bit in muReceived. The getters hand out defaults or an empty string
 * until that bit is set.
 */
#include "CSNetwork/CorvaUtilService.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "HgxMemory/HeapMallocRefCoreAllocator.h"

namespace CSNetwork {

void CorvaUtilService::Construct()
{
    HgxNetwork::CorvaUtilService::Construct();
    for (int32_t i = 0; i < E_NUM_DOWNLOADABLE_CONFIGS; ++i) {
        mapConfigs[i] = nullptr;
        maFetchJobs[i] = Corva::JobId();
    }
    muReceived = 0;
    mpAllocator = nullptr;
}

bool CorvaUtilService::Prepare()
{
    const bool prepared = HgxNetwork::CorvaUtilService::Prepare();
    // Clearing the mask alone puts the getters back to their defaults; the maps keep their
    // contents but are not read until a new answer sets the bit.
    muReceived = 0;
    return prepared;
}

bool CorvaUtilService::Release()
{
    muReceived = 0;
    return HgxNetwork::CorvaUtilService::Release();
}

void CorvaUtilService::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                  Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    HgxNetwork::CorvaUtilService::Initialise(hub, allocator, adapter);
    // Remembered so that Shutdown frees the maps with the allocator that made them, whatever
    // allocator it is passed.
    mpAllocator = allocator;
    for (Corva::Util::ConfigMap*& config : mapConfigs) {
        // The map is built in place in the allocator's block. Without an allocator or a block the
        // slot stays null, which the callback, the string getter and Shutdown all test for.
        void* block = allocator != nullptr
                          ? allocator->Alloc(sizeof(Corva::Util::ConfigMap),
                                             "Corva::Util::FetchConfigResponse::ConfigMap", 0)
                          : nullptr;
        config = block != nullptr ? new (block) Corva::Util::ConfigMap(Corva::MEM_GROUP_DEFAULT) : nullptr;
    }
    if (hub != nullptr)
        hub->addUserStateEventHandler(this, 0);
}

void CorvaUtilService::Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    // Unregistered first, so that no state change starts new fetches while the maps are being
    // taken down.
    if (GetHub() != nullptr)
        GetHub()->removeUserStateEventHandler(this, 0);
    for (int32_t i = 0; i < E_NUM_DOWNLOADABLE_CONFIGS; ++i) {
        if (mapConfigs[i] != nullptr) {
            mapConfigs[i]->clearMap();
            // The memory came from the allocator and not from plain new, so the destructor is run
            // by hand and the block is then given back.
            std::destroy_at(mapConfigs[i]);
            if (mpAllocator != nullptr)
                mpAllocator->Free(mapConfigs[i]);
        }
        mapConfigs[i] = nullptr;
        maFetchJobs[i] = Corva::JobId();
    }
    // Cleared only after the loop, which needs it for every Free.
    mpAllocator = nullptr;
    // The base removes the jobs bound to this service, the fetches among them.
    HgxNetwork::CorvaUtilService::Shutdown(hub, allocator);
}

void CorvaUtilService::onCorvaStateChange(Corva::CorvaStateProvider*, uint32_t, int32_t, int32_t newState,
                                          int32_t)
{
    // Each new connection fetches everything again. The received bits are not cleared here, so
    // values from an earlier download stay readable until their replacement arrives.
    if (newState == Corva::CorvaStateProvider::STATE_SERVER_CONNECTED)
        DownloadConfigs();
}

void CorvaUtilService::DownloadConfigs()
{
    Corva::CorvaHub* hub = GetHub();
    Corva::ComponentManager* manager = hub != nullptr ? hub->getComponentManager(0) : nullptr;
    auto* util = manager != nullptr ? static_cast<Corva::Util::UtilComponent*>(
                                          manager->getComponentById(Corva::Util::UtilComponent::COMPONENT_ID))
                                    : nullptr;
    if (util == nullptr)
        return;
    using Callback = Corva::Util::UtilComponent::FetchClientConfigCb;
    for (int32_t i = 0; i < E_NUM_DOWNLOADABLE_CONFIGS; ++i) {
        Corva::Util::FetchClientConfigRequest request(Corva::MEM_GROUP_FRAMEWORK_TEMP);
        request.mConfigId.set(KAC_CLIENT_CONFIGS[i]);
        // The job id is the only link between an answer and its slot. Storing a new id also means
        // that a late answer to an older fetch no longer matches anything.
        maFetchJobs[i] = util->fetchClientConfig(
            request, Callback::bind<CorvaUtilService, &CorvaUtilService::DownloadConfigCb>(this),
            KU_FETCH_TIMEOUT_MS);
    }
}

void CorvaUtilService::DownloadConfigCb(const Corva::Util::FetchConfigResponse* response, int32_t error,
                                        Corva::JobId job)
{
    // A failed fetch changes neither the map nor its bit, so earlier values remain. Nothing is
    // retried here; the next connected state starts the fetch again.
    if (error != 0 || response == nullptr)
        return;
    for (int32_t i = 0; i < E_NUM_DOWNLOADABLE_CONFIGS; ++i) {
        // An invalid id marks a slot with no fetch outstanding, which must not match.
        if (!maFetchJobs[i].isValid() || !maFetchJobs[i].sameAs(job))
            continue;
        // Forgotten at once, so an answer is taken only once for each fetch.
        maFetchJobs[i] = Corva::JobId();
        Corva::Util::ConfigMap* config = mapConfigs[i];
        const Corva::Util::ConfigMap& received = response->getConfig();
        // If both were the same map, clearing the target would empty the source before the copy.
        if (config != nullptr && config != &received) {
            // Emptied first, so that keys missing from the new answer do not linger from the old
            // one.
            config->clearMap();
            for (const auto& pair : received)
                (*config)[pair.first.c_str()].set(pair.second.c_str());
        }
        // Configuration 3 sets the bit of value 8. The 64-bit one keeps the shift valid for
        // indices above 31.
        muReceived |= uint64_t{1} << i;
        return;
    }
}

bool CorvaUtilService::HasReceived(EDownloadableConfig config) const
{
    // The range is tested before the shift, and the string getter relies on the same test before
    // it indexes mapConfigs.
    return config >= 0 && config < E_NUM_DOWNLOADABLE_CONFIGS && (muReceived & (uint64_t{1} << config)) != 0;
}

// Never returns null: whatever cannot be found reads as an empty string. A found value points into
// the map, so it must not be kept past the next download or Shutdown, which clear the map.
const char* CorvaUtilService::GetStringValueFromDownloadableConfig(EDownloadableConfig config,
                                                                   const char* key) const
{
    if (!HasReceived(config) || mapConfigs[config] == nullptr || key == nullptr)
        return "";
    const Corva::TdfString* value = mapConfigs[config]->find(key);
    return value != nullptr ? value->c_str() : "";
}

float CorvaUtilService::GetFloatValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                                            float defaultValue) const
{
    // The default covers only a configuration that has not arrived. Once it has, a missing key
    // reads as an empty string, which atof turns into 0.
    if (!HasReceived(config))
        return defaultValue;
    return static_cast<float>(std::atof(GetStringValueFromDownloadableConfig(config, key)));
}

int CorvaUtilService::GetIntValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                                        int defaultValue) const
{
    if (!HasReceived(config))
        return defaultValue;
    return std::atoi(GetStringValueFromDownloadableConfig(config, key));
}

bool CorvaUtilService::GetBoolValueFromDownloadableConfig(EDownloadableConfig config, const char* key,
                                                          bool defaultValue) const
{
    if (!HasReceived(config))
        return defaultValue;
    // Only a leading non-zero number counts as true: "1" gives true, while "0", a missing key and
    // the word "true" give false.
    return std::atoi(GetStringValueFromDownloadableConfig(config, key)) != 0;
}

} // namespace CSNetwork
