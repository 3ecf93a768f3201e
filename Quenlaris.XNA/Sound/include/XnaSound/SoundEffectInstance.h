#pragma once
// One playable instance of a sound: a slot of the platform's sound manager, driven through the
// sound hooks. The instance keeps its volume, pan, pitch and loop flag and sends them with every
// change; it asks the platform for its state at most once per sound frame (Frame), since the game
// polls every playing sound every frame. An instance whose platform handle is negative is
// disposed: it reads as stopped and every call on it does nothing. Main thread only.
//
// Sounds start and end all through play: instances take their storage from a fixed pool of slots
// (the heap once it is full), so starting a sound makes no heap call.

#include <cstddef>

#include "XnaAudio/PanOption.h"
#include "XnaAudio/SoundState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

class SoundEffectInstance {
public:
    // An instance of the platform slot (negative: disposed), stopped, volume 1, pitch 1, pan 0.
    explicit SoundEffectInstance(int platformHandle);
    // Gives the platform slot back (its voice stops at the platform's next update).
    ~SoundEffectInstance();
    SoundEffectInstance(const SoundEffectInstance&) = delete;
    SoundEffectInstance& operator=(const SoundEffectInstance&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // Send that state with the current values; the state holds for the rest of the sound frame.
    void Play();
    void Pause();
    void Stop();
    // Plays again only when paused.
    void Resume();
    // Stopped when disposed; otherwise the state sent or fetched in this sound frame, or the
    // platform's answer, kept for the rest of the frame.
    SoundState::ESoundState getState();

    // Volume from 0 (silent), pan from -1 (left) to 1 (right). A new value is sent with the current
    // state; the same value again sends nothing.
    void setVolume(float volume);
    float getVolume() const { return mfVolume; }
    void setPan(float pan);
    float getPan() const { return mfPan; }
    // The platform takes the loop flag over together with a stop only: set it while the instance
    // is stopped (a new instance is), then play.
    void setIsLooped(bool looped);
    bool getIsLooped() const { return mbLooped; }
    float getPitch() const { return mfPitch; }
    void setPanOption(PanOption::EPanOption option);
    bool getIsDisposed() const { return miHandle < 0; }
    int getPlatformHandle() const { return miHandle; }

    // The sound frame: the game's view advances it once per update. A state fetched from the
    // platform is trusted until it moves on.
    static int Frame;

private:
    void Send(SoundState::ESoundState state);

    bool mbLooped = false;
    float mfPan = 0.0f;
    float mfPitch = 1.0f;
    int miCacheFrame = -1;
    SoundState::ESoundState meCachedState = SoundState::Stopped;
    float mfVolume = 1.0f;
    int miHandle;
};

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
