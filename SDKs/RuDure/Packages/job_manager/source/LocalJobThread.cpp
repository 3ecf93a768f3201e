#include "LocalJobThread.h"

#include "JobSchedulerImpl.h"

namespace Vy {
namespace Jobs {
namespace Detail {

bool LocalJobThread::Begin(JobSchedulerImpl* scheduler, const JobThreadParameters& parameters)
{
    if (mbStarted.load())
        return false;
    mpScheduler = scheduler;
    mParameters = parameters;
    mpContext = scheduler->AcquireContext();
    if (!mpContext)
        return false;
    Thread::ThreadParameters threadParameters;
    threadParameters.mnStackSize = parameters.mnStackSize;
    threadParameters.miPriority = parameters.miPriority;
    threadParameters.miProcessor = parameters.miProcessor;
    threadParameters.mpName = parameters.mpName;
    mbStarted.store(true);
    if (mThread.Begin(ThreadMain, this, &threadParameters,
                      Thread::Thread::GetGlobalRunnableFunctionUserWrapper()) == Thread::kThreadIdInvalid) {
        mbStarted.store(false);
        scheduler->ReleaseContext(mpContext);
        mpContext = nullptr;
        return false;
    }
    return true;
}

intptr_t LocalJobThread::ThreadMain(void* context)
{
    static_cast<LocalJobThread*>(context)->Run();
    return 0;
}

void LocalJobThread::Run()
{
    mStartEvent.Set();
    mpContext->muAffinity = mParameters.muAffinity;
    mpContext->RunUntil(&mEndEvent, &mWake);
}

void LocalJobThread::RequestEnd()
{
    if (mbStarted.load())
        mEndEvent.Set();
}

void LocalJobThread::WaitForEnd()
{
    if (!mbStarted.load())
        return;
    mThread.WaitForEnd(Thread::kTimeoutNone);
    mpScheduler->ReleaseContext(mpContext);
    mpContext = nullptr;
    mbStarted.store(false);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
