#include "CorvaSDK/ComponentManager.h"

#include <cstddef>
#include <cstdint>

namespace Corva {

namespace {

// Indexed by (code >> 16) & 0xFF within each family.
const char* const kClientNames[] = {
    "",
    "SDK_ERR_INVALID_STATE",
    "SDK_ERR_RPC_SEND_FAILED",
    "SDK_ERR_IN_PROGRESS",
    "SDK_ERR_RPC_TIMEOUT",
    "SDK_ERR_RPC_CANCELED",
    "SDK_ERR_NOT_CONNECTED",
    "SDK_ERR_INVALID_LOGIN_ACTION",
    "SDK_ERR_INVALID_USER_INDEX",
    "SDK_ERR_NO_CONSOLE_ID",
    "SDK_ERR_NO_CONSOLE_USERNAME",
    "SDK_ERR_TOS_UNAVAILABLE",
    "SDK_ERR_NO_MEM",
    "SDK_ERR_CONN_FAILED",
    "SDK_ERR_SERVER_DISCONNECT",
    "SDK_ERR_DISCONNECT_OVERFLOW",
    "SDK_ERR_GRELTSOCK_UNINITIALIZED",
    "SDK_ERR_NO_MULTIPLAYER_PRIVILEGE",
    "SDK_ERR_MINIMUM_AGE_CHECK_FAILED",
    "SDK_ERR_USER_EXTENDED_DATA_NOT_AVAILABLE",
    "SDK_ERR_NO_CLIENT_NAME_PROVIDED",
    "SDK_ERR_NO_CLIENT_VERSION_PROVIDED",
    "SDK_ERR_NO_CLIENT_SKU_ID_PROVIDED",
    "SDK_ERR_NO_SERVICE_NAME_PROVIDED",
    "SDK_ERR_CORVA_HUB_ALREADY_INITIALIZED",
    "SDK_ERR_QOS_PINGSITE_NOT_INITIALIZED",
    "SDK_ERR_GS_VERSION_MISMATCH",
    "SDK_ERR_NETWORK_CONN_TIMEOUT",
    "SDK_ERR_NETWORK_CONN_FAILED",
    "SDK_ERR_NETWORK_DISCONNECTED",
    "SDK_ERR_LSP_LOOKUP",
    "SDK_ERR_RESOLVER_TIMEOUT",
    "SDK_ERR_CORVA_CONN_TIMEOUT",
    "SDK_ERR_CORVA_CONN_FAILED",
    "SDK_ERR_DECODE_FAILED",
};

const char* const kFrameworkNames[] = {
    "",
    "ERR_SYSTEM",
    "ERR_COMPONENT_NOT_FOUND",
    "ERR_COMMAND_NOT_FOUND",
    "ERR_AUTHENTICATION_REQUIRED",
    "ERR_TIMEOUT",
    "ERR_DISCONNECTED",
    "ERR_DUPLICATE_LOGIN",
    "ERR_AUTHORIZATION_REQUIRED",
    "ERR_CANCELED",
    "ERR_CUSTOM_REQUEST_HOOK_FAILED",
    "ERR_CUSTOM_RESPONSE_HOOK_FAILED",
    "ERR_STRING_TOO_LONG",
    "ERR_INVALID_ENUM_VALUE",
};

// Database codes start at 0x65.
const char* const kDatabaseNames[] = {
    "ERR_DB_SYSTEM",
    "ERR_DB_NOT_CONNECTED",
    "ERR_DB_NOT_SUPPORTED",
    "ERR_DB_NO_CONNECTION_AVAILABLE",
    "ERR_DB_DUP_ENTRY",
    "ERR_DB_NO_SUCH_TABLE",
    "ERR_DB_DISCONNECTED",
    "ERR_DB_TIMEOUT",
    "ERR_DB_INIT_FAILED",
    "ERR_DB_TRANSACTION_NOT_COMPLETE",
    "ERR_DB_LOCK_DEADLOCK",
    "ERR_DB_DROP_PARTITION_NON_EXISTENT",
    "ERR_DB_SAME_NAME_PARTITION",
};
constexpr uint32_t K_FIRST_DATABASE = 0x65;

template <size_t N>
const char* at(const char* const (&table)[N], uint32_t index)
{
    return index < N ? table[index] : "";
}

} // namespace

const char* coreErrorName(int32_t error)
{
    const auto code = static_cast<uint32_t>(error);
    if ((code & 0xFFFF) != 0)
        return "";
    const uint32_t number = (code >> 16) & 0x3FFF;
    switch (code & 0xC0000000u) {
    case 0x80000000u:
        return at(kClientNames, number);
    case 0x40000000u:
        if (number >= K_FIRST_DATABASE)
            return at(kDatabaseNames, number - K_FIRST_DATABASE);
        return at(kFrameworkNames, number);
    default:
        return "";
    }
}

} // namespace Corva
