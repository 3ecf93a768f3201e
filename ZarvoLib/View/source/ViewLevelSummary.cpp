// What a run takes from its arguments (the level it plays without the menus, the seed of the game's
// generator), and the summary line a run that played a level prints at its end.
#include <cinttypes>
#include <cstdio>

#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

vystl::wstring View::FindSkipMenusLevel(const vystl::vector<vystl::wstring>& arguments)
{
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--level")
            return arguments[i + 1];
    }
    return vystl::wstring();
}

bool View::FindSeed(const vystl::vector<vystl::wstring>& arguments, uint32_t* seed)
{
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != u"--seed")
            continue;
        const vystl::wstring& text = arguments[i + 1];
        if (text.empty() || text.size() > 10)
            return false;
        uint64_t value = 0;
        for (char16_t c : text) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + static_cast<uint64_t>(c - u'0');
        }
        if (value > UINT32_MAX)
            return false;
        *seed = static_cast<uint32_t>(value);
        return true;
    }
    return false;
}

void View::StartLevelRandom()
{
    // Seeds a golden-ratio step apart, so consecutive levels start far apart in the sequence.
    mRNG = System::Random::FromSeed(muSeed + static_cast<uint32_t>(miLevelsStarted) * 0x9E3779B9u);
    // A generator fresh from any seed hands out 0 first (its table starts from the seed's high
    // word): that value is not the level's.
    mRNG.NextDouble();
    ++miLevelsStarted;
}

void View::PrintLevelSummary()
{
    const vystl::wstring name =
        msSkipMenusLevel.empty() ? Progression::getCurrentLevelName() : msSkipMenusLevel;
    // A level the run left before its end has not reported its points yet.
    Results::ReportScoreBreakdown(name, WorldScreen::mPlayer.getScore());
    std::string level;
    for (char16_t c : name)
        level += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    std::printf("zarvo: level summary: frames %d, level %s, game mode %d, score %d, crashed %d, escaped %d, "
                "screen %d, state %016" PRIx64 ", seed %" PRIu32 "\n",
                Frame, level.c_str(), static_cast<int>(Progression::getCurrentGameMode()),
                WorldScreen::mPlayer.getScore(), Results::miNumCrashedVehicles,
                WorldScreen::mTrafficManager.getNumEscaped(),
                static_cast<int>(FlowManager::GetCurrentMainScreen()), WorldScreen::GetWorldStateHash(),
                muSeed);
    std::fflush(stdout);
}

} // namespace ZarvoLib
