#pragma once
// The picture cache, the promotions, the launch links and the catalogue of one core put together:
// an accepted in-app message's link goes through the link routing, the catalogue's product links
// through the same gate, and game icons into the one picture cache. The gate's hosts are the
// bundle's "ZelkLinkHosts" setting. One per CoreSdk, made after the core and destroyed before it;
// main thread only.

#include <memory>

#include "fnd/Device.h"
#include "zelkpromo/Catalogue.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelkpromo/PictureCache.h"
#include "zelkpromo/Promotion.h"

namespace zelk {

class CoreSdk;
class SocialControl;

struct PromoStackSetup {
    // May be null (no social UI to close or land on).
    SocialControl* control = nullptr;
    fnd::Application* application = nullptr;
    // Where pictures are decoded: a worker thread when null.
    std::shared_ptr<fnd::Executor> pictureExecutor;
    bool tablet = false;
    std::string country = "US";
};

class PromoStack {
public:
    PromoStack(CoreSdk& sdk, PromoStackSetup setup);

    PictureCache& pictures() { return *mpPictures; }
    Promotion& promotion() { return *mpPromotion; }
    LaunchLinks& links() { return *mpLinks; }
    Catalogue& catalogue() { return *mpCatalogue; }

private:
    std::unique_ptr<PictureCache> mpPictures;
    std::unique_ptr<LaunchLinks> mpLinks;
    std::unique_ptr<Promotion> mpPromotion;
    std::unique_ptr<Catalogue> mpCatalogue;
};

} // namespace zelk
