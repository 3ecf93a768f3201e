#pragma once
// Why a connection to the online services failed, in words for the log: from the online client's
// error and what the stream below it reported (the SSL layer's failure code, as its 'fail' status
// gives it, and the socket's error, one of the network SDK's SOCKERR_ codes).

#include <cstdint>
#include <string>

namespace HgxNetwork {

// "nothing listens at the server's address", "the server's certificate names another host",
// "the server did not answer in time", ...; empty for no failure (error 0).
std::string DescribeConnectionFailure(int32_t error, int32_t sslCode, int32_t socketError);

} // namespace HgxNetwork
