// Server operations: the game's id range, and a result taken only in the update it lands in.
#include <memory>

#include "NetworkFixture.h"

namespace {

using namespace ZarvoLib::Network;
using NetworkTest::gPlatform;

using ServerOperationTest = NetworkTest::NetworkFixture;

TEST_F(ServerOperationTest, IdsRunThroughTheGameRangeAndWrap)
{
    const struct {
        int created; // operations created before, counting from the start
        int id;
    } cases[] = {{0, 1000}, {1, 1001}, {999, 1999}, {1000, 1000}, {1001, 1001}};
    for (const auto& c : cases) {
        ServerOperation::ResetIds();
        for (int i = 0; i < c.created; ++i)
            ServerOperation(u"x");
        EXPECT_EQ(ServerOperation(u"x").GetId(), c.id) << c.created;
    }
}

TEST_F(ServerOperationTest, ANewOperationIsPendingWithNoErrors)
{
    ServerOperation operation(u"LogIn()");
    operation.Update();
    EXPECT_FALSE(operation.IsFinished());
    EXPECT_EQ(operation.GetState(), ServerOperation::E_STATE_PENDING);
    EXPECT_EQ(operation.GetError(), 0);
    EXPECT_EQ(operation.GetSDKError(), -1);
    EXPECT_EQ(operation.GetName(), vystl::wstring(u"LogIn()"));
}

TEST_F(ServerOperationTest, TheErrorAloneDecidesTheOutcomeAndItNeverChanges)
{
    const struct {
        int error, sdkError;
        bool success;
    } cases[] = {{0, -1, true}, {0, 5, true}, {7, -1, false}, {1, 42, false}};
    for (const auto& c : cases) {
        ServerOperation operation(u"op");
        gPlatform.mResults = {{operation.GetId(), {c.error, c.sdkError}}};
        operation.Update();
        ASSERT_TRUE(operation.IsFinished());
        EXPECT_EQ(operation.IsSuccessful(), c.success) << c.error;
        EXPECT_EQ(operation.GetError(), c.error);
        EXPECT_EQ(operation.GetSDKError(), c.sdkError);
        // A later, different answer for the same id changes nothing.
        gPlatform.mResults = {{operation.GetId(), {c.error == 0 ? 3 : 0, 9}}};
        operation.Update();
        EXPECT_EQ(operation.IsSuccessful(), c.success);
        EXPECT_EQ(operation.GetError(), c.error);
    }
}

// A failure is logged with its error; the sign-in's request for log-in details, which the device's
// own account answers on every successful sign-in, is logged as what it is, not as a failure.
TEST_F(ServerOperationTest, OnlyRealFailuresAreLoggedAsFailed)
{
    const struct {
        int error;
        const char* logged;
    } cases[] = {{0, ""},
                 {1, "ServerOperation FAILED 1\n"},
                 {13, "ServerOperation FAILED 13\n"},
                 {14, "the server asks for log-in details (14)\n"}};
    for (const auto& c : cases) {
        ServerOperation operation(u"LogIn()");
        gPlatform.mResults = {{operation.GetId(), {c.error, -1}}};
        testing::internal::CaptureStderr();
        operation.Update();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(operation.IsSuccessful(), c.error == 0);
        if (*c.logged == '\0')
            EXPECT_EQ(log, "") << c.error;
        else
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find("FAILED 14"), std::string::npos) << log;
    }
}

TEST_F(ServerOperationTest, AResultIsSeenOnlyInTheUpdateItLandsIn)
{
    ServerOperation polled(u"polled");
    ServerOperation skipped(u"skipped");
    // Update 1: nothing yet.
    polled.Update();
    skipped.Update();
    // Update 2: both results land; the second owner skips this update.
    gPlatform.mResults = {{polled.GetId(), {0, 0}}, {skipped.GetId(), {0, 0}}};
    polled.Update();
    // Update 3: the platform holds the results of this update only.
    gPlatform.mResults.clear();
    skipped.Update();
    EXPECT_TRUE(polled.IsSuccessful());
    EXPECT_FALSE(skipped.IsFinished());
}

TEST_F(ServerOperationTest, EachRequestNamesItsOperationAndPassesItsIdFirst)
{
    NetworkManager manager;
    NetworkRequests* requests = manager.GetNetworkInputInterface();
    const struct {
        ServerOperation* (*make)(NetworkRequests*);
        const char16_t* name;
        const char* request;
    } cases[] = {
        {[](NetworkRequests* r) { return r->Connect(true); }, u"Connect(true)", "Connect 1"},
        {[](NetworkRequests* r) { return r->Connect(false); }, u"Connect(false)", "Connect 0"},
        {[](NetworkRequests* r) { return r->LogIn(); }, u"LogIn()", "LogIn"},
        {[](NetworkRequests* r) { return r->PelmarLogIn(); }, u"PelmarLogIn()", "PelmarLogIn"},
        {[](NetworkRequests* r) { return r->CancelLogin(); }, u"CancelLogin()", "CancelLogin"},
        {[](NetworkRequests* r) { return r->CreateAccount(u"a@b.c", u"pw", u"en"); }, u"CreateAccount()",
         "CreateAccount a@b.c pw en"},
        {[](NetworkRequests* r) { return r->AcceptTOS(true); }, u"AcceptTOS()", "AcceptTOS 1"},
        {[](NetworkRequests* r) { return r->FetchTosInfo(); }, u"FetchTosInfo()", "FetchTosInfo"},
        {[](NetworkRequests* r) { return r->FetchAccountInfo(); }, u"FetchAccountInfo()", "FetchAccountInfo"},
        {[](NetworkRequests* r) { return r->AddPersona(); }, u"AddPersona()", "AddPersona"},
        {[](NetworkRequests* r) { return r->UpdateSpammablesOnServer(); }, u"UpdateSpammablesOnServer()",
         "UpdateSpammablesOnServer"},
        {[](NetworkRequests* r) { return r->UploadGameReport(300, 7, 12345, 0x0102, 2, true); },
         u"UploadGameReport()", "UploadGameReport 300 7 12345 258 2 1"},
    };
    int expectedId = ServerOperation::KI_FIRST_ID;
    for (const auto& c : cases) {
        const std::unique_ptr<ServerOperation> operation(c.make(requests));
        EXPECT_EQ(operation->GetName(), vystl::wstring(c.name));
        EXPECT_EQ(gPlatform.mRequests.back(), c.request);
        // Requests of one update take consecutive ids, and the platform gets the operation's own.
        EXPECT_EQ(operation->GetId(), expectedId++);
        EXPECT_EQ(gPlatform.mIds.back(), operation->GetId());
    }
}

} // namespace
