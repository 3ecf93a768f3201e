#pragma once
// The request messages the game's requests become: each starts with the framework's header and
// carries its payload in fixed fields (wide texts are 16-bit with a terminating zero, cut at the
// field's capacity).

#include <cstdint>

#include "HgxNetwork/CorvaAccountRequestMessages.h"
#include "HgxNetwork/CorvaRequestMessages.h"
#include "HgxNetwork/ServerServiceMessages.h"

namespace CSNetwork {

using HgxNetwork::KI_AUTH_TOKEN_BYTES;
using HgxNetwork::KI_EMAIL_CHARS;
using HgxNetwork::KI_PASSWORD_CHARS;
using HgxNetwork::KI_PERSONA_CHARS;
using HgxNetwork::ServerServiceAcceptTosRequest;
using HgxNetwork::ServerServiceAddPersonaRequest;
using HgxNetwork::ServerServiceAssociateAccountRequest;
using HgxNetwork::ServerServiceConnectRequest;
using HgxNetwork::ServerServiceCreateAccountRequest;
using HgxNetwork::ServerServiceForgotPasswordRequest;
using HgxNetwork::ServerServiceLogInRequest;
using HgxNetwork::ServerServicePCLogInRequest;
using HgxNetwork::ServerServicePelmarLogInRequest;
using HgxNetwork::ServerServiceStoreSpammablesRequest;
using HgxNetwork::ServerServiceUserRequest;

struct ServerServiceRequestUploadOfflineGameReport {
    HgxNetwork::ServerServiceRequest mHeader;
    int32_t miModeCode;
    int32_t miLevelKey;
    int32_t miScore;
    int32_t miVehicle;
    int16_t miPending;
    uint8_t muAlwaysOne;
    uint8_t mbImproved;
};

// The mode code the online services know a game-mode type id by (100: 0, 200: 2, 300: 1, else -1).
int32_t GameReportModeCode(int modeTypeId);
// The game report's message: level key = type id + level id.
ServerServiceRequestUploadOfflineGameReport MakeGameReportRequest(int operation, int modeTypeId,
                                                                  int modeLevelId, int score, int vehicle,
                                                                  int pending, bool improved);

} // namespace CSNetwork
