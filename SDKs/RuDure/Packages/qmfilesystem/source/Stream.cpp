#include "qmfilesystem/Stream.h"

#include <algorithm>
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

constexpr unsigned int kDefaultChunk = 2048;
constexpr uint32_t kGenerationStep = 256;

std::atomic<uint32_t> gGeneration{0};

uint8_t* AlignUp16(uint8_t* p)
{
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t(15));
}

uint8_t* AlignDown16(uint8_t* p)
{
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(15));
}

// A new request id for the slot: the generation steps by 256 and is never 0.
int NewRequestId(int slot)
{
    uint32_t generation;
    do
        generation = gGeneration.fetch_add(kGenerationStep) + kGenerationStep;
    while (generation == 0);
    return int(generation | uint32_t(slot));
}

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

} // namespace

Stream::ParseReturnValue Stream::DefaultParser(void*, unsigned int available, int, void*, ConsumerFilter,
                                               void*, unsigned int* chunkSize)
{
    if (available < kDefaultChunk)
        return kParseMoreData;
    *chunkSize = kDefaultChunk;
    return kParseChunk;
}

Stream* Stream::Create(int requestCount, void* buffer, int bufferSize, int readSize, Parser parser,
                       void* parserContext, unsigned int defaultRequestFlags)
{
    if (!Manager::GetInstance() || !buffer || bufferSize <= 0 || requestCount <= 0 || requestCount > 256)
        return nullptr;
    void* stateBlock = Manager::Allocate(sizeof(StreamState));
    void* requestBlock = Manager::Allocate(sizeof(StreamRequest) * size_t(requestCount));
    void* streamBlock = Manager::Allocate(sizeof(Stream));
    if (!stateBlock || !requestBlock || !streamBlock) {
        Manager::Free(stateBlock);
        Manager::Free(requestBlock);
        Manager::Free(streamBlock);
        return nullptr;
    }
    StreamState* state = new (stateBlock) StreamState();
    state->mpRequests = static_cast<StreamRequest*>(requestBlock);
    state->miRequestCount = requestCount;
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
    state->mpReclaim = state->mpParse = state->mpWrite = state->mpBufferBegin;
    state->muGreedyThreshold = unsigned(bufferSize) / 3;
    state->muReadSize = readSize > 0
                            ? unsigned(readSize)
                            : (unsigned(bufferSize) / 6 + kDefaultChunk - 1) / kDefaultChunk * kDefaultChunk;
    state->mpDefaultParser = parser ? parser : DefaultParser;
    state->mpDefaultContext = parserContext;
    state->muDefaultFlags = defaultRequestFlags;
    ProfileStream(kEventStreamBuffer, state, nullptr, 0);
    ProfileStream(kEventStreamCall, state, nullptr, 0);
    return stream;
}

int Stream::QueueFile(const char* name, int64_t offset, Parser parser, void* parserContext,
                      unsigned int flags)
{
    return QueueFile(name, nullptr, offset, parser, parserContext, flags);
}

int Stream::QueueFile(const char* name, Handle* handle, int64_t offset, Parser parser, void* parserContext,
                      unsigned int flags)
{
    StreamState* state = mpState;
    state->mFutex.Lock();
    StreamRequest* request = state->mpFreeRequests;
    if (!request) {
        state->mFutex.Unlock();
        return 0;
    }
    state->mpFreeRequests = request->mpNext;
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
    ProfileStream(kEventStreamCall, state, request, 13);
    if (state->miState == kStateIdle) {
        state->miState = kStateStreaming;
        state->StartNextRequest(state->ReadPriority());
    }
    const int id = request->miId;
    state->mFutex.Unlock();
    return id;
}

Stream::ChunkInfo* Stream::GetChunk()
{
    StreamState* state = mpState;
    state->mFutex.Lock();
    ChunkInfo* chunk = mpNextChunk;
    if (chunk) {
        chunk->miState = ChunkInfo::kTaken;
        muGettable -= chunk->muSize;
        if (StreamRequest* request = state->FindRequest(chunk->miRequestId))
            request->muGettable -= chunk->muSize;
        mpNextChunk = state->NextReadyChunk(chunk);
        if (!mpNextChunk)
            state->muFlags &= ~StreamState::kFlagHalfFull;
        ProfileStream(kEventStreamCall, state, nullptr, 16);
    }
    state->mFutex.Unlock();
    return chunk;
}

void Stream::ReleaseChunk(ChunkInfo* chunk)
{
    if (!chunk)
        return;
    StreamState* state = mpState;
    state->mFutex.Lock();
    if (chunk->miState != ChunkInfo::kReleased) {
        chunk->miState = ChunkInfo::kReleased;
        state->LowerUsage(chunk->muSize);
        ProfileStream(kEventStreamCall, state, nullptr, 17);
        if (state->miState == kStateStalled) {
            state->miState = kStateStreaming;
            state->Restart(state->ReadPriority());
        }
    }
    state->mFutex.Unlock();
}

void Stream::CancelRequest(int requestId)
{
    StreamState* state = mpState;
    state->mFutex.Lock();
    StreamRequest* request = state->FindRequest(requestId);
    if (request) {
        ProfileStream(kEventStreamCall, state, request, 15);
        if (request->miState == kRequestQueued) {
            state->FreeRequest(request);
        } else if (request->miState == kRequestActive || request->miState == kRequestFinished) {
            request->miState = kRequestCancelled;
            ProfileStream(kEventStreamRequest, state, request, 10);
            for (ChunkInfo* chunk = state->mpChunkHead; chunk; chunk = chunk->mpNext)
                if (chunk->miRequestId == requestId && chunk->miState == ChunkInfo::kReady)
                    state->ReleaseChunkData(chunk);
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
    state->mFutex.Unlock();
}

void Stream::Kill()
{
    StreamState* state = mpState;
    state->mFutex.Lock();
    ProfileStream(kEventStreamRequest, state, state->mpCurrent, 3);
    for (StreamRequest* request = state->mpTail;
         request && (request->miState == kRequestQueued || request->miState == kRequestActive);) {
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
    if (state->miState == kStateStalled || !state->mbOpBusy)
        state->miState = kStateIdle;
    state->muFlags &= ~StreamState::kFlagHalfFull;
    // A close is let finish so the file is not left open.
    const bool bCancelOp = state->mbOpBusy && state->miOpKind != StreamState::kOpClose;
    state->mFutex.Unlock();
    if (bCancelOp)
        state->mOp.Cancel(); // outside the futex: its callback takes the futex
}

void Stream::Destroy()
{
    StreamState* state = mpState;
    Kill();
    const Vy::Thread::ThreadTime pause(0, 1000000);
    for (;;) {
        state->mFutex.Lock();
        const bool bBusy = state->miState != kStateIdle || state->mbOpBusy;
        state->mFutex.Unlock();
        if (!bBusy)
            break;
        Manager::Idle();
        Vy::Thread::ThreadSleep(pause);
    }
    state->mFutex.Lock();
    state->muCode = 0;
    state->CloseOwnedFile();
    state->mFutex.Unlock();
    for (;;) {
        state->mFutex.Lock();
        const bool bBusy = state->mbOpBusy;
        state->mFutex.Unlock();
        if (!bBusy)
            break;
        Manager::Idle();
        Vy::Thread::ThreadSleep(pause);
    }
    // The device thread may still be finishing the last completion of the operation.
    state->mOp.GetStatus(Vy::Thread::kTimeoutNone);
    ProfileStream(kEventStreamBuffer, state, nullptr, 2);
    ProfileStream(kEventStreamCall, state, nullptr, 2);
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

void Stream::CloseFileHandle()
{
    StreamState* state = mpState;
    const Vy::Thread::ThreadTime pause(0, 1000000);
    bool bClosing = false;
    for (;;) {
        state->mFutex.Lock();
        if (bClosing) {
            // The close's completion has run once the operation is no longer that close (it may
            // have gone on to reopen the file for the request under way, on another device).
            if (!(state->mbOpBusy && state->miOpKind == StreamState::kOpClose)) {
                state->mFutex.Unlock();
                return;
            }
        } else if (!state->mbOpBusy) {
            bClosing = state->mpFile && !(state->muFlags & StreamState::kFlagCallerHandle);
            state->CloseOwnedFile();
            state->mpFile = nullptr; // a caller's handle is only forgotten
            state->muFlags &= ~StreamState::kFlagCallerHandle;
            state->mFileName[0] = '\0';
            if (!bClosing) {
                state->mFutex.Unlock();
                return;
            }
        }
        state->mFutex.Unlock();
        Manager::Idle();
        Vy::Thread::ThreadSleep(pause);
    }
}

int Stream::GetState()
{
    mpState->mFutex.Lock();
    const int state = mpState->miState;
    mpState->mFutex.Unlock();
    return state;
}

unsigned int Stream::Gettable()
{
    mpState->mFutex.Lock();
    const unsigned int gettable = muGettable;
    mpState->mFutex.Unlock();
    return gettable;
}

unsigned int Stream::Gettable(int requestId)
{
    mpState->mFutex.Lock();
    const StreamRequest* request = mpState->FindRequest(requestId);
    const unsigned int gettable = request ? request->muGettable : 0;
    mpState->mFutex.Unlock();
    return gettable;
}

int Stream::GetRequestState(int requestId)
{
    mpState->mFutex.Lock();
    const StreamRequest* request = mpState->FindRequest(requestId);
    const int state = request ? request->miState : kRequestNone;
    mpState->mFutex.Unlock();
    return state;
}

int64_t Stream::GetFileSize()
{
    mpState->mFutex.Lock();
    const int64_t size = mpState->miFileSize;
    mpState->mFutex.Unlock();
    return size;
}

void Stream::SetParseThresholds(unsigned int parseThreshold, unsigned int resumeThreshold)
{
    mpState->mFutex.Lock();
    mpState->muParseThreshold = parseThreshold;
    mpState->muParseResumeThreshold = resumeThreshold;
    mpState->mFutex.Unlock();
}

void Stream::SetDropOut(DropOutCallback callback, void* context, unsigned int percentage)
{
    mpState->mFutex.Lock();
    mpState->mpDropOutCallback = callback;
    mpState->mpDropOutContext = context;
    mpState->muDropOutPercentage = percentage;
    mpState->mFutex.Unlock();
}

// --- the inside ------------------------------------------------------------------------------

StreamRequest* StreamState::FindRequest(int id)
{
    if (id == 0)
        return nullptr;
    const int slot = id & 0xFF;
    if (slot >= miRequestCount)
        return nullptr;
    StreamRequest* request = &mpRequests[slot];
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
    if (mpCurrent == request)
        mpCurrent = request->mpPrevious;
    request->miState = Stream::kRequestNone;
    request->mpPrevious = nullptr;
    request->mpNext = mpFreeRequests;
    mpFreeRequests = request;
}

void StreamState::StartNextRequest(int priority)
{
    ProfileStream(kEventStreamState, this, mpCurrent, 21);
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
    ProfileStream(kEventStreamRequest, this, next, 8);
    mpParse = std::min(AlignUp16(mpParse), mpBufferEnd);
    mpWrite = mpParse;
    next->mpBufferStart = mpWrite;
    miFilePosition = next->miOffset;
    BeginFile(next, priority);
}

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
        StartNextRequest(kNextRequestPriority);
    }
}

void StreamState::CloseOwnedFile()
{
    if (!mpFile || (muFlags & kFlagCallerHandle))
        return;
    Handle* file = mpFile;
    ProfileStream(kEventStreamFileClosed, this, mpCurrent);
    mbOpBusy = true;
    miOpKind = kOpClose;
    mOp.Close(file, CloseCallback, this, 0); // runs the callback at once when the device stops
}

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
    if (mpChunkHead)
        mpReclaim = static_cast<uint8_t*>(mpChunkHead->mpData);
    else if (freedEnd || mpReclaim > mpWrite)
        // Nothing is held: everything before the unparsed bytes is free.
        mpReclaim = AlignDown16(std::max(mpParse, mpBufferBegin));
    if (mpReclaim < mpBufferBegin)
        mpReclaim = mpBufferBegin;
}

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
    while (request && request != mpCurrent) {
        StreamRequest* next = request->mpNext;
        if ((request->miState == Stream::kRequestFinished || request->miState == Stream::kRequestCancelled) &&
            !HasChunks(request->miId))
            FreeRequest(request);
        request = next;
    }
}

void StreamState::Restart(int priority)
{
    if (miState == Stream::kStateIdle || !mpCurrent || mpCurrent->miState != Stream::kRequestActive ||
        !mpFile)
        return;
    ProfileStream(kEventStreamState, this, mpCurrent, 20);
    Reclaim();
    FreeFinishedRequests();

    const auto room = [&] {
        return mpWrite < mpReclaim ? (mpReclaim - mpWrite) - 17 : (mpBufferEnd - mpWrite) - 16;
    };
    ptrdiff_t free = room();
    if (free < ptrdiff_t(muReadSize) && mpWrite >= mpReclaim) {
        // Move the unparsed bytes to the start, keeping their address modulo 16.
        const ptrdiff_t unparsed = mpWrite - mpParse;
        uint8_t* destination =
            mpBufferBegin +
            ((reinterpret_cast<uintptr_t>(mpParse) - reinterpret_cast<uintptr_t>(mpBufferBegin)) & 15);
        // With no chunk held, nothing but these bytes is in use: they may move whenever they
        // fit, and afterwards all the rest is room. (Held to the reclaim position of the last
        // freed chunk, the stream would stall with nothing left to release.)
        const bool bNothingHeld = !mpChunkHead;
        if (destination + unparsed <= (bNothingHeld ? mpBufferEnd : mpReclaim - 17)) {
            memmove(destination, mpParse, size_t(unparsed));
            if (mpCurrent->mpBufferStart >= mpParse)
                mpCurrent->mpBufferStart = destination;
            mpParse = destination;
            mpWrite = destination + unparsed;
            if (bNothingHeld)
                mpReclaim = std::max(AlignDown16(mpParse), mpBufferBegin);
            free = room();
        }
    }
    if (free < ptrdiff_t(muReadSize)) {
        miState = Stream::kStateStalled; // until a chunk is released
        return;
    }
    miState = Stream::kStateStreaming;
    const int64_t aligned = miFilePosition & ~int64_t(3);
    miSkip = miFilePosition - aligned;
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
    if (request->miState == Stream::kRequestActive)
        request->miState = Stream::kRequestFinished;
    ProfileStream(kEventStreamRequest, this, request, 9);
}

bool StreamState::ParseChunks(StreamRequest* request, bool* pbLastCut)
{
    *pbLastCut = false;
    ProfileStream(kEventStreamState, this, request, 19);
    if (unsigned(mpWrite - mpParse) >= muParseThreshold)
        muFlags |= kFlagParsePending;
    bool bNeedMore = false;
    while (muFlags & kFlagParsePending) {
        const unsigned int available = unsigned(mpWrite - mpParse);
        unsigned int size = 0;
        const Stream::ParseReturnValue answer = request->mpParser(
            mpParse, available, request->miId, request->mpParserContext, nullptr, nullptr, &size);
        if (answer == Stream::kParseLastChunk && size <= available) {
            if (size)
                CutChunk(request, size);
            *pbLastCut = true;
            break;
        }
        if (answer == Stream::kParseChunk && size > 0 && size <= available) {
            CutChunk(request, size);
            continue;
        }
        // No chunk from the parser.
        if (!request->mbEnded) {
            bNeedMore = true;
            break;
        }
        if (!(request->muFlags & Stream::kRequestNoRemainderChunk) && available > 0)
            CutChunk(request, available); // the rest is the last chunk
        break;
    }
    if (unsigned(mpWrite - mpParse) < muParseResumeThreshold)
        muFlags &= ~kFlagParsePending;
    return bNeedMore;
}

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
    chunk->miState = Stream::ChunkInfo::kReady;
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
    if (before < muGreedyThreshold && muUsage >= muGreedyThreshold && mbGreedy) {
        mbGreedy = false;
        ProfileStream(kEventStreamGreedy, this, request, 0);
    }
    if (muUsage >= BufferSize() / 2)
        muFlags |= kFlagHalfFull;
    ProfileStream(kEventStreamChunk, this, request, size);
}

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
    muUsage = bytes > muUsage ? 0 : muUsage - bytes;
    ProfileStream(kEventStreamBuffer, this, mpCurrent, 1);
    if (miState == Stream::kStateStreaming && mpCurrent && mpCurrent->miState == Stream::kRequestActive &&
        (muFlags & kFlagHalfFull) && uint64_t(muUsage) * 100 < uint64_t(muDropOutPercentage) * BufferSize()) {
        muFlags &= ~kFlagHalfFull;
        if (mpDropOutCallback)
            mpDropOutCallback(mpStream, mpDropOutContext);
        ProfileStream(kEventStreamDropOut, this, mpCurrent, muUsage);
    }
    if (before >= muGreedyThreshold && muUsage < muGreedyThreshold) {
        mbGreedy = true;
        ProfileStream(kEventStreamGreedy, this, mpCurrent, 1);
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

void StreamState::OpenCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    state->mFutex.Lock();
    state->mbOpBusy = false;
    state->miOpKind = kOpNone;
    Handle* handle = op->GetResultHandle(); // kept even when the open was cancelled, to be closed
    StreamRequest* request = state->mpCurrent;
    if (handle) {
        state->mpFile = handle;
        state->muFlags &= ~kFlagCallerHandle;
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
    state->mFutex.Unlock();
}

void StreamState::CloseCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    state->mFutex.Lock();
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
    state->mFutex.Unlock();
}

void StreamState::ReadCallback(AsyncOp* op)
{
    StreamState* state = static_cast<StreamState*>(op->GetUserData());
    state->mFutex.Lock();
    state->mbOpBusy = false;
    state->miOpKind = kOpNone;
    StreamRequest* request = state->mpCurrent;
    const int status = op->GetStatus(Vy::Thread::kTimeoutImmediate);
    if (!request || request->miState != Stream::kRequestActive || status == AsyncOp::kStatusCancelled) {
        if (state->miState != Stream::kStateIdle)
            state->StartNextRequest(kNextRequestPriority);
        state->mFutex.Unlock();
        return;
    }
    const int64_t bytes = op->GetResultSize();
    // The read began at the file position rounded down to 4: its first bytes come before the
    // wanted position.
    const int64_t skip = std::min(state->miSkip, bytes);
    if (state->mpParse == state->mpWrite) {
        state->mpWrite += bytes;
        state->mpParse += skip;
    } else {
        // Unparsed bytes lie before it, and they end with the bytes it repeats: those go from
        // the newly read ones, so the data stays in file order.
        memmove(state->mpWrite, state->mpWrite + skip, size_t(bytes - skip));
        state->mpWrite += bytes - skip;
    }
    state->miFilePosition += bytes - skip;
    state->miSkip = 0;
    ProfileStream(kEventStreamState, state, request, 18);
    if (bytes < state->miLastReadSize || status != AsyncOp::kStatusDone) {
        request->mbEnded = true; // a short read or a failed one ends the data
        ProfileStream(kEventStreamRequest, state, request, 11);
    }
    bool bLastCut = false;
    const bool bNeedMore = state->ParseChunks(request, &bLastCut);
    if (bNeedMore && !request->mbEnded)
        state->Restart(kContinuePriority);
    else
        state->EndRequest(request);
    if (request->miState == Stream::kRequestFinished)
        state->StartNextRequest(kNextRequestPriority);
    state->mFutex.Unlock();
}

} // namespace filesys
} // namespace core
} // namespace qm
