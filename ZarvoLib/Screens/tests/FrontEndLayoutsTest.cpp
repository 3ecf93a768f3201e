// The data set's layouts of the main menu, the location strip and the event strip hold every layer
// the screens look up by its picture's name, as often as the screens need it.
#include "MenuFlowFixture.h"

#include "EventSelectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"

namespace {

using namespace MenuFlowTest;

struct Source {
    const char16_t* name;
    size_t count; // at least this many layers
    bool containing = false; // the name is a part of the layers' names
};

void ExpectSources(const BaseScreen* screen, std::initializer_list<Source> sources)
{
    ASSERT_NE(screen->getAnimationSet(), nullptr);
    for (const Source& source : sources) {
        const vystl::wstring name(source.name);
        const size_t found =
            source.containing ? screen->getAnimationSet()->GetAllLayersWithSourceNameContaining(name).size()
                              : screen->getAnimationSet()->GetAllLayersWithSourceName(name).size();
        EXPECT_GE(found, source.count) << std::string(name.begin(), name.end());
    }
}

class FrontEndLayoutsTest : public MenuFlowFixture { };

TEST_F(FrontEndLayoutsTest, EachScreensLayoutHoldsEverySourceNameItReads)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    ExpectSources(F::mMenuScreen, {
                                      {MainMenuScreen::K_PLAY_LAYER, 1},
                                      {MainMenuScreen::K_BADGE_LAYER, 1},
                                      {MainMenuScreen::K_FERROBY_LAYER, 1},
                                      {MainMenuScreen::K_MORE_GAMES_LAYER, 1},
                                      {MainMenuScreen::K_ACHIEVEMENTS_LAYER, 1},
                                      {MainMenuScreen::K_SETTINGS_LAYER, 1},
                                      {MainMenuScreen::K_LOGO_OFF_LAYER, 1},
                                      {MainMenuScreen::K_LOGO_ON_LAYER, 1},
                                      {BaseScreen::K_TEXTURE_PASS_SOURCE, 1},
                                  });

    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT));
    for (const char16_t* location : LocationSelectScreen::KAPC_LOCATION_LAYERS)
        ExpectSources(F::mLocationSelectScreen, {{location, 1}});
    ExpectSources(F::mLocationSelectScreen, {{BaseScreen::K_TEXTURE_PASS_SOURCE, 1}});

    F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT));
    // Every intersection's three event buttons and three leaderboard buttons, and its post and sign.
    ExpectSources(F::mpEventSelect, {
                                        {u"UI\\ios_style\\EVENT_VOVARA_BUTTON.png", 18},
                                        {u"UI\\ios_style\\EVENT_ROADBLOCK_BUTTON.png", 18},
                                        {u"UI\\ios_style\\EVENT_ZIDIZUDI_BUTTON.png", 18},
                                        {u"UI\\ios_style\\FERROBY_LB_BUTTON.png", 54},
                                        {u"UI\\ios_style\\POST.png", 18},
                                        {u"JUNCTION_SIGNS", 18, true},
                                        {u"UI\\ios_style\\ROAD_BLACK.png", 1},
                                        {u"BACK", 1, true},
                                    });
}

} // namespace
