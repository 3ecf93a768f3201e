#pragma once
// A read-ahead streaming reader over a ring buffer the caller provides. Queued file requests are
// read asynchronously on the file system's device thread, one read of the read size at a time,
// and cut into chunks by a parser. The caller takes chunks in stream order and releases them;
// when every byte of the buffer is held by unreleased chunks the stream waits (stalls) until one
// is released. Every call is safe against the device thread (the stream's own futex).

#include <cstdint>

namespace qm {
namespace core {
namespace filesys {

class Handle;
struct StreamState;

class Stream {
public:
    enum ParseReturnValue : int {
        kParseMoreData = 0, // more bytes are needed
        kParseChunk = 1, // a chunk of *chunkSize bytes is complete
        kParseLastChunk = 2, // the same, and it is the request's last
    };
    using ConsumerFilter = bool (*)(void* filterContext, void* data);
    using Parser = ParseReturnValue (*)(void* data, unsigned int available, int requestId, void* context,
                                        ConsumerFilter filter, void* filterContext, unsigned int* chunkSize);

    enum State : int { kStateIdle = 0, kStateStreaming = 1, kStateStalled = 2 };
    enum RequestState : int {
        kRequestNone = 0, // unknown, failed to open, or read, consumed and recycled
        kRequestQueued = 1,
        kRequestActive = 2,
        kRequestFinished = 3, // read to its end
        kRequestCancelled = 4,
    };
    // Request flags: keep the bytes after the last parsed chunk instead of handing them out.
    enum RequestFlags : unsigned int { kRequestNoRemainderChunk = 2 };

    struct ChunkInfo {
        enum ChunkState : int { kReady = 0, kTaken = 1, kReleased = 2 };
        ChunkInfo* mpPrevious;
        ChunkInfo* mpNext;
        int miRequestId;
        unsigned int muSize;
        void* mpData;
        int miState;
        int miConsumer;
    };

    using DropOutCallback = void (*)(Stream* stream, void* context);

    // requestCount: at most 256 requests queued at once. readSize 0: a sixth of the buffer
    // rounded up to a multiple of 2048. parser null: the built-in one (chunks of 2048 bytes).
    // Returns null when the manager does not exist or its allocator fails.
    static Stream* Create(int requestCount, void* buffer, int bufferSize, int readSize, Parser parser,
                          void* parserContext, unsigned int defaultRequestFlags);

    // Queues a file from a byte offset; returns the request id (never 0), or 0 when no request
    // record is free. With a handle the caller's open file is read and never closed by the
    // stream. Null parser, context or flags take the stream's defaults.
    int QueueFile(const char* name, Handle* handle, int64_t offset, Parser parser = nullptr,
                  void* parserContext = nullptr, unsigned int flags = 0);
    int QueueFile(const char* name, int64_t offset, Parser parser = nullptr, void* parserContext = nullptr,
                  unsigned int flags = 0);

    // The next complete chunk in stream order, or null.
    ChunkInfo* GetChunk();
    void ReleaseChunk(ChunkInfo* chunk);

    // An unknown id does nothing.
    void CancelRequest(int requestId);
    // Cancels every request, drops every buffered chunk and the read under way.
    void Kill();
    // Kills the stream, waits until it no longer runs, closes its file and frees it.
    void Destroy();
    // Closes the stream's own open file, waiting for it, and forgets the name.
    void CloseFileHandle();

    int GetState();
    unsigned int Gettable();
    unsigned int Gettable(int requestId);
    int GetRequestState(int requestId);
    int64_t GetFileSize();

    // Tuning the audio engine sets directly; all 0 after creation.
    void SetParseThresholds(unsigned int parseThreshold, unsigned int resumeThreshold);
    void SetDropOut(DropOutCallback callback, void* context, unsigned int percentage);

    // The built-in parser: a chunk of 2048 bytes once that many are there.
    static ParseReturnValue DefaultParser(void* data, unsigned int available, int requestId, void* context,
                                          ConsumerFilter filter, void* filterContext,
                                          unsigned int* chunkSize);

    StreamState* GetInternalState() const { return mpState; }

private:
    friend struct StreamState;
    Stream() = default;
    ~Stream() = default;

    Stream* mpPrevious = nullptr;
    Stream* mpNext = nullptr;
    StreamState* mpState = nullptr;
    int miConsumer = 1;
    unsigned int muGettable = 0;
    ChunkInfo* mpNextChunk = nullptr;
};

} // namespace filesys
} // namespace core
} // namespace qm
