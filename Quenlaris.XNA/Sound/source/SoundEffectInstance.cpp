/*
 * Drives one platform sound slot by sending its state, volume, pitch, pan and loop flag together
 * through the update hook. Play, Pause, Stop and the value setters all end in Send, which also
 * records the state and the current Frame. getState answers from that record until Frame changes,
 * then asks the platform once.
 */
#include "XnaSound/SoundEffectInstance.h"

#include "VySTL/slot_pool.h"
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {

namespace {

// Room for the sounds a busy junction keeps at once.
vystl::slot_pool<sizeof(SoundEffectInstance), 256> gInstancePool;

} // namespace

void* SoundEffectInstance::operator new(std::size_t size)
{
    return gInstancePool.allocate(size);
}

void SoundEffectInstance::operator delete(void* block) noexcept
{
    gInstancePool.deallocate(block);
}

int SoundEffectInstance::Frame = 0;

SoundEffectInstance::SoundEffectInstance(int platformHandle) : miHandle(platformHandle) { }

SoundEffectInstance::~SoundEffectInstance()
{
    mfVolume = 1.0f;
    mfPan = 0.0f;
    mfPitch = 1.0f;
    // A negative handle never had a slot, so the dispose hook is not called for it.
    if (!getIsDisposed())
        HardwareInterface::DisposeSoundEffectInstanceFunction(miHandle);
    miHandle = -1;
}

void SoundEffectInstance::Send(SoundState::ESoundState state)
{
    // Nothing to tell once the platform's hooks are unbound (a sound outliving the game).
    if (getIsDisposed() || HardwareInterface::UpdateSoundEffectInstanceFunction == nullptr)
        return;
    HardwareInterface::UpdateSoundEffectInstanceFunction(miHandle, state, mfVolume, mfPitch, mfPan, mbLooped);
    // Recorded after the send, so Play in frame 5 makes getState return Playing without a query
    // until Frame changes.
    meCachedState = state;
    miCacheFrame = Frame;
}

void SoundEffectInstance::Play()
{
    Send(SoundState::Playing);
}

void SoundEffectInstance::Pause()
{
    Send(SoundState::Paused);
}

void SoundEffectInstance::Stop()
{
    Send(SoundState::Stopped);
}

void SoundEffectInstance::Resume()
{
    if (getState() == SoundState::Paused)
        Play();
}

SoundState::ESoundState SoundEffectInstance::getState()
{
    if (getIsDisposed())
        return SoundState::Stopped;
    // The record starts at frame -1 and Frame at 0, so the first call on a new instance asks the
    // platform.
    if (miCacheFrame != Frame) {
        meCachedState = HardwareInterface::GetSoundEffectInstanceStateFunction(miHandle);
        miCacheFrame = Frame;
    }
    return meCachedState;
}

void SoundEffectInstance::setVolume(float volume)
{
    if (volume == mfVolume)
        return;
    // Stored before sending, because Send reads the field; a disposed instance keeps the new value
    // too.
    mfVolume = volume;
    // Asking for the state first matters: resending a Playing recorded in an older frame could
    // tell the platform to play a sound that has since ended.
    if (!getIsDisposed())
        Send(getState());
}

void SoundEffectInstance::setPan(float pan)
{
    if (pan == mfPan)
        return;
    mfPan = pan;
    if (!getIsDisposed())
        Send(getState());
}

void SoundEffectInstance::setIsLooped(bool looped)
{
    if (looped == mbLooped)
        return;
    mbLooped = looped;
    if (!getIsDisposed())
        Send(getState());
}

void SoundEffectInstance::setPanOption(PanOption::EPanOption option)
{
    // The option is not kept here and is no part of what Send passes on.
    if (!getIsDisposed())
        HardwareInterface::SetSoundEffectInstancePanOption(miHandle, option);
}

} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
