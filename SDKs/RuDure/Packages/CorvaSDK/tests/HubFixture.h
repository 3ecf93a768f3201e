#pragma once
// A hub for the connection and resolver tests: every memory group on one counting allocator, the
// network SDK reported started with no version, and the platform time base on a stepped clock,
// so every time-out runs on time the test sets. Everything is put back afterwards.

#include <cstring>

#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaTestSupport.h"
#include "Platform/TimeBase.h"

namespace CorvaTest {

class HubTest : public RecordTest {
protected:
    static int32_t startedStatus(uint32_t selector) { return selector == 0x6F70656Eu /* open */ ? 1 : -1; }
    static Corva::CorvaHub::InitParameters parameters()
    {
        Corva::CorvaHub::InitParameters p;
        std::strcpy(p.ClientName, "zarvo");
        std::strcpy(p.ClientVersion, "1.0.2");
        std::strcpy(p.ClientSkuId, "zarvo-ios");
        std::strcpy(p.ServiceName, "zarvo-2012-ios");
        return p;
    }
    void SetUp() override
    {
        RecordTest::SetUp();
        Platform::TimeBase::SetOverride(uint64_t{5000000} * 1000);
        Corva::CorvaHub::setNetStatusFunction(&startedStatus);
    }
    // Makes the hub with the parameters (after SetUp, so a test can change them first).
    void makeHub(const Corva::CorvaHub::InitParameters& p)
    {
        ASSERT_EQ(Corva::CorvaHub::initialize(&mpHub, p, &mAllocator), 0);
    }
    // The hub with user 0 past connecting to the network, as the redirector step asks.
    void makeOnlineHub(const Corva::CorvaHub::InitParameters& p)
    {
        makeHub(p);
        if (mpHub != nullptr)
            mpHub->getUserStateProvider(0)->setState(Corva::CorvaStateProvider::STATE_NETWORK_CONNECTED, 0,
                                                     0);
    }
    // Fills user 0's login session as a completed sign-in would.
    static void signIn(Corva::CorvaHub& hub, int64_t corvaId, const char* personaName, const char* sessionKey)
    {
        Corva::Authentication::SessionInfo& session = hub.getLoginManager(0)->getSessionData().mSessionInfo;
        session.mCorvaId = corvaId;
        session.mPersonaDetails.mDisplayName.set(personaName);
        session.mSessionKey.set(sessionKey);
    }
    void TearDown() override
    {
        Corva::CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
        Platform::TimeBase::ClearOverride();
        RecordTest::TearDown();
    }
    // Moves the stepped clock on by milliseconds.
    static void advanceMs(uint32_t milliseconds)
    {
        Platform::TimeBase::AdvanceOverride(uint64_t{milliseconds} * 1000);
    }

    Corva::CorvaHub* mpHub = nullptr;
};

} // namespace CorvaTest
