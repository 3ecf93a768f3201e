#include "CorvaSDK/StateProvider.h"

#include "CorvaSDK/CorvaHub.h"

namespace Corva {

void CorvaStateProvider::setState(int32_t newState, uint32_t userIndex, int32_t error)
{
    const int32_t oldState = miState;
    if (newState == oldState)
        return;
    miState = newState;
    const auto tell = &CorvaStateEventHandler::onCorvaStateChange;
    if (newState > oldState) {
        mFrameworkHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
        mApiHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
        mUserHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
    } else {
        mUserHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
        mApiHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
        mFrameworkHandlers.dispatch(tell, this, userIndex, oldState, newState, error);
    }
}

StateHelper::~StateHelper()
{
    for (uint32_t i = 0; i < mProviders.size(); ++i)
        mProviders[i]->apiHandlers().removeDispatchee(this);
}

void StateHelper::addProvider(CorvaStateProvider* provider)
{
    if (provider == nullptr || !mProviders.pushBack(provider))
        return;
    provider->apiHandlers().addDispatchee(this);
    const int32_t state = provider->getState();
    if (state != STATE_INACTIVE && state < getState())
        storeState(state);
}

void StateHelper::onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t, int32_t,
                                     int32_t error)
{
    const int32_t current = getState();
    int32_t candidate = current;
    int32_t passedError = error;
    const int32_t providerState = provider->getState();
    if (providerState != STATE_INACTIVE) {
        candidate = providerState < current ? providerState : current;
    } else {
        // The provider left: the last active watched provider decides.
        for (uint32_t i = 0; i < mProviders.size(); ++i) {
            const int32_t state = mProviders[i]->getState();
            if (state != STATE_INACTIVE)
                candidate = state < current ? state : current;
        }
        passedError = 0;
    }
    if (candidate == current)
        return;
    storeState(candidate);
    userHandlers().dispatch(&CorvaStateEventHandler::onCorvaStateChange,
                            static_cast<CorvaStateProvider*>(this), userIndex, current, candidate,
                            passedError);
}

void UserStateProvider::onProfileLoaded(int32_t error)
{
    if (getState() == STATE_PROFILE_LOADING)
        setState(error != 0 ? STATE_DISCONNECTED : STATE_PROFILE_LOADED, miUserIndex, error);
}

void UserStateProvider::onProfileUnloaded(int32_t error)
{
    if (getState() >= STATE_PROFILE_LOADING)
        setState(STATE_DISCONNECTED, miUserIndex, error);
}

API::API(CorvaHub* hub) : mpHub(hub)
{
    if (mpHub != nullptr && mpHub->getUserCount() > 0)
        mpHub->getUserStateProvider(0)->apiHandlers().addDispatchee(this);
}

API::~API()
{
    if (mpHub != nullptr && mpHub->getUserCount() > 0)
        mpHub->getUserStateProvider(0)->apiHandlers().removeDispatchee(this);
}

void API::onCorvaStateChange(CorvaStateProvider*, uint32_t userIndex, int32_t, int32_t newState,
                             int32_t error)
{
    setState(newState, userIndex, error);
}

} // namespace Corva
