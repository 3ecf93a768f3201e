#pragma once
// Holds the device thread inside the posix driver's read of one file (through the error-injection
// hook) until the test lets it go, so that later operations stay queued behind it.

#include <cstring>
#include <string>

#include "VyThread/Semaphore.h"
#include "qmfilesystem/Manager.h"

class Gate {
public:
    explicit Gate(const std::string& blockedName)
    {
        sBlockedName = blockedName;
        sInstance = this;
        qm::core::filesys::Manager::sFileSysErrorInjectionFunc = Inject;
    }
    ~Gate()
    {
        qm::core::filesys::Manager::sFileSysErrorInjectionFunc =
            qm::core::filesys::Manager::DefaultErrorInjectionFunction;
    }

    void WaitUntilHeld() { mEntered.Wait(Vy::Thread::kTimeoutNone); }
    void Open() { mRelease.Post(1); }

private:
    static int Inject(const char* path)
    {
        if (sInstance && strstr(path, sBlockedName.c_str())) {
            sInstance->mEntered.Post(1);
            sInstance->mRelease.Wait(Vy::Thread::kTimeoutNone);
        }
        return 1;
    }

    static inline std::string sBlockedName;
    static inline Gate* sInstance = nullptr;
    Vy::Thread::Semaphore mEntered;
    Vy::Thread::Semaphore mRelease;
};
