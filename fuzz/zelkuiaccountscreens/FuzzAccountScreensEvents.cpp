// Feeds event data of any shape to the registration, recover-password and set-up-account
// screens: the first byte picks the screen, the second the event, the third the player's step
// before the answer, the fourth whether the answer carries the latest request id; the rest is read
// as JSON (unreadable text gives no data), and a list of records in it becomes the server's
// optional rows. The screens must not crash, and the flow must stay on a screen it knows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FakeRegistrationSwitchboard.h"
#include "FuzzTarget.h"
#include "fnd/Json.h"
#include "uik/Layout.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationLayouts.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/SetupAccountViewController.h"
#include "zelkui/WEXLAUILayouts.h"

using FuzzSupport::Check;

namespace {

constexpr int kScreens[] = {zelk::REG_SCREEN_REGISTER, zelk::REG_SCREEN_RECOVER_PASSWORD,
                            zelk::REG_SCREEN_SETUP_ACCOUNT};
constexpr int kEvents[] = {163, 164, 183, 184, 187, 188, 189, 190, 193, 194, 197,
                           198, 235, 236, 243, 244, 247, 248, 249, 250, 283};

// Records of a list under "optionalRegistrationFieldsData" become the screen's optional rows.
fnd::Value WithRecords(fnd::Value data)
{
    fnd::Dictionary* d = data.asDictionary();
    const fnd::Value* list = d ? d->find("optionalRegistrationFieldsData") : nullptr;
    if (!list || !list->asArray())
        return data;
    fnd::Array records;
    for (const fnd::Value& item : *list->asArray())
        if (const fnd::Dictionary* element = item.asDictionary())
            records.push_back(
                fnd::Value(fnd::ObjectRef(zelk::OptionalRegistrationField::fromElement(*element))));
    d->set("optionalRegistrationFieldsData", fnd::Value(records));
    return data;
}

void Step(zelk::RegistrationController& flow, int step)
{
    if (auto* s = dynamic_cast<zelk::RegistrationViewController*>(flow.getSubState())) {
        s->m_txfDateofBirth->setText(step & 1 ? "30" : "1a");
        s->m_txfPassword->setText("pass1234");
        s->m_txfPasswordVerify->setText(step & 2 ? "pass1234" : "pass");
        if (step & 4)
            s->tosClicked();
        s->m_txfUsername->setText(step & 8 ? "ann_lee" : "a");
        s->actionUsernameEditDidFinish();
        if (step & 16)
            s->actionSignIn();
        if (step & 32)
            s->actionPrivacy();
        if (step & 64)
            s->m_txfDateofBirth->becomeFirstResponder();
    } else if (auto* r = dynamic_cast<zelk::RecoverPasswordViewController*>(flow.getSubState())) {
        if (step & 1)
            r->actionRecoverPassword();
    } else if (auto* u = dynamic_cast<zelk::SetupAccountViewController*>(flow.getSubState())) {
        if (step & 1)
            u->actionUsernameEditDidBegin();
        if (step & 2)
            u->actionUsernameEditDidFinish();
        if (step & 4)
            u->actionSetupAccount();
        if (step & 8)
            u->actionLicense();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int screen = kScreens[data[0] % (sizeof(kScreens) / sizeof(kScreens[0]))];
    const int event = kEvents[data[1] % (sizeof(kEvents) / sizeof(kEvents[0]))];
    const std::optional<fnd::Value> parsed =
        fnd::parseJson(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));

    zelk::RegisterWEXLAUILayouts();
    zelk::RegisterRegistrationLayouts();
    uiTest::FakeRegistrationSwitchboard switchboard;
    switchboard.mbLoggedIn = data[0] & 4;
    {
        auto flow = uik::make<zelk::RegistrationController>(
            zelk::RegistrationControllerSetup{&switchboard, nullptr, zelk::LinkPolicy()});
        flow->setFrame(uik::Rect(0, 0, 320, 416));
        flow->start("Game");
        flow->gotoScreen(
            screen,
            fnd::Dictionary{{"email", "ann@example.com"}, {"password", "pass1234"}, {"quorvexId", "9001"}});
        Step(*flow, data[2]);
        const int requestId = data[3] & 1 ? switchboard.miLastId : 1;
        switchboard.deliver(event, requestId, parsed ? WithRecords(*parsed) : fnd::Value());
        switchboard.deliver(event, requestId, fnd::Value());
        const int now = flow->getCurrentScreen();
        Check(now == zelk::REG_SCREEN_FINISH || now == zelk::REG_SCREEN_ENTER_EMAIL ||
                  now == zelk::REG_SCREEN_REGISTER || now == zelk::REG_SCREEN_RECOVER_PASSWORD ||
                  now == zelk::REG_SCREEN_SETUP_ACCOUNT,
              "the flow left for a screen it does not know");
        if (uik::View* responder = uik::View::firstResponder())
            responder->resignFirstResponder();
    }
    Check(zelk::GetGlobalViewController() == nullptr, "a destroyed flow is still the live one");
    uik::LayoutRegistry::shared().clear();
    return 0;
}
