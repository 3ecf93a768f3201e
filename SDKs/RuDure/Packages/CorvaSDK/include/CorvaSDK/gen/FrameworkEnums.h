#pragma once
// The framework enumerations other components' records refer to, with their name maps. The maps
// are constant objects, so their addresses are fixed before any start-up code runs and every
// member table can hold them whatever order the files start in.

#include "CorvaSDK/TdfMemberInfo.h"

namespace Corva {

enum VoipTopology : int32_t {
    VOIP_DISABLED = 0,
    VOIP_DEDICATED_SERVER = 1,
    VOIP_PEER_TO_PEER = 2,
};
inline constexpr TdfEnumInfo VOIP_TOPOLOGY_NAMES[] = {
    {"VOIP_DISABLED", VOIP_DISABLED},
    {"VOIP_DEDICATED_SERVER", VOIP_DEDICATED_SERVER},
    {"VOIP_PEER_TO_PEER", VOIP_PEER_TO_PEER},
};
inline constexpr TdfEnumMap VOIP_TOPOLOGY_ENUM_MAP(VOIP_TOPOLOGY_NAMES, 3);
constexpr const TdfEnumMap* GetVoipTopologyEnumMap()
{
    return &VOIP_TOPOLOGY_ENUM_MAP;
}

// The peer-to-peer values start at 130 (0x82), not after the client-server ones.
enum GameNetworkTopology : int32_t {
    CLIENT_SERVER_PEER_HOSTED = 0,
    CLIENT_SERVER_DEDICATED = 1,
    PEER_TO_PEER_FULL_MESH = 130,
    PEER_TO_PEER_PARTIAL_MESH = 131,
    PEER_TO_PEER_GRELTCAST_FAILOVER = 132,
};
inline constexpr TdfEnumInfo GAME_NETWORK_TOPOLOGY_NAMES[] = {
    {"CLIENT_SERVER_PEER_HOSTED", CLIENT_SERVER_PEER_HOSTED},
    {"CLIENT_SERVER_DEDICATED", CLIENT_SERVER_DEDICATED},
    {"PEER_TO_PEER_FULL_MESH", PEER_TO_PEER_FULL_MESH},
    {"PEER_TO_PEER_PARTIAL_MESH", PEER_TO_PEER_PARTIAL_MESH},
    {"PEER_TO_PEER_GRELTCAST_FAILOVER", PEER_TO_PEER_GRELTCAST_FAILOVER},
};
inline constexpr TdfEnumMap GAME_NETWORK_TOPOLOGY_ENUM_MAP(GAME_NETWORK_TOPOLOGY_NAMES, 5);
constexpr const TdfEnumMap* GetGameNetworkTopologyEnumMap()
{
    return &GAME_NETWORK_TOPOLOGY_ENUM_MAP;
}

enum PresenceMode : int32_t {
    PRESENCE_MODE_NONE = 0,
    PRESENCE_MODE_STANDARD = 1,
    PRESENCE_MODE_PRIVATE = 2,
};
inline constexpr TdfEnumInfo PRESENCE_MODE_NAMES[] = {
    {"PRESENCE_MODE_NONE", PRESENCE_MODE_NONE},
    {"PRESENCE_MODE_STANDARD", PRESENCE_MODE_STANDARD},
    {"PRESENCE_MODE_PRIVATE", PRESENCE_MODE_PRIVATE},
};
inline constexpr TdfEnumMap PRESENCE_MODE_ENUM_MAP(PRESENCE_MODE_NAMES, 3);
constexpr const TdfEnumMap* GetPresenceModeEnumMap()
{
    return &PRESENCE_MODE_ENUM_MAP;
}

namespace Util {
enum NatType : int32_t {
    NAT_TYPE_OPEN = 0,
    NAT_TYPE_MODERATE = 1,
    NAT_TYPE_STRICT_SEQUENTIAL = 2,
    NAT_TYPE_STRICT = 3,
    NAT_TYPE_UNKNOWN = 4,
};
inline constexpr TdfEnumInfo NAT_TYPE_NAMES[] = {
    {"NAT_TYPE_OPEN", NAT_TYPE_OPEN},
    {"NAT_TYPE_MODERATE", NAT_TYPE_MODERATE},
    {"NAT_TYPE_STRICT_SEQUENTIAL", NAT_TYPE_STRICT_SEQUENTIAL},
    {"NAT_TYPE_STRICT", NAT_TYPE_STRICT},
    {"NAT_TYPE_UNKNOWN", NAT_TYPE_UNKNOWN},
};
inline constexpr TdfEnumMap NAT_TYPE_ENUM_MAP(NAT_TYPE_NAMES, 5);
} // namespace Util

enum UpnpStatus : int32_t {
    UPNP_UNKNOWN = 0,
    UPNP_FOUND = 1,
    UPNP_ENABLED = 2,
};
inline constexpr TdfEnumInfo UPNP_STATUS_NAMES[] = {
    {"UPNP_UNKNOWN", UPNP_UNKNOWN},
    {"UPNP_FOUND", UPNP_FOUND},
    {"UPNP_ENABLED", UPNP_ENABLED},
};
inline constexpr TdfEnumMap UPNP_STATUS_ENUM_MAP(UPNP_STATUS_NAMES, 3);

enum ClientType : int32_t {
    CLIENT_TYPE_GAMEPLAY_USER = 0,
    CLIENT_TYPE_HTTP_USER = 1,
    CLIENT_TYPE_DEDICATED_SERVER = 2,
    CLIENT_TYPE_TOOLS = 3,
    CLIENT_TYPE_INVALID = 4,
};
inline constexpr TdfEnumInfo CLIENT_TYPE_NAMES[] = {
    {"CLIENT_TYPE_GAMEPLAY_USER", CLIENT_TYPE_GAMEPLAY_USER},
    {"CLIENT_TYPE_HTTP_USER", CLIENT_TYPE_HTTP_USER},
    {"CLIENT_TYPE_DEDICATED_SERVER", CLIENT_TYPE_DEDICATED_SERVER},
    {"CLIENT_TYPE_TOOLS", CLIENT_TYPE_TOOLS},
    {"CLIENT_TYPE_INVALID", CLIENT_TYPE_INVALID},
};
inline constexpr TdfEnumMap CLIENT_TYPE_ENUM_MAP(CLIENT_TYPE_NAMES, 5);
constexpr const TdfEnumMap* GetClientTypeEnumMap()
{
    return &CLIENT_TYPE_ENUM_MAP;
}

// Why the server ended a user session (UserSessionDisconnectReason's "SDR").
enum DisconnectReason : int32_t {
    DUPLICATE_LOGIN = 0,
};
inline constexpr TdfEnumInfo DISCONNECT_REASON_NAMES[] = {
    {"DUPLICATE_LOGIN", DUPLICATE_LOGIN},
};
inline constexpr TdfEnumMap DISCONNECT_REASON_ENUM_MAP(DISCONNECT_REASON_NAMES, 1);

// Which identification member a user look-up matches on (LookupUsersRequest's "LTYP").
enum LookupType : int32_t {
    CORVA_ID = 0,
    PERSONA_NAME = 1,
    EXTERNAL_ID = 2,
    ACCOUNT_ID = 3,
};
inline constexpr TdfEnumInfo LOOKUP_TYPE_NAMES[] = {
    {"CORVA_ID", CORVA_ID},
    {"PERSONA_NAME", PERSONA_NAME},
    {"EXTERNAL_ID", EXTERNAL_ID},
    {"ACCOUNT_ID", ACCOUNT_ID},
};
inline constexpr TdfEnumMap LOOKUP_TYPE_ENUM_MAP(LOOKUP_TYPE_NAMES, 4);

// Scoped: its lower-case names would otherwise sit beside the other enumerations' names. No
// record of this client refers to it.
enum class ClientPlatformType : int32_t {
    INVALID = 0,
    xbl2 = 1,
    ps3 = 2,
    wii = 3,
    pc = 4,
    android = 5,
    ios = 6,
    qnx = 7,
    common = 8,
};
inline constexpr TdfEnumInfo CLIENT_PLATFORM_TYPE_NAMES[] = {
    {"INVALID", 0}, {"xbl2", 1}, {"ps3", 2}, {"wii", 3},    {"pc", 4},
    {"android", 5}, {"ios", 6},  {"qnx", 7}, {"common", 8},
};
inline constexpr TdfEnumMap CLIENT_PLATFORM_TYPE_ENUM_MAP(CLIENT_PLATFORM_TYPE_NAMES, 9);

enum ExternalSystemId : int32_t {
    NATIVE = 65535,
    NONE = 0,
    XBOX = 1,
    PS3 = 2,
    WII = 32,
    MOBILE = 33,
    LEGACYPROFILEID = 34,
    VERIZON = 35,
    FACEBOOK = 36,
    FACEBOOK_VYCOM = 37,
    BEBO = 38,
    FRIENDSTER = 39,
};

// In the order of the protocol's description: NATIVE first although its value is the largest.
inline constexpr TdfEnumInfo EXTERNAL_SYSTEM_ID_NAMES[] = {
    {"NATIVE", NATIVE},
    {"NONE", NONE},
    {"XBOX", XBOX},
    {"PS3", PS3},
    {"WII", WII},
    {"MOBILE", MOBILE},
    {"LEGACYPROFILEID", LEGACYPROFILEID},
    {"VERIZON", VERIZON},
    {"FACEBOOK", FACEBOOK},
    {"FACEBOOK_VYCOM", FACEBOOK_VYCOM},
    {"BEBO", BEBO},
    {"FRIENDSTER", FRIENDSTER},
};
inline constexpr TdfEnumMap EXTERNAL_SYSTEM_ID_ENUM_MAP(EXTERNAL_SYSTEM_ID_NAMES, 12);

constexpr const TdfEnumMap* GetExternalSystemIdEnumMap()
{
    return &EXTERNAL_SYSTEM_ID_ENUM_MAP;
}

} // namespace Corva
