#pragma once
// What the HUD asks of the pop-up system, under the pop-up manager's own names: whether a pop-up
// is up (the feature countdown, the pause button and the level-end message hold while one is) and
// the spawn of the restart question the level-end message asks. The pop-up manager gives its own
// when the program starts (through HUDUpCalls); without one no pop-up is ever up and a spawn shows
// nothing. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibWidgets/PopUpItems.h"

namespace ZarvoLib {

class HUDPopUps {
public:
    using SpawnWithOptions = void (*)(StringId::EStringId title, StringId::EStringId body,
                                      const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                                      const vystl::wstring& highlightId, PopUpCallback callback,
                                      void* userData, const vystl::vector<MotionOption>& options);
    struct PopUps {
        bool (*mGetPopUpActive)();
        SpawnWithOptions mSpawnPopUp;
    };

    // The pop-up system every HUD request reaches from now on; returns the one it replaces.
    static PopUps SetPopUps(const PopUps& popUps)
    {
        const PopUps replaced = mPopUps;
        mPopUps = popUps;
        return replaced;
    }

    static bool getPopUpActive() { return mPopUps.mGetPopUpActive != nullptr && mPopUps.mGetPopUpActive(); }
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                           const vystl::vector<MotionOption>& options)
    {
        if (mPopUps.mSpawnPopUp != nullptr)
            mPopUps.mSpawnPopUp(title, body, items, backId, highlightId, callback, userData, options);
    }

private:
    static inline PopUps mPopUps{};
};

} // namespace ZarvoLib
