// The social UI's own dialogs on their own: the sign-in-required and account-created pop-ups
// reporting their two actions to a delegate, and the service-disabled screen asking for the
// server's message once per appearance, showing it with the bundle as base (relative pictures
// come from the bundle), forgetting its wait when closed, and following the document view's link
// rules.

#include <gtest/gtest.h>

#include <filesystem>

#include "PopupFixture.h"
#include "fnd/NotificationCenter.h"
#include "zelkui/WEXLA_DataManagerLink.h"
#include "zelkui/WEXLA_PelmarDisabledDialog.h"
#include "zelkui/WEXLA_PopupRegSuccessViewController.h"
#include "zelkui/WEXLA_PopupRequiredSignInViewController.h"

using namespace zelk;
using uiTest::PopupFixture;

namespace {

constexpr const char* K_DISABLED_MSG = "DM_FETCH_PELMAR_DISABLED_MSG";

struct DialogCalls : WEXLA_PopupRequiredSignInDelegate, WEXLA_PopupRegSuccessDelegate {
    bool signInButtonPressed() override { return ++signIn, true; }
    bool popupDismissed() override { return ++dismissed, true; }
    bool regSuccessPopupDismissed() override { return ++regSuccess, true; }
    int signIn = 0, dismissed = 0, regSuccess = 0;
};

// Implements only the sign-in button.
struct SignInOnly : WEXLA_PopupRequiredSignInDelegate {
    bool signInButtonPressed() override { return ++signIn, true; }
    int signIn = 0;
};

using OwnedDialogsTest = PopupFixture;

TEST_F(OwnedDialogsTest, TheSignInDialogReportsEachActionOnlyToADelegateThatHasIt)
{
    DialogCalls calls;
    auto owned = std::make_shared<WEXLA_PopupRequiredSignInViewController>();
    WEXLA_PopupRequiredSignInViewController& popup = *owned;
    popup.setDelegate(&calls);
    popup.setTitle("Sign in to continue");
    popup.setMessage("This needs an account.");
    popup.setButton1Title("Sign In");
    EXPECT_EQ(popup.mTitleLblView->text(), "Sign in to continue");
    EXPECT_EQ(popup.mMessageLblView->text(), "This needs an account.");
    EXPECT_EQ(popup.mButton1View->currentTitle(), "Sign In");
    popup.mButton1View->simulateTap();
    popup.dismissPopup();
    EXPECT_EQ(calls.signIn, 1);
    EXPECT_EQ(calls.dismissed, 1);

    SignInOnly only;
    popup.setDelegate(&only);
    popup.dismissPopup();
    popup.button1Pressed();
    EXPECT_EQ(only.signIn, 1) << "the dismissal finds no operation and does nothing";
}

TEST_F(OwnedDialogsTest, BothActionsOfTheAccountCreatedDialogGiveOneDismissalEach)
{
    DialogCalls calls;
    auto owned = std::make_shared<WEXLA_PopupRegSuccessViewController>();
    WEXLA_PopupRegSuccessViewController& popup = *owned;
    popup.setDelegate(&calls);
    popup.view();
    EXPECT_EQ(popup.mMessageLblView->text(), WEXLA_StringManager::getSharedInstance().getStringWithKey(
                                                 WEXLA_STRING_PELMAR_ACCOUNT_CREATED_AND_LOGGEDIN_STR))
        << "the account-created text until the opener replaces it";
    popup.mButton1View->simulateTap();
    EXPECT_EQ(calls.regSuccess, 1);
    popup.dismissPopup();
    EXPECT_EQ(calls.regSuccess, 2);
    EXPECT_EQ(calls.signIn + calls.dismissed, 0);
}

class OwnedDialogsDataManager : public WEXLA_DataManagerLink {
public:
    void fetchPelmarDisabledMessage() override { ++fetches; }
    int fetches = 0;
};

struct BackToGame : WEXLA_PelmarDisabledDialogDelegate {
    void backToGamePressed() override { ++presses; }
    int presses = 0;
};

class PelmarDisabledDialogTest : public PopupFixture {
protected:
    PelmarDisabledDialogTest()
    {
        mFolder.WriteFile("disabled_banner.png", "picture");
        WEXLA_PelmarDisabledDialogSetup setup;
        setup.delegate = &mBack;
        setup.dataManager = &mData;
        setup.application = &mApplication;
        setup.policy = LinkPolicy({"help.example"});
        setup.bundlePath = mFolder.Path().string();
        mDialog = WEXLA_PelmarDisabledDialog::initFromNib(std::move(setup));
        mHost.mView->addSubview(mDialog->view());
        mDialog->viewWillAppear(false);
    }
    static void post(const fnd::Value& html)
    {
        fnd::Dictionary info;
        info.set("fetchPelmarDisabledMessage", html);
        fnd::NotificationCenter::defaultCenter().post(K_DISABLED_MSG, fnd::Value(), info);
    }
    const uik::WebView& web() const { return *mDialog->mUserFeedbackText; }

    OwnedDialogsDataManager mData;
    BackToGame mBack;
    fnd::Application mApplication;
    std::shared_ptr<WEXLA_PelmarDisabledDialog> mDialog;
};

TEST_F(PelmarDisabledDialogTest, TheMessageLoadsWithTheBundleAsBaseSoRelativePicturesComeFromTheBundle)
{
    EXPECT_EQ(mData.fetches, 1);
    EXPECT_TRUE(mDialog->isWaitingForMessage());
    const std::string html = "<p>Back soon</p><img src=\"disabled_banner.png\">";
    post(fnd::Value(html));
    EXPECT_EQ(web().html(), html);
    const std::string base = web().url();
    ASSERT_EQ(base.rfind("file://", 0), 0u) << base;
    ASSERT_EQ(base.back(), '/');
    // The picture's relative name against the base address is the bundle's picture of that name.
    const std::filesystem::path picture = base.substr(7) + "disabled_banner.png";
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(std::filesystem::canonical(picture).string(),
              std::filesystem::canonical(mpBundle->pathForResource("disabled_banner", "png")).string());
    EXPECT_FALSE(mDialog->isWaitingForMessage()) << "one answer ends the wait";

    post(fnd::Value("<p>later</p>"));
    EXPECT_EQ(web().html(), html) << "a second answer is not observed";
}

TEST_F(PelmarDisabledDialogTest, AnEmptyOrMissingMessageLeavesTheViewAsItWasAndEndsTheWait)
{
    for (const fnd::Value& message : {fnd::Value(""), fnd::Value()}) {
        mDialog->viewWillAppear(false);
        post(message);
        EXPECT_EQ(web().html(), "");
        EXPECT_FALSE(mDialog->isWaitingForMessage());
    }
    EXPECT_EQ(mData.fetches, 3) << "every appearance asks anew";
}

TEST_F(PelmarDisabledDialogTest, ClosingBeforeTheMessageLeavesNoObserverAndReopeningAsksAgain)
{
    // The loading pop-up of the pop-up manager goes with the screen.
    WEXLA_PopupMessageManager::getSharedInstance().showPopupLoadingMessage("Loading");
    mDialog->closingView();
    EXPECT_EQ(mDialog->view()->superview(), nullptr);
    EXPECT_FALSE(mDialog->isWaitingForMessage());
    EXPECT_EQ(WEXLA_PopupMessageManager::getSharedInstance().popupMessageViewController(), nullptr);
    post(fnd::Value("<p>late</p>"));
    EXPECT_EQ(web().html(), "") << "a late message finds nobody";

    mDialog->viewWillAppear(false);
    mDialog->viewWillAppear(false);
    EXPECT_EQ(mData.fetches, 3);
    post(fnd::Value("<p>now</p>"));
    EXPECT_EQ(web().html(), "<p>now</p>");
    EXPECT_FALSE(mDialog->isWaitingForMessage()) << "two appearances still leave one wait";

    // A dialog gone before its answer is never called.
    mDialog->viewWillAppear(false);
    mDialog.reset();
    post(fnd::Value("<p>after</p>"));
}

TEST_F(PelmarDisabledDialogTest, TappedLinksFollowTheDocumentViewsRules)
{
    post(fnd::Value("<a href=\"https://help.example/status\">status</a>"));
    uik::WebView& view = *mDialog->mUserFeedbackText;
    EXPECT_FALSE(view.simulateLinkTap("https://help.example/status"));
    EXPECT_FALSE(view.simulateLinkTap("https://elsewhere.example/x"));
    EXPECT_FALSE(view.simulateLinkTap("javascript:alert(1)"));
    EXPECT_FALSE(view.simulateLinkTap("file:///etc/passwd"));
    EXPECT_FALSE(view.simulateLinkTap("disabled_banner.png")) << "a relative link to the bundle";
    EXPECT_EQ(mApplication.openedURLs(), std::vector<std::string>{"https://help.example/status"});
    EXPECT_EQ(view.html(), "<a href=\"https://help.example/status\">status</a>") << "nothing tapped loads";
}

TEST_F(PelmarDisabledDialogTest, TheButtonGoesBackToTheGameAndAResetEmptiesTheMessage)
{
    post(fnd::Value("<p>Back soon</p>"));
    mDialog->mBackToGame->simulateTap();
    EXPECT_EQ(mBack.presses, 1);
    mDialog->resetDialogContent();
    EXPECT_EQ(web().html(), "");
    EXPECT_EQ(web().url(), "about:blank") << "no base for the empty page";
}

} // namespace
