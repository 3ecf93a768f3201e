#pragma once
// One feature countdown: a number of whole seconds (plus one) that hangs at a corner of the
// player's vehicle and counts down on simulation time, and, for the spoken kinds, says each of its
// last ten seconds while it is the front countdown of its queue. Made with new and owned by the
// feature countdowns' queue, which takes it out of the 2D tree before deleting it. Main thread
// only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibWorld/CountdownType.h"

namespace ZarvoLib {

class MixerInstance;

// The kinds of countdown (ECountdownType: who starts one, and with how many seconds) are
// CountdownType's, which the features name too.
class DetonatorCountdown : public CGt2dFrame, public CountdownType {
public:
    static constexpr int KI_NUM_VOICES = 10;

    // The seconds to count, whether the last ten are spoken, and the kind; the number's text.
    DetonatorCountdown(float time, bool spoken, ECountdownType type);
    // Frees the voices still held.
    ~DetonatorCountdown() override;
    DetonatorCountdown(const DetonatorCountdown&) = delete;
    DetonatorCountdown& operator=(const DetonatorCountdown&) = delete;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // The frame's step: shown only when front; ended voices freed; unless the time is already
    // below 0, the time counts down, the number follows the player's vehicle and, when spoken and
    // front, a new whole second from 10 to 1 is said.
    void Update(bool front);
    // Frees every voice (ended or not).
    void DestroyVoices();

    float getTime() const { return mfTime; }
    void setTime(float time) { mfTime = time; }
    bool getSpoken() const { return mbSpoken; }
    void setSpoken(bool spoken) { mbSpoken = spoken; }
    ECountdownType getType() const { return meType; }
    const CGt2dObjectText& getText() const { return mText; }
    // The voice of n seconds (1 to 10) held now; null when none.
    const MixerInstance* getVoice(int n) const;

protected:
    ECountdownType meType;
    CGt2dObjectText mText;
    // The voices for 10, 9, ... 1, in that order.
    MixerInstance* mapVoices[KI_NUM_VOICES] = {};
    float mfTime;
    bool mbSpoken;
};

} // namespace ZarvoLib
