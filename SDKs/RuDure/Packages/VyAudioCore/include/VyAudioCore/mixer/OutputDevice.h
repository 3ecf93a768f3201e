#pragma once
// What the system and the mix jobs need of the output device at the end of the mastering voice:
// how many mixes to schedule, the scheduling itself, its processing mode and the hand-over of a
// finished mix to the output. The device registers itself as System::mpDac.

#include <cstdint>

namespace Vy::Jobs {
class JobInstanceHandle;
}

namespace Vy::Audio::Core {

enum ProcessingMode : int32_t {
    PROCESSINGMODE_STOPPED = 0,
    PROCESSINGMODE_REALTIME = 1,
    PROCESSINGMODE_OFFLINE = 2,
};

class OutputDevice {
public:
    // 256-frame mixes to schedule now, less those scheduled and not yet handed to the output.
    virtual uint32_t GetFramesToMix() = 0;
    // Schedules up to maxMixes mixes (see MixJobs::ScheduleJobs).
    virtual void ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* handle) = 0;
    // False once the device is being released; every job checks it.
    virtual bool IsActive() const = 0;
    virtual ProcessingMode GetProcessingMode() const = 0;
    // Called by the pre-mix job after the commands ran, with the mode before them; 1 when the
    // mode changed in a way that ends this pre-mix step, else 0.
    virtual int ServiceProcessingModeChange(ProcessingMode oldMode) = 0;
    // Called by the post-mix job of a realtime mix, under the system lock: hands the converted
    // mix to the output.
    virtual void CopyMixToOutput() = 0;
    // Called by System::Release before it takes the execution lock, without locks: the device
    // stops starting mixes of its own, waits for the mix under way and gives the execution lock
    // up, so that the release can run the remaining commands itself.
    virtual void PrepareForRelease() { }
    // Returns once every job scheduled so far (commands and mixes) has run; the caller holds no
    // lock of the system.
    virtual void WaitForScheduledJobs() { }
    // Schedules a job that runs the queued commands without mixing (see MixJobs::ScheduleCommands).
    virtual void ScheduleCommands() { }

protected:
    ~OutputDevice() = default;
};

} // namespace Vy::Audio::Core
