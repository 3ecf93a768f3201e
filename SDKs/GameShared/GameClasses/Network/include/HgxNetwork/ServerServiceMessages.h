#pragma once
// The platform network layer's messages: every request starts with a ServerServiceRequest
// header, every answer with a ServerServiceResult (the outcome) or a ServerServiceUpdate
// (progress), each carrying the operation id of its request. A result is at most 32 bytes.

#include <cstdint>

#include "HgxNetwork/BaseMessageQueue.h"

namespace HgxNetwork {

// The game error of an online result.
enum EServerError : int32_t {
    E_SERVER_ERROR_NONE = 0,
    // The operation failed (transfer failure, abort, disconnect, nothing to send with, no online
    // client).
    E_SERVER_ERROR_FAILED = 1,
    // The online connection or the sign-in was lost.
    E_SERVER_ERROR_DISCONNECTED = 2,
    E_SERVER_ERROR_TIMED_OUT = 3,
    E_SERVER_ERROR_CANCELLED = 4,
    // No room: no free slot or handler, or the frame's request queue was full.
    E_SERVER_ERROR_NO_ROOM = 7,
    // Another filter request is running.
    E_SERVER_ERROR_BUSY = 8,
    // Redirector answers: client not compatible, server sunset, server down.
    E_SERVER_ERROR_CLIENT_NOT_COMPATIBLE = 11,
    E_SERVER_ERROR_SERVER_SUNSET = 12,
    E_SERVER_ERROR_SERVER_DOWN = 13,
    // The sign-in asks for something: log-in details, a country, an account, a persona, a
    // display name, the terms of service.
    E_SERVER_ERROR_DISPLAY_LOGIN = 14,
    E_SERVER_ERROR_DISPLAY_COUNTRY = 15,
    E_SERVER_ERROR_DISPLAY_CREATE_ACCOUNT = 16,
    E_SERVER_ERROR_NO_PERSONA = 17,
    E_SERVER_ERROR_DISPLAY_NAME_INVALID = 18,
    E_SERVER_ERROR_DISPLAY_TOS = 19,
    // Refusals of the sign-in and of account changes.
    E_SERVER_ERROR_DEACTIVATED = 20,
    E_SERVER_ERROR_INVALID_PASSWORD = 21,
    E_SERVER_ERROR_INVALID_USER = 23,
    E_SERVER_ERROR_TOO_YOUNG = 27,
    E_SERVER_ERROR_INVALID_FIELD = 28,
    E_SERVER_ERROR_PERSONA_BANNED = 29,
    E_SERVER_ERROR_PERSONA_INACTIVE = 30,
    E_SERVER_ERROR_PENDING = 31,
    E_SERVER_ERROR_BANNED = 32,
    E_SERVER_ERROR_DISABLED = 33,
    E_SERVER_ERROR_EXISTS = 34,
    E_SERVER_ERROR_EMAIL_EXISTS = 35,
    E_SERVER_ERROR_DISPLAY_NAME_EXISTS = 36,
    E_SERVER_ERROR_INVALID_EMAIL = 37,
    E_SERVER_ERROR_PASSWORD_TOO_SHORT = 38,
    E_SERVER_ERROR_DISPLAY_NAME_TOO_SHORT = 39,
    E_SERVER_ERROR_FIELD_NOT_ALLOWED = 41,
    E_SERVER_ERROR_PASSWORD_INVALID = 42,
};

// Request types the services register (routing tables hold KI_NUM_REQUEST_TYPES entries).
enum ERequestType : int32_t {
    E_REQUEST_CONNECT = 0,
    E_REQUEST_LOG_IN = 1,
    E_REQUEST_PC_LOG_IN = 2,
    E_REQUEST_SILENT_LOG_IN = 3,
    E_REQUEST_PELMAR_LOG_IN = 4,
    E_REQUEST_CREATE_ACCOUNT = 5,
    E_REQUEST_ASSOCIATE_ACCOUNT = 6,
    E_REQUEST_ACCEPT_TOS = 7,
    E_REQUEST_CANCEL_LOG_IN = 8,
    E_REQUEST_ADD_PERSONA = 9,
    E_REQUEST_STORE_SPAMMABLES = 10,
    E_REQUEST_SEND_SPAMMABLES = 11,
    E_REQUEST_FORGOT_PASSWORD = 12,
    E_REQUEST_UPDATE_EMAIL_AND_PASSWORD = 13,
    E_REQUEST_ACCOUNT_INFO = 14,
    E_REQUEST_REACTIVATE_ACCOUNT = 15,
    E_REQUEST_TOS_INFO = 21,
    E_REQUEST_TOS_DOCUMENTS = 22,
    E_REQUEST_HTTP_GET = 26,
    E_REQUEST_HTTP_POST = 27,
    E_REQUEST_HTTP_POST_FORM = 28,
    E_REQUEST_HTTP_CONTENT_LENGTH = 29,
    E_REQUEST_DISCONNECT = 39,
    E_REQUEST_FILTER_PROFANITIES = 47,
    E_REQUEST_UPLOAD_OFFLINE_GAME_REPORT = 48,
    E_REQUEST_STATS_KEPT_PENDING = 49,
    E_REQUEST_STATS_IGNORED = 50,
};

constexpr int32_t KI_NUM_REQUEST_TYPES = 51;
// The operation id of a request that waits for no answer.
constexpr int32_t KI_NO_OPERATION = -1;
constexpr int32_t KI_MAX_RESULT_BYTES = 32;

struct ServerServiceRequest {
    int32_t miType;
    int32_t miReserved;
    int32_t miOperationId;
};

struct ServerServiceResult {
    int32_t miOperationId;
    int32_t miError;
    int32_t miSDKError;
};

struct ServerServiceUpdate {
    int32_t miOperationId;
};

using ServerServiceRequestQueue = HgxContainers::BaseMessageQueue<ServerServiceRequest>;
using ServerServiceUpdatesQueue = HgxContainers::BaseMessageQueue<ServerServiceUpdate>;
using ServerServiceResultsQueue = HgxContainers::BaseMessageQueue<ServerServiceResult>;

// Operations to cancel after this update's simulation.
struct ServerOperationCancelQueue {
    static constexpr int32_t KI_CAPACITY = 5;
    int32_t maIds[KI_CAPACITY] = {};
    uint32_t muCount = 0;
};

} // namespace HgxNetwork
