#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The Italian texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// Italian reads best. An id missing here is written as its English text marked " (IT)".
constexpr NamedText kTexts[] = {
    {u"COUNTDOWN_GO", u"VIA!"},
    {u"COUNTDOWN_READY", u"PRONTI"},
    {u"LOADING", u"Caricamento"},
    {u"MAINMENU_PLAY", u"GIOCA"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUA"},
    {u"MENU_NO", u"No"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"S\u00ec"},
    {u"PAUSEMENU_RESTART", u"Ricomincia"},
    {u"PAUSEMENU_RESUME", u"Riprendi"},
    {u"PAUSEMENU_TITLE", u"PAUSA"},
};

} // namespace

const TextTable& ItalianTexts()
{
    // Set complete to true once every string id has a Italian text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
