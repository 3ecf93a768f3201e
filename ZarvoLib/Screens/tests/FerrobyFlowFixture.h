#pragma once
// The headless game signed in to the online servers, for the Ferroby screens: the web components
// are a stand-in that records every query and answers one only when the test says (with a reply
// text or an error), the platform's friends list answers what the test sets, and every Ferroby
// tutorial page can be marked seen.
#include "MenuFlowFixture.h"

#include <map>
#include <string>
#include <vector>

#include "FerrobyWebStandIn.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TestStrings.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibScreens/SignInMenu.h"

namespace FerrobyFlowTest {

using namespace MenuFlowTest;
using Input = ZarvoLib::Network::NetworkInputInterface;
using State = ZarvoLib::Network::NetworkManagerState;

struct FakeWeb : FerrobyWebTest::WebQueries {
    std::vector<std::u16string> friendsAdded;
    bool friendActionFinished = true;
    bool friendActionSucceeded = true;
    int friendsWithGame = 1;
    bool friendsEnumerated = true;
};
inline FakeWeb* gWeb = nullptr;

class FerrobyFlowFixture : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        gWeb = &mWeb;
        FerrobyWebTest::Bind(&mWeb);
        Input::mAddFriend = [](vystl::wstring name) {
            gWeb->friendsAdded.emplace_back(name.data(), name.size());
        };
        State::mHasFriendsListActionFinishedDelegate = [] { return gWeb->friendActionFinished; };
        State::mWasFriendsListActionSuccessDelegate = [] { return gWeb->friendActionSucceeded; };
        State::mGetNumFirstPartyFriendsWithThisGameDelegate = [] { return gWeb->friendsWithGame; };
        State::mHasFriendsEnumerationFinishedDelegate = [] { return gWeb->friendsEnumerated; };
        // The picture service takes requests and never finishes one: the lines keep their
        // placeholder pictures.
        Input::mGetGamerPicDelegate = [](int, vystl::wstring, int) {};
        Input::mCancelPictureDownloadDelegate = [] {};
        Input::mIsGamerPicDownloadedDelegate = [] { return false; };
        Input::mDidGamerPicDownloadSucceedDelegate = [] { return false; };
        // Connected and logged in to the online services: the web queue sends its queries.
        State::mIsConnectedToCorvaDelegate = [] { return true; };
        State::mIsLoggedInToCorvaDelegate = [] { return true; };
        State::mGetFriendNameDelegate = [](long long id) {
            return vystl::wstring(u"Rival") + vystl::wstring(1, char16_t(u'0' + id % 10));
        };
    }
    void TearDown() override
    {
        mStrings.Restore();
        MenuFlowFixture::TearDown();
        FerrobyWebTest::Unbind();
        gWeb = nullptr;
    }
    // A new game at its main menu, signed in to the online servers and the web components; the
    // main menu's own page request is not made (the platform's first-party sign-in stays off).
    void StartSignedIn(bool tutorialsSeen = true)
    {
        StartAtMainMenu();
        ZarvoLib::Network::NetworkManager* network = View::mNetworkManager;
        TestSupport::NetworkTestAccess::SetLoggedInToServers(*network, true);
        network->SetLoggedInToFerroby(true);
        TestSupport::NetworkTestAccess::SetAttemptsBlocked(*network->GetSilentSignInManager(), true);
        network->FlagHasSignedInThisBoot();
        if (tutorialsSeen)
            for (int page = 0; page < 4; ++page)
                Profile::SetHasSeenFerrobyTutorial(page);
    }
    // Snaps to the state and runs until the flow rests there.
    bool SnapTo(int state)
    {
        F::SnapToScreen(static_cast<F::EScreenState>(state));
        return RunToScreen(state, 10);
    }
    // The index of the last query naming the page or action; -1 when none did.
    int QueryIndex(const std::u16string& action) const
    {
        for (int i = static_cast<int>(mWeb.queries.size()) - 1; i >= 0; --i)
            if (mWeb.queries[static_cast<size_t>(i)].find(action) != std::u16string::npos)
                return i;
        return -1;
    }
    // The platform ends the last query naming the action with that reply (error 0) or error; the
    // game reads it in the next frame.
    void Answer(const std::u16string& action, const std::u16string& reply, int error = 0)
    {
        const int index = QueryIndex(action);
        ASSERT_GE(index, 0) << "no query for the action";
        mWeb.results[mWeb.ids[static_cast<size_t>(index)]] = error;
        mWeb.reply = reply;
    }
    // Frames for that many seconds of game time (30 frames a second).
    void RunSeconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i)
            Frame();
    }
    // The open pop-up once it takes input; null when none came within a second.
    PopUp* WaitForPopUp()
    {
        if (!RunUntil(
                [] {
                    return PopUpManager::getPopUp(0) != nullptr &&
                           PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_WAITING;
                },
                30))
            return nullptr;
        return PopUpManager::getPopUp(0);
    }
    // Taps the open pop-up's item and runs until the pop-up has closed (and called back).
    void Choose(const char16_t* id)
    {
        PopUp* popUp = WaitForPopUp();
        ASSERT_NE(popUp, nullptr) << "no pop-up";
        const BaseMenuEntry* entry = popUp->getBody().getMenu().GetEntry(id);
        ASSERT_NE(entry, nullptr) << "no such item";
        TouchAt(Centre(entry));
        // Closed: none left, or the one its answer opened.
        ASSERT_TRUE(RunUntil(
            [popUp] {
                return PopUpManager::getNumPopUps() == 0 || PopUpManager::getPopUp(0) != popUp ||
                       PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_OPENING;
            },
            60));
    }
    // The connecting panel as the Ferroby screens build it: the sign-in titles, the busy mode and
    // the "connecting" heading.
    static void ExpectConnectingPanel(const SignInMenu& panel)
    {
        EXPECT_EQ(panel.getTitleText().getStringID(), StringId::SIGN_IN_HEADING);
        EXPECT_EQ(panel.getTitleSubText().getStringID(), StringId::SIGN_IN_SUBHEADING_CONNECT);
        EXPECT_EQ(panel.getMode(), SignInMenu::E_MODE_BUSY);
        EXPECT_EQ(panel.getHeadingText().getStringID(), StringId::SIGN_IN_CONNECT_CONNECTING_TITLE);
    }
    // Whether the open pop-up has an item of that id.
    static bool PopUpHas(const char16_t* id)
    {
        PopUp* popUp = PopUpManager::getPopUp(0);
        return popUp != nullptr && popUp->getBody().getMenu().GetEntry(id) != nullptr;
    }

    FakeWeb mWeb;
    TestSupport::TestStrings mStrings;
};

} // namespace FerrobyFlowTest
