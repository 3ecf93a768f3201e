// The sign-in service's account, terms and opt-in requests end to end: the game's requests go
// through the network manager's frame queues to the online test server (and, for the legal
// documents, to a plain HTTP server on 127.0.0.1), and the game reads the answers and the state
// interface. Steps of the sign-in that the game has no request for (choosing to create an
// account, the country and birth date, a parent's e-mail) are the login manager's own calls,
// made here as the account screens would. No password reaches the captured output or the
// server's log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/RequestMessages.h"
#include "CSNetwork/TelemetryInterface.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaServicesFixture.h"
#include "TestSupport/OutputCapture.h"
#include "TestSupport/TempDir.h"

namespace {

using namespace CSNetwork;
using HgxNetwork::EServerError;

constexpr const char16_t* K_NEW_EMAIL = u"new@example.test";
constexpr const char16_t* K_NEW_PASSWORD = u"Brand-new-7";
constexpr const char16_t* K_SHORT_PASSWORD = u"abc";
constexpr const char16_t* K_WEAK_PASSWORD = u"password";
constexpr const char16_t* K_CURRENT_PASSWORD = u"Current-pass-5";
constexpr const char* K_SECRETS[] = {"Hunter-two-9", "Brand-new-7", "Terms-pass-1", "Current-pass-5",
                                     "Child-pass-2"};

// The server logs secrets (and the settings' keys) only as the start of their SHA-256.
const std::string K_SHARE_USAGE_KEY = "<redacted:2c1f9765>";
const std::string K_EMPTY_DIGEST = "<redacted:e3b0c442>";

constexpr uint32_t Locale(const char (&code)[5])
{
    return static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
           static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]);
}

using TestSupport::OutputCapture;

class CorvaAccounts : public CSNetworkTest::CorvaServices {
protected:
    Corva::LoginManager::LoginManager* Login() const
    {
        return mCorva.GetHub() != nullptr ? mCorva.GetHub()->getLoginManager(0) : nullptr;
    }
    bool InState(Corva::LoginManager::LoginStateId state) const
    {
        return Login() != nullptr && Login()->getStateMachine() != nullptr &&
               Login()->getStateMachine()->getStateId() == state;
    }
    // The answer's game error and client error.
    std::pair<int, int> Result(int operation)
    {
        EXPECT_TRUE(AwaitAnswer(operation)) << operation << "\n" << mpServer->output();
        return {mAnswers[operation].miError, mAnswers[operation].miSDKError};
    }
    size_t Count(const std::string& text)
    {
        mpServer->ReadAvailable();
        const std::string& log = mpServer->output();
        size_t found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    }
    // Connected, the log-in prompt answered (14), then the sign-in steps the account screens take
    // (create an account, the country and birth date) up to the legal documents, shown as content
    // when the server names no host; the acceptance is answered with the account prompt (16).
    void ReachAccountCreation(int year)
    {
        NetworkInputInterface::Connect(1, false);
        ASSERT_EQ(Result(1).first, 0);
        NetworkInputInterface::LogIn(2);
        ASSERT_EQ(Result(2).first, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
        Login()->prepareForCreateAccount();
        ASSERT_TRUE(UpdateUntil([&] { return InState(Corva::LoginManager::LOGIN_STATE_COUNTRY_SELECTION); }));
        Login()->setCreateAccountInfo("GB", 3, 4, year);
        ASSERT_TRUE(UpdateUntil([] {
            const char16_t* terms = NetworkManagerState::GetTosUtf16String();
            return terms != nullptr && std::u16string(terms) == u"Terms as content.";
        })) << mpServer->output();
        EXPECT_EQ(std::u16string(NetworkManagerState::GetPpUtf16String()), u"Privacy as content.");
        NetworkInputInterface::AcceptTOS(3, true);
        ASSERT_EQ(Result(3), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_DISPLAY_CREATE_ACCOUNT}, -1));
        EXPECT_EQ(Count("\"command\": 241, \"component\": 1,"), 1u) << "the documents were accepted";
    }
    // Connected, the log-in prompt answered (14), then the device's log-in (operation 3) with that
    // token, from a device of that locale.
    void StartDeviceLogIn(uint32_t locale, const char* token)
    {
        mCorva.SetLocale(locale);
        mManager.SetAuthTokenSource([token] { return std::string(token); });
        NetworkInputInterface::Connect(1, false);
        ASSERT_EQ(Result(1).first, 0);
        NetworkInputInterface::LogIn(2);
        ASSERT_EQ(Result(2).first, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
        NetworkInputInterface::PelmarLogIn(3);
    }
    void ExpectNoSecret(const std::string& captured)
    {
        mpServer->ReadAvailable();
        for (const char* secret : K_SECRETS) {
            EXPECT_EQ(captured.find(secret), std::string::npos) << secret;
            EXPECT_EQ(mpServer->output().find(secret), std::string::npos) << secret;
        }
        // The failures of the test went to the captured output.
        if (HasFailure())
            std::fputs(captured.c_str(), stderr);
    }
};

// Signed in: the account's opt-ins (only GOPT 1 counts as opted in) and its share-usage setting,
// missing at first (share usage stays allowed, Corva error 0xC80009); the opt-ins the game chose
// are stored, then sent with the setting; the terms information and both texts for the
// locale's country (frFR: FR); the forgotten-password mail; a new password that is not given is
// not sent; linking an account is refused by the sign-in.
TEST_F(CorvaAccounts, OptInsSettingsTermsAndPasswordsOfASignedInPlayer)
{
    StartServer("normal");
    OutputCapture capture;
    mCorva.SetLocale(Locale("frFR"));
    ConnectAndSignIn();
    ASSERT_TRUE(NetworkManagerState::IsLoggedInToCorva());

    NetworkInputInterface::FetchAccountInfo(40);
    EXPECT_EQ(Result(40), std::make_pair(0, 0x00C80009));
    EXPECT_TRUE(NetworkManagerState::IsShareUsageAllowed());
    EXPECT_TRUE(NetworkManagerState::IsVyEmailAllowed()) << "GOPT 1";
    EXPECT_FALSE(NetworkManagerState::IsThirdPartyEmailAllowed()) << "TPOT left at -1";
    EXPECT_EQ(Count("\"command\": 10, \"component\": 9,"), 1u) << mpServer->output();
    EXPECT_EQ(Count("\"KEY\": \"" + K_SHARE_USAGE_KEY + "\""), 1u) << mpServer->output();

    NetworkInputInterface::UpdateStoredSpammables(false, true);
    NetworkInputInterface::UpdateSpammablesOnServer(41);
    EXPECT_EQ(Result(41), std::make_pair(0, -1));
    EXPECT_EQ(Count("\"DATA\": \"TRUE\", \"KEY\": \"" + K_SHARE_USAGE_KEY + "\""), 1u) << mpServer->output();
    EXPECT_EQ(Count("\"OPT1\": 0, \"OPT3\": 1,"), 1u) << mpServer->output();
    EXPECT_FALSE(NetworkManagerState::IsVyEmailAllowed());
    EXPECT_TRUE(NetworkManagerState::IsThirdPartyEmailAllowed());
    // The account now reports GOPT 0 and TPOT 1: only 1 counts as opted in.
    NetworkInputInterface::FetchAccountInfo(42);
    EXPECT_EQ(Result(42), std::make_pair(0, 0)) << "the setting exists now";
    EXPECT_TRUE(NetworkManagerState::IsShareUsageAllowed());
    EXPECT_FALSE(NetworkManagerState::IsVyEmailAllowed());
    EXPECT_TRUE(NetworkManagerState::IsThirdPartyEmailAllowed());

    EXPECT_FALSE(NetworkManagerState::HasDownloadedTosInfo());
    NetworkInputInterface::FetchTosInfo(43);
    EXPECT_EQ(Result(43), std::make_pair(0, -1));
    EXPECT_TRUE(NetworkManagerState::HasDownloadedTosInfo());
    EXPECT_EQ(Count("\"command\": 42, \"component\": 1,"), 1u);
    NetworkInputInterface::FetchTosDocuments(44);
    EXPECT_EQ(Result(44), std::make_pair(0, -1));
    EXPECT_EQ(std::u16string(NetworkManagerState::GetTosUtf16String()), u"Conditions g\u00e9n\u00e9rales.");
    EXPECT_EQ(std::u16string(NetworkManagerState::GetPpUtf16String()), u"Privacy as content.");
    EXPECT_EQ(Count("\"command\": 46, \"component\": 1,"), 1u);
    EXPECT_EQ(Count("\"command\": 47, \"component\": 1,"), 1u);
    EXPECT_EQ(Count("\"CTRY\": \"FR\", \"PTFM\": \"ios\""), 1u) << mpServer->output();
    EXPECT_EQ(Count("\"CTRY\": \"FR\", \"LANG\": \"\", \"PTFM\": \"ios\""), 2u) << mpServer->output();

    NetworkInputInterface::ForgotPassword(45, u"player@example.test");
    EXPECT_EQ(Result(45), std::make_pair(0, -1));
    EXPECT_EQ(Count("\"command\": 45, \"component\": 1,"), 1u);

    // Neither a new e-mail nor a new password given: only the current password goes.
    HgxNetwork::ServerServiceUpdateEmailAndPasswordRequest update{};
    update.mHeader = {HgxNetwork::E_REQUEST_UPDATE_EMAIL_AND_PASSWORD, 0, 46};
    std::u16string(u"ignored@example.test").copy(update.macEmail, 20);
    std::u16string(K_NEW_PASSWORD).copy(update.macPassword, 11);
    std::u16string(K_CURRENT_PASSWORD).copy(update.macCurrentPassword, 14);
    NetworkInputInterface::RequestServerService(&update.mHeader, sizeof(update), update.mHeader.miType);
    EXPECT_EQ(Result(46), std::make_pair(0, -1));
    // The change starts from a fresh record: the opt-ins it does not change go as -1, the e-mail
    // and the new password empty, the current password as the server's digest of it.
    EXPECT_EQ(Count("ignored@example.test"), 0u);
    EXPECT_EQ(Count("\"MAIL\": \"\", \"OPT1\": -1, \"OPT3\": -1, \"PASS\": \"" + K_EMPTY_DIGEST + "\""), 1u)
        << mpServer->output();
    EXPECT_EQ(Count("\"CPWD\": \"" + K_EMPTY_DIGEST +
                    "\", \"CTRY\": \"\", \"DOB\": \"\", \"LANG\": \"\", \"MAIL\": \"\", "
                    "\"OPT1\": -1"),
              0u);

    NetworkInputInterface::AssociateAccount(47, u"player@example.test", u"Hunter-two-9");
    EXPECT_EQ(Result(47),
              std::make_pair(int{HgxNetwork::E_SERVER_ERROR_FAILED}, Corva::SDK_ERR_INVALID_LOGIN_ACTION));
    EXPECT_TRUE(NetworkManagerState::IsLoggedInToCorva());
    ExpectNoSecret(capture.take());
}

// A telemetry event leaves only while the player's telemetry switch is on and the account allows
// usage sharing: the share-usage setting saved as FALSE on the services holds every event back
// once the account's settings have been read, the switch on or not.
TEST_F(CorvaAccounts, AnAccountThatSharesNoUsageSendsNoTelemetry)
{
    ::setenv("ZARVO_USER_SETTINGS",
             (std::string(HgxNetwork::CorvaLoginService::KPC_SHARE_USAGE_KEY) + "=FALSE").c_str(), 1);
    StartServer("normal");
    ::unsetenv("ZARVO_USER_SETTINGS");
    ConnectAndSignIn();
    // One event sent; how many this update's queue holds (the updates of a request empty it).
    const auto queued = [this] {
        TelemetryInterface::InitialiseEvent(MakeTelemetryCode("GAME"), MakeTelemetryCode("EVNT"),
                                            MakeTelemetryCode("FINI"));
        TelemetryInterface::SendEvent();
        return mManager.GetTelemetryQueue().muCount;
    };
    bool playersSwitch = false;
    mManager.SetTelemetrySwitch([&playersSwitch] { return playersSwitch; });
    EXPECT_EQ(queued(), 0u) << "the player's switch is off";
    playersSwitch = true;
    EXPECT_EQ(queued(), 1u) << "sharing is allowed until the account's setting is read";

    NetworkInputInterface::FetchAccountInfo(40);
    EXPECT_EQ(Result(40).first, 0);
    EXPECT_FALSE(NetworkManagerState::IsShareUsageAllowed());
    EXPECT_EQ(queued(), 0u) << "usage sharing is off";
}

// A new account from the game: after the legal documents the account prompt offers the
// parameters so far; a password refused as too short gives 38, one refused as invalid 42, with
// the server's codes; the account is then created with the game's e-mail, password and language
// "en", and with the persona the game adds the sign-in goes on to a web session (0).
TEST_F(CorvaAccounts, AnAccountIsCreatedAfterItsPasswordIsRefusedTwice)
{
    StartServer("normal");
    OutputCapture capture;
    ReachAccountCreation(1990);
    EXPECT_EQ(NetworkManagerState::GetSuggestedAccountEmail(), vystl::wstring());

    NetworkInputInterface::CreateAccount(50, K_NEW_EMAIL, K_SHORT_PASSWORD, u"en");
    EXPECT_EQ(Result(50), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_PASSWORD_TOO_SHORT}, 0x00150001));
    NetworkInputInterface::CreateAccount(51, K_NEW_EMAIL, K_WEAK_PASSWORD, u"en");
    EXPECT_EQ(Result(51), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_PASSWORD_INVALID}, 0x000C0001));
    EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());

    // Created: the new account has no persona yet (17); the game adds one and the sign-in goes on
    // with it to a web session.
    NetworkInputInterface::CreateAccount(52, K_NEW_EMAIL, K_NEW_PASSWORD, u"en");
    EXPECT_EQ(Result(52), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_NO_PERSONA}, -1));
    EXPECT_EQ(Count("\"command\": 10, \"component\": 1,"), 3u);
    EXPECT_EQ(Count("\"LANG\": \"en\", \"MAIL\": \"new@example.test\", \"OPT1\": 1, \"OPT3\": 1,"), 3u)
        << mpServer->output();
    EXPECT_EQ(NetworkManagerState::GetSuggestedLanguage(), vystl::wstring(u"en"));
    EXPECT_EQ(Count("\"event\": \"account created\", \"mail\": \"new@example.test\""), 1u)
        << mpServer->output();
    NetworkInputInterface::AddPersona(53);
    EXPECT_EQ(Result(53), std::make_pair(0, -1));
    EXPECT_TRUE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_EQ(NetworkManagerState::GetSessionKeyForLocalPlayer(), CSNetworkTest::K_WAL_KEY);
    // The session is the new account's, with the persona the game named.
    EXPECT_EQ(NetworkManagerState::GetCorvaId(), 902);
    EXPECT_EQ(Count("\"event\": \"persona created\""), 1u);
    EXPECT_EQ(Count("\"PNAM\": \"ZarvoDriver01\""), 2u) << "created, then signed in with";
    ExpectNoSecret(capture.take());
}

// An under-age player's account never signs up for the partner mail, whatever was offered.
TEST_F(CorvaAccounts, AnUnderAgePlayerGetsNoPartnerMail)
{
    StartServer("normal");
    ReachAccountCreation(2012);
    NetworkInputInterface::CreateAccount(50, K_NEW_EMAIL, K_NEW_PASSWORD, u"en");
    EXPECT_EQ(Result(50), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_NO_PERSONA}, -1)) << "created";
    EXPECT_EQ(Count("\"OPT1\": 1, \"OPT3\": 0,"), 1u) << mpServer->output();
}

// An account awaiting a parent: once the parent's e-mail is accepted the session ends with
// AUTH_ERR_PENDING, which the game's log-in hears as 31.
TEST_F(CorvaAccounts, AParentEmailEndsTheSessionWithPending)
{
    StartServer("normal");
    mManager.SetTestAccount(u"child@example.test", u"Child-pass-2");
    NetworkInputInterface::Connect(1, false);
    ASSERT_EQ(Result(1).first, 0);
    NetworkInputInterface::LogIn(2);
    ASSERT_EQ(Result(2).first, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
    NetworkInputInterface::PCLogIn(3);
    ASSERT_TRUE(UpdateUntil([&] { return InState(Corva::LoginManager::LOGIN_STATE_PARENT_EMAIL); }))
        << mpServer->output();
    Login()->provideParentalEmail("parent@example.test");
    EXPECT_EQ(Result(3), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_PENDING}, 0x002A0001));
    EXPECT_EQ(Count("\"PRNT\": \"parent@example.test\""), 1u) << mpServer->output();
    ASSERT_TRUE(UpdateUntil([] { return !NetworkManagerState::IsConnectedToCorva(); }));
    EXPECT_FALSE(NetworkManagerState::IsLoggedInToCorva());
}

// A log-in whose reply names the legal-document host and paths: both texts come from the plain
// HTTP server, the game's log-in is answered with 19 and the texts, and accepting them goes on to
// a web session.
// A device whose token the services know no account for: the device's log-in is refused (invalid
// user), the platform's account road (the device's country, an adult's birth date) reaches the
// new account's documents, and the game's log-in is answered with them (19) instead of the
// refusal; accepting them asks for the account (16).
TEST_F(CorvaAccounts, ADeviceWithoutAnAccountIsShownTheTermsOfANewOne)
{
    StartServer("normal");
    OutputCapture capture;
    StartDeviceLogIn(Locale("enGB"), "pelmar-unlinked-41");
    EXPECT_EQ(Result(3), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_DISPLAY_TOS}, -1))
        << mpServer->output();
    EXPECT_FALSE(NetworkManagerState::DidLoginSucceed()) << "the token was refused";
    EXPECT_EQ(std::u16string(NetworkManagerState::GetTosUtf16String()), u"Terms as content.");
    EXPECT_EQ(Count("\"BDAY\": 1, \"BMON\": 1, \"BYR\": 1990, \"CTRY\": \"GB\""), 1u) << mpServer->output();
    NetworkInputInterface::AcceptTOS(4, true);
    EXPECT_EQ(Result(4), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_DISPLAY_CREATE_ACCOUNT}, -1));
    ExpectNoSecret(capture.take());
}

// The road refused on the way (the age check refuses the country): the game gets the refusal it
// would have had without the road, with its client error, and no other answer.
TEST_F(CorvaAccounts, ADeviceWhoseAccountRoadIsRefusedGetsTheTokensRefusal)
{
    StartServer("normal");
    OutputCapture capture;
    StartDeviceLogIn(Locale("zzZZ"), "pelmar-unlinked-42");
    EXPECT_EQ(Result(3), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_INVALID_USER}, 0x000B0001));
    EXPECT_EQ(Count("\"command\": 51, \"component\": 1,"), 1u) << "the age check was asked";
    const int answers = static_cast<int>(mAnswers.size());
    for (int i = 0; i < 20; ++i)
        Update();
    EXPECT_EQ(static_cast<int>(mAnswers.size()), answers) << "answered once";
    ExpectNoSecret(capture.take());
}

TEST_F(CorvaAccounts, LegalDocumentsFromTheHostReachTheGame)
{
    TestSupport::TempDir folder("legal");
    const std::string tos(120000, 't');
    std::ofstream(folder.Path() / "tos.txt", std::ios::binary) << tos;
    std::ofstream(folder.Path() / "privacy.txt", std::ios::binary) << "Privacy from the host.";
    const int httpPort = GreltTest::FreePort();
    GreltTest::PythonPeer http({"-m", "http.server", std::to_string(httpPort), "--bind", "127.0.0.1",
                                "--directory", folder.Path().string()});
    ASSERT_TRUE(http.WaitForText("Serving HTTP")) << http.errors();
    const std::string host = "http://127.0.0.1:" + std::to_string(httpPort);
    ::setenv("ZARVO_LEGAL_DOC_HOST", host.c_str(), 1);
    StartServer("normal");
    ::unsetenv("ZARVO_LEGAL_DOC_HOST");
    OutputCapture capture;
    mManager.SetTestAccount(u"terms@example.test", u"Terms-pass-1");
    NetworkInputInterface::Connect(1, false);
    ASSERT_EQ(Result(1).first, 0);
    NetworkInputInterface::LogIn(2);
    ASSERT_EQ(Result(2).first, HgxNetwork::E_SERVER_ERROR_DISPLAY_LOGIN);
    NetworkInputInterface::PCLogIn(3);
    EXPECT_EQ(Result(3), std::make_pair(int{HgxNetwork::E_SERVER_ERROR_DISPLAY_TOS}, -1));
    const std::u16string shown(NetworkManagerState::GetTosUtf16String());
    EXPECT_EQ(shown.size(), tos.size());
    EXPECT_EQ(shown, std::u16string(tos.begin(), tos.end()));
    EXPECT_EQ(std::u16string(NetworkManagerState::GetPpUtf16String()), u"Privacy from the host.");
    NetworkInputInterface::AcceptTOS(4, true);
    EXPECT_EQ(Result(4), std::make_pair(0, -1));
    EXPECT_TRUE(NetworkManagerState::IsLoggedInToCorva());
    EXPECT_EQ(Count("\"PRIV\": \"/privacy.txt\", \"TSUI\": \"/tos.txt\""), 1u) << mpServer->output();
    ExpectNoSecret(capture.take());
}

} // namespace
