/*
 * SetUp points the platform's delegates at lambdas that read and write one global, gPlatform, so a
 * test steers the network code by changing that struct. A request delegate passes its operation id
 * and a one-line text to Record. The test then posts a Result under that id, runs an update and
 * removes the result again. Pop-ups go to a recorder instead of the screen. A derived fixture that
 * overrides SetUp or TearDown has to call this one, first in SetUp and last in TearDown, as the
 * reset of gPlatform and the delegates happens here.
 */
#pragma once
// The network area's one fixture: a stand-in for the platform's request and state delegates that
// records every request and answers an operation only in the update its result is posted for,
// and restores every static the tests change (delegates, operation ids, the pop-up service).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport/NetworkDelegates.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/IConnectionErrorPopUp.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"

namespace NetworkTest {

struct Result {
    int miError;
    int miSDKError;
};

// What the stand-in platform saw and holds. Results are those of the current update only.
struct FakePlatform {
    // Keyed by operation id. The presence of an id, whatever its error, is what reports the
    // operation finished, so an entry left behind would still answer in later updates.
    std::map<int, Result> mResults;
    std::vector<std::string> mRequests;
    // Runs parallel to mRequests: mIds[i] is the operation that sent mRequests[i].
    std::vector<int> mIds;
    // Borrowed, not copied, so the text must outlive its use. Null means the platform has no
    // message, and the manager then shows the server-not-available pop-up.
    const char16_t* mpMessage = nullptr;
    bool mbConnected = false;
    bool mbLoggedIn = false;
    bool mbDisconnected = false;
    int miMessageClears = 0;
    // Counts calls with true and with false alike: a web login dropped and then set again adds 2.
    int miFerrobyLogins = 0;
    std::u16string mFriendName;
};

inline FakePlatform gPlatform;

class RecordingPopUp : public ZarvoLib::Network::IConnectionErrorPopUp {
public:
    void ShowMessage(const char16_t* message) override
    {
        // The prefix keeps a platform message distinct from the two fixed marks below.
        mShown.push_back(std::u16string(u"message:") + message);
    }
    void ShowServerNotAvailable(bool loggedInToCorva) override
    {
        mShown.push_back(loggedInToCorva ? u"ferroby-unavailable" : u"server-unavailable");
    }
    void ClearPendingErrorCode() override { ++miClears; }

    std::vector<std::u16string> mShown;
    int miClears = 0;
};

class NetworkFixture : public ::testing::Test {
protected:
    using Input = ZarvoLib::Network::NetworkInputInterface;
    using State = ZarvoLib::Network::NetworkManagerState;

    // GoogleTest constructs the fixture's members before calling this, so a manager held as a
    // member is built before these delegates are installed.
    void SetUp() override
    {
        gPlatform = FakePlatform();
        ZarvoLib::Network::ServerOperation::ResetIds();
        ZarvoLib::Network::NetworkManager::SetConnectionErrorPopUp(&mPopUp);
        State::mIsServerOpFinishedDelegate = [](int id) { return gPlatform.mResults.count(id) != 0; };
        // at() throws for an id without a result, so the error may be asked for only once the
        // operation is reported finished.
        State::mGetServerOpErrorDelegate = [](int id) { return gPlatform.mResults.at(id).miError; };
        State::mGetServerOpSDKErrorDelegate = [](int id) { return gPlatform.mResults.at(id).miSDKError; };
        State::mGetConnectionErrorMessageDelegate = [] { return gPlatform.mpMessage; };
        State::mIsConnectedToCorvaDelegate = [] { return gPlatform.mbConnected; };
        State::mIsLoggedInToCorvaDelegate = [] { return gPlatform.mbLoggedIn; };
        State::mHasDisconnectedDelegate = [] { return gPlatform.mbDisconnected; };
        State::mGetFriendNameDelegate = [](long long) {
            return vystl::wstring(gPlatform.mFriendName.c_str());
        };
        Input::mClearConnectionErrorMessageDelegate = [] {
            ++gPlatform.miMessageClears;
            gPlatform.mpMessage = nullptr;
        };
        Input::mSetIsLoggedInToFerroby = [](bool) { ++gPlatform.miFerrobyLogins; };
        Input::mConnectDelegate = [](int id, bool flag) { Record(id, flag ? "Connect 1" : "Connect 0"); };
        Input::mLogInDelegate = [](int id) { Record(id, "LogIn"); };
        Input::mPelmarLogInDelegate = [](int id) { Record(id, "PelmarLogIn"); };
        Input::mCancelLoginDelegate = [](int id) { Record(id, "CancelLogin"); };
        Input::mCreateAccountDelegate = [](int id, vystl::wstring email, vystl::wstring password,
                                           vystl::wstring language) {
            Record(id, "CreateAccount " + Narrow(email) + " " + Narrow(password) + " " + Narrow(language));
        };
        Input::mAcceptTOSDelegate = [](int id, bool accepted) {
            Record(id, accepted ? "AcceptTOS 1" : "AcceptTOS 0");
        };
        Input::mFetchTosInfoDelegate = [](int id) { Record(id, "FetchTosInfo"); };
        Input::mFetchAccountInfoDelegate = [](int id) { Record(id, "FetchAccountInfo"); };
        Input::mAddPersonaDelegate = [](int id) { Record(id, "AddPersona"); };
        Input::mUpdateSpammablesOnServerDelegate = [](int id) { Record(id, "UpdateSpammablesOnServer"); };
        Input::mUploadGameReportDelegate = [](int id, int type, int level, int score, int vehicle,
                                              int pending, bool improved) {
            // The flag prints as 1 or 0, so type 300, level 7, score 1234, vehicle 5, pending 2
            // and true give "UploadGameReport 300 7 1234 5 2 1".
            Record(id, "UploadGameReport " + std::to_string(type) + " " + std::to_string(level) + " " +
                           std::to_string(score) + " " + std::to_string(vehicle) + " " +
                           std::to_string(pending) + " " + std::to_string(improved));
        };
    }

    void TearDown() override
    {
        TestSupport::ClearNetworkDelegates();
        // mPopUp dies with this fixture, so the static pointer to it must be dropped first.
        ZarvoLib::Network::NetworkManager::SetConnectionErrorPopUp(nullptr);
        ZarvoLib::Network::ServerOperation::ResetIds();
        gPlatform = FakePlatform();
    }

    static void Record(int id, const std::string& request)
    {
        gPlatform.mIds.push_back(id);
        gPlatform.mRequests.push_back(request);
    }
    // Cuts each character to a char, so only ASCII text comes through unchanged.
    static std::string Narrow(const vystl::wstring& text) { return std::string(text.begin(), text.end()); }

    RecordingPopUp mPopUp;
};

} // namespace NetworkTest
