#pragma once
// The HTTP client's record, shared by its request, response and text sources.
//
// The buffer: while a request goes out, bytes [iInpOff, iInpLen) are still to be sent. While a
// response comes in, [iInpOff, iBodyEnd) is body ready to hand out (chunk framing already
// removed) and [iBodyEnd, iInpLen) is received bytes not yet taken into the body: a partial chunk
// line, or the start of the next pipelined response.

#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/ProtoSSL.h"

#include <cstdint>

struct ProtoHttpRefT {
    ProtoSSLRefT* pSsl;
    ProtoHttpCustomHeaderCbT pCustomHeaderCb;
    ProtoHttpReceiveHeaderCbT pReceiveHeaderCb;
    void* pCallbackUser;
    int32_t iMemGroup;
    void* pMemGroupUser;

    int32_t eRequestType;
    char strHost[256];
    int32_t iPort;
    int32_t bSecure;

    int32_t eState;
    int32_t iSslFail;
    int32_t iHdrCode; // -1 until a status line is read
    uint32_t uHdrDate;
    int32_t iPostSize; // upload length; -1 while a chunked upload runs
    int32_t iHeadSize;
    int32_t iBodySize; // -1 when not given
    int32_t iBodyRcvd; // body bytes handed out
    int32_t iRecvAllCount;
    int32_t iRecvResult;

    char* pInpBuf;
    int32_t iInpMax;
    int32_t iInpOff;
    int32_t iInpLen;
    int32_t iBodyEnd;
    int32_t iInpCnt; // body bytes received (after de-chunking)
    int32_t iInpOvr; // 'iovr'
    int32_t iChunkLeft; // data bytes left in the open chunk
    int32_t eChunkStep; // where the chunk decoder is: see ProtoHttp.cpp
    int32_t iReqHdrLen;
    int32_t iRespStart; // bytes of the response start in strHdr

    int32_t iNumRedirect;
    int32_t iMaxRedirect;
    int32_t iTimeout;
    uint32_t uTimeoutTick;
    int32_t iKeepAlive;
    int32_t iKeepAliveSetting;

    char* pAppendHdr;
    int32_t iAppendLen;
    int32_t iAppendMax;

    char strHdr[1024]; // 'htxt'
    char strRequestHdr[1024]; // 'rtxt'
    char strInfoHdr[1024]; // 'info'

    uint8_t bTimeout;
    uint8_t bChunked;
    uint8_t bHeadOnly;
    uint8_t bCloseHdr;
    uint8_t bConnected;
    uint8_t bSpam;
    uint8_t bVerifyHdr;
    uint8_t bHttp10;
    uint8_t bInfoHdr;
    uint8_t bReconnect;
    uint8_t bReused;
    uint8_t bPipelining;
    uint8_t bPipeGetNext;
    uint8_t bPipeLost;
    int32_t iPipelineDepth; // requests queued behind the current one
    uint32_t uPipeHeadMask; // bit i: the i-th response of the pipeline answers a HEAD
};
