#pragma once
// The picture cache, the promotions, the launch links and the catalogue of one core put together:
// an accepted in-app message's link goes through the link routing, the catalogue's product links
// through the same gate, and game icons into the one picture cache. The gate's hosts are the
// bundle's "ZelkLinkHosts" setting.
//
// Joined to the rest of the core: an accepted director reply logs the catalogue in (once per
// installation) and reloads it while it shows; the catalogue's stored copy is read when the stack
// is made. Given the social functions, their banner, in-app message and logo-message calls go to
// this stack's promotion content; given the social-network hub, an address the application is
// opened with reaches the hub's Facebook agent first. The destructor puts back every link it set.
// One per CoreSdk, made after the core (and after the social functions and hub it is given) and
// destroyed before them; main thread only.

#include <functional>
#include <memory>

#include "fnd/Device.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelkpromo/PictureCache.h"
#include "zelkpromo/Promotion.h"

namespace zelk {

class CoreSdk;
class SocialControl;
class SocialFunctions;
class SocialHub;

struct PromoStackSetup {
    // May be null (no social UI to close or land on).
    SocialControl* control = nullptr;
    fnd::Application* application = nullptr;
    // Where pictures are decoded: a worker thread when null.
    std::shared_ptr<fnd::Executor> pictureExecutor;
    bool tablet = false;
    std::string country = "US";
    // May be null: the social functions whose promotion calls this stack answers.
    SocialFunctions* functions = nullptr;
    // May be null: the social-network hub that sees the addresses the application is opened with.
    SocialHub* hub = nullptr;
};

class PromoStack {
public:
    PromoStack(CoreSdk& sdk, PromoStackSetup setup);
    ~PromoStack();
    PromoStack(const PromoStack&) = delete;
    PromoStack& operator=(const PromoStack&) = delete;

    PictureCache& pictures() { return *mpPictures; }
    Promotion& promotion() { return *mpPromotion; }
    LaunchLinks& links() { return *mpLinks; }
    Catalogue& catalogue() { return *mpCatalogue; }

private:
    CoreSdk& mSdk;
    SocialFunctions* mpFunctions;
    std::unique_ptr<PictureCache> mpPictures;
    std::unique_ptr<LaunchLinks> mpLinks;
    std::unique_ptr<Promotion> mpPromotion;
    std::unique_ptr<Catalogue> mpCatalogue;
    // The links as they were before the stack set its own.
    std::function<void()> mPreviousDirectorAccepted;
    std::function<int(const std::string&, const fnd::Dictionary&)> mPreviousGetLogoMessages;
    std::function<int(int)> mPreviousGetBanner;
    std::function<int(int, bool)> mPreviousGetMessage;
};

} // namespace zelk
