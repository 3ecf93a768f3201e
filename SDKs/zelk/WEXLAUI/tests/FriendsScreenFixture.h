#pragma once
// The friends screen's tests: the real main controller over the in-memory social stack, the shared
// data manager on the recording switchboard, the composers able to send, the pictures the screen
// shows, and the friends screen made with the setup given on the main controller's view; the
// answers to its requests, its searches and user records. The test puts its texts in the string
// manager (a bundle in the folder) before it opens the screen.

#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeSwitchboard.h"
#include "MainControllerFixture.h"
#include "uik/AddressBook.h"
#include "uik/Composers.h"
#include "zelksocial/IdentityRecords.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "zelksocial/SocialUser.h"

namespace uiTest {

// The object as a record in a value.
inline fnd::Value Record(std::shared_ptr<fnd::Object> object)
{
    return fnd::Value(fnd::ObjectRef(std::move(object)));
}

// A user of the service with the Quorvex id, the name and the record's app-user value.
inline std::shared_ptr<zelk::SocialUser> User(const std::string& quorvexId, const std::string& name,
                                              int appUser = 2)
{
    auto u = std::make_shared<zelk::SocialUser>();
    u->quorvexId = quorvexId;
    u->vymobileUserId = "h" + quorvexId;
    u->displayname = name;
    u->is_app_user = appUser;
    return u;
}

// The users as the records of a list.
inline fnd::Value Users(std::initializer_list<std::shared_ptr<zelk::SocialUser>> users)
{
    fnd::Array out;
    for (const auto& u : users)
        out.push_back(Record(u));
    return fnd::Value(std::move(out));
}

class FriendsScreenFixture : public testing::Test {
protected:
    FriendsScreenFixture()
    {
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        mpHarness = std::make_unique<MainControllerHarness>(false, 0, "5.0",
                                                            &zelk::WEXLA_DataManager::getSharedInstance());
        uik::ComposerRegistry::shared().setCanSendText(true);
        uik::ComposerRegistry::shared().setCanSendMail(true);
        for (const char* picture : {"icon_mini_contact.png", "btn_gmail.png", "icon_mini_wexla.png"})
            uik::Image::registerNamed(picture, uik::Size{20, 20});
    }
    ~FriendsScreenFixture() override
    {
        mScreen.reset();
        mpHarness.reset();
        zelk::WEXLA_DataManager::destroySharedInstance();
        uik::ComposerRegistry::shared().reset();
        uik::AddressBook::shared().reset();
    }

    void openScreen(const zelk::WEXLA_FriendsSetup& setup)
    {
        mScreen = std::make_shared<zelk::WEXLA_FriendsViewController>(setup);
        mScreen->setRootControllerDelegate(&main());
        main().view()->addSubview(mScreen->view());
        mScreen->viewWillAppear(false);
    }
    zelk::WEXLAUIMainViewController& main() { return mpHarness->main(); }
    // The event as the core delivers it to the data manager, for the request.
    void deliver(int event, int requestId, const fnd::Value& data = fnd::Value())
    {
        ASSERT_TRUE(mSwitchboard.mHandler);
        mSwitchboard.mHandler(event, requestId, data);
    }
    // The id of the first request since the last clearRequests whose line starts with the prefix.
    int idOf(const std::string& prefix) const
    {
        for (size_t i = 0; i < mSwitchboard.mRequests.size(); ++i)
            if (mSwitchboard.mRequests[i].rfind(prefix, 0) == 0)
                return int(i) + 1 + mIdBase;
        ADD_FAILURE() << "no request " << prefix;
        return -1;
    }
    // The answers to the my-friends tab's requests: the friends who have the game, those who do not
    // (lists of users), and the users invited.
    void answerFriendList(const fnd::Value& has, const fnd::Value& dontHave, const fnd::Value& sent)
    {
        fnd::Array all;
        for (const fnd::Value* list : {&has, &dontHave})
            if (const fnd::Array* items = list->asArray())
                all.insert(all.end(), items->begin(), items->end());
        fnd::Array invitations;
        if (const fnd::Array* items = sent.asArray())
            for (const fnd::Value& item : *items) {
                auto invite = std::make_shared<zelk::IdentityInvite>();
                invite->user = item.asObjectOf<zelk::SocialUser>();
                invitations.push_back(Record(invite));
            }
        deliver(103, idOf("getFriendList"), fnd::Value(fnd::Dictionary{{"friendsList", fnd::Value(all)}}));
        deliver(169, idOf("getPendingSentInvites"),
                fnd::Value(fnd::Dictionary{{"invitations", fnd::Value(invitations)}}));
    }
    // Forgets the requests so far; the ids go on.
    void clearRequests()
    {
        mIdBase = mSwitchboard.miLastId;
        mSwitchboard.clear();
    }
    // The picker's search row with the text and its go button pressed.
    void searchFor(const std::string& text)
    {
        auto cell = mScreen->networkView()->pelmarSearchCell();
        ASSERT_NE(cell, nullptr);
        cell->mSearchTextView->setText(text);
        cell->mSearchBtnView->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    }

    FakeSwitchboard mSwitchboard;
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::unique_ptr<MainControllerHarness> mpHarness;
    std::shared_ptr<zelk::WEXLA_FriendsViewController> mScreen;
    int mIdBase = 0;
};

} // namespace uiTest
