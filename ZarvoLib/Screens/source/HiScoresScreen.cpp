/*
 * Runs a results screen through three phases: OnTransitionIn starts the intro, Update turns it
 * active once the layout idles, and OnTransitionOut marks it leaving. OnEnter builds the table and
 * buttons, decides whether crash again is offered and picks the voice comment, which Update queues
 * later by its timer. OnLeave takes the same parts down, so an entry starts with newly built ones.
 * In each Update the layout moves first, and UpdateOffsets then corrects the plate and the table.
 */
#include "HiScoresScreen.h"

#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "CreditsScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
namespace Xna = Microsoft::Xna::Framework;
using A = AudioDictionary;

constexpr int KI_TEXTURE_PASS_LAYER = 6;
constexpr int KI_TABLE_LAYER = 2;
constexpr int KI_PLATE_LAYER = 2;
constexpr int KI_BUTTON_LAYER = 10;
constexpr int KI_SCENE_LAYER = 10;
// Where the plate sits against the post's layer, and where it goes when the layout has no post.
const Vector2 K_PLATE_OFFSET{-45.0f, -430.0f};
const Vector2 K_PLATE_HOME{85.0f, 40.0f};
constexpr float KF_TABLE_Y = 250.0f;
constexpr float KF_TABLE_SCALE = 0.8f;
// The transition the return to the selection asks for.
constexpr int KI_LEVEL_SELECT_TRANSITION = 11;

bool JustPressed(InputManager::Buttons button)
{
    return InputManager::ButtonJustPressed(Xna::PlayerIndex::One, button);
}

} // namespace

HiScoresScreen::HiScoresScreen()
{
    BaseScreen::Construct();
}

HiScoresScreen::~HiScoresScreen()
{
    for (Button* button : {&mPlate, &mContinueButton, &mZudavAgainButton}) {
        button->RemoveFromTree();
        button->Destruct();
    }
    mTable.RemoveFromTree();
}

void HiScoresScreen::MakeReady()
{
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_CHALLENGE_RESULTS_COMPLETE, 1);
    // Off the tree, as after the last visit; the entry builds and fills them again.
    mTable.Construct(true);
    // Filled with askServer false, so this rehearsal starts no network request that Destruct would
    // have to release.
    mTable.FillScoreTable(Progression::getCurrentGameMode(), Progression::getCurrentLevelName(), false);
    mTable.Destruct();
    // Crash again is built here whatever the next entry will offer, so its room is ready in either
    // case.
    ConstructButtons(true);
    for (Button* button : {&mPlate, &mContinueButton, &mZudavAgainButton})
        button->Destruct();
}

void HiScoresScreen::ConstructButtons(bool zudavAgain)
{
    mPlate.Construct(1.0f);
    mPlate.SetText(StringId::POST_EVENT_LEADERBOARD, Button::E_STYLE_TITLE_NAME, false);
    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    if (zudavAgain) {
        mZudavAgainButton.Construct(1.0f);
        mZudavAgainButton.SetText(StringId::BUTTONPROMPT_CRASHAGAIN, Button::E_STYLE_RED, true);
    }
}

void HiScoresScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionIn(animation);
    // Update leaves this phase only when the animation set reports idling; until then the buttons
    // stay hidden and input is ignored.
    miPhase = E_PHASE_INTRO;
}

void HiScoresScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    BaseScreen::OnTransitionOut(animation);
    // The layout is advanced at once so that the leaving animation starts with the plate and table
    // already corrected. UpdateOffsets has to come after the layout's update, because it adds to
    // the position that update leaves.
    if (animation != K_NO_ANIMATION && mpAnimationSet) {
        mpAnimationSet->Update();
        UpdateOffsets();
    }
    miPhase = E_PHASE_LEAVING;
}

void HiScoresScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // Entered without a transition there is no layout yet, so the results layout is loaded and put
    // straight at its idle part. The phase becomes active even if loading gives no set; the intro
    // would otherwise wait for an idle that never comes, and the buttons would stay hidden.
    if (!mpAnimationSet) {
        SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_CHALLENGE_RESULTS_COMPLETE);
        if (mpAnimationSet) {
            mpAnimationSet->Play();
            mpAnimationSet->SetToStartOfIdle();
        }
        miPhase = E_PHASE_ACTIVE;
    }
    AnimationLayer* texturePass =
        mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_TEXTURE_PASS_SOURCE) : nullptr;
    if (texturePass)
        texturePass->setLayer(KI_TEXTURE_PASS_LAYER);

    // Construct comes first because it detaches and clears the table's children. The handle and
    // position given here last only until the first UpdateOffsets replaces them.
    mTable.Construct(true);
    mTable.setHandle(Vector2(0.5f, 0.5f));
    mTable.setPosition(Vector2(static_cast<float>(View::getIOSWidth() / 2), 300.0f));
    AddChild(&mTable, KI_TABLE_LAYER);
    mTable.FillScoreTable(Progression::getCurrentGameMode(), Progression::getCurrentLevelName(), false);

    // Reset before GeneratePostEventComparison at the end, which may set a new comment; a comment
    // left from the last visit would otherwise play again. The delay counts from here, intro
    // included.
    mbCommentPending = false;
    mCommentLines = A::Range();
    mfCommentTimer = 0.0f;

    if (View::m2DScene) {
        RemoveFromTree();
        View::m2DScene->AddChild(this, KI_SCENE_LAYER);
    }

    // Decided once and kept, so that building, showing and reading the button agree for the whole
    // visit. When the credits are due, continuing is the only way on.
    mbZudavAgainOffered = !getShouldShowCredits() &&
                          Progression::GetCurrentGameModeType() != Progression::E_GAME_MODE_TYPE_CHALLENGE;
    ConstructButtons(mbZudavAgainOffered);
    AddChild(&mPlate, KI_PLATE_LAYER);
    AnimationLayer* post = mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_POST_LAYER) : nullptr;
    // UpdateOffsets reads this to choose between correcting a followed position and using the
    // fixed home.
    mbPlateFollows = post != nullptr;
    if (post)
        post->AddFollowerFrame(&mPlate);
    mPlate.setPressFeedback(false);

    mContinueButton.setHandle(Vector2(1.0f, 1.0f));
    mContinueButton.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) - 80.0f,
                                        static_cast<float>(View::getIOSHeight()) - 40.0f));
    AddChild(&mContinueButton, KI_BUTTON_LAYER);

    if (mbZudavAgainOffered) {
        mZudavAgainButton.setHandle(Vector2(0.0f, 1.0f));
        mZudavAgainButton.setPosition(Vector2(80.0f, static_cast<float>(View::getIOSHeight()) - 40.0f));
        AddChild(&mZudavAgainButton, KI_BUTTON_LAYER);
    }
    GeneratePostEventComparison();
}

void HiScoresScreen::SetComment(AudioDictionary::EAudio first, AudioDictionary::EAudio last)
{
    mbCommentPending = true;
    mCommentLines = A::Range(first, last);
}

// Leaves the pending flag alone when no case matches, so modes other than the normal one play no
// comment. Without a session the score before counts as 0 and the attempt as a later one.
void HiScoresScreen::GeneratePostEventComparison()
{
    const int score = WorldScreenObjects::mPlayer.getScore();
    const vystl::wstring& player = Profile::GetCurrentPlayerNameText();
    std::int32_t position = 0;
    const bool inTable = Profile::IsPlayerInCurrentHighScoreList(player, position);
    const Session* session = Progression::getCurrentSession();
    const int before = session ? session->getPlayerScoreBefore() : 0;
    const bool firstAttempt = session && session->getIsFirstAttempt();
    const HighScoreList* list = Profile::getCurrentLevelHighScoreList();
    const bool lastInTable = list && list->IsLastInTheTable(player);

    switch (Progression::GetCurrentGameModeType()) {
    case Progression::E_GAME_MODE_TYPE_NORMAL:
        // On a first attempt there is no earlier score to beat, so the place decides: first place
        // gets the top lines, a lower place in the table the personal-best lines, and no place
        // silence.
        if (firstAttempt) {
            if ((lastInTable && position == 0) || (inTable && position == 0))
                SetComment(A::E_VO_REWARDS_CRASHWALL_TOP_1, A::E_VO_REWARDS_CRASHWALL_TOP_6);
            else if (inTable)
                SetComment(A::E_VO_REWARDS_CRASHWALL_PB_1, A::E_VO_REWARDS_CRASHWALL_PB_5);
        } else if (position == 0) {
            SetComment(A::E_VO_REWARDS_CRASHWALL_TOP_1, A::E_VO_REWARDS_CRASHWALL_TOP_6);
        } else if (score - before >= 1) {
            // Below first place a later attempt must gain at least one point: 5000 before and 5001
            // now earns the comment, 5000 again does not.
            SetComment(A::E_VO_REWARDS_CRASHWALL_PB_1, A::E_VO_REWARDS_CRASHWALL_PB_5);
        }
        break;
    case Progression::E_GAME_MODE_TYPE_RECOMMENDATION: {
        // The score held for the recommendation's gamertag must be strictly lower than the
        // player's, so a tie wins nothing.
        const Network::Recommendation* recommendation = Progression::getCurrentReccomendationData();
        if (recommendation && Profile::GetCurrentLevelScore(recommendation->getGamertag()) < score &&
            recommendation->getRecommendationType() == 0)
            AchievementManager::OnBeatYouWin();
        break;
    }
    default:
        break;
    }
}

// Becomes false as soon as Update marks the credits as seen, so the decision has to be read before
// that. OnEnter uses the same test to withhold crash again.
bool HiScoresScreen::getShouldShowCredits()
{
    const vystl::wstring& level = Progression::getCurrentLevelName();
    const bool lastLevel = level == u"arcade18" || level == u"endless18" || level == u"classic18";
    return Profile::GetHasPlayerFinishedGame() && lastLevel && !Profile::GetHasPlayerSeenFinalCredits();
}

// Static, so that its address can serve as the credits screen's return callback, which carries no
// screen object.
void HiScoresScreen::MoveToNextScreen()
{
    if (Progression::GetCurrentGameModeType() == Progression::E_GAME_MODE_TYPE_RECOMMENDATION) {
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_RECOMMENDS);
        return;
    }
    FlowManager::setLevelStartLocation(0);
    FlowManager::StartLevelSelect(
        static_cast<ScreenTransitions::EScreenTransition>(KI_LEVEL_SELECT_TRANSITION));
}

void HiScoresScreen::UpdateOffsets()
{
    // The follower update has just put the plate at the post's position, and the offset is added
    // to that. It must therefore run once per layout update: a second call without one would move
    // the plate by (-90, -860) instead of (-45, -430).
    if (mbPlateFollows)
        mPlate.setPosition(mPlate.getPosition() + K_PLATE_OFFSET);
    else
        mPlate.setPosition(K_PLATE_HOME);
    // Only the position is taken from the followed layer; handle, rotation and scale are put back
    // to plain values.
    mPlate.setHandle(Vector2(0.0f, 0.0f));
    mPlate.setRotation(0.0f);
    mPlate.setScaleFloat(1.0f);
    mTable.setHandle(Vector2(0.5f, 0.0f));
    mTable.setPosition(Vector2(static_cast<float>(View::getIOSWidth() / 2), KF_TABLE_Y));
    mTable.setScaleFloat(KF_TABLE_SCALE);
}

void HiScoresScreen::UpdateVoiceOver()
{
    mfCommentTimer += View::GetGameTimestep();
    if (mfCommentTimer > KF_COMMENT_DELAY && mbCommentPending) {
        // Cleared before queuing, so the comment is queued once per entry although the timer keeps
        // running past the delay.
        mbCommentPending = false;
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(mCommentLines, 1));
    }
}

void HiScoresScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mTable.Update();
    // Visibility follows the phase every frame, which hides the buttons during the intro and again
    // while leaving.
    mContinueButton.setVisible(miPhase == E_PHASE_ACTIVE);
    if (mbZudavAgainOffered)
        mZudavAgainButton.setVisible(miPhase == E_PHASE_ACTIVE);
    UpdateOffsets();
    UpdateVoiceOver();

    if (miPhase == E_PHASE_INTRO) {
        if (mpAnimationSet && mpAnimationSet->IsIdling()) {
            miPhase = E_PHASE_ACTIVE;
            // The previous screen is kept until the intro has finished.
            FlowManager::RemoveOldScreen();
        }
    } else if (miPhase == E_PHASE_ACTIVE) {
        if (JustPressed(Xna::Input::Buttons::A) || mContinueButton.HasTouched()) {
            if (getShouldShowCredits()) {
                // Marked and saved before the credits start, so they count as seen even if the
                // player quits during them. The callback then leads on to the next screen instead
                // of back here.
                Profile::SetHasPlayerSeenFinalCredits(true);
                Profile::SavePlayerProfiles();
                if (auto* credits = dynamic_cast<CreditsScreen*>(FlowManager::mCreditsScreen))
                    credits->setReturnCallback(&HiScoresScreen::MoveToNextScreen);
                FlowManager::SnapToScreen(FlowManager::E_SCREEN_CREDITS);
            } else {
                MoveToNextScreen();
            }
        } else if (mbZudavAgainOffered &&
                   (JustPressed(Xna::Input::Buttons::X) || mZudavAgainButton.HasTouched())) {
            Network::TelemetryEvent event;
            event.Construct(Network::TelemetryEvent::E_EVENT_LEVEL_RESTARTED);
            event.AddStringParameter(u"from", u"postevent");
            event.AddFloatParameter(u"time", WorldScreenObjects::mfTimeSinceStartedPlaying);
            event.Send();
            event.Destruct();
            // Continuing sets 0 here and crash again 1; it is set before the level load screen is
            // entered.
            FlowManager::setLevelStartLocation(1);
            FlowManager::SnapToScreen(FlowManager::E_SCREEN_LEVEL_LOAD);
        }
    }
    BaseScreen::Update();
}

void HiScoresScreen::OnLeave()
{
    RemoveFromTree();
    BaseScreen::OnLeave();
    mTable.RemoveFromTree();
    mTable.Destruct();
    // All three buttons are taken down, whether or not crash again was offered in this visit, and
    // each is detached before it is destructed.
    for (Button* button : {&mContinueButton, &mZudavAgainButton, &mPlate}) {
        button->RemoveFromTree();
        button->Destruct();
    }
}

} // namespace ZarvoLib
