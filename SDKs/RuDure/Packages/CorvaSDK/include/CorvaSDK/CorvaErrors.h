#pragma once
// The client's own error codes (raised on the client, never sent): 0x80000000 | (n << 16).
// Framework errors of the server are 0x40000000 | (n << 16); component errors carry their
// component id in the low 16 bits (Component.h).

#include <cstdint>

namespace Corva {

constexpr int32_t makeClientError(uint32_t number)
{
    return static_cast<int32_t>(0x80000000u | (number << 16));
}

inline constexpr int32_t ERR_OK = 0;
inline constexpr int32_t SDK_ERR_INVALID_STATE = makeClientError(0x01);
inline constexpr int32_t SDK_ERR_RPC_SEND_FAILED = makeClientError(0x02);
inline constexpr int32_t SDK_ERR_IN_PROGRESS = makeClientError(0x03);
inline constexpr int32_t SDK_ERR_RPC_TIMEOUT = makeClientError(0x04);
inline constexpr int32_t SDK_ERR_RPC_CANCELED = makeClientError(0x05);
inline constexpr int32_t SDK_ERR_NOT_CONNECTED = makeClientError(0x06);
// A login operation the current sign-in step does not take.
inline constexpr int32_t SDK_ERR_INVALID_LOGIN_ACTION = makeClientError(0x07);
// The legal documents could not be fetched (during account creation the step waits).
inline constexpr int32_t SDK_ERR_TOS_UNAVAILABLE = makeClientError(0x0B);
inline constexpr int32_t SDK_ERR_NO_MEM = makeClientError(0x0C);
inline constexpr int32_t SDK_ERR_CONN_FAILED = makeClientError(0x0D);
inline constexpr int32_t SDK_ERR_SERVER_DISCONNECT = makeClientError(0x0E);
inline constexpr int32_t SDK_ERR_DISCONNECT_OVERFLOW = makeClientError(0x0F);
inline constexpr int32_t SDK_ERR_GRELTSOCK_UNINITIALIZED = makeClientError(0x10);
inline constexpr int32_t SDK_ERR_NO_CLIENT_NAME_PROVIDED = makeClientError(0x14);
inline constexpr int32_t SDK_ERR_NO_CLIENT_VERSION_PROVIDED = makeClientError(0x15);
inline constexpr int32_t SDK_ERR_NO_CLIENT_SKU_ID_PROVIDED = makeClientError(0x16);
inline constexpr int32_t SDK_ERR_NO_SERVICE_NAME_PROVIDED = makeClientError(0x17);
inline constexpr int32_t SDK_ERR_CORVA_HUB_ALREADY_INITIALIZED = makeClientError(0x18);
inline constexpr int32_t SDK_ERR_GS_VERSION_MISMATCH = makeClientError(0x1A);
// The network did not come up in time, and a server did not accept the connection in time.
inline constexpr int32_t SDK_ERR_NETWORK_CONN_TIMEOUT = makeClientError(0x1B);
inline constexpr int32_t SDK_ERR_RESOLVER_TIMEOUT = makeClientError(0x1F);
inline constexpr int32_t SDK_ERR_CORVA_CONN_TIMEOUT = makeClientError(0x20);
inline constexpr int32_t SDK_ERR_CORVA_CONN_FAILED = makeClientError(0x21);
// A reply or notification body that did not decode into its record (only members the record
// does not know may be skipped); the record is not handed on half filled.
inline constexpr int32_t SDK_ERR_DECODE_FAILED = makeClientError(0x22);

// The server framework's own failure, also raised by the client when a reconnection finds its
// stream in a state it cannot start from.
inline constexpr int32_t ERR_SYSTEM = 0x40010000;
// The server's framework codes the connection and user managers act on.
inline constexpr int32_t ERR_COMMAND_NOT_FOUND = 0x40030000;
inline constexpr int32_t ERR_TIMEOUT = 0x40050000;
inline constexpr int32_t ERR_DISCONNECTED = 0x40060000;
inline constexpr int32_t ERR_DUPLICATE_LOGIN = 0x40070000;

} // namespace Corva
