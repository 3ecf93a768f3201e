#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The German texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// German reads best. An id missing here is written as its English text marked " (DE)".
constexpr NamedText kTexts[] = {
    {u"COUNTDOWN_GO", u"LOS!"},
    {u"COUNTDOWN_READY", u"BEREIT"},
    {u"LOADING", u"Wird geladen"},
    {u"MAINMENU_PLAY", u"SPIELEN"},
    {u"MENU_CONTINUE_UPPER", u"WEITER"},
    {u"MENU_NO", u"Nein"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"Ja"},
    {u"PAUSEMENU_RESTART", u"Neustart"},
    {u"PAUSEMENU_RESUME", u"Fortsetzen"},
    {u"PAUSEMENU_TITLE", u"PAUSE"},
};

} // namespace

const TextTable& GermanTexts()
{
    // Set complete to true once every string id has a German text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
