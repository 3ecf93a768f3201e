/*
 * Builds a main controller whose profile screens are real while the servers' answers, the pictures
 * and the device's actions are in the test's hands. A test drives it from either end: deliver()
 * sends a core event through the switchboard's handler into the data manager, and postProfile()
 * skips that path and posts the finished notification. What the screens ask for in return is
 * recorded by the fake services, and the data manager's notifications are gathered by an observer.
 * The data manager, the services and the string table are shared state, so the order of set-up and
 * teardown matters.
 */
#pragma once
// The profile and settings screens' tests: the real main controller (the pop-up manager's host)
// over the signed-in in-memory stack, with the real profile, friend-profile and settings screens
// and a recording friends screen; the shared data manager over the recording switchboard, whose
// immediate answers (which games launch, which is this one, challengeable) the tests set; the
// profile services recorded (pictures answered by the test, launches, challenges, links); and the
// English texts the screens show. In the game's landscape view the real news and friends screens
// are there too, and the UI waits for the test to show it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeSwitchboard.h"
#include "MainControllerFixture.h"
#include "fnd/Conversions.h"
#include "zelkpromo/PictureCache.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelkui/WEXLAUILayout.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_ProfileFriendViewController.h"
#include "zelkui/WEXLA_ProfileServices.h"
#include "zelkui/WEXLA_ProfileSettingsViewController.h"
#include "zelkui/WEXLA_ProfileViewController.h"

namespace uiTest {

// One key=text pair per line. Some texts belong to two keys ("Back" and "Privacy", for example),
// so a test that compares such a text doesn't learn which key was used. The info list's labels end
// in a colon and the settings' labels don't, which keeps "E-mail:" and "E-mail" apart.
constexpr const char* K_PROFILE_TABLE =
    "WEXLA_CAT_NEWS_STR=News\n"
    "WEXLA_CAT_FRIENDS_STR=Friends\n"
    "WEXLA_CAT_PROFILE_STR=Profile\n"
    "WEXLA_FRIENDS_BACK_STR=Back\n"
    "WEXLA_PROFILE_SETTINGS_LOADING_STR=Loading...\n"
    "WEXLA_PROFILE_SETTINGS_SAVING_STR=Saving...\n"
    "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
    "WEXLA_NEWS_DISMISS_STR=Dismiss\n"
    "WEXLA_LOGIN_OK_STR=OK\n"
    "WEXLA_LOGIN_SOMETHING_WENT_WRONG_STR=Something went wrong\n"
    "WEXLA_ERROR_UNEXPECTED_ERROR_STR=An unexpected error occurred\n"
    "WEXLA_PROFILE_INFO_STR=Info\n"
    "WEXLA_FRIENDS_PROFILE_STR=Friend\n"
    "WEXLA_PROFILE_MY_GAMES_STR=My Games\n"
    "WEXLA_FRIENDS_GAME_LIST_TITLE_STR=%USERNAME%'s Games\n"
    "WEXLA_NEWS_LAUNCH_STR=Launch\n"
    "WEXLA_PROFILE_CHALLENGE_STR=Challenge\n"
    "WEXLA_FRIENDS_BUY_STR=Get It\n"
    "WEXLA_NEWS_GET_IT_STR=Get It Now\n"
    "WEXLA_FRIENDS_LAUNCH_MANUALLY_STR=Open %GAMENAME% yourself\n"
    "WEXLA_PROFILE_EMAIL_STR=E-mail:\n"
    "WEXLA_PROFILE_GENDER_STR=Gender:\n"
    "WEXLA_PROFILE_MOBILE_STR=Mobile:\n"
    "WEXLA_PROFILE_REAL_NAME_STR=Name:\n"
    "WEXLA_FRIENDS_LAST_LOGIN_DEFAULT_STR=Last seen:\n"
    "WEXLA_PROFILE_SETTINGS_MALE_STR=Male\n"
    "WEXLA_PROFILE_SETTINGS_FEMALE_STR=Female\n"
    "WEXLA_FRIENDS_BLOCK_STR=Block\n"
    "WEXLA_FRIENDS_REPORT_STR=Report\n"
    "WEXLA_FRIENDS_REMOVE_FRIEND_STR=Remove\n"
    "WEXLA_FRIENDS_BLOCK_USER_STR=Block %USERNAME%?\n"
    "WEXLA_FRIENDS_REPORT_USER_STR=Report %USERNAME%\n"
    "WEXLA_FRIENDS_BLOCKING_A_USER_STR=A blocked user cannot reach you.\n"
    "WEXLA_FRIENDS_COMMENT_STR=Tell us why.\n"
    "WEXLA_GMAIL_CANCEL_STR=Cancel\n"
    "WEXLA_FRIEND_SENDING_BLOCK_STR=Blocking...\n"
    "WEXLA_FRIEND_SENDING_REPORT_STR=Reporting...\n"
    "WEXLA_GMAIL_DONE_STR=Done\n"
    "WEXLA_PROFILE_SETTINGS_EDIT_STR=Edit\n"
    "WEXLA_PROFILE_SETTINGS_SAVE_STR=Save\n"
    "WEXLA_PROFILE_LOGOUT_STR=Log out\n"
    "WEXLA_PROFILE_TOS_STR=Terms\n"
    "WEXLA_PROFILE_PRIVACY_POLICY_STR=Privacy\n"
    "WEXLA_PROFILE_ABOUT_STR=About\n"
    "WEXLA_PROFILE_SETTINGS_TAB_STR=Settings\n"
    "WEXLA_PROFILE_SETTINGS_BACK_STR=Back\n"
    "WEXLA_PROFILE_SETTINGS_REAL_NAME_STR=Real name\n"
    "WEXLA_PROFILE_SETTINGS_PASSWORD_STR=Password\n"
    "WEXLA_PROFILE_SETTINGS_GENDER_STR=Gender\n"
    "WEXLA_PROFILE_SETTINGS_MOBILE_STR=Mobile\n"
    "WEXLA_PROFILE_SETTINGS_EMAIL_STR=E-mail\n"
    "WEXLA_PROFILE_SETTINGS_MY_IMAGE_STR=Picture\n"
    "WEXLA_PROFILE_PROFILE_PRIVACY_STR=Privacy\n"
    "WEXLA_PROFILE_SETTINGS_FACEBOOKSETTINGS_STR=Facebook\n"
    "WEXLA_PROFILE_SETTINGS_NEWSSETTINGS_STR=News posts\n"
    "WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR=4 to 16 characters\n"
    "WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR=No spaces\n"
    "WEXLA_ERROR_PASSWORD_INVALID_STR=Invalid password\n"
    "WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR=Passwords differ\n"
    "WEXLA_ERROR_REAL_NAME_TOO_LONG=Name too long\n"
    "WEXLA_ERROR_REAL_NAME_INVALID_CHARACTERS=Name has odd characters\n"
    "WEXLA_ERROR_LOG_INTO_FACEBOOK_STR=Sign in to Facebook first\n"
    "WEXLA_PROFILE_ERROR_FACEBOOK_ALREADY_TIED_STR=Choose yes or no\n"
    "WEXLA_ERROR_FACEBOOK_ACCOUNT_ALREADY_MAPPED_STR=That Facebook account is taken\n";

// Which games launch is per sell id here.
class ProfileSwitchboard : public FakeSwitchboard {
public:
    std::set<int> mLaunchableSellIds;
    std::set<int> mChallengeableSellIds;
    // The second argument plays no part: a game launches when its sell id is in the set, whatever
    // else is asked about it.
    bool isAppLaunchableOnDevice(int sellId, int) override { return mLaunchableSellIds.count(sellId) != 0; }
    // Answers with a new record for whatever sell id is asked, so a caller never meets a missing
    // game here. An id outside the set gives a record whose m_isChallengeable is false.
    fnd::Value getGameInfoImmediate(int sellId) override
    {
        auto info = std::make_shared<zelk::GameInfo>();
        info->m_sellId = sellId;
        info->m_isChallengeable = mChallengeableSellIds.count(sellId) != 0;
        return fnd::Value(fnd::ObjectRef(info));
    }
};

// Launches, challenges, links and exits become lines in mCalls and get their answer at once.
// Pictures are different: a request stays in mPending until the test calls answer() or the screen
// cancels it, so a test can look at a screen before its picture has come.
class FakeProfileServices : public zelk::WEXLA_ProfileServices {
public:
    struct Request {
        std::weak_ptr<zelk::PictureWaiter> waiter;
        // The waiter's address, used for comparison only and never followed. It still matches in
        // cancelImages() when the weak pointer beside it can no longer be locked.
        const zelk::PictureWaiter* identity;
        std::string url;
    };
    void getImage(const std::weak_ptr<zelk::PictureWaiter>& waiter, const std::string& url) override
    {
        mImageUrls.push_back(url);
        // A waiter that is already gone is stored with a null identity, and answer() later passes
        // over it.
        mPending.push_back({waiter, waiter.lock().get(), url});
    }
    void cancelImages(const zelk::PictureWaiter* waiter) override
    {
        // Drops the requests of this waiter for whatever address. The addresses stay in
        // mImageUrls, which keeps the full history of what was asked.
        std::erase_if(mPending, [waiter](const Request& r) { return r.identity == waiter; });
    }
    bool launchGame(int sellId, int productId, const std::string& source) override
    {
        // Recorded before the answer is given, so a launch refused through mbLaunches still shows
        // in mCalls. Sell id 5, product id 6 and source "x" give "launch 5 6 x".
        mCalls.push_back("launch " + std::to_string(sellId) + " " + std::to_string(productId) + " " + source);
        return mbLaunches;
    }
    void initiateChallenge(const std::string& challenger, const std::string& challenged, int sellId,
                           int productId, const std::string& source) override
    {
        mCalls.push_back("challenge " + challenger + " " + challenged + " " + std::to_string(sellId) + " " +
                         std::to_string(productId) + " " + source);
    }
    void exitUi() override { mCalls.push_back("exit"); }
    bool openURL(const std::optional<std::string>& link) override
    {
        // A missing link is written as "(none)", which keeps it apart from an empty one.
        mCalls.push_back("open " + link.value_or("(none)"));
        return mbOpens;
    }
    bool isConnectedToNetwork() override { return mbConnected; }

    // Answers every pending request of the address (null: no picture).
    void answer(const std::string& url, uik::ImageRef image)
    {
        // The matching requests are moved out of mPending before a waiter is called.
        // pictureReady() runs the screen's code, which may ask for or cancel pictures and so
        // change mPending; walking that vector during the calls would leave the loop with invalid
        // iterators.
        std::vector<Request> due;
        std::erase_if(mPending, [&](const Request& r) {
            if (r.url != url)
                return false;
            due.push_back(r);
            return true;
        });
        // The reply names its address even without a picture. The "image" key is left out for a
        // null picture rather than set to null, so a waiter recognises "no picture" by the missing
        // key.
        fnd::Dictionary reply{{"url", fnd::Value(url)}};
        if (image)
            reply.set("image", fnd::Value(fnd::ObjectRef(std::make_shared<zelk::PictureObject>(image))));
        for (const Request& r : due)
            if (auto waiter = r.waiter.lock())
                waiter->pictureReady(reply);
    }

    std::vector<std::string> mImageUrls;
    // Only the requests still open: answer() and cancelImages() remove theirs. An empty list after
    // a screen closes therefore shows that it cancelled what it had asked for.
    std::vector<Request> mPending;
    std::vector<std::string> mCalls;
    bool mbLaunches = true;
    bool mbOpens = true;
    bool mbConnected = true;
};

// Where the main controller opens: on an upright phone, shown at once (the profile screens' own
// tests); or in the game's landscape view, 480 x 320 points at two pixels per point with the
// layout following the device, not shown yet, so that the test may choose its texts first.
enum class ProfileFixtureView { Upright, GameLandscape };

// Owns the fakes and the harness that points to them. The fakes are members declared before
// mpHarness, so they exist when the controller is built and outlive it.
class ProfileFixture : public testing::Test {
protected:
    ProfileFixture() : ProfileFixture(ProfileFixtureView::Upright) { }
    explicit ProfileFixture(ProfileFixtureView view)
    {
        const bool landscape = view == ProfileFixtureView::GameLandscape;
        // Size and scale are set before the harness is made, so the main controller is built with
        // the landscape screen already in place.
        if (landscape) {
            uik::Screen::main().setBounds(uik::Rect(0, 0, 480, 320));
            uik::Screen::main().setScale(2.0);
        }
        // The switchboard is named as the source before getSharedInstance() is called in the next
        // statement, so the data manager handed to the controller talks to this fake.
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        mpHarness = std::make_unique<MainControllerHarness>(
            false, 0, "5.0", &zelk::WEXLA_DataManager::getSharedInstance(), true,
            [this, landscape](zelk::WEXLAUIMainSetup& s) {
                // These factories keep the fixture's address and use its own mApplication. That is
                // a different object from the harness's mApplication, which receives the status
                // bar orientation below; links opened by the profile screens are to be looked for
                // in the fixture's one.
                s.profile = [this] {
                    return std::make_shared<zelk::WEXLA_ProfileViewController>(
                        zelk::WEXLA_ProfileScreenSetup{&mApplication, zelk::LinkPolicy({"store.example"})});
                };
                s.profileFriend = [this] {
                    return std::make_shared<zelk::WEXLA_ProfileFriendViewController>(
                        zelk::WEXLA_ProfileScreenSetup{&mApplication, zelk::LinkPolicy({"store.example"})});
                };
                s.profileSettings = [] {
                    return std::make_shared<zelk::WEXLA_ProfileSettingsViewController>();
                };
                if (landscape) {
                    // The real news screen (the data manager is the real one) and friends screen.
                    s.news = nullptr;
                    s.friends = [] {
                        return std::make_shared<zelk::WEXLA_FriendsViewController>(
                            zelk::WEXLA_FriendsSetup{});
                    };
                }
            });
        // Installed after the harness, which brings an English table too, and before the upright
        // view is shown, so the screens open with the texts above.
        mpBundle = UseEnglishStrings(mFolder, K_PROFILE_TABLE);
        zelk::WEXLA_ProfileServices::setShared(&mServices);
        if (landscape) {
            mpHarness->mApplication.setStatusBarOrientation(3);
            main().setUiMode(zelk::K_PELMAR_UI_MODE_UNIVERSAL);
        } else {
            main().showWEXLAUI();
        }
        // Added last, so what is posted while the upright view opens is not in mPosted. In the
        // landscape view the UI is shown by the test later, and its notifications are counted.
        mObserver =
            fnd::NotificationCenter::defaultCenter().addObserver("", [this](const fnd::Notification& n) {
                // A starts-with test: rfind() may look at position 0 only, so
                // "DM_PROFILE_DATA_RETRIEVED" gives 0 and a name with "DM_" further in gives npos.
                if (n.name.rfind("DM_", 0) == 0)
                    mPosted.push_back(n.name);
            });
    }
    ~ProfileFixture() override
    {
        // The observer goes first because its closure holds this fixture. The harness follows
        // while the data manager it was given still exists, and the data manager is destroyed
        // last. The services' shared pointer is cleared because mServices dies with the members.
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
        mpHarness.reset();
        zelk::WEXLA_ProfileServices::setShared(nullptr);
        zelk::WEXLA_DataManager::destroySharedInstance();
    }

    zelk::WEXLAUIMainViewController& main() { return mpHarness->main(); }
    zelk::WEXLA_DataManager& dm() { return zelk::WEXLA_DataManager::getSharedInstance(); }
    zelk::WEXLA_PopupMessageManager& popups() { return zelk::WEXLA_PopupMessageManager::getSharedInstance(); }
    // The event as the core delivers it to owner 2, for the last request.
    void deliver(int event, const fnd::Value& data = fnd::Value())
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The handler is
        // empty until something has registered with the switchboard.
        ASSERT_TRUE(mSwitchboard.mHandler);
        // Uses the id of the newest request. To answer an older one, a test calls mHandler itself
        // with the id it kept.
        mSwitchboard.mHandler(event, mSwitchboard.miLastId, data);
    }
    zelk::WEXLA_ProfileViewController& ownScreen()
    {
        // The screen must already exist, since the pointer is followed unchecked. A screen of
        // another type makes the reference cast throw std::bad_cast, which ends the test instead
        // of letting it go on with the wrong object.
        return dynamic_cast<zelk::WEXLA_ProfileViewController&>(
            *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_PROFILE));
    }
    zelk::WEXLA_ProfileFriendViewController& friendScreen()
    {
        return dynamic_cast<zelk::WEXLA_ProfileFriendViewController&>(
            *main().screenController(zelk::WEXLAUIMainViewController::K_SCREEN_FRIEND_PROFILE));
    }
    static std::shared_ptr<zelk::GameInfo> game(int sellId, int productId, const char* image = nullptr)
    {
        auto info = std::make_shared<zelk::GameInfo>();
        info->m_sellId = sellId;
        info->m_productId = productId;
        // Without an image the address keeps its default value, which lets a test cover a game
        // that has no picture.
        if (image)
            info->m_imageUrl = fnd::Value(std::string(image));
        return info;
    }
    // The profile batch's answer, as the data manager posts it.
    static void postProfile(const std::shared_ptr<zelk::WEXLA_MyProfile>& profile,
                            const std::vector<std::shared_ptr<zelk::GameInfo>>& games)
    {
        fnd::Array list;
        for (const auto& g : games)
            list.push_back(fnd::Value(fnd::ObjectRef(g)));
        // Posts straight to the notification centre, so no request is needed and the data
        // manager's own state is left as it was. The two keys carry the profile and the games in
        // the order given.
        fnd::NotificationCenter::defaultCenter().post(
            "DM_PROFILE_DATA_RETRIEVED", fnd::Value(),
            fnd::Dictionary{{"fetchUserProfile", fnd::Value(fnd::ObjectRef(profile))},
                            {"fetchOwnedGames", fnd::Value(std::move(list))}});
    }
    // Ids 500 and 9001 belong to the player, 700 and 9700 to the profile of otherProfile(). No
    // value is shared, so a recorded call such as a challenge shows which side each id came from.
    std::shared_ptr<zelk::WEXLA_MyProfile> ownProfile() const
    {
        auto p = std::make_shared<zelk::WEXLA_MyProfile>();
        p->vymobileUserId = "500";
        p->quorvexId = "9001";
        p->displayname = "Ann";
        p->email = "ann@example.com";
        p->gender = 1;
        return p;
    }
    static std::shared_ptr<zelk::WEXLA_MyProfile> otherProfile(bool isFriend)
    {
        auto p = std::make_shared<zelk::WEXLA_MyProfile>();
        p->vymobileUserId = "700";
        p->quorvexId = "9700";
        p->displayname = "Bo";
        // The flag is set to yes or no explicitly, so neither case rests on the field's default.
        p->is_friend = isFriend ? zelk::K_FLAG_YES : zelk::K_FLAG_NO;
        return p;
    }
    // The texts of the visible error pop-up: title, message, first button.
    std::vector<std::string> currentPopup()
    {
        // With no pop-up the list is empty, which differs from three empty texts. A button without
        // a title gives "" in the third place.
        auto popup = popups().current();
        if (!popup)
            return {};
        return {popup->mTitleLblView->text(), popup->mMessageLblView->text(),
                popup->mButton1View->titleForState(uik::K_CONTROL_STATE_NORMAL).value_or("")};
    }
    size_t posted(const std::string& name) const
    {
        // Compares whole names and counts repeats, so a test can tell one notification from two.
        return size_t(std::count(mPosted.begin(), mPosted.end(), name));
    }

    ProfileSwitchboard mSwitchboard;
    FakeProfileServices mServices;
    fnd::Application mApplication;
    std::unique_ptr<MainControllerHarness> mpHarness;
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::vector<std::string> mPosted;
    fnd::NotificationCenter::ObserverId mObserver = 0;
};

} // namespace uiTest
