#pragma once
// The network SDK tests' one fixture: puts back the memory hooks, the group stack, the trusted
// authorities, the connection layer and the stepped clock each test may change.

#include <gtest/gtest.h>

#include "greltsock/NetStatics.h"
#include "GreltSDK/NetConn.h"
#include "netconn/NetConnStatics.h"
#include "protossl/CertStatics.h"
#include "protoupnp/ProtoUpnpState.h"
#include "voip/VoipState.h"
#include "Platform/TimeBase.h"

namespace GreltTest {

inline void ResetStatics()
{
    GreltNetStatics::ResetNetConn(); // first: it may still hold the socket module
    GreltNetStatics::ResetUpnp();
    GreltNetStatics::ResetVoip();
    GreltNetStatics::ResetSockets();
    GreltNetStatics::ResetMemory();
    GreltNetStatics::ResetCertificates();
    Platform::TimeBase::ClearOverride();
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
};

// For modules driven by the test step by step: the stepped clock at tick 7,000,000 ms and the SDK
// started without threads. A derived TearDown frees its module first, then calls this one.
class SteppedFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Platform::TimeBase::SetOverride(uint64_t{7000000} * 1000);
        ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
    }
    void TearDown() override
    {
        NetConnShutdown(0);
        Fixture::TearDown();
    }
};

} // namespace GreltTest
