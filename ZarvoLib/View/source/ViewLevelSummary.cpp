// What a run takes from its arguments (the level it plays without the menus, the seed of the game's
// generator), and the summary line a run that played a level prints at its end. The line reads the
// level's tallies from Results, which keep them until the next level starts (the traffic manager
// forgets its own when the level is unloaded).
#include <cinttypes>
#include <cstdio>
#include <string>

#include "VySTL/printable.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

vystl::wstring View::FindSkipMenusLevel(const vystl::vector<vystl::wstring>& arguments)
{
    // The last one given, as for every option of the command line.
    vystl::wstring level;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--level")
            level = arguments[++i];
    }
    return level;
}

namespace {

// The star awards won in this play of the current level, by their place in the level's list
// (from 1), in the order the level lists them: "2 (1 4)", or "0 ()".
std::string StarsWon()
{
    std::string places;
    int count = 0;
    for (int place : View::getFlow().getCurrentLevelStarsWon())
        places.append(count++ == 0 ? "" : " ").append(std::to_string(place));
    return std::to_string(count).append(" (").append(places).append(")");
}

} // namespace

bool View::FindSeed(const vystl::vector<vystl::wstring>& arguments, uint32_t* seed)
{
    // The last one given, as for every option of the command line.
    size_t last = arguments.size();
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--seed")
            last = i++;
    }
    if (last + 1 >= arguments.size())
        return false;
    const vystl::wstring& text = arguments[last + 1];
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
    const vystl::wstring name = msSkipMenusLevel.empty() ? getFlow().getCurrentLevelName() : msSkipMenusLevel;
    // A level the run left before its end has not reported its points yet.
    Results::ReportScoreBreakdown(name, WorldScreenObjects::mPlayer.getScore());
    const std::string level = vystl::printable_ascii(name);
    std::printf("zarvo: level summary: frames %d, level %s, game mode %d, score %d, crashed %d, escaped %d, "
                "stars %s, screen %d, state %016" PRIx64 ", seed %" PRIu32 "\n",
                Frame, level.c_str(), static_cast<int>(GameModes::getCurrentGameMode()),
                WorldScreenObjects::mPlayer.getScore(), Results::miNumCrashedVehicles,
                Results::miTotalNumEscapedTraffic, StarsWon().c_str(), getFlow().GetCurrentMainScreen(),
                mpPlayScreen != nullptr ? mpPlayScreen->GetWorldStateHash() : 0, muSeed);
    std::fflush(stdout);
}

} // namespace ZarvoLib
