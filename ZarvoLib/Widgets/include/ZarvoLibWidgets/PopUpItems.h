#pragma once
// What callers hand the pop-up system: the menu entries, the gestures that choose them, the body
// text's parameters, the completion callback and the poll function.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibInput/NaturalInputState.h"

namespace ZarvoLib {

// An entry whose caption is a localised string: id is what the callback receives when it is chosen.
struct PopupMenuItem {
    vystl::wstring mId;
    StringId::EStringId meCaption;
};

// An entry whose caption is a literal text (options that come from the platform's save-game
// service).
struct PopupMenuItem2 {
    vystl::wstring mCaption;
    vystl::wstring mId;
};

// A gesture that also chooses the entry of that id.
struct MotionOption {
    vystl::wstring mId;
    NaturalInputState::EGesture meGesture;
};

// The body text's numbered parameters (keys 0 to 9).
using PopUpReplacements = vystl::map<int, vystl::wstring>;

// Called once when a pop-up has finished: the chosen entry's id (empty when it closed for another
// reason) and the caller's data.
using PopUpCallback = void (*)(vystl::wstring choice, void* userData);
// Asked every frame while a pop-up waits for input; true closes it.
using PopUpPollFunction = bool (*)(void* userData);

} // namespace ZarvoLib
