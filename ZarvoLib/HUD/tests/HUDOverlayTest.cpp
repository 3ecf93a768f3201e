// The HUD overlay: the HUD-set table as the components see it after an update, selecting sets by
// name, pausing and resuming, and the order in which it drives its components.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "TestSupport/NarrowText.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

// The registered names, in the table's row order.
const char16_t* const K_NAMES[] = {u"arrows",
                                   u"smashbreaker_bar",
                                   u"afterflick_prompt",
                                   u"directional_prompt",
                                   u"wheel_of_fortune",
                                   u"hud_messages",
                                   u"arcade_meter",
                                   u"arcade_escapes",
                                   u"classic_meter",
                                   u"bubble",
                                   u"score",
                                   u"aftermath",
                                   u"health_bubbles",
                                   u"building_health_bars",
                                   u"barrier_hit",
                                   u"busted",
                                   u"timer",
                                   u"scoring",
                                   u"feature_scores",
                                   u"you",
                                   u"exclaim",
                                   u"steer_prompt",
                                   u"countdown",
                                   u"feature_countdowns",
                                   u"radio",
                                   u"pointers",
                                   u"pause",
                                   u"ios_directional",
                                   u"flick"};

using TestSupport::Narrow;

// The overlay under test is a static shared by the whole process, so whatever one test leaves in
// it reaches the next. SetUp therefore constructs it anew, which puts its tables and pause state
// back, and TearDown detaches it and clears the other HUD statics the tests touch.
class HUDOverlayTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The radio shows while a radio voice-over plays, that is while its fade is ducked (as
        // it starts); an earlier test of the same process may have left it at full.
        AudioMixer::mRadioVoFade = Audio::Fade();
        // The scene is built before View::m2DScene points at it, because entering the overlay
        // attaches it to the scene found there.
        mScene.Construct(View::KI_SCENE_LAYERS);
        View::m2DScene = &mScene;
        mOverlay.Construct();
    }
    void TearDown() override
    {
        // Leaving comes first, while the scene still exists: the overlay outlives this fixture,
        // and mScene is a member that goes with it, so the overlay must not stay among its
        // children.
        mOverlay.OnLeave();
        // The countdown is a static too. Its content may have been loaded by StartCountdown, and
        // an animation left running would make "countdown" show in a later test that did not start
        // it.
        HUDOverlay::mCountdown.UnloadContent();
        HUDOverlay::ClearHUDMessages();
        View::m2DScene = nullptr;
        HUDFixture::TearDown();
    }

    // The names of the shown components, sorted.
    std::set<std::string> Shown() const
    {
        // A sorted set makes the comparison with the expected names independent of the order in
        // which the overlay keeps its components.
        std::set<std::string> shown;
        for (const auto& [name, component] : mOverlay.getHUDComponents())
            if (component->getIsShown()) {
                // Being shown also means hanging directly under the overlay. A component that
                // reports itself shown but has another parent fails here, yet its name is still
                // counted, so the caller's comparison goes on as usual.
                EXPECT_EQ(component->getParentFrame(), &mOverlay) << Narrow(name);
                shown.insert(Narrow(name));
            }
        return shown;
    }

    // The start countdown shows only while its animation runs: its content load starts it.
    static void StartCountdown() { HUDOverlay::mCountdown.LoadContent(); }

    CGt2dScene mScene;
    // A reference to the world screen's own overlay, not a copy, so changes made through it last
    // beyond the test.
    HUDOverlay& mOverlay = WorldScreen::mHUDOverlay;
};

// Runs through the sets on one overlay without resetting it in between, so each case also checks
// that components of the previous set which the new one does not list are hidden again.
TEST_F(HUDOverlayTest, EachSetShowsExactlyItsComponents)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    struct Case {
        const char16_t* set;
        std::set<std::string> shown;
    };
    // The 18 components shared by the three playing sets: classic, arcade and endless. Each of
    // those adds its own through the helper below.
    const std::set<std::string> play = {"arrows",
                                        "smashbreaker_bar",
                                        "afterflick_prompt",
                                        "directional_prompt",
                                        "hud_messages",
                                        "bubble",
                                        "score",
                                        "health_bubbles",
                                        "building_health_bars",
                                        "barrier_hit",
                                        "busted",
                                        "scoring",
                                        "you",
                                        "steer_prompt",
                                        "countdown",
                                        "pause",
                                        "ios_directional",
                                        "flick"};
    // The extra names are taken by value and the shared ones merged into that copy, so play itself
    // stays unchanged for the next call. For "classic" the result is 18 + 2 = 20 names, of which
    // 10 remain once the names in notShowable are taken out.
    auto with = [&](std::set<std::string> more) {
        more.insert(play.begin(), play.end());
        return more;
    };
    // The full contents of each set as the table lists them, including components that cannot show
    // in this test. Those are filtered out later, so a row here can be compared directly with the
    // overlay's table.
    const Case cases[] = {
        {u"countdown", {"countdown", "pause", "flick"}},
        {u"classic", with({"classic_meter", "aftermath"})},
        {u"arcade", with({"arcade_meter", "arcade_escapes", "feature_scores", "exclaim", "feature_countdowns",
                          "radio", "pointers"})},
        {u"endless", with({"wheel_of_fortune", "timer", "feature_scores", "feature_countdowns", "pointers"})},
        {u"hud_message",
         {"wheel_of_fortune", "hud_messages", "arcade_meter", "score", "aftermath", "feature_scores",
          "pointers", "pause"}},
        {u"feature_hud_message",
         {"wheel_of_fortune", "hud_messages", "arcade_meter", "arcade_escapes", "score", "feature_scores",
          "pointers", "pause"}},
        {u"super_feature_hud_message",
         {"hud_messages", "arcade_meter", "arcade_escapes", "score", "feature_scores", "pause"}},
        {u"super_feature", {"arcade_meter", "score", "scoring", "feature_scores", "pause"}},
        {u"editor", {"pause"}},
        {u"last_hurrah",
         {"hud_messages", "score", "health_bubbles", "building_health_bars", "barrier_hit", "busted", "timer",
          "scoring", "feature_scores", "pause"}},
    };
    // Components that a set lists but that may not be shown here: the touch prompts never are,
    // the smashbreaker bar needs a crashing player vehicle, the busted display a bust and the
    // marker its display time, the flick trail a crashing vehicle, the exclaim the last-vehicle
    // zoom, the aftermath its phase, the wheel of fortune its run; the classic meter shows only in the classic mode (this test
    // plays the arcade mode).
    const std::set<std::string> notShowable = {"aftermath",
                                               "classic_meter",
                                               "afterflick_prompt",
                                               "directional_prompt",
                                               "ios_directional",
                                               "steer_prompt",
                                               "smashbreaker_bar",
                                               "busted",
                                               "you",
                                               "flick",
                                               "exclaim",
                                               "wheel_of_fortune"};
    // The escapes gauge shows only in the arcade mode.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    // Started once before the loop, since four of the sets list "countdown" and expect it to be
    // visible.
    StartCountdown();
    for (const Case& c : cases) {
        mOverlay.ShowHUDSet(c.set);
        // Choosing a set does not touch the components by itself; the update is what shows and
        // hides them, so it has to run before Shown() is read.
        mOverlay.Update();
        std::set<std::string> expected;
        for (const std::string& name : c.shown)
            if (notShowable.count(name) == 0)
                expected.insert(name);
        // For "countdown" the row lists countdown, pause and flick. The flick is in notShowable,
        // so exactly countdown and pause must be shown.
        EXPECT_EQ(Shown(), expected) << Narrow(c.set);
    }
    // The table: ten sets of 29 entries each, and every set shows the pause button.
    ASSERT_EQ(mOverlay.getHUDSets().size(), 10u);
    // The ten cases above name ten different sets and the table still has ten after they were
    // looked up. A misspelt case would have added an eleventh, so the cases cover the whole table.
    for (const auto& [set, entries] : mOverlay.getHUDSets()) {
        EXPECT_EQ(entries.size(), 29u) << Narrow(set);
        EXPECT_TRUE(entries.at(u"pause")) << Narrow(set);
    }
}

// Checks the registration first, then constructs again from the least convenient state, a set on
// show and the overlay paused, and expects nothing of that state to remain.
TEST_F(HUDOverlayTest, ConstructRegistersTheComponentsByNameAndRebuildsTheSameState)
{
    ASSERT_EQ(mOverlay.getHUDComponents().size(), 29u);
    for (const char16_t* name : K_NAMES) {
        const auto found = mOverlay.getHUDComponents().find(name);
        // An assertion rather than an expectation, because the next lines dereference the
        // iterator.
        ASSERT_NE(found, mOverlay.getHUDComponents().end()) << Narrow(name);
        EXPECT_EQ(found->second->getName(), vystl::wstring(name));
        EXPECT_EQ(found->second->getPermanentParentFrame(), &mOverlay);
    }
    // Four sample depths relative to the overlay. They are part of what registration sets up, so a
    // changed draw order for one of these components shows here.
    EXPECT_EQ(mOverlay.getHUDComponents().at(u"score")->getDepthFromParent(), 1);
    EXPECT_EQ(mOverlay.getHUDComponents().at(u"arcade_meter")->getDepthFromParent(), 14);
    EXPECT_EQ(mOverlay.getHUDComponents().at(u"smashbreaker_bar")->getDepthFromParent(), 10);
    EXPECT_EQ(mOverlay.getHUDComponents().at(u"wheel_of_fortune")->getDepthFromParent(), 2);

    mOverlay.ShowHUDSet(u"arcade");
    mOverlay.Update();
    // Pausing fills both the hidden and the paused list. Construct is then called without a
    // Resume, so it has to empty the lists and unpause the components itself.
    mOverlay.Pause();
    mOverlay.Construct();
    EXPECT_FALSE(mOverlay.getIsPaused());
    EXPECT_TRUE(mOverlay.getPausedComponents().empty());
    EXPECT_TRUE(mOverlay.getHiddenComponents().empty());
    EXPECT_EQ(mOverlay.getHUDComponents().size(), 29u);
    EXPECT_EQ(mOverlay.getHUDSets().size(), 10u);
    EXPECT_TRUE(Shown().empty());
    // Hidden components are detached from the overlay, not merely marked, so no child may be left.
    EXPECT_TRUE(mOverlay.getChildren().empty());
    for (const auto& [name, component] : mOverlay.getHUDComponents())
        EXPECT_FALSE(component->getIsPaused()) << Narrow(name);
}

// The tables' contents as text: each component's name with its own name, each set's entries.
std::map<std::string, std::map<std::string, bool>> OverlayTableContents(const HUDOverlay& overlay)
{
    // The outer key is "components" or "set " plus the set's name. The component "score" gives the
    // inner key "score=score", so a component whose own name no longer matches its key changes the
    // contents. The value true there carries no meaning, while for a set it is the entry's
    // visibility. A set appears only once it has at least one entry.
    std::map<std::string, std::map<std::string, bool>> contents;
    for (const auto& [name, component] : overlay.getHUDComponents())
        contents["components"][Narrow(name) + "=" + Narrow(component->getName())] = true;
    for (const auto& [set, entries] : overlay.getHUDSets())
        for (const auto& [name, visible] : entries)
            contents["set " + Narrow(set)][Narrow(name)] = visible;
    return contents;
}

// Where the tables' nodes and names lie, in the maps' order: a level load that makes them again
// moves them.
std::vector<const void*> OverlayTableStorage(const HUDOverlay& overlay)
{
    // Three addresses for each component (the map node, its key's characters, the component's own
    // name) and two for each set and for each of its entries. They are only compared, never
    // followed, so a list taken earlier may be held against a later one.
    std::vector<const void*> storage;
    for (const auto& entry : overlay.getHUDComponents()) {
        storage.push_back(&entry);
        storage.push_back(entry.first.data());
        storage.push_back(entry.second->getName().data());
    }
    for (const auto& set : overlay.getHUDSets()) {
        storage.push_back(&set);
        storage.push_back(set.first.data());
        for (const auto& entry : set.second) {
            storage.push_back(&entry);
            storage.push_back(entry.first.data());
        }
    }
    return storage;
}

// A repeated Construct must reuse the table nodes and strings it already has. Equal contents alone
// would not show that, as a table emptied and filled again reads the same, so the addresses are
// compared as well.
TEST_F(HUDOverlayTest, AnotherConstructKeepsTheTablesWhereTheyAre)
{
    const auto contents = OverlayTableContents(mOverlay);
    const std::vector<const void*> storage = OverlayTableStorage(mOverlay);
    // 29 × 3 = 87 for the components and 10 × (2 + 58) = 600 for the sets, 687 addresses in all.
    // This confirms that the walk covered full tables before anything is compared with it.
    ASSERT_EQ(storage.size(), 29u * 3 + 10u * (2 + 29u * 2));
    // A level played: a set chosen and shown, then paused as the level ends.
    mOverlay.ShowHUDSet(u"arcade");
    mOverlay.Update();
    mOverlay.Pause();
    // The first round constructs over a played and paused level, the second over the state the
    // first round left.
    for (int load = 0; load < 2; ++load) {
        mOverlay.Construct();
        EXPECT_EQ(OverlayTableContents(mOverlay), contents) << "load " << load;
        EXPECT_TRUE(OverlayTableStorage(mOverlay) == storage) << "load " << load;
        for (const auto& [name, component] : mOverlay.getHUDComponents())
            EXPECT_EQ(component->getName(), name);
    }
}

// What an update or a caller added to the tables is taken out at the next Construct; the
// registered rows stay where they were.
TEST_F(HUDOverlayTest, AnotherConstructTakesOutWhatWasAddedToTheTables)
{
    const auto contents = OverlayTableContents(mOverlay);
    const std::vector<const void*> storage = OverlayTableStorage(mOverlay);
    // One component serves all the cases. The overlay's table would hold only a pointer to it, and
    // it is declared outside the loop so that it lives through every change and the Construct that
    // takes it out.
    HUDComponent extra;
    struct Case {
        const char* what;
        void (*change)(HUDOverlay&, HUDComponent&);
    };
    // The first two cases change the tables through a mere lookup: an update that finds no set of
    // the current name creates one. The other two add a row directly through the overlay's own
    // calls.
    const Case cases[] = {
        {"an unknown set looked up",
         [](HUDOverlay& overlay, HUDComponent&) {
             overlay.ShowHUDSet(u"no_such_set");
             overlay.Update();
         }},
        {"no set chosen yet",
         [](HUDOverlay& overlay, HUDComponent&) {
             overlay.ShowHUDSet(u"");
             overlay.Update();
         }},
        {"an entry added to a set",
         [](HUDOverlay& overlay, HUDComponent&) { overlay.AddHUDSetEntry(u"arcade", u"extra", true); }},
        {"a component added",
         [](HUDOverlay& overlay, HUDComponent& component) { overlay.AddHUDComponent(u"extra", &component); }},
    };
    for (const Case& c : cases) {
        extra.Construct(&mOverlay);
        c.change(mOverlay, extra);
        // Proves that the change did reach the tables. Without it a case that altered nothing
        // would pass the checks below for no reason.
        ASSERT_NE(OverlayTableContents(mOverlay), contents) << c.what;
        mOverlay.Construct();
        EXPECT_EQ(OverlayTableContents(mOverlay), contents) << c.what;
        EXPECT_TRUE(OverlayTableStorage(mOverlay) == storage) << c.what;
    }
    // The component is a local and the overlay a static, so it must be out of the overlay's tree
    // before it is destroyed at the end of the test.
    extra.RemoveFromTree();
}

TEST_F(HUDOverlayTest, BeforeAnySetIsChosenEveryComponentStaysHidden)
{
    // A fresh local overlay, since the shared one may carry the name of a set chosen by an earlier
    // test.
    HUDOverlay overlay;
    overlay.Construct();
    overlay.Update();
    for (const auto& [name, component] : overlay.getHUDComponents())
        EXPECT_FALSE(component->getIsShown()) << Narrow(name);
    // The empty name was looked up and added as an empty set.
    EXPECT_EQ(overlay.getHUDSets().count(u""), 1u);
    // After one update the new set holds a row for each of the 29 components, and with none of
    // them shown those rows count as not visible.
    EXPECT_TRUE(overlay.getHUDSets().at(u"").size() == 29u);
    overlay.ShowHUDSet(u"no_such_set");
    overlay.Update();
    for (const auto& [name, component] : overlay.getHUDComponents())
        EXPECT_FALSE(component->getIsShown()) << Narrow(name);
    // The overlay is a local, so its components are hidden and it leaves any tree before it is
    // destroyed.
    overlay.OnLeave();
}

// The special name is replaced by the set of the game mode: mode 0 gives classic, 2 gives endless,
// and both 1 and 3 give arcade. Names are matched without regard to case and come out in lower
// case, and only the whole name counts: "current_mode_" stays as it is.
TEST_F(HUDOverlayTest, TheCurrentModeSetFollowsTheGameMode)
{
    struct Case {
        const char16_t* name;
        int mode;
        const char16_t* set;
    };
    const Case cases[] = {
        {u"current_mode", 0, u"classic"},    {u"Current_MODE", 2, u"endless"},
        {u"CURRENT_MODE", 1, u"arcade"},     {u"current_mode", 3, u"arcade"},
        {u"Last_Hurrah", 0, u"last_hurrah"}, {u"current_mode_", 2, u"current_mode_"},
    };
    for (const Case& c : cases) {
        // The mode has to be set before the set is chosen, because the name is resolved inside
        // ShowHUDSet: the result is read back with no update in between. Having no update also
        // keeps the unknown name "current_mode_" out of the table.
        Progression::SetCurrentGameMode(static_cast<Progression::EGameMode>(c.mode));
        mOverlay.ShowHUDSet(c.name);
        EXPECT_EQ(mOverlay.getCurrentHUDSet(), vystl::wstring(c.set)) << Narrow(c.name) << " mode " << c.mode;
    }
}

// Follows one choice through a pause: the new set is remembered while paused, Resume brings back
// what was visible before, and the first update after it switches over.
TEST_F(HUDOverlayTest, ASetChosenWhilePausedTakesEffectAfterResume)
{
    StartCountdown();
    // The arcade meter of the super-feature set shows in the arcade mode only.
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    mOverlay.ShowHUDSet(u"countdown");
    mOverlay.Update();
    // The set also lists the flick trail, which needs a crashing player vehicle.
    const std::set<std::string> countdown = {"countdown", "pause"};
    ASSERT_EQ(Shown(), countdown);

    mOverlay.Pause();
    EXPECT_TRUE(mOverlay.getIsPaused());
    EXPECT_TRUE(Shown().empty());
    // Only the two components that were visible are remembered as hidden, whereas the paused list
    // takes all 29, shown or not.
    EXPECT_EQ(mOverlay.getHiddenComponents().size(), 2u);
    EXPECT_EQ(mOverlay.getPausedComponents().size(), 29u);
    mOverlay.ShowHUDSet(u"super_feature");
    // Updates while paused must not bring anything up, neither the old set nor the one just
    // chosen.
    for (int i = 0; i < 3; ++i)
        mOverlay.Update();
    EXPECT_TRUE(Shown().empty());

    mOverlay.Resume();
    // Resume works from the list of hidden components and not from the current set's name, so the
    // countdown set is back for a moment although super_feature is already chosen.
    EXPECT_EQ(Shown(), countdown);
    for (const auto& [name, component] : mOverlay.getHUDComponents())
        EXPECT_FALSE(component->getIsPaused()) << Narrow(name);
    mOverlay.Update();
    EXPECT_EQ(Shown(),
              (std::set<std::string>{"arcade_meter", "score", "scoring", "feature_scores", "pause"}));
}

TEST_F(HUDOverlayTest, EnteringAddsTheOverlayToTheSceneAndLeavingHidesEverything)
{
    // The parent is the fixture's scene because SetUp put it in View::m2DScene.
    mOverlay.OnEnter();
    EXPECT_EQ(mOverlay.getParentFrame(), &mScene);
    mOverlay.ShowHUDSet(u"classic");
    mOverlay.Update();
    EXPECT_FALSE(Shown().empty());
    // Leaving both hides the components and takes the overlay off the scene. The three checks
    // below cover these separately, since a detached overlay could still hold shown children.
    mOverlay.OnLeave();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(mOverlay.IsInTree());
    EXPECT_TRUE(mScene.getChildren().empty());
}

// An overlay of recording components shows what reaches each component, and in which order.
class RecordingOverlayTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // This overlay is not constructed, so the recording components are the only ones
        // registered. They are added in K_NAMES order, which differs from the order the tests
        // expect, so that order has to come from the overlay.
        for (const char16_t* name : K_NAMES) {
            auto component = std::make_unique<HUDTest::RecordingComponent>(&mLog);
            component->Construct(&mOverlay);
            mOverlay.AddHUDComponent(name, component.get());
            mComponents.push_back(std::move(component));
        }
        for (const char16_t* name : K_NAMES)
            mOverlay.AddHUDSetEntry(u"all", name, true);
        // A small set with two names keeps the expected log of a pause and resume short enough to
        // check line by line.
        mOverlay.AddHUDSetEntry(u"two", u"pause", true);
        mOverlay.AddHUDSetEntry(u"two", u"score", true);
    }
    void TearDown() override
    {
        // The components are destroyed before the overlay, as members go in reverse order of
        // declaration, so they are taken out of its tree first.
        for (auto& component : mComponents)
            component->RemoveFromTree();
        HUDFixture::TearDown();
    }
    HUDTest::RecordingComponent& Component(const char16_t* name)
    {
        // The cast holds because SetUp registers recording components and nothing else. An unknown
        // name makes at() throw, which fails the test.
        return *static_cast<HUDTest::RecordingComponent*>(mOverlay.getHUDComponents().at(name));
    }
    // The log lines of one operation, in order, and the log emptied.
    std::vector<std::string> Take(const std::string& operation)
    {
        std::vector<std::string> lines;
        // A log line is the component's name, a space and the operation. For "score Update" and
        // the operation "Update" the last 6 of 12 characters match, and the first 12 - 6 - 1 = 5
        // give "score".
        for (const std::string& line : mLog)
            if (line.size() > operation.size() &&
                line.compare(line.size() - operation.size(), operation.size(), operation) == 0)
                lines.push_back(line.substr(0, line.size() - operation.size() - 1));
        // The whole log goes, including lines of other operations, so a later call sees only what
        // happened after this one.
        mLog.clear();
        return lines;
    }

    HUDOverlay mOverlay;
    // Declared before the components, and so destroyed after them, because each of them holds a
    // pointer to it.
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<HUDTest::RecordingComponent>> mComponents;
};

// The game's fixed order: by name, except that "aftermath" leads and "smashbreaker_bar" follows
// "countdown".
TEST_F(RecordingOverlayTest, ComponentsUpdateInNameOrderAftermathFirstAndYouLast)
{
    // No set has been chosen, so none of the components is visible, yet all 29 are expected in the
    // log: hidden components are updated too.
    mOverlay.Update();
    const std::vector<std::string> expected = {"aftermath",
                                               "afterflick_prompt",
                                               "arcade_escapes",
                                               "arcade_meter",
                                               "arrows",
                                               "barrier_hit",
                                               "bubble",
                                               "building_health_bars",
                                               "busted",
                                               "classic_meter",
                                               "countdown",
                                               "smashbreaker_bar",
                                               "directional_prompt",
                                               "exclaim",
                                               "feature_countdowns",
                                               "feature_scores",
                                               "flick",
                                               "health_bubbles",
                                               "hud_messages",
                                               "ios_directional",
                                               "pause",
                                               "pointers",
                                               "radio",
                                               "score",
                                               "scoring",
                                               "steer_prompt",
                                               "timer",
                                               "wheel_of_fortune",
                                               "you"};
    // By plain name order "aftermath" would come after "afterflick_prompt", and "smashbreaker_bar"
    // between "scoring" and "steer_prompt". Those are the two places where the expected list
    // departs from it.
    EXPECT_EQ(Take("Update"), expected);
}

// The overlay keeps the components it hid and those it paused in separate lists, and this test
// gives them different contents to show that Resume treats each on its own.
TEST_F(RecordingOverlayTest, ResumeShowsTheHiddenBeforeResumingThePausedAndSkipsTheOthers)
{
    mOverlay.ShowHUDSet(u"two");
    mOverlay.Update();
    // "score" was paused before the overlay paused: it stays paused.
    Component(u"score").Pause();
    mLog.clear();
    mOverlay.Pause();
    EXPECT_EQ(mOverlay.getHiddenComponents().size(), 2u);
    // 29 less "score", which was already paused. The overlay lists only what it paused itself, so
    // that its Resume does not undo a pause made by someone else.
    EXPECT_EQ(mOverlay.getPausedComponents().size(), 28u);
    mLog.clear();
    mOverlay.Resume();
    // Two Show lines and 28 Resume lines, with nothing for the components that were neither hidden
    // nor paused by the overlay. The size is asserted because the lines below index into the log.
    ASSERT_EQ(mLog.size(), 2u + 28u);
    // The shown components come first and in name order, then the resumed ones, starting with
    // "aftermath" as in an update.
    EXPECT_EQ(mLog[0], "pause Show");
    EXPECT_EQ(mLog[1], "score Show");
    EXPECT_EQ(mLog[2], "aftermath Resume");
    EXPECT_TRUE(Component(u"score").getIsPaused());
    EXPECT_TRUE(Component(u"score").getIsShown());
}

// Being listed in the set is not enough: a component also has to say that it can show. Each update
// asks again, so the answer matters before the component appears and while it is visible.
TEST_F(RecordingOverlayTest, AComponentThatCannotShowStaysHiddenAndIsHiddenWhenItStopsShowing)
{
    mOverlay.ShowHUDSet(u"two");
    Component(u"pause").mbShowable = false;
    mOverlay.Update();
    EXPECT_FALSE(Component(u"pause").getIsShown());
    EXPECT_TRUE(Component(u"score").getIsShown());
    // "score" is visible at this point, so the next update has to take it down although the set
    // has not changed.
    Component(u"score").mbShowable = false;
    mOverlay.Update();
    EXPECT_FALSE(Component(u"score").getIsShown());
}

TEST_F(RecordingOverlayTest, LevelAndStageCallsReachEveryComponent)
{
    struct Case {
        const char* what;
        void (HUDOverlay::*call)();
        std::vector<std::string> operations; // what each component sees, in order
    };
    // Some calls reach the components under another name: UnloadLevel and Release both arrive as
    // UnloadStage, and LoadLevel as Reset. Trying again and restarting send two operations, the
    // second being Reset.
    const Case cases[] = {
        {"UnloadStage", &HUDOverlay::UnloadStage, {"UnloadStage"}},
        {"UnloadLevel", &HUDOverlay::UnloadLevel, {"UnloadStage"}},
        {"Release", &HUDOverlay::Release, {"UnloadStage"}},
        {"LoadLevel", &HUDOverlay::LoadLevel, {"Reset"}},
        {"LoadStage", &HUDOverlay::LoadStage, {"LoadStage"}},
        {"OnStageTryAgain", &HUDOverlay::OnStageTryAgain, {"OnStageTryAgain", "Reset"}},
        {"RestartLevel", &HUDOverlay::RestartLevel, {"RestartLevel", "Reset"}},
    };
    for (const Case& c : cases) {
        // Each case starts paused, so that the check below can tell the calls that end the pause
        // from the one that keeps it. The log is cleared afterwards to drop what the pause itself
        // recorded.
        mOverlay.Pause();
        mLog.clear();
        (mOverlay.*c.call)();
        // Each operation goes to all 29 components before the next starts.
        ASSERT_EQ(mLog.size(), 29u * c.operations.size()) << c.what;
        for (size_t i = 0; i < mLog.size(); ++i)
            EXPECT_EQ(mLog[i].substr(mLog[i].find(' ') + 1), c.operations[i / 29]) << c.what;
        // The level and stage calls start with "aftermath" as well, like the updates.
        EXPECT_EQ(mLog[0].substr(0, mLog[0].find(' ')), "aftermath") << c.what;
        // Only the stage load keeps the pause.
        EXPECT_EQ(mOverlay.getIsPaused(), c.call == &HUDOverlay::LoadStage) << c.what;
        // Needed after LoadStage, which leaves the overlay paused, so that the next case's Pause
        // starts from a running overlay.
        mOverlay.Resume();
    }
}

} // namespace
