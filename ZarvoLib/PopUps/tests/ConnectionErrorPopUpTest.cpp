// The network manager's connection-error pop-up as the game shows it: through the pop-up service
// the pop-up manager registers, with the texts of its real string ids, and the rule that shows it
// once until the initial-connect screen allows it again.
#include "PopUpTestSupport.h"

#include "TestSupport/NetworkDelegates.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"

namespace {

namespace StringId = ZarvoLib::StringId;

struct ConnectionErrorPlatform {
    const char16_t* mpMessage = nullptr;
    bool mbLoggedInToCorva = false;
    int miMessageClears = 0;
};
ConnectionErrorPlatform gConnectionErrorPlatform;

class ConnectionErrorPopUpTest : public PopUpTest::PopUpFixture {
protected:
    using State = ZarvoLib::Network::NetworkManagerState;
    using Input = ZarvoLib::Network::NetworkInputInterface;

    void SetUp() override
    {
        PopUpFixture::SetUp();
        gConnectionErrorPlatform = ConnectionErrorPlatform();
        State::mGetConnectionErrorMessageDelegate = [] { return gConnectionErrorPlatform.mpMessage; };
        State::mIsLoggedInToCorvaDelegate = [] { return gConnectionErrorPlatform.mbLoggedInToCorva; };
        Input::mClearConnectionErrorMessageDelegate = [] {
            ++gConnectionErrorPlatform.miMessageClears;
            gConnectionErrorPlatform.mpMessage = nullptr;
        };
        SetString(StringId::POPUP_CONNECTION_ERROR_TITLE, u"Connection error");
        SetString(StringId::POPUP_SERVER_NOT_AVAILABLE, u"No servers");
        SetString(StringId::POPUP_FERROBY_SERVER_NOT_AVAILABLE, u"No web servers");
        SetString(StringId::MENU_OK, u"OK");
    }
    void TearDown() override
    {
        TestSupport::ClearNetworkDelegates();
        gConnectionErrorPlatform = ConnectionErrorPlatform();
        PopUpFixture::TearDown();
    }
    static ZarvoLib::Network::NetworkManager& Network() { return *ZarvoLib::View::mNetworkManager; }
    static ZarvoLib::PopUpBody& TopBody()
    {
        return ZarvoLib::PopUpManager::getPopUp(ZarvoLib::PopUpManager::getNumPopUps() - 1)->getBody();
    }
};

TEST_F(ConnectionErrorPopUpTest, TheBodyIsThePlatformsMessageOrTheUnavailableTextOfTheLogin)
{
    static const char16_t kMessage[] = u"Link lost";
    const struct {
        const char16_t* message;
        bool loggedInToCorva;
        const char16_t* body;
        int clears;
    } cases[] = {
        // The platform's own text is shown as it is, and cleared so it never shows twice.
        {kMessage, true, kMessage, 1},
        // Without one: logged in to the online services, only the web components failed.
        {nullptr, true, u"No web servers", 0},
        {nullptr, false, u"No servers", 0},
    };
    for (const auto& c : cases) {
        gConnectionErrorPlatform = ConnectionErrorPlatform{c.message, c.loggedInToCorva, 0};
        Network().AllowDisconnectMessages();
        const int before = ZarvoLib::PopUpManager::getNumPopUps();
        Network().ShowConnectionError();
        ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), before + 1);
        EXPECT_EQ(TopBody().getTitle().getText(), u"Connection error");
        EXPECT_EQ(TopBody().getBody().getText(), c.body);
        EXPECT_EQ(gConnectionErrorPlatform.miMessageClears, c.clears);
        EXPECT_EQ(gConnectionErrorPlatform.mpMessage, nullptr);
    }
}

TEST_F(ConnectionErrorPopUpTest, ASecondErrorShowsNothingAndDropsThePendingCodeUntilAllowedAgain)
{
    Network().ShowConnectionError();
    ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    // The one "ok" answer is both the default and the cancel choice.
    StepUntilWaiting();
    Step(PopUpTest::Xna::Input::Buttons::B);
    StepUntilNoPopUp();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 0);

    SetString(StringId::POPUP_SERVER_NOT_AVAILABLE_ERROR_CODE, u"Code {0}");
    ZarvoLib::PopUpManager::SetErrorCode(0x1234);
    Network().ShowConnectionError();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 0) << "suppressed";

    Network().AllowDisconnectMessages();
    Network().ShowConnectionError();
    ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(TopBody().getBody().getText(), u"No servers");
    EXPECT_EQ(TopBody().getErrorCode().getText(), u"") << "the suppressed call dropped the code";
}

} // namespace
