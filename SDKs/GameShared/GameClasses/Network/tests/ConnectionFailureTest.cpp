// The cause of a failed connection in words, from the online client's error and what the stream
// below it reported: each cause a failed sign-in names in the log.
#include <gtest/gtest.h>

#include "CorvaSDK/CorvaErrors.h"
#include "GreltSDK/Socket.h"
#include "HgxNetwork/ConnectionFailure.h"

namespace {

TEST(ConnectionFailure, EachCauseIsNamed)
{
    const struct {
        const char* what;
        int32_t error;
        int32_t ssl;
        int32_t socket;
        const char* cause;
    } cases[] = {
        {"no failure", 0, 0, 0, ""},
        {"a refused connect", Corva::SDK_ERR_CORVA_CONN_FAILED, -2, SOCKERR_REFUSED,
         "nothing listens at the server's address"},
        {"an unreachable host", Corva::SDK_ERR_CORVA_CONN_FAILED, -2, SOCKERR_UNREACH,
         "the server's address cannot be reached"},
        {"a name not found", Corva::SDK_ERR_CORVA_CONN_FAILED, -1, 0, "the server's name was not found"},
        {"another host's certificate", Corva::SDK_ERR_CORVA_CONN_FAILED, -4, 664,
         "the server's certificate names another host"},
        {"an untrusted certificate", Corva::SDK_ERR_CORVA_CONN_FAILED, -5, 0,
         "the server's certificate is not signed by a trusted authority"},
        {"a certificate out of date", Corva::SDK_ERR_CORVA_CONN_FAILED, -3, 0,
         "the server's certificate is not valid (its form, signature or dates)"},
        {"garbage read as a record length", Corva::SDK_ERR_CORVA_CONN_FAILED, -7, 5,
         "the server's answer is no SSL record (its length is past the limit)"},
        {"a handshake broken", Corva::SDK_ERR_CORVA_CONN_FAILED, -6, 0,
         "the server's answer is not the SSL 3.0 this client speaks"},
        {"a secure session reset by the server", Corva::SDK_ERR_CORVA_CONN_FAILED, -6, SOCKERR_CONNRESET,
         "the server closed the connection"},
        {"a silent redirector", Corva::SDK_ERR_RESOLVER_TIMEOUT, 0, 0,
         "the redirector did not answer in time"},
        {"a silent server", Corva::SDK_ERR_CORVA_CONN_TIMEOUT, 0, 0, "the server did not answer in time"},
        {"a reply cut short", Corva::SDK_ERR_SERVER_DISCONNECT, 0, 0, "the server closed the connection"},
        {"a lost connection", Corva::ERR_DISCONNECTED, 0, 0, "the server closed the connection"},
        {"an RPC time-out", Corva::SDK_ERR_RPC_TIMEOUT, 0, 0, "a request got no answer in time"},
        {"a redirector's refusal", 0x00090005, 0, 0, "the redirector refused the connection (its error 9)"},
        {"anything else", Corva::SDK_ERR_NO_MEM, 0, 0, "error 0x800C0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HgxNetwork::DescribeConnectionFailure(c.error, c.ssl, c.socket), c.cause) << c.what;
}

} // namespace
