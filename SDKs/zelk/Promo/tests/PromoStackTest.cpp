#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "fnd/Conversions.h"
#include "zelkpromo/PromoStack.h"

// The pieces joined as a core uses them: an accepted in-app message's link reaches the link
// routing, which lets an allowed link out and keeps any other in; a message link of this game's
// scheme reaches the game as event 55.
TEST(PromoStackTest, AnAcceptedMessageLinkGoesThroughTheLinkRouting)
{
    promoTest::StartedCore core("ZelkLinkHosts=store.zelk.example\n");
    fnd::Application application;
    zelk::PromoStackSetup setup;
    setup.application = &application;
    setup.pictureExecutor = std::make_shared<fnd::InlineExecutor>();
    zelk::PromoStack stack(core.mCore.sdk(), setup);
    stack.promotion().mIAMToShow = true;
    struct Case {
        const char* url;
        std::vector<std::string> opened;
        bool event55;
    };
    const std::vector<Case> cases = {
        {"https://store.zelk.example/g", {"https://store.zelk.example/g"}, false},
        {"https://elsewhere.example/g", {}, false},
        {"vy123://promo/7", {}, true},
    };
    int id = 0;
    for (const Case& c : cases) {
        const std::vector<std::string> before = application.openedURLs();
        core.events.clear();
        ++id;
        core.mCore.reply(
            zelk::K_STATE_GET_MESSAGE,
            R"({"resultCode":0,"messageId":)" + std::to_string(id) + R"(,"url":")" + c.url + R"("})", id);
        ASSERT_TRUE(uik::AlertRegistry::shared().pressButton("YES")) << c.url;
        EXPECT_EQ(core.mCore.sdk().telemetry().lastEventType(), zelk::K_TELEMETRY_MESSAGE_ACCEPTED);
        std::vector<std::string> opened(application.openedURLs().begin() + long(before.size()),
                                        application.openedURLs().end());
        EXPECT_EQ(opened, c.opened) << c.url;
        bool sawLink = false;
        for (const auto& e : core.events)
            sawLink =
                sawLink || (e.event == zelk::K_EVENT_OPEN_LINK && fnd::stringValue(e.data) == "/promo/7");
        EXPECT_EQ(sawLink, c.event55) << c.url;
    }
}
