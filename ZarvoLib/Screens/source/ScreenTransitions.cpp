/*
 * Keeps the table that tells which two animations belong to a screen transition. Construct copies
 * the fixed rows into maTransitions and has to run before GetTransition can find one. Either
 * animation of a row may be K_NONE.
 */
#include "ZarvoLibScreens/ScreenTransitions.h"

#include <iterator>

#include "ZarvoLibWidgets/BaseScreen.h"

namespace ZarvoLib {

vystl::vector<ScreenTransitions::Transition> ScreenTransitions::maTransitions;

namespace {

using A = AnimationDictionary;
constexpr A::EAnimation K_NONE = BaseScreen::K_NO_ANIMATION;

const ScreenTransitions::Transition K_ROWS[] = {
    {0, K_NONE, A::E_ANIM_AWARDS},
    {3, K_NONE, A::E_ANIM_PAUSE},
    {4, A::E_ANIM_PAUSE, K_NONE},
    {6, A::E_ANIM_BUS, K_NONE},
    {7, A::E_ANIM_AWARDS, A::E_ANIM_CHALLENGE_RESULTS_COMPLETE},
    {12, K_NONE, A::E_ANIM_ONLINE_PROFILE},
    {13, A::E_ANIM_MAIN_MENU, A::E_ANIM_BUS},
    {15, A::E_ANIM_BUS, A::E_ANIM_MAIN_MENU},
    {21, K_NONE, A::E_ANIM_FERROBY_RECOMMENDS},
    {34, A::E_ANIM_ONLINE_PROFILE, A::E_ANIM_MAIN_MENU},
    {35, A::E_ANIM_ONLINE_PROFILE, A::E_ANIM_BUS},
    {36, A::E_ANIM_MAIN_MENU, A::E_ANIM_FERROBY_MAIN},
    {37, A::E_ANIM_FERROBY_MAIN, A::E_ANIM_FERROBY_MAKEFRIENDS},
    {38, A::E_ANIM_FERROBY_MAIN, A::E_ANIM_FERROBY_RECOMMENDS},
    {39, A::E_ANIM_FERROBY_MAIN, A::E_ANIM_FERROBY_CHALLENGES},
    {40, A::E_ANIM_MAIN_MENU, A::E_ANIM_SETTINGS},
    {41, K_NONE, A::E_ANIM_BUS},
    {42, A::E_ANIM_BUS, A::E_ANIM_SETTINGS},
};

} // namespace

void ScreenTransitions::Construct()
{
    // Appends without clearing: a second call would double the rows, and growing the vector
    // invalidates pointers GetTransition gave out.
    maTransitions.insert(maTransitions.end(), std::begin(K_ROWS), std::end(K_ROWS));
}

// Returns the first row of that kind, or null when none matches: 13 finds the main menu and bus
// pair, 14 finds nothing.
const ScreenTransitions::Transition* ScreenTransitions::GetTransition(EScreenTransition kind)
{
    for (const Transition& row : maTransitions)
        if (row.miKind == kind)
            return &row;
    return nullptr;
}

} // namespace ZarvoLib
