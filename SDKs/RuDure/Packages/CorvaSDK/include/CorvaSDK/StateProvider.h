#pragma once
// How far each local user of the online client has got, as one number per user, and the objects
// that own such a state. A provider tells three handler lists of every change: on a rise the
// framework list first, then the API list, then the user list; on a fall the reverse, so lower
// layers hear of progress first and of loss last.

#include <cstdint>

#include "CorvaSDK/Dispatcher.h"

namespace Corva {

class CorvaStateProvider;

class CorvaStateEventHandler {
public:
    virtual ~CorvaStateEventHandler() = default;
    virtual void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                                    int32_t newState, int32_t error) = 0;
};

using StateHandlerList = Dispatcher<CorvaStateEventHandler, 8>;

class CorvaStateProvider {
public:
    // Ordered: a larger value is further along; 2 is not used.
    enum CorvaState : int32_t {
        STATE_INACTIVE = 0,
        STATE_INITIAL = 1,
        STATE_DISCONNECTED = 3,
        STATE_PROFILE_LOADING = 4,
        STATE_PROFILE_LOADED = 5,
        STATE_NETWORK_CONNECTING = 6,
        STATE_NETWORK_CONNECTED = 7,
        STATE_SERVER_CONNECTING = 8,
        STATE_SERVER_CONNECTED = 9,
        STATE_AUTHENTICATING = 10,
        STATE_AUTHENTICATED = 11,
    };

    CorvaStateProvider() = default;
    CorvaStateProvider(const CorvaStateProvider&) = default;
    CorvaStateProvider& operator=(const CorvaStateProvider&) = default;
    virtual ~CorvaStateProvider() = default;

    virtual int32_t getState() const { return miState; }
    virtual void addStateEventHandler(CorvaStateEventHandler* handler)
    {
        mUserHandlers.addDispatchee(handler);
    }
    virtual void removeStateEventHandler(CorvaStateEventHandler* handler)
    {
        mUserHandlers.removeDispatchee(handler);
    }
    virtual void setState(int32_t newState, uint32_t userIndex, int32_t error);

    StateHandlerList& userHandlers() { return mUserHandlers; }
    StateHandlerList& apiHandlers() { return mApiHandlers; }
    StateHandlerList& frameworkHandlers() { return mFrameworkHandlers; }

protected:
    // Stores the state without telling anyone.
    void storeState(int32_t state) { miState = state; }

private:
    int32_t miState = STATE_INITIAL;
    StateHandlerList mUserHandlers;
    StateHandlerList mApiHandlers;
    StateHandlerList mFrameworkHandlers;
};

// The smallest state of the providers it watches (providers in state 0 are ignored). It starts at
// 1 and never rises.
class StateHelper : public CorvaStateProvider, public CorvaStateEventHandler {
public:
    StateHelper() = default;
    StateHelper(const StateHelper&) = delete;
    StateHelper& operator=(const StateHelper&) = delete;
    ~StateHelper() override;

    void addProvider(CorvaStateProvider* provider);
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

private:
    InlinePointerArray<CorvaStateProvider, 4> mProviders;
};

// One local user's state as the application sees it; the hub drives it from the connection and
// login states. The profile notices of the login manager act on it.
class UserStateProvider : public CorvaStateProvider {
public:
    void setUserIndex(uint32_t userIndex) { miUserIndex = userIndex; }
    uint32_t getUserIndex() const { return miUserIndex; }

    void onProfileLoaded(int32_t error);
    void onProfileUnloaded(int32_t error);

private:
    uint32_t miUserIndex = 0;
};

class CorvaHub;

// The base of the optional APIs. The API hears user 0's state through that user's API list and
// mirrors it; state 0 means deactivated.
class API : public CorvaStateProvider, public CorvaStateEventHandler {
public:
    explicit API(CorvaHub* hub);
    API(const API&) = delete;
    API& operator=(const API&) = delete;
    ~API() override;

    uint16_t getId() const { return miId; }
    bool isActive() const { return getState() != STATE_INACTIVE; }
    void deactivate() { setState(STATE_INACTIVE, 0, 0); }
    void reactivate() { setState(STATE_INITIAL, 0, 0); }
    // Writes the API's start parameters to the diagnostic log.
    virtual void logStartupParameters() = 0;
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    CorvaHub* getHub() const { return mpHub; }

protected:
    void setId(uint16_t id) { miId = id; }

private:
    CorvaHub* mpHub;
    uint16_t miId = 0;
};

} // namespace Corva
