#pragma once
// The network SDK tests' one fixture: puts back the memory hooks, the group stack, the trusted
// authorities and the stepped clock each test may change.

#include <gtest/gtest.h>

#include "greltsock/NetStatics.h"
#include "protossl/CertStatics.h"
#include "Platform/TimeBase.h"

namespace GreltTest {

inline void ResetStatics()
{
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
