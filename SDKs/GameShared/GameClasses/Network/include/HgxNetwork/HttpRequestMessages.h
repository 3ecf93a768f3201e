#pragma once
// The request and result messages of the HTTP services (request types 26 to 29). A request names
// its buffers by pointer: they stay the requester's and must live until the operation's result
// has arrived. Texts are 8-bit and terminated within their fields.

#include <cstdint>

#include "HgxNetwork/ServerServiceMessages.h"

namespace HgxNetwork {

constexpr int32_t KI_HTTP_URL_BYTES = 1500;
constexpr int32_t KI_HTTP_EXTRA_HEADER_BYTES = 32;

// Type 26: a GET whose body is received into the buffer (at most size bytes).
struct ServerServiceHttpGetRequest {
    ServerServiceRequest mHeader;
    char macUrl[KI_HTTP_URL_BYTES];
    char* mpReceiveBuffer;
    int32_t miBufferSize;
    // Adds "Content-Type: text/plain" to the request header.
    bool mbSendTextPlain;
};

// The content types of a POST, by index; any other index adds no Content-Type line.
enum EHttpContentType : int32_t {
    E_HTTP_CONTENT_TEXT_PLAIN = 0,
    E_HTTP_CONTENT_IMAGE_PNG = 1,
    E_HTTP_CONTENT_IMAGE_JPEG = 2,
    E_HTTP_CONTENT_FORM_URLENCODED = 3,
    E_HTTP_CONTENT_TEXT_XML = 4,
    E_HTTP_CONTENT_NONE = 5,
};

// Type 27: a POST of send length bytes; the reply body goes to the reply buffer when there is
// one (at most its size).
struct ServerServiceHttpPostRequest {
    ServerServiceRequest mHeader;
    char macUrl[KI_HTTP_URL_BYTES];
    const char* mpSendData;
    int32_t miSendLength;
    int32_t miContentType;
    char* mpReplyBuffer;
    int32_t miReplyBufferSize;
};

// Type 28: a POST of form data, with an extra header line appended after the Content-Type line
// (when not empty) and the capacity of the body the requester holds.
struct ServerServiceHttpPostFormDataRequest {
    ServerServiceHttpPostRequest mPost;
    char macExtraHeader[KI_HTTP_EXTRA_HEADER_BYTES];
    int32_t miBodyCapacity;
};

// Type 29: a HEAD request whose answer is the Content-Length of the resource.
struct ServerServiceHttpContentLengthRequest {
    ServerServiceRequest mHeader;
    char macUrl[KI_HTTP_URL_BYTES];
};

// The result of an HTTP operation: on success the bytes received (GET), the reply bytes received
// (POST) or the content length; -1 on failure. A refusal for want of room (error 7) carries no
// value and is a plain ServerServiceResult.
struct ServerServiceResultWithValue {
    ServerServiceResult mResult;
    int32_t miValue;
};

} // namespace HgxNetwork
