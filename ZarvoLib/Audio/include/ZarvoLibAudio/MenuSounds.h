#pragma once
// The menu sounds: each call creates a one-shot mixer instance of its sound-table row in its slot
// and plays it; the view's Update destroys the instance once it has finished. The view takes these
// as its own (View derives from MenuSounds, so View::PlayMenuSelect and View::mMenuNavigate name
// them); the widgets and the HUD's buttons, which sit below the view, play them here. Main thread
// only.

namespace ZarvoLib {

class MixerInstance;

class MenuSounds {
public:
    static void PlayMenuSelect();
    static void PlayMenuBack();
    static void PlayMenuMove(bool up);
    static void PlayMenuPaint();
    // One of the two traffic transitions, chosen by the game's random generator.
    static void PlayMenuTransition();

    // The sound each plays, while it plays; null otherwise.
    static inline MixerInstance* mMenuNavigate = nullptr;
    static inline MixerInstance* mMenuMove = nullptr;
    static inline MixerInstance* mMenuPaint = nullptr;
    static inline MixerInstance* mMenuTransition = nullptr;
};

} // namespace ZarvoLib
