// The web request queue, frame by frame against the stand-in platform: one request at a time,
// login requests first, one silent sign-in per request, the Ferroby login dropped on a failure,
// and the game report's tracking.
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;
using HI = Microsoft::Xna::Framework::HardwareInterface;

std::vector<std::wstring> gUploaded;
std::vector<int> gFixedUp;

class HTTPRequestQueueTest : public NetworkTest::NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        gUploaded.clear();
        gFixedUp.clear();
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring& query) {
            Record(id, "Ferroby " + Narrow(query));
        };
        Input::mFixUpHTTPRequestResponseDelegate = [](int id) { gFixedUp.push_back(id); };
        mSavedHandler = NetworkHTTPRequestManager::GetReportUploadedHandler();
        NetworkHTTPRequestManager::SetReportUploadedHandler(
            [](const vystl::wstring& level) { gUploaded.emplace_back(level.begin(), level.end()); });
    }
    void TearDown() override
    {
        HI::IsSignedInToFirstPartyOnline = nullptr;
        NetworkHTTPRequestManager::SetReportUploadedHandler(mSavedHandler);
        NetworkFixture::TearDown();
    }

    // Whether the device is signed in to its own online service, which a silent sign-in needs.
    static void AllowSignIn(bool allowed)
    {
        if (allowed)
            HI::IsSignedInToFirstPartyOnline = [] { return true; };
        else
            HI::IsSignedInToFirstPartyOnline = nullptr;
    }
    // Answers the sign-in's steps until it is idle again: connect and log in succeed (the
    // platform then reports them) or the first step fails.
    void FinishSignIn(bool succeed)
    {
        while (mSignIn->GetOperation() != nullptr) {
            const std::u16string_view name = mSignIn->GetOperation()->GetName();
            if (succeed && name == vystl::wstring(u"Connect(true)"))
                gPlatform.mbConnected = true;
            if (succeed && name == vystl::wstring(u"LogIn()"))
                gPlatform.mbLoggedIn = true;
            UpdateAnswering(mSignIn->GetOperation()->GetId(), succeed ? 0 : 2);
        }
        // The sync has nothing to send: the sign-in ends in the next update.
        if (mSignIn->IsSignInRunning())
            mManager.Update();
        ASSERT_FALSE(mSignIn->IsSignInRunning());
    }
    // The web requests sent, in order (the sign-in's requests left out).
    static std::vector<std::string> WebRequests()
    {
        std::vector<std::string> web;
        for (const std::string& request : gPlatform.mRequests) {
            if (request.rfind("Ferroby ", 0) == 0)
                web.push_back(request);
        }
        return web;
    }

    void SignIn(bool signedIn)
    {
        gPlatform.mbConnected = signedIn;
        gPlatform.mbLoggedIn = signedIn;
        mManager.SetLoggedInToFerroby(signedIn);
    }

    // One game update in which the platform answers the operation (error 0 succeeds).
    void UpdateAnswering(int operation, int error)
    {
        gPlatform.mResults[operation] = {error, -1};
        mManager.Update();
        gPlatform.mResults.clear();
    }

    int LastId() const { return gPlatform.mIds.back(); }

    NetworkManager mManager;
    NetworkHTTPRequestManager* mQueue = mManager.GetNetworkHTTPRequestManager();
    SilentSignInManager* mSignIn = mManager.GetSilentSignInManager();
    NetworkHTTPRequestManager::ReportUploadedHandler mSavedHandler = nullptr;
};

TEST_F(HTTPRequestQueueTest, TwoGeneralRequestsOfOneFrameRunOneAfterTheOther)
{
    SignIn(true);
    std::unique_ptr<HTTPServerOperation> first(mQueue->DoGeneralHTTPRequest(u"&a=1", false));
    std::unique_ptr<HTTPServerOperation> second(mQueue->DoGeneralHTTPRequest(u"&a=2", false));
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests, std::vector<std::string>{"Ferroby &a=1"});
    mManager.Update();
    EXPECT_EQ(gPlatform.mRequests.size(), 1u);
    EXPECT_TRUE(mManager.IsNetworkOperationActive());

    UpdateAnswering(LastId(), 0);
    EXPECT_EQ(first->getState(), HTTPServerOperation::E_STATE_SUCCEEDED);
    EXPECT_EQ(gFixedUp, std::vector<int>{gPlatform.mIds[0]});
    // The second starts only in the next frame.
    EXPECT_EQ(gPlatform.mRequests.size(), 1u);
    mManager.Update();
    ASSERT_EQ(gPlatform.mRequests.size(), 2u);
    EXPECT_EQ(gPlatform.mRequests[1], "Ferroby &a=2");
    UpdateAnswering(LastId(), 0);
    EXPECT_TRUE(second->IsSuccessful());
    EXPECT_FALSE(mManager.IsNetworkOperationActive());
}

// A request made while signed out parks behind a silent sign-in; a login request made meanwhile
// goes first, even though the sign-in is running; the parked request goes alone, once, after it.
TEST_F(HTTPRequestQueueTest, ALoginRequestGoesBeforeAParkedOneWhichIsSentOnceAfterTheSignIn)
{
    SignIn(false);
    AllowSignIn(true);
    std::unique_ptr<HTTPServerOperation> parked(mQueue->DoGeneralHTTPRequest(u"&general", false));
    mManager.Update();
    EXPECT_TRUE(mSignIn->IsSignInRunning());
    EXPECT_TRUE(WebRequests().empty());
    EXPECT_TRUE(mManager.IsNetworkOperationActive());

    std::unique_ptr<HTTPServerOperation> login(mQueue->DoLoginHTTPRequest(u"&login"));
    std::unique_ptr<HTTPServerOperation> queued(mQueue->DoGeneralHTTPRequest(u"&later", false));
    mManager.Update();
    ASSERT_EQ(WebRequests(), std::vector<std::string>{"Ferroby &login"});
    UpdateAnswering(LastId(), 0);
    EXPECT_TRUE(login->IsSuccessful());
    // Parked and general requests wait while the sign-in runs.
    mManager.Update();
    EXPECT_EQ(WebRequests().size(), 1u);
    EXPECT_EQ(parked->getState(), HTTPServerOperation::E_STATE_PENDING);

    FinishSignIn(true);
    EXPECT_EQ(WebRequests().size(), 1u);
    mManager.Update();
    ASSERT_EQ(WebRequests().size(), 2u);
    EXPECT_EQ(WebRequests()[1], "Ferroby &general");
    UpdateAnswering(LastId(), 0);
    EXPECT_TRUE(parked->IsSuccessful());
    mManager.Update();
    EXPECT_EQ(WebRequests()[2], "Ferroby &later");
}

// Signed out, a request fails after at most one sign-in.
TEST_F(HTTPRequestQueueTest, SignedOutARequestFailsAfterAtMostOneSignIn)
{
    // No sign-in can start (the device is not signed in to its service): state 2 in the same frame.
    SignIn(false);
    std::unique_ptr<HTTPServerOperation> refused(mQueue->DoGeneralHTTPRequest(u"&x", false));
    mManager.Update();
    EXPECT_EQ(refused->getState(), HTTPServerOperation::E_STATE_FAILED);

    // A sign-in starts and fails: the parked request ends with state 2, never sent.
    AllowSignIn(true);
    std::unique_ptr<HTTPServerOperation> parked(mQueue->DoGeneralHTTPRequest(u"&y", false));
    mManager.Update();
    EXPECT_EQ(parked->getState(), HTTPServerOperation::E_STATE_PENDING);
    FinishSignIn(false);
    mManager.Update();
    EXPECT_EQ(parked->getState(), HTTPServerOperation::E_STATE_FAILED);
    EXPECT_TRUE(WebRequests().empty());
    EXPECT_FALSE(mManager.IsNetworkOperationActive());

    // That failed sign-in was the boot's first: a later request fails at once.
    std::unique_ptr<HTTPServerOperation> later(mQueue->DoGeneralHTTPRequest(u"&z", false));
    mManager.Update();
    EXPECT_EQ(later->getState(), HTTPServerOperation::E_STATE_FAILED);
    EXPECT_EQ(gPlatform.mRequests, std::vector<std::string>{"Connect 1"});
}

// A failed general request drops the web login, tries one sign-in and is sent again; failing
// again it ends with state 2.
TEST_F(HTTPRequestQueueTest, AFailedRequestDropsTheWebLoginAndRetriesOnce)
{
    SignIn(true);
    AllowSignIn(true);
    std::unique_ptr<HTTPServerOperation> operation(mQueue->DoGeneralHTTPRequest(u"&z", false));
    mManager.Update();
    const int firstLogins = gPlatform.miFerrobyLogins;
    UpdateAnswering(LastId(), 1);
    // The platform was told the web login fell, then (still connected and logged in) the sign-in
    // went straight to the sync step, which set it again; with nothing to send the sign-in ended in
    // the same update and the request waits for the next.
    EXPECT_EQ(gPlatform.miFerrobyLogins, firstLogins + 2);
    EXPECT_TRUE(mSignIn->HasAttempted());
    EXPECT_FALSE(mSignIn->IsSignInRunning());
    EXPECT_TRUE(mManager.HasEverSignedInThisBoot());
    EXPECT_TRUE(mManager.IsLoggedInToFerroby());
    EXPECT_EQ(WebRequests().size(), 1u);

    mManager.Update();
    ASSERT_EQ(WebRequests().size(), 2u);
    EXPECT_NE(gPlatform.mIds[1], gPlatform.mIds[0]); // a new server operation
    UpdateAnswering(LastId(), 1);
    EXPECT_EQ(operation->getState(), HTTPServerOperation::E_STATE_FAILED);
    EXPECT_TRUE(mPopUp.mShown.empty());
}

TEST_F(HTTPRequestQueueTest, AFailedLoginRequestShowsTheConnectionError)
{
    SignIn(true);
    std::unique_ptr<HTTPServerOperation> login(mQueue->DoLoginHTTPRequest(u"&login"));
    mManager.Update();
    UpdateAnswering(LastId(), 1);
    EXPECT_EQ(login->getState(), HTTPServerOperation::E_STATE_FAILED);
    EXPECT_EQ(mPopUp.mShown.size(), 1u);
    EXPECT_FALSE(mSignIn->IsSignInRunning());
}

// With the manager owning the result the request ends without the caller (the sanitizer build
// sees a leak or a double free otherwise).
TEST_F(HTTPRequestQueueTest, AManagerOwnedResultIsFreedByTheManager)
{
    SignIn(true);
    mQueue->DoGeneralHTTPRequest(u"&owned", true);
    mManager.Update();
    UpdateAnswering(LastId(), 0);
    EXPECT_FALSE(mManager.IsNetworkOperationActive());
    // Requests still queued when the manager goes are freed with it.
    mQueue->DoGeneralHTTPRequest(u"&left", true);
}

TEST_F(HTTPRequestQueueTest, OnlyAnUploadedReportMarksThePersonalBest)
{
    mQueue->UploadGameReport(300, 7, 1234, 5, 2, true, u"endless7");
    ASSERT_EQ(gPlatform.mRequests, std::vector<std::string>{"UploadGameReport 300 7 1234 5 2 1"});
    EXPECT_TRUE(mQueue->IsTrackingGameReport());
    mManager.Update();
    UpdateAnswering(LastId(), 1);
    EXPECT_TRUE(gUploaded.empty());
    EXPECT_FALSE(mQueue->IsTrackingGameReport());

    // A report started while another is tracked replaces it.
    mQueue->UploadGameReport(100, 1, 10, 5, 1, false, u"classic1");
    const int replaced = LastId();
    mQueue->UploadGameReport(100, 2, 20, 5, 1, false, u"classic2");
    UpdateAnswering(replaced, 0);
    EXPECT_TRUE(gUploaded.empty());
    UpdateAnswering(LastId(), 0);
    EXPECT_EQ(gUploaded, std::vector<std::wstring>{L"classic2"});
    EXPECT_EQ(mQueue->getGameReports().size(), 3u);
}

} // namespace
