/*
 * Keeps the audio session's category, active flag and delegate in one static State that the
 * functions read and write. An interruption is passed straight to the delegate, or dropped while
 * none is set. The delegate is borrowed: nothing here deletes it, and Reset only forgets the
 * pointer.
 */
#include "Platform/AudioSession.h"

namespace Platform {
namespace AudioSession {
namespace {

struct State {
    ECategory meCategory = ECategory::SoloAmbient;
    bool mbActive = false;
    AudioSessionDelegate* mpDelegate = nullptr;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

bool SetCategory(ECategory category)
{
    GetState().meCategory = category;
    return false;
}

ECategory GetCategory()
{
    return GetState().meCategory;
}

bool SetActive(bool active)
{
    GetState().mbActive = active;
    return false;
}

bool IsActive()
{
    return GetState().mbActive;
}

void SetDelegate(AudioSessionDelegate* delegate)
{
    GetState().mpDelegate = delegate;
}

void BeginInterruption()
{
    if (GetState().mpDelegate != nullptr)
        GetState().mpDelegate->beginInterruption();
}

void EndInterruption()
{
    if (GetState().mpDelegate != nullptr)
        GetState().mpDelegate->endInterruption();
}

void Reset()
{
    GetState() = State{};
}

} // namespace AudioSession
} // namespace Platform
