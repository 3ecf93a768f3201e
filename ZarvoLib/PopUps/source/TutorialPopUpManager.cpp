#include "ZarvoLibPopUps/TutorialPopUpManager.h"

#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

TutorialPopUpManager::Counters TutorialPopUpManager::mCounters;

namespace {

struct Card {
    const char16_t* mName;
    StringId::EStringId meTitle;
    StringId::EStringId meBody;
};

// By type: drive-in, classic escape, arcade escape, first zudav.
const Card KA_CARDS[TutorialPopUpManager::E_NUM_TUTORIAL_POP_UPS] = {
    {u"tutorial_drive_in_pop_up", StringId::TUTORIAL_IOS_TITLE_1, StringId::TUTORIAL_IOS_BODY_1},
    {u"tutorial_escape_vovara_pop_up", StringId::TUTORIAL_IOS_TITLE_4, StringId::TUTORIAL_IOS_BODY_4},
    {u"tutorial_escape_zerurezi_pop_up", StringId::TUTORIAL_IOS_TITLE_3, StringId::TUTORIAL_IOS_BODY_3},
    {u"tutorial_flick_pop_up", StringId::TUTORIAL_IOS_TITLE_2, StringId::TUTORIAL_IOS_BODY_2},
};

// A first zudav into traffic (the smashbreaker unlocked) arms the zudav card, which teaches the
// flick; a first zudav into anything else asks the player to try again instead.
class ZudavListener final : public IWorldEventsListener {
public:
    void OnPlayerFirstZudavIntoTraffic() override { TutorialPopUpManager::OnFirstZudav(); }
};
ZudavListener gZudavListener;
[[maybe_unused]] const bool kbZudavListenerAdded = (WorldEvents::AddListener(&gZudavListener), true);

} // namespace

const ITutorialRecord* TutorialPopUpManager::SetRecord(const ITutorialRecord* record)
{
    const ITutorialRecord* replaced = mpRecord;
    mpRecord = record;
    return replaced;
}

void TutorialPopUpManager::Construct()
{
    ++mCounters.miConstruct;
    mfFirstZudavPopUpDelay = -1.0f;
}

void TutorialPopUpManager::Update()
{
    ++mCounters.miUpdate;
    if (mfFirstZudavPopUpDelay <= 0.0f)
        return;
    mfFirstZudavPopUpDelay -= FrameClock::GetGameTimestep();
    if (mfFirstZudavPopUpDelay <= 0.0f)
        ShowZudavPopUp();
}

void TutorialPopUpManager::OnFirstZudav()
{
    mfFirstZudavPopUpDelay = KF_ZUDAV_DELAY;
}

void TutorialPopUpManager::ShowZudavPopUp()
{
    Show(E_TUTORIAL_FIRST_ZUDAV);
}

void TutorialPopUpManager::OnDriveIn()
{
    ++mCounters.miDriveIn;
    Show(E_TUTORIAL_DRIVE_IN);
}

void TutorialPopUpManager::OnClassicEscape()
{
    ++mCounters.miClassicEscape;
    Show(E_TUTORIAL_VOVA_RA_ESCAPE);
}

void TutorialPopUpManager::OnArcadeEscape()
{
    ++mCounters.miArcadeEscape;
    Show(E_TUTORIAL_ZERU_REZI_ESCAPE);
}

void TutorialPopUpManager::Show(ETutorialPopUpType type)
{
    // Without a player profile nothing could remember the card, so it would come back every time.
    if (mpRecord == nullptr || !mpRecord->CanRemember() || mpRecord->HasShown(type))
        return;
    mpRecord->MarkShown(type);
    const Card& card = KA_CARDS[type];
    PopUpManager::SpawnTutorialPopUp(card.mName, card.meTitle, card.meBody);
    mpRecord->Save();
}

} // namespace ZarvoLib
