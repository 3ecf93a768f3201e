// Feeds event data of any shape to the account flow's owner-4 handler: the first byte picks the
// event, the second the screen on display (enter e-mail or sign-in), the rest is read as JSON
// (unreadable text gives no data). The flow must not crash and must stay on a screen it knows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FakeRegistrationSwitchboard.h"
#include "FuzzTarget.h"
#include "fnd/Json.h"
#include "uik/Layout.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationLayouts.h"
#include "zelkui/WEXLAUILayouts.h"

using FuzzSupport::Check;

namespace {

constexpr int kEvents[] = {36, 65, 110, 118, 120, 163, 164, 183, 184, 233, 234};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int event = kEvents[data[0] % (sizeof(kEvents) / sizeof(kEvents[0]))];
    const int screen = data[1] % 2 == 0 ? zelk::REG_SCREEN_ENTER_EMAIL : zelk::REG_SCREEN_SIGN_IN;
    const std::optional<fnd::Value> parsed =
        fnd::parseJson(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));

    zelk::RegisterWEXLAUILayouts();
    zelk::RegisterRegistrationLayouts();
    uiTest::FakeRegistrationSwitchboard switchboard;
    switchboard.mbLoggedIn = data[1] & 2;
    {
        auto flow = uik::make<zelk::RegistrationController>(
            zelk::RegistrationControllerSetup{&switchboard, nullptr, zelk::LinkPolicy()});
        flow->setFrame(uik::Rect(0, 0, 320, 416));
        flow->start("Game");
        flow->gotoScreen(screen, fnd::Dictionary{{"email", "ann@example.com"}});
        switchboard.deliver(event, 1, parsed ? *parsed : fnd::Value());
        switchboard.deliver(event, 2, fnd::Value());
        const int now = flow->getCurrentScreen();
        // Any screen of the flow may follow, the finish included: a sign-in answered for an
        // account without a name goes on to the set-up screen, whose own answer ends the flow.
        Check(now == zelk::REG_SCREEN_FINISH || now == zelk::REG_SCREEN_ENTER_EMAIL ||
                  now == zelk::REG_SCREEN_SIGN_IN || now == zelk::REG_SCREEN_REGISTER ||
                  now == zelk::REG_SCREEN_RECOVER_PASSWORD || now == zelk::REG_SCREEN_SETUP_ACCOUNT,
              "the flow left for a screen it does not know");
    }
    Check(zelk::GetGlobalViewController() == nullptr, "a destroyed flow is still the live one");
    uik::LayoutRegistry::shared().clear();
    return 0;
}
