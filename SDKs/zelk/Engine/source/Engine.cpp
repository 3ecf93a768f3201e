#include "zelkengine/Engine.h"

#include <algorithm>

#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"

namespace zelk {

Module::~Module() = default;

namespace {

// The roles of the servers whose URLs carry the version and language, in their order.
constexpr const char* K_DECORATED_ROLES[] = {"product", "drm",    "m2u",     "tracking",
                                             "user",    "brisel", "director"};

} // namespace

std::vector<std::string> ServerAddresses::decoratedAddresses() const
{
    std::vector<std::string> addresses;
    for (const char* role : K_DECORATED_ROLES) {
        const auto it = current.find(role);
        if (it != current.end() && !it->second.empty())
            addresses.push_back(it->second);
    }
    return addresses;
}

bool ServerAddresses::decorates(std::string_view url) const
{
    for (const char* role : K_DECORATED_ROLES) {
        const auto it = current.find(role);
        if (it != current.end() && !it->second.empty() && url.find(it->second) != std::string_view::npos)
            return true;
    }
    return false;
}

Engine::Engine(fnd::RunLoop& loop, fnd::HttpClient& http)
    : mLoop(loop), mHttp(http), mpController(std::make_unique<CoreController>(*this))
{
}

Engine::~Engine()
{
    // The chained requests first: their teardown may still reach the controller.
    mpChained.reset();
    mRetiredChained.clear();
    mpController.reset();
}

std::string Engine::getNetworkConnectionType() const
{
    const char type = mReachability.connectionType();
    return type == 'G' || type == 'W' ? std::string(1, type) : std::string("N");
}

bool Engine::isConnectedToNetwork()
{
    mpController->setConnectionType(getNetworkConnectionType());
    return mpController->connectionType() != "N";
}

ChainedRequestManager& Engine::chainedRequests()
{
    if (!mpChained)
        mpChained = std::make_unique<ChainedRequestManager>(mLoop);
    return *mpChained;
}

void Engine::destroyChainedRequests()
{
    if (!mpChained)
        return;
    mpChained->shutDown();
    mRetiredChained.push_back(std::move(mpChained));
    mLoop.performOnMain([alive = std::weak_ptr<int>(mpAlive), this] {
        if (alive.lock())
            mRetiredChained.clear();
    });
}

void Engine::eventsSend(int event, int requestId, const fnd::Value& data)
{
    mSwitchboard.dispatchEvent(event, requestId, data);
    // The outcomes of a Facebook login free the id the login kept.
    if (event == K_EVENT_FACEBOOK_LOGGED_IN || event == K_EVENT_FACEBOOK_LOGIN_FAILED ||
        event == K_EVENT_FACEBOOK_LOGIN_CANCELLED)
        mpController->networkRequests().erase(mIdentity.fbLoginRequestId);
}

void Engine::eventsSendByCRManager(int event, int requestId, const fnd::Value& data)
{
    if (mpChained && mpChained->isChainedRequestWaitingforResponseFromRequestId(requestId, event))
        mpChained->handleResponseFromRequestId(requestId, event, data);
    else
        eventsSend(event, requestId, data);
}

void Engine::eventsSendDelayed(int event, int requestId, const fnd::Value& data)
{
    auto request = std::make_shared<CRDelayedCompleteEvent>(*this, data);
    request->initOriginalRequestId(requestId, event, event);
    request->removeRequestIdOnFinish(false);
    chainedRequests().addChainedRequest(std::move(request));
}

void Engine::sendGameEventWithDelay(int event, int requestId, const fnd::Value& data)
{
    auto request = std::make_shared<CRDelayedGameEvent>(*this, data);
    request->initOriginalRequestId(requestId, event, event);
    request->removeRequestIdOnFinish(false);
    chainedRequests().addChainedRequest(std::move(request));
}

int Engine::sendImmediateErrorEvent(int event, int errorCode)
{
    const int requestId = mpController->getNextRequestId();
    eventsSendDelayed(event, requestId,
                      fnd::Value(createStandardErrorDictionary("", "", std::to_string(errorCode), "", "")));
    return requestId;
}

void Engine::ignoreResponse(int requestId, int successEvent, int errorEvent)
{
    auto request = std::make_shared<CRIgnoreResponse>(*this, requestId);
    request->initOriginalRequestId(requestId, successEvent, errorEvent);
    chainedRequests().addChainedRequest(std::move(request));
}

void Engine::ignoreResponseInBackground(int requestId, int successEvent, int errorEvent)
{
    mSwitchboard.setOwnerRequestId(K_OWNER_BACKGROUND, requestId);
    ignoreResponse(requestId, successEvent, errorEvent);
}

void Engine::cancelNetworkChainedRequests(int requestId)
{
    chainedRequests().cancelChainedRequest(requestId);
}

void Engine::sbCancelNetworkRequest(int requestId)
{
    cancelNetworkRequest(requestId);
    mSwitchboard.forgetOwner(requestId);
}

void Engine::addModule(Module* module)
{
    if (!module || std::find(mModules.begin(), mModules.end(), module) != mModules.end())
        return;
    module->miModuleId = int(mModules.size()) | K_MODULE_ID_BIT;
    mModules.push_back(module);
}

void Engine::removeModule(Module* module)
{
    const auto it = std::find(mModules.begin(), mModules.end(), module);
    if (it == mModules.end())
        return;
    // The slot stays, so the ids of the modules after it keep pointing at them.
    *it = nullptr;
    module->miModuleId = 0;
}

Module* Engine::moduleFor(int moduleId) const
{
    if (!(moduleId & K_MODULE_ID_BIT))
        return nullptr;
    const size_t index = size_t(moduleId & 0xFFFF);
    return index < mModules.size() ? mModules[index] : nullptr;
}

int Engine::addModuleState(int moduleId, int moduleState, const fnd::Dictionary& params, int requestId)
{
    if (requestId < 0)
        requestId = mpController->getNextRequestId();
    mRequestParams.set("moduleId", fnd::Value(moduleId));
    mRequestParams.set("moduleState", fnd::Value(moduleState));
    mpModuleParams = &params;
    mpController->addState(K_STATE_MODULE_REQUEST, requestId);
    mpModuleParams = nullptr;
    return requestId;
}

} // namespace zelk
