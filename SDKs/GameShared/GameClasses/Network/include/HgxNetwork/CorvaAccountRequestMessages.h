#pragma once
// The request messages of the account, opt-in and password operations of the sign-in service:
// each starts with the framework's header and carries its payload in fixed fields (wide texts
// are 16-bit with a terminating zero, cut at the field's capacity; the language code is 8-bit).

#include <cstdint>

#include "HgxNetwork/CorvaRequestMessages.h"
#include "HgxNetwork/ServerServiceMessages.h"

namespace HgxNetwork {

constexpr int KI_LANGUAGE_BYTES = 4;

// Type 5: the account to create; the second number is kept in the request and not read.
struct ServerServiceCreateAccountRequest {
    ServerServiceRequest mHeader;
    char macLanguage[KI_LANGUAGE_BYTES];
    char16_t macEmail[KI_EMAIL_CHARS];
    char16_t macPassword[KI_PASSWORD_CHARS];
    int32_t miUser;
    int32_t miController;
};

// Type 6: an existing account to link; the second number is not read.
struct ServerServiceAssociateAccountRequest {
    ServerServiceRequest mHeader;
    char16_t macEmail[KI_EMAIL_CHARS];
    char16_t macPassword[KI_PASSWORD_CHARS];
    int32_t miUser;
    int32_t miController;
};

// Type 10 (no answer): the two e-mail opt-ins the player chose, kept until they are sent.
struct ServerServiceStoreSpammablesRequest {
    ServerServiceRequest mHeader;
    uint8_t mbVyEmailAllowed;
    uint8_t mbPartnerEmailAllowed;
};

// Type 12: the address the forgotten-password mail goes to.
struct ServerServiceForgotPasswordRequest {
    ServerServiceRequest mHeader;
    char16_t macEmail[KI_EMAIL_CHARS];
    int32_t miUser;
};

// Type 13: a new e-mail and a new password, each sent only when its flag says it was given, and
// the current password.
struct ServerServiceUpdateEmailAndPasswordRequest {
    ServerServiceRequest mHeader;
    char16_t macEmail[KI_EMAIL_CHARS];
    char16_t macPassword[KI_PASSWORD_CHARS];
    char16_t macCurrentPassword[KI_PASSWORD_CHARS];
    int32_t miUser;
    uint8_t mbEmailGiven;
    uint8_t mbPasswordGiven;
};

// Type 15: the account to reactivate.
struct ServerServiceReactivateAccountRequest {
    ServerServiceRequest mHeader;
    char16_t macEmail[KI_EMAIL_CHARS];
    char16_t macPassword[KI_PASSWORD_CHARS];
    int32_t miUser;
};

} // namespace HgxNetwork
