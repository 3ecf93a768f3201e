/*
 * Holds a playback state set by the program and tells observers through the run loop instead of
 * calling them directly. SetPlaybackState stores the value and posts one task per observer, so
 * they run at a later RunLoop::RunPending and read the state as it is then.
 */
#include "Platform/MusicPlayer.h"

#include <map>

#include "Platform/RunLoop.h"

namespace Platform {
namespace MusicPlayer {
namespace {

struct State {
    EPlaybackState meState = E_PLAYBACK_STOPPED;
    std::map<int, std::function<void()>> mObservers;
    int miNextId = 1;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

EPlaybackState GetPlaybackState()
{
    return GetState().meState;
}

void SetPlaybackState(EPlaybackState state)
{
    GetState().meState = state;
    for (const auto& [id, observer] : GetState().mObservers) {
        const int observerId = id;
        // Captures the id, not the observer: one removed before the task runs is not found and is
        // skipped.
        RunLoop::Post([observerId]() {
            auto& observers = GetState().mObservers;
            auto found = observers.find(observerId);
            if (found != observers.end())
                found->second();
        });
    }
}

int AddObserver(std::function<void()> observer)
{
    const int id = GetState().miNextId++;
    GetState().mObservers[id] = std::move(observer);
    return id;
}

void RemoveObserver(int id)
{
    GetState().mObservers.erase(id);
}

void Reset()
{
    GetState() = State{};
}

} // namespace MusicPlayer
} // namespace Platform
