#pragma once
// The network SDK tests' one fixture: puts back the memory hooks, the group stack, the trusted
// authorities, the connection layer and the stepped clock each test may change.

#include <gtest/gtest.h>

#include "greltsock/NetStatics.h"
#include "netconn/NetConnStatics.h"
#include "protossl/CertStatics.h"
#include "Platform/TimeBase.h"

namespace GreltTest {

inline void ResetStatics()
{
    GreltNetStatics::ResetNetConn(); // first: it may still hold the socket module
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

} // namespace GreltTest
