#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The French texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// French reads best. An id missing here is written as its English text marked " (FR)".
constexpr NamedText kTexts[] = {
    {u"COUNTDOWN_GO", u"PARTEZ !"},
    {u"COUNTDOWN_READY", u"PR\u00caTS"},
    {u"LOADING", u"Chargement"},
    {u"MAINMENU_PLAY", u"JOUER"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUER"},
    {u"MENU_NO", u"Non"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"Oui"},
    {u"PAUSEMENU_RESTART", u"Recommencer"},
    {u"PAUSEMENU_RESUME", u"Reprendre"},
    {u"PAUSEMENU_TITLE", u"PAUSE"},
};

} // namespace

const TextTable& FrenchTexts()
{
    // Set complete to true once every string id has a French text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
