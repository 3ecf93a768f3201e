#include "HgxNetwork/ConnectionFailure.h"

#include <cstdio>

#include "CorvaSDK/CorvaErrors.h"
#include "GreltSDK/Socket.h"

namespace HgxNetwork {

namespace {

// The SSL layer's 'fail' status: the negative of its failure state's place after the look-up's.
constexpr int32_t K_SSL_LOOKUP = -1;
constexpr int32_t K_SSL_CONNECT = -2;
constexpr int32_t K_SSL_CERT_INVALID = -3;
constexpr int32_t K_SSL_CERT_HOST = -4;
constexpr int32_t K_SSL_CERT_TRUST = -5;
constexpr int32_t K_SSL_SECURE = -6;
constexpr int32_t K_SSL_TOO_LARGE = -7;

// A redirector's refusal: a component error of component 5.
constexpr int32_t K_REDIRECTOR_COMPONENT = 5;

std::string SocketCause(int32_t socketError)
{
    switch (socketError) {
    case SOCKERR_REFUSED:
        return "nothing listens at the server's address";
    case SOCKERR_UNREACH:
        return "the server's address cannot be reached";
    case SOCKERR_CLOSED:
    case SOCKERR_CONNRESET:
        return "the server closed the connection";
    case SOCKERR_NOTCONN:
        return "the connection was not made";
    default:
        return "the connection failed";
    }
}

std::string SslCause(int32_t sslCode, int32_t socketError)
{
    switch (sslCode) {
    case K_SSL_LOOKUP:
        return "the server's name was not found";
    case K_SSL_CONNECT:
        return SocketCause(socketError);
    case K_SSL_CERT_INVALID:
        return "the server's certificate is not valid (its form, signature or dates)";
    case K_SSL_CERT_HOST:
        return "the server's certificate names another host";
    case K_SSL_CERT_TRUST:
        return "the server's certificate is not signed by a trusted authority";
    case K_SSL_SECURE:
        return "the server's answer is not the SSL 3.0 this client speaks";
    case K_SSL_TOO_LARGE:
        return "the server's answer is no SSL record (its length is past the limit)";
    default:
        return std::string();
    }
}

} // namespace

std::string DescribeConnectionFailure(int32_t error, int32_t sslCode, int32_t socketError)
{
    if (error == 0)
        return std::string();
    // A secure session the server reset or closed failed because of that, not of what was in it.
    if (sslCode == K_SSL_SECURE && (socketError == SOCKERR_CONNRESET || socketError == SOCKERR_CLOSED))
        return SocketCause(socketError);
    const std::string ssl = SslCause(sslCode, socketError);
    if (!ssl.empty())
        return ssl;
    switch (error) {
    case Corva::SDK_ERR_RESOLVER_TIMEOUT:
        return "the redirector did not answer in time";
    case Corva::SDK_ERR_CORVA_CONN_TIMEOUT:
        return "the server did not answer in time";
    case Corva::SDK_ERR_NETWORK_CONN_TIMEOUT:
        return "the network did not come up in time";
    case Corva::SDK_ERR_RPC_TIMEOUT:
    case Corva::ERR_TIMEOUT:
        return "a request got no answer in time";
    case Corva::SDK_ERR_SERVER_DISCONNECT:
    case Corva::ERR_DISCONNECTED:
        return socketError != 0 ? SocketCause(socketError) : "the server closed the connection";
    case Corva::SDK_ERR_DISCONNECT_OVERFLOW:
        return "the server sent a frame longer than this client takes";
    case Corva::SDK_ERR_DECODE_FAILED:
        return "the server's answer did not decode";
    case Corva::ERR_DUPLICATE_LOGIN:
        return "the account signed in elsewhere";
    default:
        break;
    }
    char text[96];
    if ((error & 0xFFFF) == K_REDIRECTOR_COMPONENT && (static_cast<uint32_t>(error) >> 30) == 0)
        std::snprintf(text, sizeof text, "the redirector refused the connection (its error %d)", error >> 16);
    else
        std::snprintf(text, sizeof text, "error 0x%08X", static_cast<unsigned>(error));
    return text;
}

} // namespace HgxNetwork
