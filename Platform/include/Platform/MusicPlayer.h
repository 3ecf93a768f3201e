#pragma once
// The system music player, standing in for the platform's: whether the user's own music is
// playing, and observers told when that (or the item playing) changes. The run's script switches
// it.

#include <functional>

namespace Platform {
namespace MusicPlayer {

enum EPlaybackState {
    E_PLAYBACK_STOPPED = 0,
    E_PLAYBACK_PLAYING = 1,
    E_PLAYBACK_PAUSED = 2,
};

EPlaybackState GetPlaybackState();
// Changes the state and notifies every observer (on the run loop, as the platform does).
void SetPlaybackState(EPlaybackState state);
// Returns an id for RemoveObserver.
int AddObserver(std::function<void()> observer);
void RemoveObserver(int id);
void Reset();

} // namespace MusicPlayer
} // namespace Platform
