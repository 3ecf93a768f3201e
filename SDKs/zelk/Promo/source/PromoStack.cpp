#include "zelkpromo/PromoStack.h"

#include <utility>

#include "zelkcore/CoreSdk.h"

namespace zelk {

PromoStack::PromoStack(CoreSdk& sdk, PromoStackSetup setup)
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
    mpPromotion = std::make_unique<Promotion>(sdk, mpPictures.get());
    mpPromotion->openUrl = [this](const std::string& link) { return mpLinks->openURLFromZelk(link); };
    CatalogueSetup catalogue;
    catalogue.sdk = &sdk;
    catalogue.links = mpLinks.get();
    catalogue.tablet = setup.tablet;
    catalogue.country = std::move(setup.country);
    mpCatalogue = std::make_unique<Catalogue>(std::move(catalogue));
}

} // namespace zelk
