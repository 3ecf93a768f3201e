/*
 * Decides which HUD components show, updates them and passes game events on to them. Construct
 * builds the static components and fills two tables from one list of rows: name to component, and
 * HUD set to each component's visibility. ShowHUDSet records the wanted set; Update applies it and
 * then updates the components in their fixed order. Pause remembers what it changed, so that
 * Resume undoes just that. Small static adaptors answer questions from the mixer and the touch
 * steering and turn world events into health displays.
 */
#include "ZarvoLibHUD/HUDOverlay.h"

#include <iterator>

#include "PerformanceMonitors.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/IMixerDuckingQuery.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "AfterflickPrompt.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/Countdown.h"
#include "DirectionalPrompt.h"
#include "Exclaim.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibHUD/FeatureScoreStack.h"
#include "HUDBarrierHit.h"
#include "HUDFlickTrail.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "HUDRadio.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibHUD/HealthBubbleManager.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "SteerPrompt.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "You.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibPulse/ViewLayout.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

// The components in the order they are built at program start (and destroyed in reverse at exit).
ArrowManager HUDOverlay::mArrowManager;
SmashbreakerBar HUDOverlay::mSmashbreakerBar;
ArcadeMeter HUDOverlay::mArcadeMeter;
ArcadeEscapes HUDOverlay::mArcadeEscapes;
ClassicMeter HUDOverlay::mClassicMeter;
Bubble HUDOverlay::mBubble;
AfterflickPrompt HUDOverlay::mAfterflickPrompt;
WheelOfFortune HUDOverlay::mWheelOfFortune;
HUDScore HUDOverlay::mHUDScore;
Aftermath HUDOverlay::mAftermath;
HealthBubbleManager HUDOverlay::mHealthBubbleManager;
BuildingHealthBarManager HUDOverlay::mBuildingHealthBars;
HUDBarrierHit HUDOverlay::mBarrierHit;
BustedHUD HUDOverlay::mBustedHUD;
TimerHUD HUDOverlay::mTimerHUD;
HUDScoring HUDOverlay::mHUDScoring;
HUDMessageManager HUDOverlay::mHUDMessageManager;
FeatureScoreStack HUDOverlay::mFeatureScoreStack;
You HUDOverlay::mYouPrompt;
Exclaim HUDOverlay::mExclaim;
SteerPrompt HUDOverlay::mSteerLRPrompt;
Countdown HUDOverlay::mCountdown;
FeatureCountdowns HUDOverlay::mCountdownQueue;
HUDRadio HUDOverlay::mRadio;
SpecialVehiclePointers HUDOverlay::mSpecialVehiclePointers;
DirectionalPrompt HUDOverlay::mDirectionalPrompt;
HUDFlickTrail HUDOverlay::mFlickTrail;
HUDPause HUDOverlay::mPauseButton;
IOSDirectionalPrompt HUDOverlay::mIOSDirectionalPrompt;

namespace {

// The world's touch steering asks the HUD whether a held finger is on the pause button.
class OverlayPauseButtonQuery final : public IPauseButtonQuery {
public:
    bool IsPauseButtonHolding() const override { return HUDOverlay::mPauseButton.IsHolding(); }
};

// Holds no state, so one constant object can serve all callers; PauseButtonQuery hands out a
// reference to it.
const OverlayPauseButtonQuery kPauseButtonQuery;

// The mixer's ducking rules ask the game for what needs quiet: the features' ducking and the HUD's
// aftermath, messages and wheel of fortune (HUDOverlay::MixerDuckingQuery).
class OverlayMixerDuckingQuery final : public IMixerDuckingQuery {
public:
    std::optional<FeatureDucking> TryGetFeatureNeedingDucking() const override
    {
        // A null definition means no feature asks for quiet. It becomes an empty optional, which
        // the caller can tell apart from a request whose levels are zero.
        const FeatureDefinition* definition = FeatureManager::TryGetFeatureNeedingDuckingDefinition();
        if (definition == nullptr)
            return std::nullopt;
        return FeatureDucking{definition->mbUseShortDuckFade, definition->mfPrimaryDuckLevel,
                              definition->mfSecondaryDuckLevel};
    }
    bool AreFeaturesActive() const override { return FeatureManager::AreFeaturesActive(); }
    bool IsCarSelectDuckingNeeded() const override
    {
        return WorldScreenObjects::getIsCarSelectDuckingNeeded();
    }
    bool IsAftermathDuckingNeeded() const override { return HUDOverlay::mAftermath.getIsDuckingNeeded(); }
    bool IsHudMessagePlaying() const override { return HUDOverlay::IsHudMessagePlaying(); }
    bool IsWheelOfFortunePlaying() const override { return HUDOverlay::IsWheelOfFortunePlaying(); }
};

// The HUD shows the health of the buildings and called vehicles the world tells it of; it listens from the program's
// start, as its components last the program.
class HUDWorldEvents final : public IWorldEventsListener {
public:
    void OnBuildingHealthShown(const ObjectId* building) override
    {
        HUDOverlay::mBuildingHealthBars.AddHealthBar(building);
    }
    void OnBuildingHealthHidden(const ObjectId* building) override
    {
        HUDOverlay::mBuildingHealthBars.RemoveHealthBar(building);
    }
    void OnSpecialVehicleHealthShown(const ObjectId* vehicle) override
    {
        HUDOverlay::mHealthBubbleManager.AddAndShowHealthBubble(vehicle);
    }
    void OnSpecialVehicleHealthHidden(const ObjectId* vehicle) override
    {
        HUDOverlay::mHealthBubbleManager.DestroyHealthBubble(vehicle);
    }
};

// Defined before the flag below and after the components above: objects in one source file are
// initialised in the order they are defined, so the listener and the components it reaches exist
// when it is registered.
HUDWorldEvents gHUDWorldEvents;
// The comma expression calls AddListener during static initialisation and then yields true. The
// bool exists only to carry that call and is not read, hence the attribute.
[[maybe_unused]] const bool kbHUDWorldEventsAdded = (WorldEvents::AddListener(&gHUDWorldEvents), true);

const OverlayMixerDuckingQuery kMixerDuckingQuery;

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Input::Buttons::Back;
using Microsoft::Xna::Framework::PlayerIndex::One;

// "Audio/Incidentals/bell_ding": the smashbreaker can be used.
constexpr AudioDictionary::EAudio K_SMASHBREAKER_READY_SOUND = AudioDictionary::E_HUD_SMASHBREAKER_READY;

// The HUD sets, in the order the table creates them (the columns of the rows below).
// Room for a set's name, kept by the overlay: the longest ("current_mode", "super_feature") and more.
constexpr size_t KU_SET_NAME_ROOM = 32;

constexpr const char16_t* K_HUD_SET_NAMES[HUDOverlay::KI_NUM_HUD_SETS] = {u"countdown",
                                                                          u"classic",
                                                                          u"arcade",
                                                                          u"endless",
                                                                          u"hud_message",
                                                                          u"feature_hud_message",
                                                                          u"super_feature_hud_message",
                                                                          u"super_feature",
                                                                          u"editor",
                                                                          u"last_hurrah"};

// Each HUD set as a flag: bit i stands for the set named i-th above.
enum EHUDSetFlag : unsigned {
    E_IN_COUNTDOWN = 1u << 0,
    E_IN_CLASSIC = 1u << 1,
    E_IN_ARCADE = 1u << 2,
    E_IN_ENDLESS = 1u << 3,
    E_IN_HUD_MESSAGE = 1u << 4,
    E_IN_FEATURE_HUD_MESSAGE = 1u << 5,
    E_IN_SUPER_FEATURE_HUD_MESSAGE = 1u << 6,
    E_IN_SUPER_FEATURE = 1u << 7,
    E_IN_EDITOR = 1u << 8,
    E_IN_LAST_HURRAH = 1u << 9,
    // The three modes' play.
    E_IN_PLAY = E_IN_CLASSIC | E_IN_ARCADE | E_IN_ENDLESS,
};
// A new set needs a name, a flag and a higher count together, because a flag's bit number is also
// the index into K_HUD_SET_NAMES.
static_assert(HUDOverlay::KI_NUM_HUD_SETS == 10, "one flag per set");

// A registered component and the sets that show it.
struct ComponentRow {
    const char16_t* name;
    HUDComponent* component;
    // EHUDSetFlag bits joined by or. A row with E_IN_ARCADE alone holds 4, so only the test of bit
    // 2, the set at index 2, finds it shown.
    unsigned shownInSets;
};

// In registration order, which is also the order of each set's entries.
const ComponentRow* ComponentRows()
{
    // The array's size is fixed by KI_NUM_COMPONENTS, so a row left out would compile and leave
    // null pointers at the end, which Construct would then follow. The names must match those in
    // K_UPDATE_ORDER, or the component falls behind all the listed ones.
    static const ComponentRow sRows[HUDOverlay::KI_NUM_COMPONENTS] = {
        {u"arrows", &HUDOverlay::mArrowManager, E_IN_PLAY},
        {u"smashbreaker_bar", &HUDOverlay::mSmashbreakerBar, E_IN_PLAY},
        {u"afterflick_prompt", &HUDOverlay::mAfterflickPrompt, E_IN_PLAY},
        {u"directional_prompt", &HUDOverlay::mDirectionalPrompt, E_IN_PLAY},
        {u"wheel_of_fortune", &HUDOverlay::mWheelOfFortune,
         E_IN_ENDLESS | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE},
        {u"hud_messages", &HUDOverlay::mHUDMessageManager,
         E_IN_PLAY | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE_HUD_MESSAGE |
             E_IN_LAST_HURRAH},
        {u"arcade_meter", &HUDOverlay::mArcadeMeter,
         E_IN_ARCADE | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE_HUD_MESSAGE |
             E_IN_SUPER_FEATURE},
        {u"arcade_escapes", &HUDOverlay::mArcadeEscapes,
         E_IN_ARCADE | E_IN_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE_HUD_MESSAGE},
        {u"classic_meter", &HUDOverlay::mClassicMeter, E_IN_CLASSIC},
        {u"bubble", &HUDOverlay::mBubble, E_IN_PLAY},
        {u"score", &HUDOverlay::mHUDScore,
         E_IN_PLAY | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE_HUD_MESSAGE |
             E_IN_SUPER_FEATURE | E_IN_LAST_HURRAH},
        {u"aftermath", &HUDOverlay::mAftermath, E_IN_CLASSIC | E_IN_HUD_MESSAGE},
        {u"health_bubbles", &HUDOverlay::mHealthBubbleManager, E_IN_PLAY | E_IN_LAST_HURRAH},
        {u"building_health_bars", &HUDOverlay::mBuildingHealthBars, E_IN_PLAY | E_IN_LAST_HURRAH},
        {u"barrier_hit", &HUDOverlay::mBarrierHit, E_IN_PLAY | E_IN_LAST_HURRAH},
        {u"busted", &HUDOverlay::mBustedHUD, E_IN_PLAY | E_IN_LAST_HURRAH},
        {u"timer", &HUDOverlay::mTimerHUD, E_IN_ENDLESS | E_IN_LAST_HURRAH},
        {u"scoring", &HUDOverlay::mHUDScoring, E_IN_PLAY | E_IN_SUPER_FEATURE | E_IN_LAST_HURRAH},
        {u"feature_scores", &HUDOverlay::mFeatureScoreStack,
         E_IN_ARCADE | E_IN_ENDLESS | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE |
             E_IN_SUPER_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE | E_IN_LAST_HURRAH},
        {u"you", &HUDOverlay::mYouPrompt, E_IN_PLAY},
        {u"exclaim", &HUDOverlay::mExclaim, E_IN_ARCADE},
        {u"steer_prompt", &HUDOverlay::mSteerLRPrompt, E_IN_PLAY},
        {u"countdown", &HUDOverlay::mCountdown, E_IN_COUNTDOWN | E_IN_PLAY},
        {u"feature_countdowns", &HUDOverlay::mCountdownQueue, E_IN_ARCADE | E_IN_ENDLESS},
        {u"radio", &HUDOverlay::mRadio, E_IN_ARCADE},
        {u"pointers", &HUDOverlay::mSpecialVehiclePointers,
         E_IN_ARCADE | E_IN_ENDLESS | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE},
        {u"pause", &HUDOverlay::mPauseButton,
         E_IN_COUNTDOWN | E_IN_PLAY | E_IN_HUD_MESSAGE | E_IN_FEATURE_HUD_MESSAGE |
             E_IN_SUPER_FEATURE_HUD_MESSAGE | E_IN_SUPER_FEATURE | E_IN_EDITOR | E_IN_LAST_HURRAH},
        {u"ios_directional", &HUDOverlay::mIOSDirectionalPrompt, E_IN_PLAY},
        {u"flick", &HUDOverlay::mFlickTrail, E_IN_COUNTDOWN | E_IN_PLAY},
    };
    return sRows;
}

// The components' names in the order the overlay drives them.
constexpr const char16_t* K_UPDATE_ORDER[HUDOverlay::KI_NUM_COMPONENTS] = {u"aftermath",
                                                                           u"afterflick_prompt",
                                                                           u"arcade_escapes",
                                                                           u"arcade_meter",
                                                                           u"arrows",
                                                                           u"barrier_hit",
                                                                           u"bubble",
                                                                           u"building_health_bars",
                                                                           u"busted",
                                                                           u"classic_meter",
                                                                           u"countdown",
                                                                           u"smashbreaker_bar",
                                                                           u"directional_prompt",
                                                                           u"exclaim",
                                                                           u"feature_countdowns",
                                                                           u"feature_scores",
                                                                           u"flick",
                                                                           u"health_bubbles",
                                                                           u"hud_messages",
                                                                           u"ios_directional",
                                                                           u"pause",
                                                                           u"pointers",
                                                                           u"radio",
                                                                           u"score",
                                                                           u"scoring",
                                                                           u"steer_prompt",
                                                                           u"timer",
                                                                           u"wheel_of_fortune",
                                                                           u"you"};

// A name's place in the update order; names outside it come after all of them.
int UpdateRank(const vystl::wstring& name)
{
    // A plain scan, with the index as the rank: "arrows" gives 4 and "you", the last name, gives
    // 28. The list is not alphabetical; for example "smashbreaker_bar" stands before
    // "directional_prompt".
    for (int i = 0; i < HUDOverlay::KI_NUM_COMPONENTS; ++i)
        if (name == K_UPDATE_ORDER[i])
            return i;
    // One past the last rank, shared by all unlisted names, so the comparison needs a second
    // criterion for them.
    return HUDOverlay::KI_NUM_COMPONENTS;
}

// The order in which Construct builds the components, which differs from their registration.
HUDComponent* const* ConstructOrder()
{
    // Follows the rows except that the countdown, the feature countdowns and the radio are built
    // last. Each component has to stand here exactly once, because Construct and DestroySounds
    // both reach the components through this array and not through the tables.
    static HUDComponent* const sOrder[HUDOverlay::KI_NUM_COMPONENTS] = {
        &HUDOverlay::mArrowManager,
        &HUDOverlay::mSmashbreakerBar,
        &HUDOverlay::mAfterflickPrompt,
        &HUDOverlay::mDirectionalPrompt,
        &HUDOverlay::mWheelOfFortune,
        &HUDOverlay::mHUDMessageManager,
        &HUDOverlay::mArcadeMeter,
        &HUDOverlay::mArcadeEscapes,
        &HUDOverlay::mClassicMeter,
        &HUDOverlay::mBubble,
        &HUDOverlay::mHUDScore,
        &HUDOverlay::mAftermath,
        &HUDOverlay::mHealthBubbleManager,
        &HUDOverlay::mBuildingHealthBars,
        &HUDOverlay::mBarrierHit,
        &HUDOverlay::mBustedHUD,
        &HUDOverlay::mTimerHUD,
        &HUDOverlay::mHUDScoring,
        &HUDOverlay::mFeatureScoreStack,
        &HUDOverlay::mYouPrompt,
        &HUDOverlay::mExclaim,
        &HUDOverlay::mSteerLRPrompt,
        &HUDOverlay::mSpecialVehiclePointers,
        &HUDOverlay::mPauseButton,
        &HUDOverlay::mIOSDirectionalPrompt,
        &HUDOverlay::mFlickTrail,
        &HUDOverlay::mCountdown,
        &HUDOverlay::mCountdownQueue,
        &HUDOverlay::mRadio,
    };
    return sOrder;
}

} // namespace

const IPauseButtonQuery& HUDOverlay::PauseButtonQuery()
{
    return kPauseButtonQuery;
}

const IMixerDuckingQuery& HUDOverlay::MixerDuckingQuery()
{
    return kMixerDuckingQuery;
}

// Orders names by update rank, so walking a container sorted with it visits the components in
// K_UPDATE_ORDER: "score" (23) comes before "timer" (26), whatever order they were added in.
bool HUDOverlay::ComponentOrder::operator()(const vystl::wstring& a, const vystl::wstring& b) const
{
    const int rankA = UpdateRank(a);
    const int rankB = UpdateRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    // Equal ranks with different names occur only for unlisted names. Without this second
    // comparison two of them would count as the same key, and a map would keep just one.
    return a < b;
}

// Can run again on tables that are already filled: it constructs the components anew, then either
// keeps the tables and restores the names or fills the tables from the rows.
void HUDOverlay::Construct()
{
    BaseScreen::Construct();
    // The components come before the tables, since their Construct clears the names that the code
    // below sets; naming them first would lose the names.
    for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
        ConstructOrder()[i]->Construct(this);
    // Pointers remembered by an earlier Pause must not be shown or resumed by a later Resume on
    // freshly constructed components.
    mPausedComponents.clear();
    mHiddenComponents.clear();
    const ComponentRow* rows = ComponentRows();
    // True only when both tables hold exactly what the rows say, so that nothing needs to be
    // inserted. On the first run they do not, and the other branch fills them.
    if (PruneTablesToTheRows()) {
        // The components' Construct emptied their names; the tables' nodes stay where they are.
        for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
            rows[i].component->setName(rows[i].name);
    } else {
        // Pruning may have stopped halfway, so both tables are emptied and filled from the start.
        mHUDComponents.clear();
        for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
            AddHUDComponent(rows[i].name, rows[i].component);
        mHUDSets.clear();
        // An entry is stored for hidden components too, with false, so each set has
        // KI_NUM_COMPONENTS entries; PruneTablesToTheRows counts on that. For the set "arcade"
        // (index 2) the test is against 1u << 2 = 4: "radio" gets true and "timer" false.
        for (int set = 0; set < KI_NUM_HUD_SETS; ++set)
            for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
                AddHUDSetEntry(K_HUD_SET_NAMES[set], rows[i].name, (rows[i].shownInSets & (1u << set)) != 0);
    }
    // Room made here lets ShowHUDSet assign a name of up to 32 units during play without growing
    // the string.
    mCurrentHUDSet.reserve(KU_SET_NAME_ROOM);
    mbPaused = false;
}

namespace {

// The row of a registered name, or -1.
int HUDOverlayRowOf(std::u16string_view name)
{
    const ComponentRow* rows = ComponentRows();
    for (int i = 0; i < HUDOverlay::KI_NUM_COMPONENTS; ++i)
        if (name == rows[i].name)
            return i;
    // Callers must test for -1 before indexing the rows with the result.
    return -1;
}

// The index of a HUD set's name, or -1.
int HUDOverlaySetOf(std::u16string_view name)
{
    for (int set = 0; set < HUDOverlay::KI_NUM_HUD_SETS; ++set)
        if (name == K_HUD_SET_NAMES[set])
            return set;
    return -1;
}

} // namespace

// Erases whatever differs from the rows and tells whether the tables are then complete. It never
// inserts: a missing or wrong entry shows up as a count that is too low, and the caller rebuilds.
bool HUDOverlay::PruneTablesToTheRows()
{
    const ComponentRow* rows = ComponentRows();
    for (auto it = mHUDComponents.begin(); it != mHUDComponents.end();) {
        const int row = HUDOverlayRowOf(it->first);
        // A known name that points at another component goes as well. Erasing yields the following
        // iterator, so the loop advances in both cases and never steps from an erased node.
        it = row < 0 || rows[row].component != it->second ? mHUDComponents.erase(it) : std::next(it);
    }
    for (auto setIt = mHUDSets.begin(); setIt != mHUDSets.end();) {
        const int set = HUDOverlaySetOf(setIt->first);
        // Unknown sets can be here because ShowOrHideHUDComponents adds the current set's name
        // when it is missing.
        if (set < 0) {
            setIt = mHUDSets.erase(setIt);
            // The erase has already moved to the next set; falling through to the increment would
            // skip one.
            continue;
        }
        SetEntries& entries = setIt->second;
        for (auto it = entries.begin(); it != entries.end();) {
            const int row = HUDOverlayRowOf(it->first);
            // The stored visibility has to match the row's bit as well as the name. An entry with
            // the right name but the wrong flag is erased, which leaves the set one short and
            // fails the count below.
            const bool wanted = row >= 0 && it->second == ((rows[row].shownInSets & (1u << set)) != 0);
            it = wanted ? std::next(it) : entries.erase(it);
        }
        // Leaves early with the remaining sets unchecked, which is fine only because the caller
        // clears both tables when it gets false.
        if (entries.size() != static_cast<size_t>(KI_NUM_COMPONENTS))
            return false;
        ++setIt;
    }
    // Names are unique and every entry left is a registered row's, so with the counts equal every
    // row is there once.
    return mHUDComponents.size() == static_cast<size_t>(KI_NUM_COMPONENTS) &&
           mHUDSets.size() == static_cast<size_t>(KI_NUM_HUD_SETS);
}

void HUDOverlay::Initialise()
{
    // The page number doubles as the done mark: once it is no longer -1, a further call registers
    // no second page or monitors.
    if (mMonitorPage != -1)
        return;
    mMonitorPage = HUDMonitors::AddPage("HUD Overlay");
    mUpdateMon = HUDMonitors::Add("HUD Overlay Update", mMonitorPage);
    mShowHideComponentsMon = HUDMonitors::Add("  Show/Hide Components", mMonitorPage);
    mUpdateComponentsMon = HUDMonitors::Add("  Update Components", mMonitorPage);
}

void HUDOverlay::AddHUDComponent(vystl::wstring name, HUDComponent* component)
{
    // The name is copied into the component before the next line moves it into the table; in the
    // opposite order the component could get an emptied string.
    component->setName(name);
    mHUDComponents.emplace(static_cast<vystl::wstring&&>(name), component);
    // Pausing takes every component at most once into each list: room for them all, made as
    // the components are added at load, so that the level's end pauses without a heap call.
    mPausedComponents.reserve(mHUDComponents.size());
    mHiddenComponents.reserve(mHUDComponents.size());
}

void HUDOverlay::AddHUDSetEntry(vystl::wstring set, vystl::wstring component, bool visible)
{
    // Indexing creates the set on its first entry, so sets need no step of their own. An entry
    // that is already there keeps its value, since emplace does not overwrite.
    mHUDSets[set].emplace(static_cast<vystl::wstring&&>(component), visible);
}

// Only records which set is wanted. Components change at the next ShowOrHideHUDComponents, so
// several calls before one update cost nothing and the last one wins.
void HUDOverlay::ShowHUDSet(std::u16string_view name)
{
    mCurrentHUDSet.assign(name.data(), name.size());
    // Set names are stored in lower case and compared exactly, so "Arcade" has to become "arcade"
    // to be found. Only A to Z are changed.
    for (char16_t& unit : mCurrentHUDSet)
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    // Replaced by a real set name at once, so the mode is read at the time of this call. If the
    // game mode changes later, the set stays as it is until ShowHUDSet is called again.
    if (mCurrentHUDSet == K_CURRENT_MODE) {
        switch (GameModes::getCurrentGameMode()) {
        case GameModes::E_GAME_MODE_CLASSIC:
            mCurrentHUDSet = u"classic";
            break;
        case GameModes::E_GAME_MODE_ENDLESS:
            mCurrentHUDSet = u"endless";
            break;
        default:
            // The arcade mode, and the tutorial, which plays with the arcade HUD.
            mCurrentHUDSet = u"arcade";
            break;
        }
    }
}

// Brings each component in line with the current set. Update calls it every frame, so a component
// shown directly by an event stays up only if the set and its own getShowable agree.
void HUDOverlay::ShowOrHideHUDComponents()
{
    // Pause has hidden the components and listed them for Resume; showing them here would bring
    // the HUD back during the pause.
    if (mbPaused)
        return;
    // Missing sets and entries are added hidden, so an unknown set hides everything.
    SetEntries& set = mHUDSets[mCurrentHUDSet];
    // The lookup uses the component's own name, not the table's key, so a component whose name was
    // emptied and not set again would find no entry and stay hidden.
    for (const auto& [name, component] : mHUDComponents) {
        const bool shown = set[component->getName()] && component->getShowable();
        // Show and Hide are called only on a change, never again each frame, so whatever a
        // component starts in them runs once per change.
        if (!shown && component->getIsShown())
            component->Hide();
        else if (shown && !component->getIsShown())
            component->Show();
    }
}

// Visibility is settled before the components update, so each works with its state for this frame.
// The update loop does not ask whether a component is shown or the overlay paused; that is left to
// the component.
void HUDOverlay::Update()
{
    HUDMonitors::Start(mUpdateMon);
    // The statistics view toggles on a new press only, and only while debug input is allowed.
    if (InputManager::ButtonJustPressed(One, Back) && WorldScreenCamera::mbDEBUGAllowDebugInput)
        WorldScreenCamera::mbViewStats = !WorldScreenCamera::mbViewStats;
    HUDMonitors::Start(mShowHideComponentsMon);
    ShowOrHideHUDComponents();
    HUDMonitors::Stop(mShowHideComponentsMon);
    HUDMonitors::Start(mUpdateComponentsMon);
    for (const auto& [name, component] : mHUDComponents)
        component->Update();
    HUDMonitors::Stop(mUpdateComponentsMon);
    UpdateDelayedSounds();
    // OnSmashbreakerAvailable starts this sound and keeps no further track of it, so it is looked
    // after here every frame.
    AudioMixer::UpdatePlayOnceThenDestroy(mSmashbreakerSound);
    HUDMonitors::Stop(mUpdateMon);
}

// Pauses and hides the components and remembers which ones it touched. It must be paired with
// Resume, because the two lists start afresh on each call.
void HUDOverlay::Pause()
{
    mPausedComponents.clear();
    mHiddenComponents.clear();
    for (const auto& [name, component] : mHUDComponents) {
        // A component that was already paused is left out of the list, so Resume does not start
        // something that was stopped for another reason.
        if (!component->getIsPaused()) {
            component->Pause();
            mPausedComponents.push_back(component);
        }
        // Paused and shown are independent: a component can enter both lists, one of them or
        // neither. A hidden one that was running is paused here and later resumed without being
        // shown.
        if (component->getIsShown()) {
            component->Hide();
            mHiddenComponents.push_back(component);
        }
    }
    // From here on ShowOrHideHUDComponents returns at once; otherwise the next Update would show
    // the components just hidden.
    mbPaused = true;
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::PauseSound(*sound);
}

// Undoes what Pause did and no more, working from its two lists. With both lists empty it only
// lifts the flag and resumes the overlay's own sounds.
void HUDOverlay::Resume()
{
    // Shown first, then resumed, each in the order they were taken.
    for (HUDComponent* component : mHiddenComponents)
        component->Show();
    mHiddenComponents.clear();
    for (HUDComponent* component : mPausedComponents)
        component->Resume();
    mPausedComponents.clear();
    // The next Update applies the current set again, including one chosen with ShowHUDSet during
    // the pause, so a component shown above may be hidden then.
    mbPaused = false;
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::ResumeSound(*sound);
}

bool HUDOverlay::IsTimeRemaining(float seconds) const
{
    return mTimerHUD.HasEnoughTimeRemaining(seconds);
}

bool HUDOverlay::TimeUp() const
{
    return mTimerHUD.TimeUp();
}

void HUDOverlay::AddTimeOn(float seconds)
{
    // The fallback start point for the added time is the middle of the console view, for example
    // (640, 360) in a view of 1280 by 720. With a vehicle, its world position turned into screen
    // coordinates is used instead.
    Vector2 from(static_cast<float>(ViewLayout::KI_CONSOLE_WIDTH) / 2.0f,
                 static_cast<float>(ViewLayout::KI_CONSOLE_HEIGHT) / 2.0f);
    // The vehicle is dereferenced below, so this test has to come first.
    if (WorldScreenObjects::mPlayer.getHasAVehicle())
        from = WorldScreenCamera::WorldToScreenPosition(
            WorldScreenObjects::mPlayer.getCurrentPlayerVehicle()->getPosition(), true);
    mTimerHUD.AddTime(seconds, from);
}

// The wheel is chosen before it is shown and played, so that it starts with the right one.
void HUDOverlay::TriggerWheelOfFortune(int wheel)
{
    mWheelOfFortune.SetWheel(wheel);
    mWheelOfFortune.Show();
    mWheelOfFortune.Play();
    // The classic and arcade sets do not include the wheel. Without this switch the next
    // ShowOrHideHUDComponents would hide it again in those modes.
    ShowHUDSet(u"hud_message");
}

bool HUDOverlay::IsWheelOfFortunePlaying()
{
    return mWheelOfFortune.getIsPlaying();
}

bool HUDOverlay::HasWheelOfFortuneJustFinished()
{
    return mWheelOfFortune.HasJustFinished();
}

const vystl::wstring& HUDOverlay::WheelOfFortuneChosenFeatureName()
{
    return mWheelOfFortune.getChosenFeatureName();
}

void HUDOverlay::WheelOfFortuneFinish()
{
    mWheelOfFortune.WheelOfFortuneFinish();
}

bool HUDOverlay::IsFinalEscapedAnimationFinished() const
{
    // Outside the arcade mode there is nothing to wait for, so the answer is true at once and the
    // escapes component is not asked.
    return GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ARCADE ||
           mArcadeEscapes.IsFinalEscapedAnimationFinished();
}

// Sets the counts kept by the event handlers below back to zero, along with the aftermath flag and
// the timer's remaining time. The components' other state is not touched.
void HUDOverlay::ResetWorldReports()
{
    mbInAftermath = false;
    miSmashbreakerAvailable = 0;
    mTimerHUD.setTimeRemaining(TimerHUD::KF_ALL_THE_TIME);
    miPlayerReleased = 0;
    miSmashbreakerUnavailable = 0;
    miPlayerBarrierImpacts = 0;
    miEscapedMeterShown = miThresholdsReached = miFinalThresholdReached = 0;
}

int HUDOverlay::getGetAftermathMultiplier() const
{
    return mAftermath.GetMultiplier();
}

// The count rises in every mode, while the meter and the returned escape belong to the arcade mode
// alone.
void HUDOverlay::ReachedThreshold()
{
    ++miThresholdsReached;
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ARCADE)
        return;
    mArcadeMeter.ReachedThreshold();
    mArcadeEscapes.GiveEscapeBack();
}

void HUDOverlay::ReachedFinalThreshold()
{
    // Counted before the mode test, so the report is registered even where no meter reacts.
    ++miFinalThresholdReached;
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ARCADE)
        mArcadeMeter.ReachedFinalThreshold();
}

// Returns whether the meter was actually shown, which is false in every mode but arcade; the
// request is counted either way.
bool HUDOverlay::ShowEscapedMeter()
{
    ++miEscapedMeterShown;
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ARCADE)
        return false;
    // The qualified name calls the base class's Show directly, without virtual dispatch, so an
    // override in the meter would not run here.
    mArcadeMeter.HUDComponent::Show();
    return true;
}

void HUDOverlay::OnSmashbreakerAvailable()
{
    ++miSmashbreakerAvailable;
    // During the super feature's end sequence, or while the bubble is busted, the event is only
    // counted: the bubble keeps its state and no sound is played.
    if (SuperFeatureManager::IsPlayingEndSequence() || mBubble.getIsBusted())
        return;
    mBubble.Reset();
    // The instance goes into the member slot first and is then played through it. The slot also
    // lets Update find the sound later.
    AudioMixer::CreateInstance(mSmashbreakerSound, K_SMASHBREAKER_READY_SOUND);
    mSmashbreakerSound->Play();
}

void HUDOverlay::OnSmashbreakerUnavailable()
{
    ++miSmashbreakerUnavailable;
    // A busted bubble has already been hidden by OnPlayerBusted, and resetting it here would
    // disturb its busted state before OnPlayerReleased.
    if (!mBubble.getIsBusted()) {
        mBubble.Hide();
        mBubble.Reset();
    }
}

void HUDOverlay::OnPlayerBarrierImpact()
{
    ++miPlayerBarrierImpacts;
    // Shown first and then played. The direct call makes it appear without waiting for the next
    // update.
    mBarrierHit.Show();
    mBarrierHit.Play();
}

// The bubble hears of the bust before it is hidden, and getIsBusted then steers the two
// smashbreaker handlers above. The busted display takes its place on the screen.
void HUDOverlay::OnPlayerBusted()
{
    mBubble.Busted();
    mBubble.Hide();
    mBustedHUD.Busted();
    mBustedHUD.Show();
    mSmashbreakerBar.Busted();
}

// Tells the same three components that OnPlayerBusted changed. Nothing is shown or hidden here;
// visibility follows from the current set and each component's getShowable at the next update.
void HUDOverlay::OnPlayerReleased()
{
    ++miPlayerReleased;
    mBubble.Released();
    mBustedHUD.Released();
    mSmashbreakerBar.Released();
}

// Drops what belongs to the attempt that has ended. Sounds still waiting to start lose their
// pending mark, so they cannot play into the next attempt, and the two vehicle sounds are
// destroyed.
void HUDOverlay::ResetSounds()
{
    mExplosionChainAudio.mbPending = false;
    mEscapedVehicleVo.mbPending = false;
    AudioMixer::DestroyInstance(mEscapedSound);
    AudioMixer::DestroyInstance(mLostVehicleSound);
    // A restart made from a pause does not go through Resume; with the flag left set,
    // ShowOrHideHUDComponents would keep returning early and the HUD would stay as it was.
    mbPaused = false;
}

void HUDOverlay::LoadContent()
{
    for (const auto& [name, component] : mHUDComponents)
        component->LoadContent();
}

void HUDOverlay::UnloadContent()
{
    for (const auto& [name, component] : mHUDComponents)
        component->UnloadContent();
}

void HUDOverlay::Destruct()
{
    for (const auto& [name, component] : mHUDComponents)
        component->Destruct();
    DestroySounds();
}

// Releases the overlay's own sound slots and then those of the components. It goes through
// ConstructOrder, so it reaches every component even if the name table is empty.
void HUDOverlay::DestroySounds()
{
    for (MixerInstance** sound : getSoundSlots())
        AudioMixer::DestroyInstance(*sound);
    // The components are shared by every overlay and live as long as the process: theirs go too.
    for (int i = 0; i < KI_NUM_COMPONENTS; ++i)
        ConstructOrder()[i]->DestroySounds();
}

void HUDOverlay::LoadLevel()
{
    // The components reset first; ResetSounds then clears the overlay's own sounds and the pause
    // flag.
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

void HUDOverlay::LoadStage()
{
    for (const auto& [name, component] : mHUDComponents)
        component->LoadStage();
}

void HUDOverlay::UnloadStage()
{
    for (const auto& [name, component] : mHUDComponents)
        component->UnloadStage();
    // A stage can be left while paused, and the next one must not begin with the visibility update
    // blocked.
    mbPaused = false;
}

// The components have no level unload: the level's end and the release unload the stage.
void HUDOverlay::UnloadLevel()
{
    UnloadStage();
}

void HUDOverlay::Release()
{
    UnloadStage();
}

// Two full passes: every component hears of the new try before any is reset, so none finds another
// already reset while handling the notice.
void HUDOverlay::OnStageTryAgain()
{
    for (const auto& [name, component] : mHUDComponents)
        component->OnStageTryAgain();
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

// Like the stage's new try, but with the restart notice. The passes stay separate for the same
// reason, and merging them would mix notices with resets.
void HUDOverlay::RestartLevel()
{
    for (const auto& [name, component] : mHUDComponents)
        component->RestartLevel();
    for (const auto& [name, component] : mHUDComponents)
        component->Reset();
    ResetSounds();
}

void HUDOverlay::OnZudavOverStart()
{
    for (const auto& [name, component] : mHUDComponents)
        component->OnZudavOverStart();
}

void HUDOverlay::OnEnter()
{
    // Sizes and places are worked out before the overlay joins the scene, so it is laid out by the
    // time it can be drawn.
    MeasureSizes();
    Arrange();
    ViewLayout::m2DScene->AddChild(this, 0);
}

void HUDOverlay::OnLeave()
{
    // Hidden without being listed for a later Resume. After the next OnEnter the current set
    // decides at the first update which components return.
    for (const auto& [name, component] : mHUDComponents)
        component->Hide();
    RemoveFromTree();
}

HUDMessageID HUDOverlay::RequestHUDMessage(HUDMessageData* request)
{
    return mHUDMessageManager.RequestHUDMessage(request);
}

void HUDOverlay::ClearHUDMessages()
{
    mHUDMessageManager.ClearMessages();
}

bool HUDOverlay::IsHudMessagePlaying()
{
    return mHUDMessageManager.IsMessagePlaying();
}

// Sends the points to exactly one of three places: the score already stacked for this bonus type,
// the arcade meter's current feature, or the player's score directly.
void HUDOverlay::PulseCollidingScore(EBonusScoreType bonusType, int points)
{
    // The stack is asked first, so a type found both there and in the meter is not counted twice.
    // The meter branch excludes E_BONUS_NONE, as a meter without a feature could otherwise match
    // it. For example, 500 points of a type not in the stack go straight to the player in the
    // endless mode.
    if (mFeatureScoreStack.DoesFeatureScoreExist(bonusType))
        mFeatureScoreStack.PulseFeatureScore(bonusType, points);
    else if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ARCADE && bonusType != E_BONUS_NONE &&
             bonusType == mArcadeMeter.getCurrentFeatureBonusType())
        mArcadeMeter.AddFeatureScore(points);
    else
        WorldScreenObjects::mPlayer.AddScore(points);
}

} // namespace ZarvoLib
