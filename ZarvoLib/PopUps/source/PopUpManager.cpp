/*
 * Keeps a stack of pop-ups in which the newest is the one in the scene and the one updated. The
 * SpawnPopUp overloads differ in what they pass to a new PopUp, and they end in
 * InternalSpawnPopUp, which takes ownership and hides the pop-up below. Update runs the top one
 * and, once it reports finished, takes it off, shows the one beneath, calls OnFinished and deletes
 * it. The first pop-up pauses the simulation and hides real input; the end of the last one undoes
 * both. A code given to SetErrorCode waits for the next pop-up to be spawned.
 */
#include "ZarvoLibPopUps/PopUpManager.h"

#include <cstdint>

#include "ConnectionErrorPopUp.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/TutorialPopUp.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

// Slots below miNumPopUps hold pop-ups owned by the manager, oldest first; the slots from there up
// are null.
PopUp* PopUpManager::maPopUps[KI_MAX_POP_UPS] = {};
int PopUpManager::miNumPopUps = 0;
vystl::wstring PopUpManager::msErrorCode;
PopUpManager::Counters PopUpManager::mCounters;

namespace {

// Without a scene the pop-up still sits on the stack and gets its updates; it just isn't added for
// drawing.
void Show(PopUp* popUp)
{
    if (View::m2DScene)
        View::m2DScene->AddChild(popUp, PopUpManager::KI_POP_UP_LAYER);
}

} // namespace

void PopUpManager::Construct()
{
    ++mCounters.miConstruct;
    Network::NetworkManager::SetConnectionErrorPopUp(ConnectionErrorPopUp::Get());
}

// Index 0 is the oldest pop-up and miNumPopUps - 1 the one on show. An index outside that range,
// or an empty stack, gives null.
PopUp* PopUpManager::getPopUp(int index)
{
    return index >= 0 && index < miNumPopUps ? maPopUps[index] : nullptr;
}

// The text is held until InternalSpawnPopUp moves it into a pop-up, so a second call before that
// replaces the first code. Code 0 also counts as a code, since its text is eight zeros and not
// empty.
void PopUpManager::SetErrorCode(int code)
{
    msErrorCode = ConvertIntToHexString(code);
}

// Gives at least eight characters, lowest hex digit first, with the zeros added behind: 0x1A2B
// gives B, 2, A, 1 and then four zeros, B2A10000.
vystl::wstring PopUpManager::ConvertIntToHexString(int code)
{
    static constexpr char16_t K_DIGITS[] = u"0123456789ABCDEF";
    vystl::wstring text;
    // The cast to unsigned makes the shift bring in zeros, so a negative code ends too: -1 gives
    // eight F digits. Shifting a negative int would keep the sign bit and never reach 0.
    for (uint32_t value = static_cast<uint32_t>(code); value != 0; value >>= 4)
        text += K_DIGITS[value & 0xFu];
    while (text.size() < 8)
        text += u'0';
    return text;
}

// Takes ownership of popUp, which may already be deleted when this returns, so callers must not
// keep the pointer.
void PopUpManager::InternalSpawnPopUp(PopUp* popUp)
{
    // Only the step from empty to one pop-up pauses the simulation, matching the single resume in
    // Update when the stack empties. Later pop-ups just take the former top out of the tree.
    if (miNumPopUps > 0)
        maPopUps[miNumPopUps - 1]->RemoveFromTree();
    else
        SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_POP_UP);
    // Clearing the text after handing it over ties a code to one pop-up; otherwise the following
    // ones would show it as well.
    if (!msErrorCode.empty()) {
        popUp->AddErrorCode(msErrorCode);
        msErrorCode.clear();
    }
    InputManager::setShowRealInput(false);
    if (miNumPopUps < KI_MAX_POP_UPS) {
        maPopUps[miNumPopUps++] = popUp;
    } else {
        // Never shown nor called back: nothing would ever delete it.
        delete popUp;
    }
    // Usually the new pop-up. With a full stack it is the former top, which was taken out of the
    // tree above and has to come back.
    Show(maPopUps[miNumPopUps - 1]);
}

void PopUpManager::Update()
{
    ++mCounters.miUpdate;
    if (miNumPopUps == 0)
        return;
    // Pop-ups lower in the stack get no update until they are on top again.
    PopUp* top = maPopUps[miNumPopUps - 1];
    top->Update();
    if (!top->getIsFinished())
        return;
    top->RemoveFromTree();
    // The slot is emptied and the next pop-up shown before OnFinished runs, so a pop-up spawned
    // from there lands on a stack that no longer counts this one. The local pointer keeps the
    // object reachable until its delete.
    maPopUps[--miNumPopUps] = nullptr;
    if (miNumPopUps == 0) {
        InputManager::setShowRealInput(true);
        SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_POP_UP);
    } else {
        Show(maPopUps[miNumPopUps - 1]);
    }
    top->OnFinished();
    delete top;
}

// Deletes the pop-ups without calling OnFinished on them, and drops a code still waiting for one.
void PopUpManager::Release()
{
    for (int i = 0; i < miNumPopUps; ++i) {
        delete maPopUps[i];
        maPopUps[i] = nullptr;
    }
    miNumPopUps = 0;
    msErrorCode.clear();
}

void PopUpManager::SpawnPopUp(StringId::EStringId title, const vystl::wstring& body,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData)
{
    InternalSpawnPopUp(
        new PopUp(title, body, PopUpReplacements(), items, backId, highlightId, callback, userData, false));
}

// The form with a poll function; here the motion options come ahead of the answers, as in the
// constructor it calls.
void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const vystl::vector<MotionOption>& options,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback,
                              PopUpPollFunction poll, void* userData)
{
    InternalSpawnPopUp(new PopUp(title, body, PopUpReplacements(), options, items, backId, highlightId,
                                 callback, poll, userData, false));
}

void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                              bool wide)
{
    InternalSpawnPopUp(new PopUp(title, body, PopUpReplacements(), items, backId, highlightId, callback,
                                 userData, wide, vystl::vector<MotionOption>()));
}

void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const PopUpReplacements& replacements,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                              bool wide)
{
    InternalSpawnPopUp(new PopUp(title, body, replacements, items, backId, highlightId, callback, userData,
                                 wide, vystl::vector<MotionOption>()));
}

// Told apart from the overload with a width flag by its last argument alone: a list of motion
// options here, a bool there.
void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                              const vystl::vector<MotionOption>& options)
{
    InternalSpawnPopUp(new PopUp(title, body, PopUpReplacements(), items, backId, highlightId, callback,
                                 userData, false, options));
}

void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData)
{
    SpawnPopUp(title, body, items, backId, highlightId, callback, userData, false);
}

// The constructor takes the width flag before the heading colour, the reverse of this signature,
// so keep the swap when editing the call.
void PopUpManager::SpawnPopUp(StringId::EStringId heading, StringId::EStringId title,
                              StringId::EStringId body, const PopUpReplacements& replacements,
                              const vystl::vector<PopupMenuItem>& items, const vystl::wstring& backId,
                              const vystl::wstring& highlightId, PopUpCallback callback, void* userData,
                              Color headingColour, bool wide)
{
    InternalSpawnPopUp(new PopUp(heading, title, body, replacements, items, backId, highlightId, callback,
                                 userData, wide, headingColour));
}

// Takes literal texts, and picks the highlighted answer by its index where the other forms use an
// id.
void PopUpManager::SpawnPopUp(const vystl::wstring& title, const vystl::wstring& body,
                              const vystl::vector<PopupMenuItem2>& items, const vystl::wstring& backId,
                              int selectedIndex, PopUpCallback callback, void* userData, bool wide)
{
    InternalSpawnPopUp(new PopUp(title, body, items, backId, selectedIndex, callback, userData, wide));
}

// Has no answers, back id or callback; the poll function and its user data are all the caller
// supplies besides the texts.
void PopUpManager::SpawnPopUp(StringId::EStringId title, StringId::EStringId body,
                              const PopUpReplacements& replacements, PopUpPollFunction poll, void* userData)
{
    InternalSpawnPopUp(new PopUp(title, body, replacements, poll, userData));
}

// Shares the stack, pause and input handling of the other pop-ups, but leaves the caller no
// callback.
void PopUpManager::SpawnTutorialPopUp(const vystl::wstring& imageName, StringId::EStringId title,
                                      StringId::EStringId body)
{
    InternalSpawnPopUp(new TutorialPopUp(imageName, title, body));
}

} // namespace ZarvoLib
