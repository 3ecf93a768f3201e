#pragma once
// The request messages the online-services (Corva) services read: each starts with the
// framework's header and carries its payload in fixed fields (wide texts are 16-bit with a
// terminating zero, cut at the field's capacity; 8-bit texts likewise).

#include <cstdint>

#include "HgxNetwork/ServerServiceMessages.h"

namespace HgxNetwork {

constexpr int KI_EMAIL_CHARS = 257;
constexpr int KI_PASSWORD_CHARS = 65;
constexpr int KI_PERSONA_CHARS = 20;
constexpr int KI_AUTH_TOKEN_BYTES = 1025;
// The token a silent log-in signs in with, as the online client keeps it.
constexpr int KI_PERSISTED_TOKEN_BYTES = 1024;

// Type 0: the flag is passed on to the connection manager's connect (a silent connection).
struct ServerServiceConnectRequest {
    ServerServiceRequest mHeader;
    uint8_t mbFlag;
};

// Type 1.
struct ServerServiceLogInRequest {
    ServerServiceRequest mHeader;
    int32_t miUser;
    int32_t miController;
};

// Type 2.
struct ServerServicePCLogInRequest {
    ServerServiceRequest mHeader;
    char16_t macEmail[KI_EMAIL_CHARS];
    char16_t macPassword[KI_PASSWORD_CHARS];
    int32_t miUser;
};

// Type 3: the kept token, its kind and the persona it belongs to.
struct ServerServiceSilentLogInRequest {
    ServerServiceRequest mHeader;
    char macToken[KI_PERSISTED_TOKEN_BYTES];
    int32_t miTokenType;
    int64_t miPersonaId;
    int32_t miUser;
};

// Type 4: the platform's access token (8-bit).
struct ServerServicePelmarLogInRequest {
    ServerServiceRequest mHeader;
    char macToken[KI_AUTH_TOKEN_BYTES];
    int32_t miUser;
};

// Type 9.
struct ServerServiceAddPersonaRequest {
    ServerServiceRequest mHeader;
    char16_t macPersona[KI_PERSONA_CHARS];
    int32_t miUser;
};

// Type 7.
struct ServerServiceAcceptTosRequest {
    ServerServiceRequest mHeader;
    int32_t miUser;
    uint8_t mbAccepted;
};

// Account info, terms information and documents, cancel log-in, send opt-ins.
struct ServerServiceUserRequest {
    ServerServiceRequest mHeader;
    int32_t miUser;
};

// Type 47: the text to filter (8-bit, terminated) and the caller's buffer of capacity bytes, which
// must live until the result arrives.
struct ServerServiceFilterProfanitiesRequest {
    ServerServiceRequest mHeader;
    const char* mpText;
    char* mpBuffer;
    int32_t miCapacity;
};

} // namespace HgxNetwork
