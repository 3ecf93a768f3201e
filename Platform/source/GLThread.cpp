/*
 * Moves GL work to a thread that owns the context while the calling thread fills batches of
 * commands. Start passes the context over and installs the queueing table; HandOver releases a
 * filled batch, and ThreadMain runs batches in number order. The counters muHandedOver and muRun,
 * guarded by the queue's mutex, tell each side how far the other has come. Stop drains the queue
 * before the caller takes the context back.
 */
#include "Platform/GLThread.h"

#include <cstdio>
#include <cstdlib>

#include "GLQueue.h"
#include "Platform/GLContext.h"

namespace Platform {
namespace GLQueue {
namespace {

// --- The GL thread -------------------------------------------------------------------------------

void RunBatch(const GLFunctions& gl, Batch& batch)
{
    // Commands lie back to back, each a header followed by its arguments: one of 48 bytes at
    // offset 0 puts the next at 48.
    size_t offset = 0;
    while (offset < batch.muUsed) {
        std::byte* command = batch.mpBytes.get() + offset;
        const Header& header = *reinterpret_cast<const Header*>(command);
        const size_t size = CommandSize(header);
        header.mExecute(gl, command + K_HEADER_SIZE);
        offset += size;
    }
}

void ThreadMain(Queue* queue, bool* madeCurrent, std::mutex* startMutex, std::condition_variable* started,
                bool* ready)
{
    gGLThread = std::this_thread::get_id();
    // Code run here (a window's present, a frame's fence) calls the driver's side directly.
    InstallGL(queue->mpTarget);
    {
        const bool current = GLContext::MakeCurrent();
        std::lock_guard<std::mutex> lock(*startMutex);
        *madeCurrent = current;
        *ready = true;
        // Notifying under the lock keeps Start from returning, and destroying the mutex and
        // condition variable on its stack, before this call is done.
        started->notify_all();
        if (!current)
            return;
    }
    const GLFunctions& gl = *queue->mpTarget;
    for (;;) {
        uint64_t next;
        {
            std::unique_lock<std::mutex> lock(queue->mMutex);
            queue->mToThread.wait(lock, [&] { return queue->muRun < queue->muHandedOver || queue->mbQuit; });
            // Quitting waits for the backlog: with mbQuit set, the loop ends only once every batch
            // handed over has run.
            if (queue->muRun == queue->muHandedOver)
                break;
            next = queue->muRun + 1;
        }
        // The batch runs without the lock, so the caller can go on handing over others meanwhile.
        // muRun moves on only afterwards, so a waiter never sees a batch as run too early.
        RunBatch(gl, queue->maBatches[next % K_BATCHES]);
        {
            std::lock_guard<std::mutex> lock(queue->mMutex);
            queue->muRun = next;
        }
        queue->mToCaller.notify_all();
    }
    GLContext::ReleaseCurrent();
}

} // namespace
} // namespace GLQueue

bool GLThread::Start()
{
    if (GLQueue::gpQueue != nullptr || !GLContext::IsCreated())
        return false;
    auto queue = std::make_unique<GLQueue::Queue>();
    // Taken before the queueing table is installed, so the thread's calls reach the functions
    // beneath it and not the queue again.
    queue->mpTarget = &GL();
    queue->mCaller = std::this_thread::get_id();
    queue->mpFilling = &queue->maBatches[1];
    queue->mVertexArrays.reserve(64);
    for (GLQueue::Batch& batch : queue->maBatches) {
        batch.mpBytes.reset(new std::byte[GLQueue::K_FIRST_CAPACITY]);
        batch.muCapacity = GLQueue::K_FIRST_CAPACITY;
    }
    GLQueue::ReadContextState(GL(), queue.get());

    GL().Finish();
    // A context can be current on only one thread at a time, so it is let go here before the new
    // thread claims it.
    GLContext::ReleaseCurrent();
    bool madeCurrent = false, ready = false;
    std::mutex startMutex;
    std::condition_variable started;
    queue->mThread =
        std::thread(GLQueue::ThreadMain, queue.get(), &madeCurrent, &startMutex, &started, &ready);
    {
        std::unique_lock<std::mutex> lock(startMutex);
        started.wait(lock, [&] { return ready; });
    }
    if (!madeCurrent) {
        // The thread has already left ThreadMain, but destroying a joinable std::thread would
        // terminate the process. The context then returns to this thread and GL calls stay direct.
        queue->mThread.join();
        GLContext::MakeCurrent();
        std::fprintf(stderr, "GLThread: the context cannot be made current on a thread of its own; GL "
                             "stays on this thread\n");
        return false;
    }
    queue->mpPrevious = InstallGL(&GLQueue::QueueingTable());
    // Ownership passes to the global pointer; Stop deletes the queue.
    GLQueue::gpQueue = queue.release();
    return true;
}

void GLThread::Stop()
{
    if (!GLQueue::QueuesHere())
        return;
    GLQueue::Queue* queue = GLQueue::gpQueue.load();
    GLQueue::HandOver();
    {
        std::lock_guard<std::mutex> lock(queue->mMutex);
        // Set under the mutex, so the thread can't miss it between testing its condition and going
        // to sleep.
        queue->mbQuit = true;
    }
    queue->mToThread.notify_one();
    queue->mThread.join();
    InstallGL(queue->mpPrevious);
    GLQueue::gpQueue = nullptr;
    // A default id matches no running thread, so IsGLThread is false everywhere after this.
    GLQueue::gGLThread = std::thread::id();
    delete queue;
    // Possible only after the join, because the thread releases the context as its last step.
    GLContext::MakeCurrent();
}

bool GLThread::IsRunning()
{
    return GLQueue::gpQueue.load() != nullptr;
}

bool GLThread::IsGLThread()
{
    return std::this_thread::get_id() == GLQueue::gGLThread.load();
}

void GLThread::Finish()
{
    if (GLQueue::QueuesHere())
        GLQueue::WaitUntilRun(GLQueue::HandOver());
}

void GLThread::Call(void (*function)(void*), void* argument)
{
    if (!GLQueue::QueuesHere()) {
        function(argument);
        return;
    }
    auto run = [&](const GLFunctions&) { function(argument); };
    GLQueue::RunAndWait(run, true);
}

void GLThread::Post(void (*function)(void*), void* argument)
{
    if (!GLQueue::QueuesHere()) {
        function(argument);
        return;
    }
    // Only the two pointers are stored in the batch. What argument points to must stay valid until
    // the function has run, which may be after Post returns.
    struct Fixed {
        void (*mFunction)(void*);
        void* mpArgument;
    };
    std::byte* command = GLQueue::Append(
        [](const GLFunctions&, std::byte* p) {
            const Fixed& f = *reinterpret_cast<const Fixed*>(p);
            f.mFunction(f.mpArgument);
        },
        sizeof(Fixed), true);
    new (command) Fixed{function, argument};
    GLQueue::AfterAppend();
}

void GLThread::FrameDrawn()
{
    if (GLQueue::QueuesHere())
        GLQueue::EndFrameCalls();
}

uint64_t GLThread::RepeatedFrames()
{
    return GLQueue::QueuesHere() ? GLQueue::Q().muRepeatedFrames : 0;
}

void GLThread::EndFrame()
{
    if (!GLQueue::QueuesHere())
        return;
    GLQueue::Queue& queue = GLQueue::Q();
    const uint64_t previous = queue.muLastFrameEnd;
    queue.muLastFrameEnd = GLQueue::HandOver();
    // Waits for the frame before, not the one just handed over. If frame 1 ended with batch 3 and
    // frame 2 with batch 5, ending frame 2 waits for batch 3, so the caller stays at most about a
    // frame ahead.
    GLQueue::WaitUntilRun(previous);
}

} // namespace Platform
