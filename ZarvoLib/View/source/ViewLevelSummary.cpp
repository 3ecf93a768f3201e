// The level a run plays without the menus, and the summary line such a run prints at its end.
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
                "screen %d, state %016" PRIx64 "\n",
                Frame, level.c_str(), static_cast<int>(Progression::getCurrentGameMode()),
                WorldScreen::mPlayer.getScore(), Results::miNumCrashedVehicles,
                WorldScreen::mTrafficManager.getNumEscaped(),
                static_cast<int>(FlowManager::GetCurrentMainScreen()), WorldScreen::GetWorldStateHash());
    std::fflush(stdout);
}

} // namespace ZarvoLib
