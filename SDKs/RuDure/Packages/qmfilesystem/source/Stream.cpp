/*
 * Reads queued files piece by piece into one buffer supplied by the caller and hands the data out
 * as chunks. A request opens its file if needed, reads run one at a time, the parser cuts the
 * unparsed bytes into chunks, and the completion callbacks start the next step. The consumer takes
 * chunks with GetChunk and gives them back with ReleaseChunk, which makes room for more reads. One
 * asynchronous operation serves opening, reading and closing, so mbOpBusy must be false before
 * another is begun. The state is guarded by the stream's futex, which the inner StreamState
 * functions expect to be held already.
 */
#include "qmfilesystem/Stream.h"

#include <algorithm>
#include <cassert>
#include <atomic>
#include <cstring>
#include <new>

#include "Profile.h"
#include "StreamState.h"
#include "VyStdC/String.h"
#include "VyThread/ThreadTime.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Handle.h"

namespace qm {
namespace core {
namespace filesys {
namespace {

using Vy::Thread::FutexLock;

// Serves both as the default parser's chunk size and as the unit that a default read size is
// rounded up to.
constexpr unsigned int kDefaultChunk = 2048;
// Leaves the low 8 bits of a request id free for the slot number.
constexpr uint32_t kGenerationStep = 256;
// Reads land on, and the unparsed bytes keep, this alignment.
constexpr uintptr_t kAlignment = 16;
// Room never written: the last bytes of the buffer, and the bytes before the reclaim position
// (plus one, so that the write position never reaches the reclaim position and a full buffer
// cannot look empty).
constexpr ptrdiff_t kBufferMargin = 16;
constexpr ptrdiff_t kReclaimMargin = kBufferMargin + 1;
// How long a wait for the devices sleeps between looks.
const Vy::Thread::ThreadTime kWaitPause(0, 1000000);

// The second value of the stream's profiling events: which call or step sent it.
namespace ProfileCode {
constexpr int64_t kCreate = 0; // buffer and call events
constexpr int64_t kUsageLowered = 1;
constexpr int64_t kDestroy = 2;
constexpr int64_t kKill = 3; // request events
constexpr int64_t kRequestStarted = 8;
constexpr int64_t kRequestEnded = 9;
constexpr int64_t kRequestCancelled = 10;
constexpr int64_t kDataEnded = 11;
constexpr int64_t kQueueFile = 13; // call events
constexpr int64_t kCancelRequest = 15;
constexpr int64_t kGetChunk = 16;
constexpr int64_t kReleaseChunk = 17;
constexpr int64_t kReadDone = 18; // state events
constexpr int64_t kParse = 19;
constexpr int64_t kRestart = 20;
constexpr int64_t kStartNext = 21;
constexpr int64_t kGreedyOff = 0; // greedy events
constexpr int64_t kGreedyOn = 1;
} // namespace ProfileCode

// Shared by all streams, so a request id from one stream does not match a request of another until
// the counter wraps.
std::atomic<uint32_t> gGeneration{0};

uint8_t* AlignUp16(uint8_t* p)
{
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + kAlignment - 1) & ~(kAlignment - 1));
}

uint8_t* AlignDown16(uint8_t* p)
{
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~(kAlignment - 1));
}

// A new request id for the slot: the generation steps by 256 and is never 0.
int NewRequestId(int slot)
{
    uint32_t generation;
    do
        generation = gGeneration.fetch_add(kGenerationStep) + kGenerationStep;
    while (generation == 0);
    // Generation 768 in slot 5 gives 773, and 773 & 0xFF gives the slot back. Large generations
    // make the int negative, so test an id against 0, not for being positive.
    return int(generation | uint32_t(slot));
}

// The value is a ProfileCode for most events, but a chunk event carries its size, a read its
// offset in the buffer and an opened file its position.
void ProfileStream(int event, const StreamState* state, const StreamRequest* request, int64_t value = 0)
{
    ProfileEventData data;
    data.mpSubject = state->mpStream;
    data.mpObject = state->mpFile;
    data.miValues[0] = request ? request->miId : 0;
    data.miValues[1] = value;
    data.miValues[2] = state->muUsage;
    data.miValues[3] = state->miState;
    data.miValues[4] = state->miFilePosition;
    data.mpText = request ? request->mName : nullptr;
    Profile(event, "", data);
}

// Lets the devices run until done (asked with the stream's futex held) answers true.
template <class Done>
void WaitUntil(StreamState* state, Done done)
{
    for (;;) {
        {
            FutexLock lock(state->mFutex);
            if (done())
                return;
        }
        // The futex is free during the idle call and the sleep; held, it would keep the callbacks
        // from making the condition true.
        Manager::Idle();
        Vy::Thread::ThreadSleep(kWaitPause);
    }
}

} // namespace

// Cuts pieces of 2048 bytes. For 5000 bytes of data it gives two chunks and then asks for more; at
// the end ParseChunks cuts the remaining 904 bytes itself, unless the request forbids it.
Stream::ParseReturnValue Stream::DefaultParser(void*, unsigned int available, int, void*, ConsumerFilter,
                                               void*, unsigned int* chunkSize)
{
    if (available < kDefaultChunk)
        return kParseMoreData;
    *chunkSize = kDefaultChunk;
    return kParseChunk;
}

// Returns null for bad arguments, a missing manager or failed memory. The buffer stays the
// caller's: it must outlive the stream, and Destroy does not free it. At most 256 requests are
// allowed because the slot takes 8 bits of an id.
Stream* Stream::Create(int requestCount, void* buffer, int bufferSize, int readSize, Parser parser,
                       void* parserContext, unsigned int defaultRequestFlags)
{
    if (!Manager::GetInstance() || !buffer || bufferSize <= 0 || requestCount <= 0 || requestCount > 256)
        return nullptr;
    void* stateBlock = Manager::Allocate(sizeof(StreamState));
    void* requestBlock = Manager::Allocate(sizeof(StreamRequest) * size_t(requestCount));
    void* streamBlock = Manager::Allocate(sizeof(Stream));
    if (!stateBlock || !requestBlock || !streamBlock) {
        // Free accepts null, so whichever of the three blocks were allocated are given back.
        Manager::Free(stateBlock);
        Manager::Free(requestBlock);
        Manager::Free(streamBlock);
        return nullptr;
    }
    StreamState* state = new (stateBlock) StreamState();
    state->mpRequests = static_cast<StreamRequest*>(requestBlock);
    state->miRequestCount = requestCount;
    // Counting down puts slot 0 at the head of the free list. The id holds just the slot until
    // QueueFile adds a generation.
    for (int i = requestCount; i-- > 0;) {
        StreamRequest* request = new (&state->mpRequests[i]) StreamRequest();
        request->miId = i;
        request->mpNext = state->mpFreeRequests;
        state->mpFreeRequests = request;
    }
    Stream* stream = new (streamBlock) Stream();
    stream->mpState = state;
    state->mpStream = stream;
    state->mpBufferBegin = static_cast<uint8_t*>(buffer);
    state->mpBufferEnd = state->mpBufferBegin + bufferSize;
    // Equal positions mean an empty buffer with nothing held.
    state->mpReclaim = state->mpParse = state->mpWrite = state->mpBufferBegin;
    state->muGreedyThreshold = unsigned(bufferSize) / 3;
    // The default is a sixth of the buffer, rounded up to a multiple of 2048: a buffer of 65536
    // gives 10922, and so 12288.
    state->muReadSize = readSize > 0
                            ? unsigned(readSize)
                            : (unsigned(bufferSize) / 6 + kDefaultChunk - 1) / kDefaultChunk * kDefaultChunk;
    state->mpDefaultParser = parser ? parser : DefaultParser;
    state->mpDefaultContext = parserContext;
    state->muDefaultFlags = defaultRequestFlags;
    ProfileStream(kEventStreamBuffer, state, nullptr, ProfileCode::kCreate);
    ProfileStream(kEventStreamCall, state, nullptr, ProfileCode::kCreate);
    return stream;
}

int Stream::QueueFile(const char* name, int64_t offset, Parser parser, void* parserContext,
                      unsigned int flags)
{
    return QueueFile(name, nullptr, offset, parser, parserContext, flags);
}

// Returns the new request's id, or 0 when no record is free. A null handle means the file is
// opened by name; a given handle is used but not closed by the stream. A null parser, a null
// context and zero flags each fall back to the stream's defaults separately.
int Stream::QueueFile(const char* name, Handle* handle, int64_t offset, Parser parser, void* parserContext,
                      unsigned int flags)
{
    StreamState* state = mpState;
    FutexLock lock(state->mFutex);
    // Records of requests read to their end are recycled while the stream reads; an idle stream
    // recycles them here, once their chunks are released.
    if (!state->mpFreeRequests) {
        state->Reclaim();
        state->FreeFinishedRequests();
    }
    StreamRequest* request = state->mpFreeRequests;
    if (!request)
        return 0;
    state->mpFreeRequests = request->mpNext;
    // Saved first, because the reset on the next line wipes the id that holds the slot.
    const int slot = request->miId & 0xFF;
    *request = StreamRequest();
    request->miId = NewRequestId(slot);
    Vy::StdC::Strlcpy(request->mName, name ? name : "", sizeof(request->mName));
    request->mpHandle = handle;
    request->miOffset = offset;
    request->mpParser = parser ? parser : state->mpDefaultParser;
    request->mpParserContext = parserContext ? parserContext : state->mpDefaultContext;
    request->muFlags = flags ? flags : state->muDefaultFlags;
    request->miState = kRequestQueued;
    request->mpPrevious = state->mpTail;
    if (state->mpTail)
        state->mpTail->mpNext = request;
    else
        state->mpHead = request;
    state->mpTail = request;
    ProfileStream(kEventStreamCall, state, request, ProfileCode::kQueueFile);
    // A stream that is streaming or stalled reaches the new request by itself when the current one
    // ends.
    if (state->miState == kStateIdle) {
        state->miState = kStateStreaming;
        state->StartNextRequest(state->ReadPriority());
    }
    // FreeRequest leaves the id in place, so it is returned even if opening failed at once;
    // GetRequestState then answers kRequestNone.
    return request->miId;
}

// Returns the oldest ready chunk, or null. The bytes stop being gettable, but they count as used
// and keep their place in the buffer until ReleaseChunk.
Stream::ChunkInfo* Stream::GetChunk()
{
    StreamState* state = mpState;
    FutexLock lock(state->mFutex);
    ChunkInfo* chunk = mpNextChunk;
    if (chunk) {
        chunk->miState = ChunkInfo::kTaken;
        muGettable -= chunk->muSize;
        if (StreamRequest* request = state->FindRequest(chunk->miRequestId))
            request->muGettable -= chunk->muSize;
        mpNextChunk = state->NextReadyChunk(chunk);
        // With nothing left to take, the half-full mark goes, so releasing these chunks does not
        // report a drop-out.
        if (!mpNextChunk)
            state->muFlags &= ~StreamState::kFlagHalfFull;
        ProfileStream(kEventStreamCall, state, nullptr, ProfileCode::kGetChunk);
    }
    return chunk;
}

// Chunks may be released in any order, and a null or a second release does nothing. The memory is
// not reused here: Reclaim does that on the next Restart.
void Stream::ReleaseChunk(ChunkInfo* chunk)
{
    if (!chunk)
        return;
    StreamState* state = mpState;
    FutexLock lock(state->mFutex);
    if (chunk->miState != ChunkInfo::kReleased) {
        chunk->miState = ChunkInfo::kReleased;
        state->LowerUsage(chunk->muSize);
        ProfileStream(kEventStreamCall, state, nullptr, ProfileCode::kReleaseChunk);
        // A stalled stream has no operation under way whose completion could wake it, so the
        // release itself must start it again.
        if (state->miState == kStateStalled) {
            state->miState = kStateStreaming;
            state->Restart(state->ReadPriority());
        }
    }
}

// A queued request is dropped at once. One that has started keeps its record while it has chunks:
// those not yet taken are released here, but those the consumer has taken must still be released
// by it.
void Stream::CancelRequest(int requestId)
{
    StreamState* state = mpState;
    FutexLock lock(state->mFutex);
    StreamRequest* request = state->FindRequest(requestId);
    if (request) {
        ProfileStream(kEventStreamCall, state, request, ProfileCode::kCancelRequest);
        if (request->miState == kRequestQueued) {
            state->FreeRequest(request);
        } else if (request->miState == kRequestActive || request->miState == kRequestFinished) {
            request->miState = kRequestCancelled;
            ProfileStream(kEventStreamRequest, state, request, ProfileCode::kRequestCancelled);
            for (ChunkInfo* chunk = state->mpChunkHead; chunk; chunk = chunk->mpNext)
                if (chunk->miRequestId == requestId && chunk->miState == ChunkInfo::kReady)
                    state->ReleaseChunkData(chunk);
            // The next chunk may have been one of those just released, so the search starts again
            // from the oldest.
            mpNextChunk = state->NextReadyChunk(nullptr);
            // With a read under way its completion moves on; otherwise move on now.
            if (request == state->mpCurrent && !state->mbOpBusy && state->miState != kStateIdle) {
                state->StartNextRequest(StreamState::kNextRequestPriority);
            } else if (state->miState == kStateStalled) {
                // The released chunks made room, as a released chunk does: the stream goes on
                // rather than waiting for a release that may never come.
                state->miState = kStateStreaming;
                state->Restart(state->ReadPriority());
            }
        }
    }
}

// Drops all requests and chunks without waiting. Chunks the consumer still holds count as
// released, so their data must no longer be used. With an operation under way the stream may
// become idle only when the callback runs.
void Stream::Kill()
{
    StreamState* state = mpState;
    bool bCancelOp = false;
    {
        FutexLock lock(state->mFutex);
        ProfileStream(kEventStreamRequest, state, state->mpCurrent, ProfileCode::kKill);
        // Queued requests lie behind the active one, so walking back from the tail meets them
        // first and stops at one already finished.
        for (StreamRequest* request = state->mpTail;
             request && (request->miState == kRequestQueued || request->miState == kRequestActive);) {
            // Read before the request is freed, since FreeRequest clears the link.
            StreamRequest* previous = request->mpPrevious;
            if (request->miState == kRequestQueued)
                state->FreeRequest(request);
            else
                request->miState = kRequestCancelled;
            request = previous;
        }
        while (state->mpHead && state->mpHead != state->mpCurrent)
            state->FreeRequest(state->mpHead);
        if (state->mpCurrent)
            state->mpCurrent->miState = kRequestCancelled;
        for (StreamRequest* request = state->mpHead; request; request = request->mpNext)
            request->muGettable = 0;
        muGettable = 0;
        mpNextChunk = nullptr;
        state->muUsage = 0;
        for (ChunkInfo* chunk = state->mpChunkHead; chunk; chunk = chunk->mpNext)
            chunk->miState = ChunkInfo::kReleased;
        // Otherwise the state stays as it is; the callback then finds no queued request and sets
        // it to idle.
        if (state->miState == kStateStalled || !state->mbOpBusy)
            state->miState = kStateIdle;
        state->muFlags &= ~StreamState::kFlagHalfFull;
        // A close is let finish so the file is not left open.
        bCancelOp = state->mbOpBusy && state->miOpKind != StreamState::kOpClose;
    }
    if (bCancelOp)
        state->mOp.Cancel(); // outside the futex: its callback takes the futex
}

// Blocks until the stream is quiet, then frees it, so the pointer is dead on return. It must not
// be called with the futex held, because the callbacks it waits for need it.
void Stream::Destroy()
{
    StreamState* state = mpState;
    Kill();
    WaitUntil(state, [state] { return state->miState == kStateIdle && !state->mbOpBusy; });
    {
        FutexLock lock(state->mFutex);
        // CloseCallback checks this code and, finding it cleared, starts no further request.
        state->muCode = 0;
        state->CloseOwnedFile();
    }
    WaitUntil(state, [state] { return !state->mbOpBusy; });
    // The device thread may still be finishing the last completion of the operation.
    state->mOp.GetStatus(Vy::Thread::kTimeoutNone);
    ProfileStream(kEventStreamBuffer, state, nullptr, ProfileCode::kDestroy);
    ProfileStream(kEventStreamCall, state, nullptr, ProfileCode::kDestroy);
    // Both lists are freed: chunks still linked to the buffer and spare records kept for reuse.
    for (ChunkInfo* list : {state->mpChunkHead, state->mpFreeChunks}) {
        while (list) {
            ChunkInfo* next = list->mpNext;
            Manager::Free(list);
            list = next;
        }
    }
    for (int i = 0; i < state->miRequestCount; ++i)
        state->mpRequests[i].~StreamRequest();
    Manager::Free(state->mpRequests);
    state->~StreamState();
    Manager::Free(state);
    this->~Stream();
    Manager::Free(this);
}

// Waits for a moment with no operation under way, then closes the stream's own file and waits for
// that close. The function below is called again on each look, so bClosing tells it whether the
// close has been started.
void Stream::CloseFileHandle()
{
    StreamState* state = mpState;
    bool bClosing = false;
    WaitUntil(state, [state, &bClosing] {
        if (bClosing) {
            // The close's completion has run once the operation is no longer that close (it may
            // have gone on to reopen the file for the request under way, on another device).
            return !(state->mbOpBusy && state->miOpKind == StreamState::kOpClose);
        }
        if (state->mbOpBusy)
            return false;
        // Worked out before the close, because the callback can run at once and clear mpFile.
        bClosing = state->mpFile && !(state->muFlags & StreamState::kFlagCallerHandle);
        state->CloseOwnedFile();
        state->mpFile = nullptr; // a caller's handle is only forgotten
        state->muFlags &= ~StreamState::kFlagCallerHandle;
        state->mFileName[0] = '\0';
        return !bClosing;
    });
}

int Stream::GetState()
{
    FutexLock lock(mpState->mFutex);
    return mpState->miState;
}

unsigned int Stream::Gettable()
{
    FutexLock lock(mpState->mFutex);
    return muGettable;
}

// Counts the request's chunks that are ready but not yet taken; an unknown or recycled id gives 0.
unsigned int Stream::Gettable(int requestId)
{
    FutexLock lock(mpState->mFutex);
    const StreamRequest* request = mpState->FindRequest(requestId);
    return request ? request->muGettable : 0;
}

// Answers kRequestNone once the record has been freed, so a request that finished long ago looks
// like one that never was.
int Stream::GetRequestState(int requestId)
{
    FutexLock lock(mpState->mFutex);
    const StreamRequest* request = mpState->FindRequest(requestId);
    return request ? request->miState : kRequestNone;
}

int64_t Stream::GetFileSize()
{
    FutexLock lock(mpState->mFutex);
    return mpState->miFileSize;
}

// Parsing waits until parseThreshold unparsed bytes have gathered, then goes on until fewer than
// resumeThreshold are left. The gap between the two keeps the parser from being called for each
// small read.
void Stream::SetParseThresholds(unsigned int parseThreshold, unsigned int resumeThreshold)
{
    FutexLock lock(mpState->mFutex);
    mpState->muParseThreshold = parseThreshold;
    mpState->muParseResumeThreshold = resumeThreshold;
}

// The callback is called when usage, after reaching half the buffer, falls below this percentage
// of it. It runs with the stream's futex held.
void Stream::SetDropOut(DropOutCallback callback, void* context, unsigned int percentage)
{
    FutexLock lock(mpState->mFutex);
    mpState->mpDropOutCallback = callback;
    mpState->mpDropOutContext = context;
    mpState->muDropOutPercentage = percentage;
}

// --- the inside ------------------------------------------------------------------------------

void StreamState::CheckPositions() const
{
    assert(mpBufferBegin <= mpParse && mpParse <= mpWrite && mpWrite <= mpBufferEnd &&
           "the parse and write positions lie in order inside the buffer");
    assert(mpBufferBegin <= mpReclaim && mpReclaim <= mpBufferEnd &&
           "the reclaim position lies inside the buffer");
}

StreamRequest* StreamState::FindRequest(int id)
{
    if (id == 0)
        return nullptr;
    const int slot = id & 0xFF;
    if (slot >= miRequestCount)
        return nullptr;
    StreamRequest* request = &mpRequests[slot];
    // Comparing the whole id rejects old ones: after slot 5 passes from id 773 to 1029, looking up
    // 773 finds the same record but not the same id.
    return request->miId == id && request->miState != Stream::kRequestNone ? request : nullptr;
}

void StreamState::FreeRequest(StreamRequest* request)
{
    if (request->mpPrevious)
        request->mpPrevious->mpNext = request->mpNext;
    else
        mpHead = request->mpNext;
    if (request->mpNext)
        request->mpNext->mpPrevious = request->mpPrevious;
    else
        mpTail = request->mpPrevious;
    // Stepping back keeps the place in the queue. With A, B, C and B current, freeing B makes A
    // current, and the request after A is now C.
    if (mpCurrent == request)
        mpCurrent = request->mpPrevious;
    request->miState = Stream::kRequestNone;
    request->mpPrevious = nullptr;
    request->mpNext = mpFreeRequests;
    mpFreeRequests = request;
}

void StreamState::StartNextRequest(int priority)
{
    ProfileStream(kEventStreamState, this, mpCurrent, ProfileCode::kStartNext);
    // A current request already dealt with is only a marker for where to go on; with none, the
    // search starts at the head.
    StreamRequest* next = mpCurrent && mpCurrent->miState == Stream::kRequestQueued
                              ? mpCurrent
                              : (mpCurrent ? mpCurrent->mpNext : mpHead);
    while (next && next->miState != Stream::kRequestQueued)
        next = next->mpNext;
    if (!next) {
        miState = Stream::kStateIdle;
        return;
    }
    miState = Stream::kStateStreaming;
    mpCurrent = next;
    next->miState = Stream::kRequestActive;
    ProfileStream(kEventStreamRequest, this, next, ProfileCode::kRequestStarted);
    // The new file starts at a multiple of 16, and setting the write position to it discards what
    // the last request left unparsed. The step is at most 15 bytes, less than the margin kept
    // before held data; the clamp covers the end of the buffer.
    mpParse = std::min(AlignUp16(mpParse), mpBufferEnd);
    mpWrite = mpParse;
    next->mpBufferStart = mpWrite;
    CheckPositions();
    miFilePosition = next->miOffset;
    BeginFile(next, priority);
}

// Gets the request's file in place and starts reading: it uses the caller's handle, keeps the file
// already open under the same name, or closes the old file and opens the new one. When a close is
// needed it returns, and CloseCallback calls it again with no file open.
void StreamState::BeginFile(StreamRequest* request, int priority)
{
    const bool bOwned = mpFile && !(muFlags & kFlagCallerHandle);
    if (request->mpHandle) {
        if (bOwned && mpFile != request->mpHandle) {
            CloseOwnedFile(); // its completion begins this request again
            return;
        }
        mpFile = request->mpHandle;
        muFlags |= kFlagCallerHandle;
        // Without a name, a later request by name cannot mistake the caller's handle for its own
        // file.
        mFileName[0] = '\0';
        miFileSize = mpFile->GetSize();
        Restart(priority);
        return;
    }
    if (mpFile && mFileName[0] && strcmp(mFileName, request->mName) == 0) {
        Restart(priority); // the same file: no reopening
        return;
    }
    if (bOwned) {
        CloseOwnedFile();
        return;
    }
    mpFile = nullptr;
    muFlags &= ~kFlagCallerHandle;
    OpenFile(request, priority);
}

void StreamState::OpenFile(StreamRequest* request, int priority)
{
    mbOpBusy = true;
    miOpKind = kOpOpen;
    if (mOp.Open(request->mName, kOpenExisting, OpenCallback, this, priority) < 0) {
        mbOpBusy = false;
        miOpKind = kOpNone;
        FreeRequest(request); // a failed open drops the request
        // Each failure removes one request from the queue, so this chain of calls ends even if no
        // file can be opened.
        StartNextRequest(kNextRequestPriority);
    }
}

void StreamState::CloseOwnedFile()
{
    if (!mpFile || (muFlags & kFlagCallerHandle))
        return;
    Handle* file = mpFile;
    ProfileStream(kEventStreamFileClosed, this, mpCurrent);
    // Set before the call: a callback that runs at once clears both, and setting them afterwards
    // would leave the stream busy for good.
    mbOpBusy = true;
    miOpKind = kOpClose;
    mOp.Close(file, CloseCallback, this, 0); // runs the callback at once when the device stops
}

// Frees buffer space from the oldest chunk onwards and stops at the first one still held. With A
// and C released but B taken, only A's space comes free; C must wait for B.
void StreamState::Reclaim()
{
    uint8_t* freedEnd = nullptr;
    while (mpChunkHead && mpChunkHead->miState == Stream::ChunkInfo::kReleased) {
        Stream::ChunkInfo* chunk = mpChunkHead;
        freedEnd = static_cast<uint8_t*>(chunk->mpData) + chunk->muSize;
        mpChunkHead = chunk->mpNext;
        if (mpChunkHead)
            mpChunkHead->mpPrevious = nullptr;
        else
            mpChunkTail = nullptr;
        chunk->mpNext = mpFreeChunks;
        mpFreeChunks = chunk;
    }
    // The oldest held chunk bounds the space that may be written. With none left, the bound moves
    // up to the unparsed bytes instead.
    if (mpChunkHead)
        mpReclaim = static_cast<uint8_t*>(mpChunkHead->mpData);
    else if (freedEnd || mpReclaim > mpWrite)
        // Nothing is held: everything before the unparsed bytes is free.
        mpReclaim = AlignDown16(std::max(mpParse, mpBufferBegin));
    // Rounding down can land before a buffer that does not itself begin on a multiple of 16.
    if (mpReclaim < mpBufferBegin)
        mpReclaim = mpBufferBegin;
    CheckPositions();
}

// Released chunks count too until Reclaim unlinks them, which is why callers run Reclaim before
// FreeFinishedRequests.
bool StreamState::HasChunks(int requestId) const
{
    for (const Stream::ChunkInfo* chunk = mpChunkHead; chunk; chunk = chunk->mpNext)
        if (chunk->miRequestId == requestId)
            return true;
    return false;
}

void StreamState::FreeFinishedRequests()
{
    StreamRequest* request = mpHead;
    // Stops at the current request, since StartNextRequest still needs it to find its place. A
    // record with chunks stays, so that FindRequest can lower its gettable count.
    while (request && request != mpCurrent) {
        StreamRequest* next = request->mpNext;
        if ((request->miState == Stream::kRequestFinished || request->miState == Stream::kRequestCancelled) &&
            !HasChunks(request->miId))
            FreeRequest(request);
        request = next;
    }
}

// Issues the next read for the current request, or stalls the stream when a full read does not
// fit. It does nothing unless the request is active and its file is open, so callers need not
// check that.
void StreamState::Restart(int priority)
{
    if (miState == Stream::kStateIdle || !mpCurrent || mpCurrent->miState != Stream::kRequestActive ||
        !mpFile)
        return;
    ProfileStream(kEventStreamState, this, mpCurrent, ProfileCode::kRestart);
    Reclaim();
    FreeFinishedRequests();

    const auto room = [&] {
        // After the write position has wrapped, free space ends before the held data; otherwise it
        // ends at the end of the buffer.
        return mpWrite < mpReclaim ? (mpReclaim - mpWrite) - kReclaimMargin
                                   : (mpBufferEnd - mpWrite) - kBufferMargin;
    };
    ptrdiff_t free = room();
    // In a buffer of 65536 with write at 60000, room is 5520, too little for a read of 12288. With
    // parse at 59000 and reclaim at 20000, the 1000 unparsed bytes move to offset 8, write becomes
    // 1008 and room grows to 18975.
    if (free < ptrdiff_t(muReadSize) && mpWrite >= mpReclaim) {
        // Move the unparsed bytes to the start, keeping their address modulo the alignment.
        const ptrdiff_t unparsed = mpWrite - mpParse;
        uint8_t* destination =
            mpBufferBegin +
            ((reinterpret_cast<uintptr_t>(mpParse) - reinterpret_cast<uintptr_t>(mpBufferBegin)) &
             (kAlignment - 1));
        // With no chunk held, nothing but these bytes is in use: they may move whenever they
        // fit, and afterwards all the rest is room. (Held to the reclaim position of the last
        // freed chunk, the stream would stall with nothing left to release.)
        const bool bNothingHeld = !mpChunkHead;
        if (destination + unparsed <= (bNothingHeld ? mpBufferEnd : mpReclaim - kReclaimMargin)) {
            // The two ranges may overlap, so memcpy would not do.
            memmove(destination, mpParse, size_t(unparsed));
            if (mpCurrent->mpBufferStart >= mpParse)
                mpCurrent->mpBufferStart = destination;
            mpParse = destination;
            mpWrite = destination + unparsed;
            // Keeps the reclaim position at or before the data, so the room is measured to the end
            // of the buffer.
            if (bNothingHeld)
                mpReclaim = std::max(AlignDown16(mpParse), mpBufferBegin);
            free = room();
        }
    }
    if (free < ptrdiff_t(muReadSize)) {
        miState = Stream::kStateStalled; // until a chunk is released
        return;
    }
    CheckPositions();
    assert(mpWrite + muReadSize <=
               (mpWrite < mpReclaim ? mpReclaim - kReclaimMargin : mpBufferEnd - kBufferMargin) &&
           "a read fits the room before the held data or the end of the buffer");
    miState = Stream::kStateStreaming;
    // Reads start at a multiple of 4: position 10 reads from 8, and the 2 extra bytes are noted
    // for ReadCallback to drop.
    const int64_t aligned = miFilePosition & ~int64_t(3);
    miSkip = miFilePosition - aligned;
    // Kept for ReadCallback, which takes fewer bytes than this as the end of the data.
    miLastReadSize = muReadSize;
    mbOpBusy = true;
    miOpKind = kOpRead;
    ProfileStream(kEventStreamReadIssued, this, mpCurrent, mpWrite - mpBufferBegin);
    if (mOp.Read(mpFile, mpWrite, aligned, muReadSize, ReadCallback, this, priority) < 0) {
        // The device is stopping: nothing more will come for this request.
        mbOpBusy = false;
        miOpKind = kOpNone;
        EndRequest(mpCurrent);
        StartNextRequest(kNextRequestPriority);
    }
}

void StreamState::EndRequest(StreamRequest* request)
{
    request->mbEnded = true;
    // A cancelled request stays cancelled, so its state does not claim that it was read to the
    // end.
    if (request->miState == Stream::kRequestActive)
        request->miState = Stream::kRequestFinished;
    ProfileStream(kEventStreamRequest, this, request, ProfileCode::kRequestEnded);
}

// Lets the parser cut as many chunks as it can from the unparsed bytes. Returns whether the
// request needs another read, which is false at the end of the data or once the parser has named
// its last chunk.
bool StreamState::ParseChunks(StreamRequest* request, bool* pbLastCut)
{
    *pbLastCut = false;
    ProfileStream(kEventStreamState, this, request, ProfileCode::kParse);
    // The thresholds only put parsing off while more data comes: the end of the data, or unparsed
    // bytes that leave no room for another read, are parsed whatever the thresholds say.
    const unsigned int unparsed = unsigned(mpWrite - mpParse);
    // With a buffer of 65536 and reads of 12288, more than 53216 unparsed bytes are parsed
    // whatever the threshold. The sum is taken in 64 bits so that it cannot wrap.
    if (unparsed >= muParseThreshold || request->mbEnded ||
        uint64_t(unparsed) + muReadSize + 2 * kAlignment > BufferSize())
        muFlags |= kFlagParsePending;
    while (muFlags & kFlagParsePending) {
        const unsigned int available = unsigned(mpWrite - mpParse);
        unsigned int size = 0;
        // The parser runs with the stream's futex held, and at the end of the data it can be
        // called with 0 bytes available. A size larger than what is available is not cut.
        const Stream::ParseReturnValue answer = request->mpParser(
            mpParse, available, request->miId, request->mpParserContext, nullptr, nullptr, &size);
        if (answer == Stream::kParseLastChunk && size <= available) {
            // A last chunk of size 0 ends the request without adding a chunk.
            if (size)
                CutChunk(request, size);
            *pbLastCut = true;
            break;
        }
        if (answer == Stream::kParseChunk && size > 0 && size <= available) {
            CutChunk(request, size);
            if (!request->mbEnded && unsigned(mpWrite - mpParse) < muParseResumeThreshold)
                muFlags &= ~kFlagParsePending;
            continue;
        }
        // No chunk from the parser: more data is needed, or the rest is the last chunk.
        if (request->mbEnded && !(request->muFlags & Stream::kRequestNoRemainderChunk) && available > 0)
            CutChunk(request, available);
        break;
    }
    if (unsigned(mpWrite - mpParse) < muParseResumeThreshold)
        muFlags &= ~kFlagParsePending;
    return !request->mbEnded && !*pbLastCut;
}

// Turns the next size unparsed bytes into a ready chunk. The chunk points into the buffer and
// nothing is copied, so its bytes must stay where they are until it is released.
void StreamState::CutChunk(StreamRequest* request, unsigned int size)
{
    Stream::ChunkInfo* chunk = mpFreeChunks;
    if (chunk)
        mpFreeChunks = chunk->mpNext;
    else
        chunk = static_cast<Stream::ChunkInfo*>(Manager::Allocate(sizeof(Stream::ChunkInfo)));
    if (!chunk)
        return;
    chunk->mpPrevious = mpChunkTail;
    chunk->mpNext = nullptr;
    chunk->miRequestId = request->miId;
    chunk->muSize = size;
    chunk->mpData = mpParse;
    assert(mpParse + size <= mpWrite && "a chunk holds only bytes read");
    chunk->miState = Stream::ChunkInfo::kReady;
    // The chunk belongs to the consumer set at this moment; NextReadyChunk passes over it while
    // another is set.
    chunk->miConsumer = mpStream->miConsumer;
    if (mpChunkTail)
        mpChunkTail->mpNext = chunk;
    else
        mpChunkHead = chunk;
    mpChunkTail = chunk;
    mpStream->muGettable += size;
    request->muGettable += size;
    if (!mpStream->mpNextChunk)
        mpStream->mpNextChunk = chunk;
    mpParse += size;
    const unsigned int before = muUsage;
    muUsage += size;
    // Acts only on crossing the threshold: with a buffer of 65536 it is 21845, so going from 20480
    // to 22528 switches greedy reading off.
    if (before < muGreedyThreshold && muUsage >= muGreedyThreshold && mbGreedy) {
        mbGreedy = false;
        ProfileStream(kEventStreamGreedy, this, request, ProfileCode::kGreedyOff);
    }
    if (muUsage >= BufferSize() / 2)
        muFlags |= kFlagHalfFull;
    ProfileStream(kEventStreamChunk, this, request, size);
}

// For chunks that were never taken: the gettable counts are lowered here because GetChunk, which
// otherwise does it, has not run for them.
void StreamState::ReleaseChunkData(Stream::ChunkInfo* chunk)
{
    chunk->miState = Stream::ChunkInfo::kReleased;
    mpStream->muGettable -= chunk->muSize;
    if (StreamRequest* request = FindRequest(chunk->miRequestId))
        request->muGettable -= chunk->muSize;
    LowerUsage(chunk->muSize);
}

void StreamState::LowerUsage(unsigned int bytes)
{
    const unsigned int before = muUsage;
    // Stops at 0 because Kill may already have reset the usage before these bytes are given back.
    muUsage = bytes > muUsage ? 0 : muUsage - bytes;
    ProfileStream(kEventStreamBuffer, this, mpCurrent, ProfileCode::kUsageLowered);
    // With a buffer of 65536 and 25 percent, this is reached when usage drops below 16384 after
    // having been 32768 or more. Clearing the mark means one report for each such fall.
    if (miState == Stream::kStateStreaming && mpCurrent && mpCurrent->miState == Stream::kRequestActive &&
        (muFlags & kFlagHalfFull) && uint64_t(muUsage) * 100 < uint64_t(muDropOutPercentage) * BufferSize()) {
        muFlags &= ~kFlagHalfFull;
        if (mpDropOutCallback)
            mpDropOutCallback(mpStream, mpDropOutContext);
        ProfileStream(kEventStreamDropOut, this, mpCurrent, muUsage);
    }
    if (before >= muGreedyThreshold && muUsage < muGreedyThreshold) {
        mbGreedy = true;
        ProfileStream(kEventStreamGreedy, this, mpCurrent, ProfileCode::kGreedyOn);
        // The read already under way gets the new priority too, rather than only the next one.
        if (miState == Stream::kStateStreaming && mbOpBusy && miOpKind == kOpRead)
            mOp.SetPriority(kGreedyPriority);
    }
}

Stream::ChunkInfo* StreamState::NextReadyChunk(Stream::ChunkInfo* after)
{
    Stream::ChunkInfo* chunk = after ? after->mpNext : mpChunkHead;
    while (chunk &&
           (chunk->miState != Stream::ChunkInfo::kReady || chunk->miConsumer != mpStream->miConsumer))
        chunk = chunk->mpNext;
    return chunk;
}

// Runs when an open completes. A good open starts reading, a failed one drops the request, and if
// the request was cancelled meanwhile the next one is started; the opened file then stays in
// mpFile, to be reused or closed later.
void StreamState::OpenCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    FutexLock lock(state->mFutex);
    state->mbOpBusy = false;
    state->miOpKind = kOpNone;
    Handle* handle = op->GetResultHandle(); // kept even when the open was cancelled, to be closed
    StreamRequest* request = state->mpCurrent;
    if (handle) {
        state->mpFile = handle;
        state->muFlags &= ~kFlagCallerHandle;
        // BeginFile compares this name with the next request's to spare a reopening.
        Vy::StdC::Strlcpy(state->mFileName, op->GetPath(), sizeof(state->mFileName));
        state->miFileSize = handle->GetSize();
        ProfileStream(kEventStreamFileOpened, state, request, state->miFilePosition);
    }
    if (request && request->miState == Stream::kRequestActive) {
        if (handle && op->GetStatus(Vy::Thread::kTimeoutImmediate) == AsyncOp::kStatusDone) {
            state->Restart(state->ReadPriority());
        } else {
            state->FreeRequest(request); // a failed open drops the request
            state->StartNextRequest(kNextRequestPriority);
        }
    } else if (state->miState != Stream::kStateIdle) {
        state->StartNextRequest(kNextRequestPriority);
    }
}

void StreamState::CloseCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    FutexLock lock(state->mFutex);
    state->mbOpBusy = false;
    state->miOpKind = kOpNone;
    state->mpFile = nullptr;
    state->mFileName[0] = '\0';
    state->muFlags &= ~kFlagCallerHandle;
    // A request that waited for the old file to close goes on; one cancelled (or killed) while
    // it waited makes way for the next, so the stream does not stay streaming with nothing
    // under way.
    if (state->muCode == kCode && state->miState != Stream::kStateIdle) {
        if (state->mpCurrent && state->mpCurrent->miState == Stream::kRequestActive)
            state->BeginFile(state->mpCurrent, state->ReadPriority());
        else
            state->StartNextRequest(kNextRequestPriority);
    }
}

void StreamState::ReadCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    FutexLock lock(state->mFutex);
    state->mbOpBusy = false;
    state->miOpKind = kOpNone;
    StreamRequest* request = state->mpCurrent;
    const int status = op->GetStatus(Vy::Thread::kTimeoutImmediate);
    // The write position has not moved yet, so the bytes of a cancelled read are simply
    // overwritten later.
    if (!request || request->miState != Stream::kRequestActive || status == AsyncOp::kStatusCancelled) {
        if (state->miState != Stream::kStateIdle)
            state->StartNextRequest(kNextRequestPriority);
        return;
    }
    const int64_t bytes = op->GetResultSize();
    // The read began at the file position rounded down to 4: its first bytes come before the
    // wanted position.
    const int64_t skip = std::min(state->miSkip, bytes);
    // With nothing unparsed, the extra bytes can stay in the buffer and the parse position steps
    // over them.
    if (state->mpParse == state->mpWrite) {
        state->mpWrite += bytes;
        state->mpParse += skip;
    } else {
        // Unparsed bytes lie before it, and they end with the bytes it repeats: those go from
        // the newly read ones, so the data stays in file order.
        memmove(state->mpWrite, state->mpWrite + skip, size_t(bytes - skip));
        state->mpWrite += bytes - skip;
    }
    // Position 10 read from 8 with 4096 bytes advances by 4094 to 4104, the place in the file
    // where the read ended.
    state->miFilePosition += bytes - skip;
    state->miSkip = 0;
    state->CheckPositions();
    ProfileStream(kEventStreamState, state, request, ProfileCode::kReadDone);
    // A file that is an exact multiple of the read size needs one more read: 24576 bytes in reads
    // of 12288 end at a third read that returns 0.
    if (bytes < state->miLastReadSize || status != AsyncOp::kStatusDone) {
        request->mbEnded = true; // a short read or a failed one ends the data
        ProfileStream(kEventStreamRequest, state, request, ProfileCode::kDataEnded);
    }
    bool bLastCut = false;
    const bool bNeedMore = state->ParseChunks(request, &bLastCut);
    if (bNeedMore && !request->mbEnded)
        state->Restart(kContinuePriority);
    else
        state->EndRequest(request);
    if (request->miState == Stream::kRequestFinished)
        state->StartNextRequest(kNextRequestPriority);
}

} // namespace filesys
} // namespace core
} // namespace qm
