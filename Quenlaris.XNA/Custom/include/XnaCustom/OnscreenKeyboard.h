#pragma once
// The game's text-entry object (the player's name). The game sets a prompt, a starting text, a
// maximum length and an entry type, enables it, and reads the text and the exit state once it
// closes. The host owns the one instance and calls Update at the end of every update; the object
// talks to the platform only through the virtual-keyboard hooks, whose status is -1 hidden,
// 0 showing, 1 finished with a text and 2 finished without one.

#include "VySTL/string.h"

namespace OSKB {

class OnscreenKeyboard {
public:
    // Entry types 1 and 2 reach the platform as two flags; 0 sets neither.
    enum EEntryBoxType : int {};
    // Called with its argument whenever the enabled flag changes.
    using ChangeCallback = void (*)(void* argument);

    void setText(const vystl::wstring& text) { mText = text; }
    vystl::wstring getText() const { return mText; }
    void setPrompt(const vystl::wstring& prompt) { mPrompt = prompt; }
    void setMaxCharacters(int maximum) { miMaxCharacters = maximum; }
    void setEntryBoxType(EEntryBoxType type) { meEntryBoxType = type; }
    // The last status read from the platform.
    int getExitState() const { return miExitState; }

    // A change stores the value and then calls the change callback, if set.
    void setEnabled(bool enabled);
    bool getEnabled() const { return mbEnabled; }
    bool getVisible() const { return mbEnabled; }
    void setVisible(bool) { }
    void ResetCursorLocation() { }
    void setChangeCallback(ChangeCallback callback, void* argument)
    {
        mpChangeCallback = callback;
        mpChangeCallbackArgument = argument;
    }

    // Reads the platform's status into the exit state; while hidden and enabled asks for the
    // keyboard (again every update until it shows); on a finish takes the text (status 1), hides
    // the platform's keyboard and disables itself.
    void Update();

private:
    void NotifyChange();

    vystl::wstring mText;
    int miMaxCharacters = 16;
    int miExitState = 0;
    vystl::wstring mPrompt = u"Please enter player name";
    EEntryBoxType meEntryBoxType = EEntryBoxType(0);
    int miPlayerIndex = 0;
    bool mbEnabled = false;
    ChangeCallback mpChangeCallback = nullptr;
    void* mpChangeCallbackArgument = nullptr;
};

} // namespace OSKB
