/*
 * Builds the promotion parts (picture cache, launch links, promotion, catalogue) and connects them
 * to the SDK's reply handler and the social functions. The order of construction matters, since
 * later parts take pointers to earlier ones. Handlers that were set before are saved, and the
 * destructor puts them back.
 */
#include "zelkpromo/PromoStack.h"

#include <utility>

#include "zelkcore/CoreSdk.h"
#include "LogoMessageOperation.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"

namespace zelk {

PromoStack::PromoStack(CoreSdk& sdk, PromoStackSetup setup) : mSdk(sdk), mpFunctions(setup.functions)
{
    PictureCacheSetup pictures;
    pictures.loop = sdk.setup().loop;
    pictures.http = sdk.setup().http;
    pictures.files = sdk.setup().files;
    pictures.executor = std::move(setup.pictureExecutor);
    pictures.log = &sdk.log();
    mpPictures = std::make_unique<PictureCache>(std::move(pictures));
    mpLinks = std::make_unique<LaunchLinks>(sdk, setup.control, *setup.application,
                                            LinkPolicy::fromBundle(*sdk.setup().bundle));
    // The hub is optional; it is captured as a plain pointer, so it has to outlive the links.
    if (SocialHub* hub = setup.hub)
        mpLinks->socialNetworkOpenUrl = [hub](const std::string& url) { hub->handleOpenURL(url); };
    // Promotion keeps this pointer without owning it, so the picture cache must exist first.
    mpPromotion = std::make_unique<Promotion>(sdk, mpPictures.get());
    mpPromotion->openUrl = [this](const std::string& link) { return mpLinks->openURLFromZelk(link); };
    CatalogueSetup catalogue;
    catalogue.sdk = &sdk;
    catalogue.links = mpLinks.get();
    catalogue.tablet = setup.tablet;
    catalogue.country = std::move(setup.country);
    mpCatalogue = std::make_unique<Catalogue>(std::move(catalogue));
    mpCatalogue->startUp();

    ReplyHandler& replies = sdk.replies();
    mPreviousDirectorAccepted = replies.directorAccepted;
    // The earlier handler runs first, then the login is sent, and ids are updated just for a
    // catalogue on screen.
    replies.directorAccepted = [this, previous = mPreviousDirectorAccepted] {
        if (previous)
            previous();
        mpCatalogue->sendLogin();
        if (mpCatalogue->isShowing())
            mpCatalogue->updateIds();
    };

    if (mpFunctions) {
        SocialFunctionLinks& links = mpFunctions->links();
        // The old links are read before attachLogoMessages overwrites the first of them.
        mPreviousGetLogoMessages = links.getLogoMessages;
        mPreviousGetBanner = links.getBanner;
        mPreviousGetMessage = links.getMessage;
        attachLogoMessages(*mpFunctions);
        links.getBanner = [this](int type) { return mpPromotion->getBanner(type); };
        links.getMessage = [this](int type, bool show) { return mpPromotion->getMessage(type, show); };
    }
}

PromoStack::~PromoStack()
{
    // The new handlers capture this, so they must not stay behind after destruction.
    mSdk.replies().directorAccepted = mPreviousDirectorAccepted;
    if (mpFunctions) {
        SocialFunctionLinks& links = mpFunctions->links();
        links.getLogoMessages = mPreviousGetLogoMessages;
        links.getBanner = mPreviousGetBanner;
        links.getMessage = mPreviousGetMessage;
    }
}

} // namespace zelk
