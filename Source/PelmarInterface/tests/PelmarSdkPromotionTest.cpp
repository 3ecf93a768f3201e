// The bridge's more-games page and image cache reach the SDK's own functions once the host has
// attached a core with its promotion stack: the catalogue opens and the image is loaded for the
// target; with none attached they stay with the stand-in (see PelmarInterfaceTest).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CSPelmar/PelmarSdk.h"
#include "PromoFixture.h"
#include "fnd/OperationQueue.h"
#include "zelk/ZelkCore.h"
#include "zelkpromo/PromoStack.h"

namespace {

std::vector<int> gWidths;

void Loaded(void*, const PelmarSdk::Image* image)
{
    gWidths.push_back(image != nullptr ? image->miWidth : -1);
}

} // namespace

TEST(PelmarSdkPromotionTest, TheMoreGamesPageAndImagesGoToTheSdkOnceItHasAPromotionStack)
{
    PelmarSdk::Reset();
    ZelkReset();
    gWidths.clear();
    promoTest::StartedCore core;
    fnd::Application application;
    zelk::PromoStackSetup setup;
    setup.application = &application;
    setup.pictureExecutor = std::make_shared<fnd::InlineExecutor>();
    zelk::PromoStack promo(core.mCore.sdk(), setup);
    ZelkAttachCore(&core.mCore.sdk());
    ZelkAttachPromotion(&promo);

    const std::string url = "https://cdn.zelk.example/a.jpg";
    core.mCore.mHttp.scriptReply("GET", url, promoTest::Body(promoTest::JpegBytes(5, 2)));
    int target = 0;
    PelmarSdk::GetImageFromCache(url.c_str(), &target, &Loaded);
    for (int turn = 0; turn < 20 && gWidths.empty(); ++turn)
        core.mCore.mLoop.advance(0.05);
    EXPECT_EQ(gWidths, (std::vector<int>{5}));
    EXPECT_EQ(PelmarSdk::DeliverPending(), 0) << "nothing waits with the stand-in";
    EXPECT_EQ(gWidths, (std::vector<int>{5})) << "answered once, by the SDK";

    PelmarSdk::ShowMoreGames("menu");
    EXPECT_TRUE(promo.catalogue().isShowing());
    EXPECT_EQ(PelmarSdk::GetCallLog().back(), "ShowMoreGames menu");

    ZelkReset();
    PelmarSdk::Reset();
}
