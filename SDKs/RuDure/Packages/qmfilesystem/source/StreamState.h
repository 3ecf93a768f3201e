#pragma once
// The inside of a Stream: its requests, its chunks and the positions in the ring buffer.
//
// The buffer holds, in ring order, chunks not yet released (from the reclaim position), data
// read but not yet cut into chunks (parse to write position) and free room. Reads go to the write
// position whole; when the room after it is too small, the unparsed bytes move to the start of
// the buffer if they fit before the reclaim position. Everything here changes under mFutex.

#include <cstdint>

#include "VyThread/Futex.h"
#include "qmfilesystem/AsyncOp.h"
#include "qmfilesystem/Manager.h"
#include "qmfilesystem/Stream.h"

namespace qm {
namespace core {
namespace filesys {

struct StreamRequest {
    int miId; // low 8 bits: the slot; the rest a generation that is never 0
    int miState; // Stream::RequestState
    StreamRequest* mpPrevious;
    StreamRequest* mpNext; // also links the free list
    char mName[256];
    Handle* mpHandle; // the caller's, or null
    int64_t miOffset;
    uint8_t* mpBufferStart; // where this request's data begins
    bool mbEnded; // no more data will come
    Stream::Parser mpParser;
    void* mpParserContext;
    unsigned int muGettable;
    unsigned int muFlags;
};

struct StreamState {
    static constexpr uint32_t kCode = 0x5354524D; // "STRM"
    enum Flags : uint32_t { kFlagCallerHandle = 1, kFlagParsePending = 2, kFlagHalfFull = 4 };
    enum OpKind : int { kOpNone, kOpOpen, kOpRead, kOpClose };
    static constexpr int kNormalPriority = -1000;
    static constexpr int kGreedyPriority = 1000;
    static constexpr int kContinuePriority = 999;
    static constexpr int kNextRequestPriority = 1000;

    uint32_t muCode = kCode;
    uint32_t muFlags = 0;
    Vy::Thread::Futex mFutex;
    StreamRequest* mpRequests = nullptr;
    int miRequestCount = 0;
    Stream* mpStream = nullptr; // the one consumer
    Stream::ChunkInfo* mpChunkHead = nullptr; // oldest first
    Stream::ChunkInfo* mpChunkTail = nullptr;
    Stream::ChunkInfo* mpFreeChunks = nullptr;
    uint8_t* mpBufferBegin = nullptr;
    uint8_t* mpBufferEnd = nullptr;
    int miState = Stream::kStateIdle;
    unsigned int muGreedyThreshold = 0;
    bool mbGreedy = false;
    unsigned int muUsage = 0; // bytes in chunks not yet released
    uint8_t* mpReclaim = nullptr;
    uint8_t* mpParse = nullptr;
    uint8_t* mpWrite = nullptr;
    StreamRequest* mpHead = nullptr;
    StreamRequest* mpCurrent = nullptr;
    StreamRequest* mpTail = nullptr;
    StreamRequest* mpFreeRequests = nullptr;
    Stream::Parser mpDefaultParser = nullptr;
    void* mpDefaultContext = nullptr;
    char mFileName[256] = {};
    Handle* mpFile = nullptr;
    int64_t miFilePosition = 0;
    AsyncOp mOp;
    bool mbOpBusy = false; // mOp is issued and its callback has not run yet
    int miOpKind = kOpNone;
    int64_t miLastReadSize = 0;
    int64_t miSkip = 0; // bytes before the request's offset in the read under way
    unsigned int muReadSize = 0;
    int64_t miFileSize = 0;
    unsigned int muDefaultFlags = 0;
    unsigned int muParseThreshold = 0;
    unsigned int muParseResumeThreshold = 0;
    Stream::DropOutCallback mpDropOutCallback = nullptr;
    void* mpDropOutContext = nullptr;
    unsigned int muDropOutPercentage = 0;

    int ReadPriority() const { return mbGreedy ? kGreedyPriority : kNormalPriority; }
    unsigned int BufferSize() const { return unsigned(mpBufferEnd - mpBufferBegin); }

    StreamRequest* FindRequest(int id);
    void FreeRequest(StreamRequest* request);
    void StartNextRequest(int priority);
    void BeginFile(StreamRequest* request, int priority);
    void OpenFile(StreamRequest* request, int priority);
    void CloseOwnedFile();
    void Restart(int priority);
    void Reclaim();
    void FreeFinishedRequests();
    // Cuts what the parser allows; true when the request needs more data.
    bool ParseChunks(StreamRequest* request, bool* pbLastCut);
    void CutChunk(StreamRequest* request, unsigned int size);
    void ReleaseChunkData(Stream::ChunkInfo* chunk);
    void LowerUsage(unsigned int bytes);
    Stream::ChunkInfo* NextReadyChunk(Stream::ChunkInfo* after);
    bool HasChunks(int requestId) const;
    void EndRequest(StreamRequest* request);
    // Asserts the order of the buffer positions: begin <= parse <= write <= end and the reclaim
    // position inside the buffer. A broken order means the ring's bookkeeping is corrupt.
    void CheckPositions() const;

    static void OpenCallback(AsyncOp* op);
    static void CloseCallback(AsyncOp* op);
    static void ReadCallback(AsyncOp* op);
};

} // namespace filesys
} // namespace core
} // namespace qm
