#include "zelkcore/CoreSdk.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Url.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Fatal.h"

namespace zelk {

namespace {

const char* const K_ROLES[] = {"m2u",      "user",  "drm",    "product", "director",
                               "tracking", "cipgl", "akamai", "brisel"};

std::string environmentKey(const std::string& environment)
{
    if (environment == "test" || environment == "dev")
        return "dev";
    if (environment == "int" || environment == "stage")
        return environment;
    return "live";
}

std::string lookup(const std::map<std::string, std::string>& addresses, const std::string& environment)
{
    auto found = addresses.find(environmentKey(environment));
    if (found == addresses.end())
        found = addresses.find("live");
    return found == addresses.end() ? std::string() : found->second;
}

bool isLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void addHostOf(std::vector<std::string>& hosts, const std::string& address)
{
    if (auto url = fnd::Url::parse(address); url && !url->host().empty())
        hosts.push_back(url->host());
}

} // namespace

bool isBundleVersion(const std::string& version)
{
    int groups = 1;
    bool digitInGroup = false;
    for (char c : version) {
        if (c == '.') {
            if (!digitInGroup)
                return false;
            ++groups;
            digitInGroup = false;
        } else if (c >= '0' && c <= '9') {
            digitInGroup = true;
        } else {
            return false;
        }
    }
    return groups == 3 && digitInGroup;
}

std::map<std::string, std::string> defaultDirectorAddresses()
{
    return {{"live", "https://director.zelk.example"},
            {"stage", "https://director-stage.zelk.example"},
            {"int", "https://director-int.zelk.example:8081"},
            {"dev", "https://director-dev.zelk.example:8079"}};
}

std::map<std::string, std::string> defaultAssetAddresses()
{
    return {{"live", "https://assets.zelk.example/plovasset/gameasset/"},
            {"stage", "https://assets-stage.zelk.example/plovasset/gameasset/"},
            {"int", "https://assets-int.zelk.example/plovasset/gameasset/"},
            {"dev", "https://assets-dev.zelk.example/plovasset/gameasset/"}};
}

CoreSdk::CoreSdk(CoreSdkSetup setup)
    : mSetup(std::move(setup)), mpEngine(std::make_unique<Engine>(*mSetup.loop, *mSetup.http)),
      mPreferences(*mSetup.files, mpEngine->debugLog())
{
    if (mSetup.directorAddresses.empty())
        mSetup.directorAddresses = defaultDirectorAddresses();
    if (mSetup.assetAddresses.empty())
        mSetup.assetAddresses = defaultAssetAddresses();
    mpEngine->hooks().buildRequest = [this](int state, int requestId, int returnState,
                                            RequestRecord& record) {
        return mRequests.build(state, requestId, returnState, record);
    };
    mpEngine->hooks().handleReply = [this](const ResponseRecord& response) { mReplies.handle(response); };
    mpEngine->hooks().storePendingTelemetry = [this] { mTelemetry.flush(); };
    mpEngine->hooks().storedTelemetryCount = [this] { return mTelemetry.store().count(); };
    mRequests.eventsData = [this](std::string& body) { body = mTelemetry.eventsBody(); };
    mReplies.deleteEvents = [this](int count) { mTelemetry.store().deleteEvents(count); };
}

CoreSdk::~CoreSdk() = default;

std::string CoreSdk::defaultServerAddress(const std::string& environment, const std::string& role) const
{
    if (role == "director")
        return lookup(mSetup.directorAddresses, environment);
    if (role == "akamai")
        return lookup(mSetup.assetAddresses, environment);
    return K_NOT_SPECIFIED_ADDRESS;
}

std::string CoreSdk::serverAddress(const std::string& role) const
{
    const auto& current = mpEngine->servers().current;
    auto found = current.find(role);
    return found == current.end() ? std::string() : found->second;
}

bool CoreSdk::isAllowedServerAddress(const std::string& address) const
{
    const std::optional<fnd::Url> url = fnd::Url::parse(address);
    if (!url || url->host().empty())
        return false;
    const bool secure = url->scheme() == "https";
    if (!secure && !(url->scheme() == "http" && isLoopbackHost(url->host())))
        return false;
    return std::find(mAllowedHosts.begin(), mAllowedHosts.end(), url->host()) != mAllowedHosts.end();
}

void CoreSdk::checkController()
{
    if (mbCleaned)
        fatalError("The SDK was called after its clean-up.");
    if (!mbStarted) {
        firstStart();
        return;
    }
    if (!mpEngine->controller().processStarted()) {
        log().print("Attempting to start server");
        mpEngine->controller().startTimer();
    }
}

void CoreSdk::firstStart()
{
    mbStarted = true;
    Engine& engine = *mpEngine;
    const fnd::Bundle& bundle = *mSetup.bundle;
    CoreController& controller = engine.controller();
    const fnd::FileManager& files = *mSetup.files;
    controller.setFreeSpaceSource([&files] { return files.usableFreeSpace(); });
    controller.start();

    const fnd::Value& environment = bundle.objectForInfoDictionaryKey("ServerEnvironment");
    if (const std::string* name = environment.asString()) {
        const size_t custom = name->find("-custom");
        mbCustomServerEnvironment = custom != std::string::npos;
        mServerEnvironment = mbCustomServerEnvironment ? name->substr(0, custom) : *name;
    } else {
        engine.debugLog().warn("WARNING: ServerEnvironment is not specified in the info.plist file. SDK is "
                               "connecting to live server.");
        mServerEnvironment = "live";
    }
    for (const char* role : K_ROLES) {
        const std::string address = defaultServerAddress(mServerEnvironment, role);
        engine.servers().defaults[role] = address;
        engine.servers().current[role] = address;
    }
    mAllowedHosts.clear();
    for (const auto& [name, address] : mSetup.directorAddresses)
        addHostOf(mAllowedHosts, address);
    const std::string listed = fnd::stringValue(bundle.objectForInfoDictionaryKey("ZelkServerHosts"));
    size_t from = 0;
    while (from <= listed.size()) {
        size_t comma = listed.find(',', from);
        if (comma == std::string::npos)
            comma = listed.size();
        std::string host = listed.substr(from, comma - from);
        host.erase(0, host.find_first_not_of(" \t"));
        host.erase(host.find_last_not_of(" \t") + 1);
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (!host.empty())
            mAllowedHosts.push_back(host);
        from = comma + 1;
    }

    const bool debug = fnd::boolValue(bundle.objectForInfoDictionaryKey("DebugEnabled"));
    engine.debugLog().setEnabled(debug);
    if (debug)
        engine.debugLog().print("WARNING: Debug is enabled.");
    const fnd::Value& cacheTime = bundle.objectForInfoDictionaryKey("CacheTime");
    miCacheTime = cacheTime.isNull() ? K_DEFAULT_CACHE_TIME : fnd::intValue(cacheTime);

    engine.debugLog().warn(std::string("Zelk SDK Version: ") + K_SDK_VERSION);
    engine.debugLog().warn("Phone Model: " + mSetup.device.model);
    engine.debugLog().warn("Phone Name: " + mSetup.device.name);
    engine.debugLog().warn("Phone System Name: " + mSetup.device.systemName);

    engine.chainedRequests();
    registerUserInfoClasses(fnd::ClassRegistry::shared());
    mpUserInfo = loadProductsData(mPreferences, fnd::ClassRegistry::shared());
    if (!mpUserInfo)
        mpUserInfo = std::make_shared<CoreUserInfo>();
    log().print("CheckMTXUserInfo: VyMobileUId is: " + mpUserInfo->m_VYUID.value_or("(null)"));

    const std::string version = fnd::stringValue(bundle.objectForInfoDictionaryKey("CFBundleVersion"));
    if (!isBundleVersion(version))
        fatalError("************ BundleVersion not in #.#.# format! Check the app Info.plist. ************");
    mpUserInfo->m_AppVersion = version;
    if (!mpUserInfo->m_LangCode)
        mpUserInfo->m_LangCode = "en";

    EngineIdentity& identity = engine.identity();
    identity.hwid = mpUserInfo->m_iHWID;
    identity.appSellId = mpUserInfo->m_iAppSellId;
    identity.uid = mpUserInfo->m_VYUID;
    identity.appVersion = version;
    identity.langCode = *mpUserInfo->m_LangCode;
    engine.requestParams().clear();
    queueDirectorRequest();
    // The tracking database opens now rather than at the first flush, in play.
    mTelemetry.prepareStore();
}

void CoreSdk::queueDirectorRequest()
{
    CoreController& controller = mpEngine->controller();
    if (controller.isHWIDReqInQ())
        return;
    const int requestId = controller.getNextRequestId();
    controller.addState(K_STATE_GET_DIRECTION_BY_BUNDLE, requestId);
}

void CoreSdk::setHardwareId(int hwid)
{
    mpEngine->identity().hwid = hwid;
    mpUserInfo->m_iHWID = hwid;
}

void CoreSdk::setAppSellId(int sellId)
{
    mpEngine->identity().appSellId = sellId;
    mpUserInfo->m_iAppSellId = sellId;
    mTelemetry.prepareStore();
}

void CoreSdk::setUid(const std::optional<std::string>& uid)
{
    mpEngine->identity().uid = uid;
    mpUserInfo->m_VYUID = uid;
}

void CoreSdk::syncUserInfo()
{
    const EngineIdentity& identity = mpEngine->identity();
    mpUserInfo->m_iHWID = identity.hwid;
    mpUserInfo->m_iAppSellId = identity.appSellId;
    mpUserInfo->m_VYUID = identity.uid;
}

const std::string& CoreSdk::deviceId()
{
    checkController();
    const bool disabled = fnd::boolValue(mSetup.bundle->objectForInfoDictionaryKey("DisableDeviceUDID"));
    writeDeviceId(*mpUserInfo, disabled, mSetup.device.uniqueIdentifier, log(), mDeviceId);
    return mDeviceId;
}

void CoreSdk::noteDirectorReply()
{
    miLastDirectorReply = mSetup.loop->nowNanoseconds();
}

bool CoreSdk::timeSinceLastGetDirectionExceeded() const
{
    if (!miLastDirectorReply)
        return true;
    return double(mSetup.loop->nowNanoseconds() - *miLastDirectorReply) / 1e9 >= K_DIRECTOR_REFRESH_SECONDS;
}

int CoreSdk::getAnonVyMobileUId(bool updatePriority)
{
    checkController();
    CoreController& controller = mpEngine->controller();
    const int requestId = controller.getNextRequestId();
    mpEngine->requestParams().set("updatePriority", updatePriority ? "true" : "false");
    controller.setReturnState(0);
    controller.addState(K_STATE_GET_ANON_UID, requestId);
    return requestId;
}

void CoreSdk::pause()
{
    // The in-app message alert and the games catalogue pause themselves where they exist.
}

void CoreSdk::resume()
{
    if (mbStarted)
        mpUserInfo->showMessages();
}

void CoreSdk::sendIntoBackground()
{
    checkController();
    mpEngine->cancelAllRequests();
    mpEngine->controller().requestsQ().clear();
    if (mSetup.device.multitaskingSupported) {
        if (mpUserInfo->m_EventsCounter && mpUserInfo->m_TrackingData)
            mpUserInfo->m_EventsCounter->set("20000", "0");
        const fnd::Date now = mTelemetry.now();
        mTelemetry.logVyServer(20003, 15, std::to_string(mTelemetry.lastEventType()), 0, std::nullopt, now);
        mTelemetry.logVyServer(20000, 0, std::nullopt, 0, std::nullopt, now);
    }
    syncUserInfo();
    saveProductsData(mPreferences, *mpUserInfo);
    if (mSetup.socialUi && mSetup.socialUi->isUiShowing())
        mSetup.socialUi->pause();
    mpEngine->controller().setAppMinimized(true);
    mpEngine->destroyChainedRequests();
}

void CoreSdk::bringIntoForeground()
{
    checkController();
    const int hwid = mpEngine->identity().hwid;
    if (hwid < 1 || timeSinceLastGetDirectionExceeded())
        queueDirectorRequest();
    if (mSetup.device.multitaskingSupported) {
        if (mpUserInfo->m_TrackingData && mpUserInfo->m_EventsCounter) {
            // The end of the session recorded on the way out did not happen after all.
            mpUserInfo->m_TrackingData->remove("20000-1-" + mTelemetry.session());
            mTelemetry.setStepNumber(mTelemetry.stepNumber() - 1);
            mpUserInfo->m_EventsCounter->set("20000", "0");
        }
        log().print("Old MTX Session Id: " + mTelemetry.session());
        mTelemetry.generateSession();
        mTelemetry.setStepNumber(0);
        log().print("New MTX Session Id: " + mTelemetry.session());
        mTelemetry.logVyServer(10004, 0, std::nullopt, 0, std::nullopt, mTelemetry.now());
    }
    mpEngine->controller().setFreeSpace(mSetup.files->usableFreeSpace());
    if (mSetup.socialUi && mSetup.socialUi->isUiShowing())
        mSetup.socialUi->resume();
    mpEngine->controller().setAppMinimized(false);
}

int CoreSdk::clean()
{
    if (mbCleaned)
        return 1;
    if (mbStarted) {
        syncUserInfo();
        saveProductsData(mPreferences, *mpUserInfo);
        // The next tick stops the timer.
        mpEngine->controller().setCurrState(K_STATE_STOPPING);
        mpEngine->destroyChainedRequests();
        mpEngine->requestParams().clear();
        mpEngine->servers().current.clear();
        mpEngine->servers().defaults.clear();
    }
    mGameNames.clear();
    mbCleaned = true;
    return 1;
}

void CoreSdk::setLanguage(const std::optional<std::string>& code)
{
    checkController();
    const std::string language = code.value_or("en");
    mpUserInfo->m_LangCode = language;
    mpEngine->identity().langCode = language;
    if (mSetup.socialUi)
        mSetup.socialUi->resetLanguage();
}

std::string CoreSdk::getLanguage()
{
    checkController();
    return mpUserInfo->m_LangCode.value_or("en");
}

std::optional<std::string> CoreSdk::getGameName() const
{
    const std::string language =
        mbStarted && mpUserInfo->m_LangCode ? *mpUserInfo->m_LangCode : std::string();
    for (const std::string& key : {language, std::string("en")})
        if (const std::string* name = mGameNames[key].asString())
            return *name;
    if (!mGameNames.empty())
        if (const std::string* name = mGameNames.entries().front().second.asString())
            return *name;
    return std::nullopt;
}

std::string CoreSdk::getProductBuyURL(int buildType) const
{
    const int productId = mbStarted ? mpUserInfo->m_iAppProdId : 0;
    std::string url = mSetup.gamesSiteAddress + "?ep=mg&p=" + std::to_string(productId);
    if (buildType == 1)
        url += "&chId=212";
    else if (buildType == 2)
        url += "&chId=275";
    return url;
}

} // namespace zelk
