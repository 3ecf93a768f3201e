/*
 * Takes challenge results one at a time, shows each as a result line with a sliding headline, and
 * reports the player's own ones to the server. OnEnter builds the widgets and calls ShowNewLine,
 * which fills mRecord, derives meResultKind from it, sets up the line and the headline, updates
 * the profile and starts the report. Update then polls the report and the input, and either calls
 * ShowNewLine for the next arrived result or leaves. A non-null mpSendRequest means a report is
 * pending and holds back the continue input. mbBuilt tells OnLeave whether there are widgets to
 * take down.
 */
#include "ChallengeCompleteScreen.h"

#include "XnaGraphics/Color.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkHTTPRequestManager.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;
namespace Xna = Microsoft::Xna::Framework;
using O = ChallengeOutcome;

namespace {

// The line, title, backing, strip and headline layers are added to miAnimationLayer when the
// children are attached; the continue button's layer is passed as it stands.
constexpr int KI_LINE_LAYER = 2;
constexpr int KI_TITLE_LAYER = 2;
constexpr int KI_BACKING_LAYER = 2;
constexpr int KI_STRIP_LAYER = 3;
constexpr int KI_HEADLINE_LAYER = 6;
constexpr int KI_CONTINUE_LAYER = 20;
constexpr int KI_VOICE_OVER_PRIORITY = 1;
// A parking place for the strip, the backing and the headline. UpdateOffsets overwrites the x in
// each update, so it holds only until the next one.
constexpr float KF_OFF_SCREEN_X = -500.0f;
constexpr float KF_HEADLINE_Y = 500.0f;
constexpr const char* K_ALMOST_FINISHED = "almostfinshed";
// UpdateOffsets asks for the key by this name, so adding the key and asking for it must use the
// same constant.
constexpr const char* K_FINISH = "finish";

// The capital of each Basic Latin and Latin-1 small letter (the headlines' languages); every other
// unit stays as it is (a sharp s has no single capital).
vystl::wstring UpperCase(vystl::wstring text)
{
    for (char16_t& unit : text) {
        // Capitals lie 0x20 below their small letters: 0xE9 becomes 0xC9. 0xF7 is the division
        // sign in the middle of the letters and would turn into the multiplication sign, so it is
        // left out. 0xFF is handled apart because its capital, 0x178, lies outside Latin-1.
        if ((unit >= u'a' && unit <= u'z') || (unit >= 0x00E0 && unit <= 0x00FE && unit != 0x00F7))
            unit = static_cast<char16_t>(unit - 0x20);
        else if (unit == 0x00FF)
            unit = 0x0178;
    }
    return text;
}

void QueueVoiceOver(const AudioDictionary::Range& range)
{
    // Kinds with nothing to say come here as a default range, so callers can pass on whatever
    // ChallengeOutcome returned without testing it. This code keeps no pointer to the queued
    // request.
    if (range.IsValid())
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(range, KI_VOICE_OVER_PRIORITY));
}

// May be null when there is no network layer, so each caller tests the result before using it.
Network::NetworkManager* GameNetwork()
{
    return View::mNetworkManager;
}

} // namespace

ChallengeCompleteScreen::ChallengeCompleteScreen() = default;

ChallengeCompleteScreen::~ChallengeCompleteScreen()
{
    // An operation still pending goes back to the request manager, which may still be working on
    // it. Without a network layer it was created by SendReport and is deleted here; the else
    // branch also runs for a null pointer, where delete does nothing.
    if (mpSendRequest && GameNetwork())
        GameNetwork()->GetNetworkHTTPRequestManager()->ReleaseOperation(mpSendRequest);
    else
        delete mpSendRequest;
    mpSendRequest = nullptr;
}

// Runs on each entry of the same instance, so it sets again whatever the last visit left behind.
// The timeline, the images and the headline must exist before ShowNewLine, which uses all of them.
void ChallengeCompleteScreen::OnEnter()
{
    BaseScreen::OnEnter();
    // The voice-over steps and the request flags start afresh; otherwise a finished flag from the
    // last visit would let the second line of a sent challenge go before its own report had ended.
    miVoiceOverState = 0;
    mfVoiceOverTimer = 0.0f;
    mbRequestFinished = false;
    mbRequestSucceeded = false;

    SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_CHALLENGE_RESULTS_COMPLETE);
    if (mpAnimationSet) {
        mpAnimationSet->Reset();
        mpAnimationSet->Play();
    }

    const float width = static_cast<float>(View::getIOSWidth());
    const float height = static_cast<float>(View::getIOSHeight());
    // The timelines are cleared first, since each entry creates the slide timeline again and keeps
    // its new index.
    mSlideAnimator.ClearAllTimelines();
    mSlideAnimator.CreateTimeline(miSlideTimeline);
    mSlideAnimator.SetType(miSlideTimeline, Timeline::E_SMOOTH);
    // The slide overshoots and settles: on a screen 1000 wide, x runs from -500 to 540 at 1.8 s
    // and back to the centre, 500, at 2 s.
    mSlideAnimator.AddKey(miSlideTimeline, 0.0f, -width * 0.5f);
    mSlideAnimator.AddKey(miSlideTimeline, 1.8f, width * 0.5f + 40.0f, K_ALMOST_FINISHED);
    mSlideAnimator.AddKey(miSlideTimeline, KF_SLIDE_TIME, width * 0.5f, K_FINISH);

    mContinueButton.Construct(1.0f);
    mContinueButton.SetText(StringId::BUTTONPROMPT_CONTINUE, Button::E_STYLE_GREEN, true);
    mContinueButton.setPosition(Vector2(width - 80.0f, height - 150.0f));
    mContinueButton.setHandle(Vector2(1.0f, 0.0f));
    AddChild(&mContinueButton, KI_CONTINUE_LAYER);

    mTitleButton.Construct(1.0f);
    mTitleButton.setPressFeedback(false);
    // The title is chosen once per entry, so setResultsType has to be called before the screen is
    // entered.
    mTitleButton.SetText(meResultsType == E_RESULTS_SENT ? StringId::SENDING_CHALLENGE
                                                         : StringId::CHALLENGE_RESULTS,
                         Button::E_STYLE_TITLE_NAME, false);
    // The title follows this layer of the animation. UpdateOffsets adds a fixed shift to the
    // position it finds, so it counts on the layer having placed the button anew.
    if (AnimationLayer* post = mpAnimationSet ? mpAnimationSet->GetLayerBySourceName(K_POST_LAYER) : nullptr)
        post->AddFollowerFrame(&mTitleButton);
    AddChild(&mTitleButton, miAnimationLayer + KI_TITLE_LAYER);

    CGtTexture* const backing = TextureSheetManager::GetTexture(K_MESSAGE_BACKING);
    // Both images start with the backing texture; SetUpInfoText gives the strip its own texture
    // for each line.
    for (auto [image, layer] : {std::pair{&mStrip, KI_STRIP_LAYER}, std::pair{&mBacking, KI_BACKING_LAYER}}) {
        *image = CGt2dObjectImage(backing);
        image->setHandle(Vector2(0.5f, 0.0f));
        image->setPosition(Vector2(KF_OFF_SCREEN_X, KF_STRIP_Y));
        AddChild(image, miAnimationLayer + layer);
    }

    // The width comes from the backing's inner size, so the backing must have its texture by now.
    mHeadline.Construct(vystl::wstring(), Fonts::m2dHelveticaStdCnBd, 60.0f, 180.0f, 400.0f, 0.0f,
                        mBacking.getInnerSize().X - 40.0f, 0, Vector2(-355.0f, 0.0f), Vector2(0.0f, 0.0f),
                        true);
    SetUpInfoTextString(vystl::wstring());
    AddChild(&mHeadline, miAnimationLayer + KI_HEADLINE_LAYER);
    mbBuilt = true;

    mContinueButton.setVisible(false);
    // Comes last because it restarts the slide and fills the widgets built above. The continue
    // button stays hidden until the slide reaches its finish key.
    ShowNewLine();

    if (View::m2DScene) {
        // The screen leaves whatever tree it is in before it goes under the 2D scene.
        RemoveFromTree();
        View::m2DScene->AddChild(this, 0);
    }
}

bool ChallengeCompleteScreen::GetData()
{
    // Cleared first, so a false return leaves an empty record and no challenge rather than those
    // of the previous line.
    mRecord = O::Record();
    mpLineChallenge = nullptr;
    if (meResultsType == E_RESULTS_RIVALS) {
        if (maArrivedResults.empty())
            return false;
        // Each call uses up one result: a stack of A, B, C gives C, then B, then A, after which
        // Update finds it empty and leaves. The challenges are not owned, so popping deletes
        // nothing.
        mpLineChallenge = maArrivedResults.back();
        maArrivedResults.pop_back();
    } else {
        mpLineChallenge = Progression::getCurrentChallengeData();
    }
    if (mpLineChallenge == nullptr)
        return false;
    const Network::Challenge& challenge = *mpLineChallenge;
    switch (meResultsType) {
    case E_RESULTS_COMPLETED:
        mRecord = O::Completed(challenge, WorldScreenObjects::mPlayer.getScore());
        return true;
    case E_RESULTS_SENT: {
        // The order matters: the percentages are worked out by index, and ReportQuery assigns them
        // to named fields in this same order.
        const std::int32_t categories[O::KI_NUM_CATEGORIES] = {
            Results::miCrashedVehiclesScore, Results::miExplodedVehiclesScore, Results::miExplosionComboScore,
            Results::miPropDamageScore,      Results::GetSkillShotsScores(),   Results::GetFeaturesScore(),
            Results::GetSuperFeaturesScore()};
        const int vehicle = View::PackColouredVehicleId(
            Results::meVehicleID,
            PlayerColourList::GetColourIndexByName(Profile::GetCurrentPlayerColourName()));
        // The event is the level just played, looked up by name, and not the event id stored in
        // the challenge.
        mRecord =
            O::Sent(challenge, WorldScreenObjects::mPlayer.getScore(),
                    Levels::GetGameModeCompleteId(Progression::getCurrentLevelName()), categories, vehicle);
        return true;
    }
    case E_RESULTS_RIVALS:
        mRecord = O::Arrived(challenge);
        return true;
    case E_RESULTS_FORFEIT:
        mRecord = O::Aborted(challenge);
        return true;
    default:
        return false;
    }
}

// Must be called with no report pending, because SendReport overwrites the pointer. The record
// comes first, then the kind derived from it, then everything that reads either of them.
void ChallengeCompleteScreen::ShowNewLine()
{
    // Without a challenge to read there is nothing to report: the line shows an empty result.
    const bool haveData = GetData();
    meResultKind = O::Kind(meResultsType, mRecord);

    // Only a result in which the player's own score carries the cheat mark, and the rival's does
    // not, is sent to telemetry here.
    if (meResultKind == O::E_KIND_YOU_CHEATED) {
        Network::TelemetryEvent event;
        event.Construct(Network::TelemetryEvent::E_EVENT_CHALLENGE_LINE);
        event.AddStringParameter(u"evid", Progression::getCurrentLevelName());
        event.AddUInt64Parameter(u"clid", static_cast<std::uint64_t>(mRecord.miRivalId));
        event.AddIntParameter(u"yrsc", mRecord.miYourScore);
        event.AddIntParameter(u"thsc", mRecord.miTheirScore);
        event.AddIntParameter(u"tlpl", mRecord.miTotalPlayed);
        event.AddIntParameter(u"yrst", mRecord.miYourStreak);
        event.AddIntParameter(u"thst", mRecord.miTheirStreak);
        event.Send();
        event.Destruct();
    }

    O::EScoreType yours = O::E_SCORE_OLD;
    O::EScoreType theirs = O::E_SCORE_OLD;
    O::ScoreTypes(meResultsType, meResultKind, mRecord, yours, theirs);
    // The one line object is reused for each result, so it leaves the tree before it is
    // constructed again and is added back below.
    mLine.RemoveFromTree();
    mLine.Construct(mRecord.miYourScore, mRecord.miTheirScore, mRecord.miYourStreak, mRecord.miTheirStreak,
                    mRecord.miYourPreviousStreak, mRecord.miTheirPreviousStreak, mRecord.mRivalName,
                    O::Headline(meResultKind), yours, theirs, O::TrophyAnimation(meResultsType, mRecord),
                    O::SoundRow(meResultKind), mRecord.miEventId);
    mLine.setHandle(Vector2(0.5f, 0.0f));
    mLine.setPosition(Vector2(static_cast<float>(View::getIOSWidth()) * 0.5f, KF_LINE_Y));
    AddChild(&mLine, miAnimationLayer + KI_LINE_LAYER);
    SetUpInfoText();
    if (!haveData)
        return;

    // This rival's result counts as seen.
    Profile::SetChallengeDataForPlayer(mRecord.miRivalId, mRecord.miTotalPlayed);
    // Saved before the report starts, so the seen count does not wait for the network.
    Profile::SavePlayerProfiles();
    // The streak passed on already includes this result, since the record holds the values after
    // the game.
    if (O::ChecksStreakAchievement(meResultKind))
        AchievementManager::OnChallengeWon(mRecord.miYourStreak);
    SendReport();
}

void ChallengeCompleteScreen::SendReport()
{
    mpSendRequest = nullptr;
    const vystl::wstring query = O::ReportQuery(meResultsType, mRecord);
    // Arrived results have no query. The pointer then stays null and continue is not held up.
    if (query.empty())
        return;
    if (GameNetwork()) {
        mpSendRequest = GameNetwork()->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(query, false);
    } else {
        // No network layer: the report fails at once and waits in the profile.
        mpSendRequest = new Network::HTTPServerOperation(query);
        // An operation that is already finished is picked up by the next Update and goes through
        // OnRequestFinished like any other failure, so storing the record needs no second path.
        mpSendRequest->Finish(false);
    }
    // Sent when the report starts, so the event says nothing about whether the report arrived. The
    // score under sctg comes from the challenge because a sent record holds 0 for the rival.
    if (meResultsType == E_RESULTS_SENT && mpLineChallenge) {
        Network::TelemetryEvent event;
        event.Construct(Network::TelemetryEvent::E_EVENT_CHALLENGE_SENT);
        event.AddIntParameter(u"evid", mRecord.miEventId);
        event.AddUInt64Parameter(u"clid", static_cast<std::uint64_t>(mRecord.miRivalId));
        event.AddIntParameter(u"yrsc", mRecord.miYourScore);
        event.AddIntParameter(u"sctg", mpLineChallenge->getNewScore());
        event.AddIntParameter(u"tlpl", mpLineChallenge->getTotalPlayed());
        event.AddIntParameter(u"yrst", mpLineChallenge->getYourStreak());
        event.AddIntParameter(u"thst", mpLineChallenge->getTheirStreak());
        event.AddStringParameter(u"imme", u"true");
        event.Send();
        event.Destruct();
    }
}

// Needs a finished, non-null operation. mRecord still belongs to this report, since Update shows
// no new line while one is pending.
void ChallengeCompleteScreen::OnRequestFinished()
{
    mbRequestFinished = true;
    mbRequestSucceeded = mpSendRequest->IsSuccessful();
    if (!mbRequestSucceeded) {
        switch (meResultsType) {
        case E_RESULTS_FORFEIT:
            Profile::StoreAbortChallengeData(mRecord.miRivalId);
            // Saved as the other records are, so the abort outlives the session.
            Profile::SavePlayerProfiles();
            break;
        case E_RESULTS_SENT: {
            // The seven shares go in category order, the order GetData filled them in.
            const std::int32_t* p = mRecord.maPercentages;
            Profile::StoreSendChallengeData(mRecord.miRivalId, mRecord.miEventId, mRecord.miYourScore, p[0],
                                            p[1], p[2], p[3], p[4], p[5], p[6], mRecord.miVehicleId);
            Profile::SavePlayerProfiles();
            break;
        }
        case E_RESULTS_COMPLETED:
            Profile::StoreCompleteChallengeData(mRecord.miRivalId, mRecord.miYourScore);
            Profile::SavePlayerProfiles();
            break;
        default:
            break;
        }
    }
    // A sent challenge reads as sent either way: a failed one goes with the profile sync.
    if (meResultsType == E_RESULTS_SENT)
        SetUpInfoTextString(LanguageManager::FindString(StringId::CHALLENGE_SENT));
    // A finished operation is deleted here directly, whereas one still running is released to the
    // request manager. The null pointer is what lets continue through again.
    delete mpSendRequest;
    mpSendRequest = nullptr;
}

void ChallengeCompleteScreen::SetUpInfoText()
{
    CGtTexture* const strip =
        TextureSheetManager::GetTexture(meResultsType == E_RESULTS_SENT ? K_SENT_STRIP : K_STRIP);
    // An id that matches no level has no event colour to look up, so the strip falls back to
    // green.
    const Color colour = Levels::EventIdExists(mRecord.miEventId)
                             ? Progression::GetEventColour(mRecord.miEventId)
                             : Color::getFriendsGreen();
    // Restarted for each line, so the finish key is reached again and brings the continue button
    // back.
    mSlideAnimator.Reset(miSlideTimeline);
    mSlideAnimator.Play(miSlideTimeline);
    mContinueButton.setVisible(false);
    mStrip.setImageTexture(strip);
    mStrip.setHandle(Vector2(0.5f, 0.0f));
    mStrip.setPosition(Vector2(KF_OFF_SCREEN_X, KF_STRIP_Y));
    mStrip.setColour(colour);
    SetUpInfoTextString(UpperCase(LanguageManager::FindString(O::Headline(meResultKind))));
}

// Parks the headline off screen each time. When a finished report changes the text after the
// slide, UpdateOffsets runs later in the same Update and puts the x back, so that order must stay.
void ChallengeCompleteScreen::SetUpInfoTextString(const vystl::wstring& text)
{
    mHeadline.setText(text);
    mHeadline.setTextColour(Color::getBlack());
    mHeadline.setHandle(Vector2(0.5f, 0.0f));
    mHeadline.setPosition(Vector2(KF_OFF_SCREEN_X, KF_HEADLINE_Y));
}

void ChallengeCompleteScreen::UpdateOffsets()
{
    // A shift relative to the current position, not an absolute place; it is meant to be applied
    // once to each position the animation layer sets.
    mTitleButton.setPosition(mTitleButton.getPosition() + Vector2(-50.0f, -440.0f));
    mTitleButton.setHandle(Vector2(0.0f, 0.0f));
    mSlideAnimator.Update(View::GetGameTimestep());
    const float x = mSlideAnimator.GetFloat(miSlideTimeline);
    // Only x follows the timeline; y stays as it was set. The headline runs 50 to the left of the
    // strip, so with the strip at 500 it rests at 450.
    mStrip.setPosition(Vector2(x, mStrip.getPosition().Y));
    mBacking.setPosition(Vector2(x, mBacking.getPosition().Y));
    mHeadline.setPosition(Vector2(x - 50.0f, mHeadline.getPosition().Y));
    // True only in the update that passes the key, so the line is told once per slide.
    if (mSlideAnimator.HasJustReachedKey(miSlideTimeline, K_FINISH)) {
        mLine.SlidInCompete();
        mContinueButton.setVisible(true);
    }
}

// Steps from 0 to 3 and stays there. The state and the timer restart in OnEnter and not in
// ShowNewLine, so a run of arrived results gets one pass in all.
void ChallengeCompleteScreen::UpdateEntryVoiceOver()
{
    mfVoiceOverTimer += View::GetGameTimestep();
    switch (miVoiceOverState) {
    case 0:
        QueueVoiceOver(O::EntryVoiceOver(meResultKind));
        miVoiceOverState = 1;
        break;
    case 1:
        // The second line waits until the first has ended and the delay since entry has passed. A
        // sent challenge also waits for its report, because success decides whether there is a
        // line to say.
        if (!VoiceOverQueue::getIsPlaying() && mfVoiceOverTimer >= KF_SECOND_VOICE_OVER_DELAY &&
            (meResultsType != E_RESULTS_SENT || mbRequestFinished)) {
            QueueVoiceOver(O::SecondVoiceOver(meResultKind, mbRequestSucceeded));
            miVoiceOverState = 2;
        }
        break;
    case 2:
        if (!VoiceOverQueue::getIsPlaying())
            miVoiceOverState = 3;
        break;
    default:
        break;
    }
}

// The animation set goes first because UpdateOffsets shifts what it placed. The report is checked
// before the input, so one that ends in this frame no longer blocks a press made in it.
void ChallengeCompleteScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    mHeadline.Update();
    if (mpSendRequest && mpSendRequest->IsFinished())
        OnRequestFinished();
    mLine.Update();
    // The pad's B (Escape) is back, and the screen's only way on is its continue button.
    const bool continuePressed =
        InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::A) ||
        InputManager::ButtonJustPressed(Xna::PlayerIndex::One, Xna::Input::Buttons::B) ||
        mContinueButton.HasTouched();
    // A pad press made while a report is pending or the line is still running is dropped, not
    // remembered.
    if (mpSendRequest == nullptr && continuePressed && mLine.IsFinished()) {
        if (meResultsType == E_RESULTS_RIVALS && !maArrivedResults.empty()) {
            mLine.RemoveFromTree();
            ShowNewLine();
        } else {
            meResultsType = E_RESULTS_NONE;
            const Network::NetworkManager* network = GameNetwork();
            // A missing network layer counts as signed out and leads to the main menu.
            FlowManager::SnapToScreen(network && network->IsLoggedInToServers()
                                          ? FlowManager::E_SCREEN_CHALLENGE_SCREEN
                                          : FlowManager::E_SCREEN_MAIN_MENU);
        }
    }
    UpdateOffsets();
    UpdateEntryVoiceOver();
    BaseScreen::Update();
}

void ChallengeCompleteScreen::OnLeave()
{
    RemoveFromTree();
    if (mbBuilt) {
        // The children leave the tree before the widgets are destructed, and only if OnEnter built
        // them.
        for (CGt2dFrame* child : std::initializer_list<CGt2dFrame*>{&mTitleButton, &mStrip, &mBacking,
                                                                    &mHeadline, &mLine, &mContinueButton})
            child->RemoveFromTree();
        mTitleButton.Destruct();
        mContinueButton.Destruct();
        mHeadline.Destruct();
        mbBuilt = false;
    }
    mLine.UnloadContent();
    // A report still in flight (the flow left without continue) is handed to the queue.
    if (mpSendRequest) {
        if (GameNetwork())
            GameNetwork()->GetNetworkHTTPRequestManager()->ReleaseOperation(mpSendRequest);
        else
            delete mpSendRequest;
        // Cleared so that the destructor does not give up the same operation a second time.
        mpSendRequest = nullptr;
    }
    BaseScreen::OnLeave();
}

} // namespace ZarvoLib
