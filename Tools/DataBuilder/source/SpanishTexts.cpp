#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The Spanish texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// Spanish reads best. An id missing here is written as its English text marked " (ES)".
constexpr NamedText kTexts[] = {
    {u"COUNTDOWN_GO", u"\u00a1YA!"},
    {u"COUNTDOWN_READY", u"PREPARADOS"},
    {u"LOADING", u"Cargando"},
    {u"MAINMENU_PLAY", u"JUGAR"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUAR"},
    {u"MENU_NO", u"No"},
    {u"MENU_OK", u"Aceptar"},
    {u"MENU_YES", u"S\u00ed"},
    {u"PAUSEMENU_RESTART", u"Reiniciar"},
    {u"PAUSEMENU_RESUME", u"Continuar"},
    {u"PAUSEMENU_TITLE", u"PAUSA"},
};

} // namespace

const TextTable& SpanishTexts()
{
    // Set complete to true once every string id has a Spanish text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
