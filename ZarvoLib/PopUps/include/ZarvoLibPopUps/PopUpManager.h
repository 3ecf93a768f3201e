#pragma once
// The one service through which every part of the game shows a modal message box. Callers hand it
// what to show and a function to call back; the manager owns, shows, updates, closes and deletes
// the pop-up.
//
// Pop-ups form a stack of at most 10. Only the top one is in the 2D scene (layer 60) and updated;
// the ones below wait, frozen, outside the scene until everything above them has closed. While any
// pop-up is stacked the simulation is paused under the pop-up reason (13) and the real input is
// hidden, so that only the pop-up reacts to it; other parts of the game ask getPopUpActive to hold
// their own work. At most one pop-up finishes per frame, and its callback runs after the stack,
// the scene, the input filter and the pause have been brought up to date, so a callback may spawn
// the next pop-up.
//
// The manager also carries one pending error code: the next pop-up spawned shows it under its
// text (in hexadecimal, least significant digit first). Static; main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibWidgets/PopUpItems.h"

namespace ZarvoLib {

class PopUp;

class PopUpManager {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Pop-ups the stack has room for.
    static constexpr int KI_MAX_POP_UPS = 10;
    // The scene layer of the top pop-up.
    static constexpr int KI_POP_UP_LAYER = 60;

    // One-time set-up when the view initialises: nothing to do.
    static void Construct();
    // Once per frame once the game is fully loaded: the top pop-up's frame, and its removal when it
    // has finished (then its callback, then its deletion).
    static void Update();
    // True while any pop-up is stacked.
    static bool getPopUpActive() { return miNumPopUps > 0; }
    static int getNumPopUps() { return miNumPopUps; }
    // The pop-up at index (0 the oldest); null past the top.
    static PopUp* getPopUp(int index);

    // The next pop-up spawned shows the code; a later call before any spawn replaces it.
    static void SetErrorCode(int code);
    static void ClearErrorCode() { msErrorCode.clear(); }
    // The code as an unsigned 32-bit number in 8 upper-case hexadecimal digits, the least
    // significant first: 0x1A2B gives "B2A10000", -1 "FFFFFFFF".
    static vystl::wstring ConvertIntToHexString(int code);

    // Takes ownership of the pop-up and puts it on top of the stack. With the stack full the pop-up
    // is neither shown nor called back, and is released at once.
    static void InternalSpawnPopUp(PopUp* popUp);

    // The spawn forms: each builds one pop-up from its arguments (no replacements, no gestures and
    // the normal width where a form has none) and spawns it.
    static void SpawnPopUp(StringId::EStringId title, const vystl::wstring& body,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, void* userData);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const vystl::vector<MotionOption>& options,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, PopUpPollFunction poll,
                           void* userData);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                           bool wide);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                           const vystl::wstring& backId, const vystl::wstring& highlightId,
                           PopUpCallback callback, void* userData, bool wide);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                           const vystl::vector<MotionOption>& options);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                           const vystl::wstring& highlightId, PopUpCallback callback, void* userData);
    static void SpawnPopUp(StringId::EStringId heading, StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, const vystl::vector<PopupMenuItem>& items,
                           const vystl::wstring& backId, const vystl::wstring& highlightId,
                           PopUpCallback callback, void* userData, Color headingColour, bool wide);
    static void SpawnPopUp(const vystl::wstring& title, const vystl::wstring& body,
                           const vystl::vector<PopupMenuItem2>& items, const vystl::wstring& backId,
                           int selectedIndex, PopUpCallback callback, void* userData, bool wide);
    static void SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                           const PopUpReplacements& replacements, PopUpPollFunction poll, void* userData);

    // An instruction card with the UI image of that name, a title and an instruction text; it has
    // no callback.
    static void SpawnTutorialPopUp(const vystl::wstring& imageName, StringId::EStringId title,
                                   StringId::EStringId body);

    // Deletes every stacked pop-up without calling back, empties the stack and the pending code
    // (tests that start the game again; the view calls it as its 2D scene goes).
    static void Release();

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    static PopUp* maPopUps[KI_MAX_POP_UPS];
    static int miNumPopUps;
    static vystl::wstring msErrorCode;
    static Counters mCounters;
};

} // namespace ZarvoLib
