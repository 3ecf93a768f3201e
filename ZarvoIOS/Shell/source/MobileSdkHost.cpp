#include "ZarvoShell/MobileSdkHost.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

#include "Platform/LogText.h"
#include "Platform/TimeBase.h"
#include "fnd/Bundle.h"
#include "fnd/Conversions.h"
#include "fnd/CurlHttpClient.h"
#include "fnd/Device.h"
#include "fnd/FileManager.h"
#include "fnd/OperationQueue.h"
#include "fnd/RunLoop.h"
#include "uik/Image.h"
#include "zelk/ZelkCore.h"
#include "zelkcore/CoreSdk.h"
#include "zelknetworks/SocialNetworkStack.h"
#include "zelkpromo/PromoStack.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialStack.h"

namespace ZarvoShell {
namespace {

// The SDK's run loop reads the platform's time base, stepped or real as the run's clock is.
class TimeBaseClock final : public fnd::Clock {
public:
    int64_t nowNanoseconds() const override
    {
        const Platform::TimeBase::Ratio ratio = Platform::TimeBase::GetRatio();
        return static_cast<int64_t>(Platform::TimeBase::GetTicks() * ratio.numer / ratio.denom);
    }
};

// An http or https base address with a host; anything else names no server.
bool IsServerBaseAddress(const std::string& address)
{
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0)
            return address.find_first_of(" \t\r\n", prefix.size()) == std::string::npos;
    }
    return false;
}

// The bundle's server setting, when it names one.
std::optional<std::string> ConfiguredServerAddress(const fnd::Bundle& bundle)
{
    const std::string* text =
        bundle.objectForInfoDictionaryKey(MobileSdkHost::K_SERVER_ADDRESS_KEY).asString();
    if (text == nullptr || text->empty())
        return std::nullopt;
    if (!IsServerBaseAddress(*text)) {
        std::fprintf(stderr,
                     "zarvo: the bundle's %s is not an http or https address; the mobile SDK has no server\n",
                     MobileSdkHost::K_SERVER_ADDRESS_KEY);
        return std::nullopt;
    }
    std::string address = *text;
    while (address.size() > 1 && address.back() == '/')
        address.pop_back();
    return address;
}

// The bundle's authorities' file, when it names one; nullopt when it names one that is not a
// readable PEM certificate file (the SDK then gets no server).
std::optional<std::string> ConfiguredServerAuthority(const fnd::Bundle& bundle)
{
    const std::string* path =
        bundle.objectForInfoDictionaryKey(MobileSdkHost::K_SERVER_AUTHORITY_KEY).asString();
    if (path == nullptr || path->empty())
        return std::string();
    std::ifstream file(*path, std::ios::binary);
    std::string head(4096, '\0');
    file.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(file.gcount()));
    if (!file.bad() && head.find("-----BEGIN CERTIFICATE-----") != std::string::npos)
        return *path;
    std::fprintf(
        stderr,
        "zarvo: the bundle's %s is not a readable PEM certificate file; the mobile SDK has no server\n",
        MobileSdkHost::K_SERVER_AUTHORITY_KEY);
    return std::nullopt;
}

std::map<std::string, std::string> EveryEnvironment(const std::string& address)
{
    return {{"live", address}, {"stage", address}, {"int", address}, {"dev", address}};
}

} // namespace

// Made in this order and destroyed in the reverse: each part is built on the ones before it.
struct MobileSdkHost::Parts {
    Parts(std::string address, bool configured, std::string authority)
        : mServerAddress(std::move(address)), mbHasServer(configured), mServerAuthority(std::move(authority)),
          mBundle(fnd::Bundle::mainBundle()), mFiles(fnd::Sandbox::fromHome()), mHttp(fnd::RunLoop::main()),
          mCore(MakeCoreSetup()), mSocial(mCore, MakeSocialSetup()),
          mControl(mCore, mSocial.service(), mSocial.switches(), &mApplication), mIdReplies(mCore),
          mNetworks(std::in_place, mCore, mSocial.service(), mIdReplies),
          mFunctions(mCore, mSocial.service(), mControl, mNetworks->hub()),
          mPromotion(mCore, MakePromoSetup())
    {
        // Set before the SDK's first request (the host makes its calls only once made).
        mHttp.setTrustedAuthorities(mServerAuthority);
        mNetworks->attach(mFunctions);
    }
    // The social networks give the social functions their links back: they go before the
    // functions, though made before them.
    ~Parts() { mNetworks.reset(); }

    zelk::CoreSdkSetup MakeCoreSetup()
    {
        zelk::CoreSdkSetup setup;
        setup.loop = &fnd::RunLoop::main();
        setup.http = &mHttp;
        setup.bundle = &mBundle;
        setup.files = &mFiles;
        setup.device = fnd::DeviceInfo::current();
        setup.directorAddresses = EveryEnvironment(mServerAddress);
        setup.assetAddresses = EveryEnvironment(mServerAddress + "/assets/");
        setup.gamesSiteAddress = mServerAddress + "/";
        return setup;
    }

    zelk::SocialStackSetup MakeSocialSetup() const
    {
        zelk::SocialStackSetup setup;
        setup.addresses =
            zelk::SocialServerAddresses{mServerAddress, mServerAddress, mServerAddress, mServerAddress};
        // The cache keeps the catalogue's games' info: without its class the whole cache, the
        // signed-in player's id with it, could not be read back on the next start.
        setup.cacheClasses = zelk::registerPromotionClasses;
        return setup;
    }

    zelk::PromoStackSetup MakePromoSetup()
    {
        zelk::PromoStackSetup setup;
        setup.control = &mControl;
        setup.application = &mApplication;
        // Pictures are decoded in the loop's turn, so a stepped run sees them on the same frame.
        setup.pictureExecutor = std::make_shared<fnd::InlineExecutor>();
        setup.functions = &mFunctions;
        setup.hub = &mNetworks->hub();
        return setup;
    }

    std::string mServerAddress;
    bool mbHasServer;
    std::string mServerAuthority;
    fnd::Bundle mBundle;
    fnd::FileManager mFiles;
    fnd::Application mApplication;
    fnd::CurlHttpClient mHttp;
    zelk::CoreSdk mCore;
    zelk::SocialStack mSocial;
    zelk::SocialControl mControl;
    zelk::SocialIdReplies mIdReplies;
    std::optional<zelk::SocialNetworkStack> mNetworks;
    zelk::SocialFunctions mFunctions;
    zelk::PromoStack mPromotion;
};

std::unique_ptr<MobileSdkHost> MobileSdkHost::Make()
{
    const fnd::Bundle bundle = fnd::Bundle::mainBundle();
    // An absent value is not a version, though its text is "(null)".
    const fnd::Value& value = bundle.objectForInfoDictionaryKey("CFBundleVersion");
    const std::string version = value.isNull() ? std::string() : fnd::stringValue(value);
    if (!zelk::isBundleVersion(version)) {
        std::fprintf(
            stderr,
            "zarvo: the bundle's CFBundleVersion (%s) is not three numbers (1.0.0); the mobile SDK is "
            "not started\n",
            version.empty() ? "missing" : Platform::QuoteForLog(version).c_str());
        return nullptr;
    }
    return std::unique_ptr<MobileSdkHost>(new MobileSdkHost());
}

MobileSdkHost::MobileSdkHost()
{
    // The loop's clock is set before the SDK makes any timer on it.
    fnd::RunLoop::main().reset();
    fnd::RunLoop::main().setClock(std::make_shared<TimeBaseClock>());
    const fnd::Bundle bundle = fnd::Bundle::mainBundle();
    // The SDK's screens read the pictures they name from the bundle's files.
    uik::Image::setNamedFolder(bundle.bundlePath());
    std::optional<std::string> configured = ConfiguredServerAddress(bundle);
    const std::optional<std::string> authority =
        configured ? ConfiguredServerAuthority(bundle) : std::optional<std::string>(std::string());
    if (!authority)
        configured.reset();
    mpParts = std::make_unique<Parts>(configured.value_or(K_NO_SERVER_ADDRESS), configured.has_value(),
                                      authority.value_or(std::string()));
    ZelkAttachCore(&mpParts->mCore);
    ZelkAttachSocialControl(&mpParts->mControl);
    ZelkAttachSocialFunctions(&mpParts->mFunctions, [this](const std::vector<std::string>& ids) {
        return mpParts->mNetworks->isAppUser(ids);
    });
    ZelkAttachPromotion(&mpParts->mPromotion);
    // The game's interface is in landscape (right) from launch, and so is its status bar: the SDK's
    // UI takes that orientation when it opens.
    mpParts->mApplication.setStatusBarOrientation(3);
    ZelkAttachSocialUi(&mpParts->mFunctions, &mpParts->mApplication);
}

MobileSdkHost::~MobileSdkHost()
{
    // Still attached unless CleanZelk ran (the terminate path): nothing may reach the parts once
    // they are gone.
    if (ZelkAttachedCore() == &mpParts->mCore) {
        ZelkAttachSocialUi(nullptr, nullptr);
        ZelkAttachPromotion(nullptr);
        ZelkAttachSocialFunctions(nullptr, nullptr);
        ZelkAttachSocialControl(nullptr);
        ZelkAttachCore(nullptr);
    }
    mpParts.reset();
    // The timers the parts left on the loop would call into them: dropped with the time-base clock.
    fnd::RunLoop::main().reset();
}

void MobileSdkHost::Pump()
{
    // On the stepped clock the frames do not wait for real time, so the servers' answers would
    // come at whatever frame the machine and the servers' speed made: a run would play otherwise
    // each time. The transfers in flight are finished first, so each answer comes at the turn after
    // its request whatever the servers' speed.
    if (mpParts->mbHasServer && Platform::TimeBase::HasOverride())
        mpParts->mHttp.settle();
    fnd::RunLoop::main().runDue();
}

const std::string& MobileSdkHost::GetServerAddress() const
{
    return mpParts->mServerAddress;
}

bool MobileSdkHost::HasServer() const
{
    return mpParts->mbHasServer;
}

const std::string& MobileSdkHost::GetServerAuthority() const
{
    return mpParts->mServerAuthority;
}

} // namespace ZarvoShell
