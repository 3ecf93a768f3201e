/*
 * Adds colour tags to a score string so that its leading zeros show dark and the rest light.
 */
#include "ZarvoLibHUD/HighScoreTableBase.h"

namespace ZarvoLib {

vystl::wstring HighScoreTableBase::SetScoreColouring(vystl::wstring score, bool orange)
{
    const vystl::wstring dark = orange ? u"<colour dark orange>" : u"<colour dark grey>";
    const vystl::wstring light = orange ? u"<colour orange>" : u"<colour grey>";
    constexpr size_t K_NONE = vystl::wstring::npos;
    size_t zero = K_NONE;
    size_t digit = K_NONE;
    for (size_t i = 0; i < score.size() && digit == K_NONE; ++i) {
        if (score[i] == u'0' && zero == K_NONE)
            zero = i;
        else if (score[i] >= u'1' && score[i] <= u'9')
            digit = i;
    }
    // With no digit above zero, 0 makes the later test fail, so "000" gets the dark tag alone.
    if (digit == K_NONE)
        digit = 0;
    if (zero != K_NONE) {
        score.insert(zero, dark);
        if (zero < digit)
            score.insert(digit + dark.size(), light);
    }
    return score;
}

} // namespace ZarvoLib
