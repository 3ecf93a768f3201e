/*
 * Takes photos on request from the world code and builds the title and comment tables that go with
 * them. During static initialisation a stateless adapter is handed to the world, so that a request
 * there reaches whichever manager View holds at that moment. CreateSnapShot makes a texture, has
 * the platform fill it and wraps the handle in an entry, which looks up its party team through the
 * view flow. maSnapshots owns the entries, oldest first.
 */
#include "SnapshotManager.h"

#include <cstdio>

#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/ISnapshotTaker.h"

namespace ZarvoLib {

using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace S = StringId;

namespace {

// The player's smashbreaker asks for a photo in party play; the view's manager takes it. Given to
// the world when the program starts.
class SnapshotTaker final : public ISnapshotTaker {
public:
    // The view sets this pointer while it lives and nulls it in its destructor, so a request made
    // outside that time is dropped.
    void CreateSnapShot() const override
    {
        if (View::mSnapshotManager != nullptr)
            View::mSnapshotManager->CreateSnapShot();
    }
};

const SnapshotTaker kSnapshotTaker;
// The comma expression calls SetSnapshotTaker while this constant is initialised. Objects in one
// source file are initialised in the order they are defined, so kSnapshotTaker has to stay above
// this line.
[[maybe_unused]] const bool kbSnapshotTakerGiven = (SetSnapshotTaker(&kSnapshotTaker), true);

} // namespace

SnapshotManager::SnapshotEntry::SnapshotEntry(int handle, Session* session)
    : miHandle(handle), mpTexture(new Texture2D(nullptr, KI_SNAPSHOT_WIDTH, KI_SNAPSHOT_HEIGHT, handle))
{
    // The photo belongs to the party team whose turn it is; outside party play there is none.
    IViewFlow::PartyTeam team;
    // A null session ends the test before the lookup. Without a team the fields keep their
    // defaults, with miPartyTeam at 0 and the gesture at E_GESTURE_NONE.
    if (!session || !View::getFlow().GetCurrentPartyTeam(session, &team))
        return;
    mPartyColour = team.mColour;
    msPartyName = team.msName;
    miPartyTeam = team.miTeam;
    meGesture = static_cast<NaturalInputState::EGesture>(team.meGesture);
}

SnapshotManager::SnapshotEntry::~SnapshotEntry()
{
    // The entry owns the texture object it made, which is why entries cannot be copied: two copies
    // would delete it twice.
    delete mpTexture;
}

SnapshotManager::SnapshotManager()
{
    PrepareFunnyComments();
    PrepareOtherComments();
    PrepareGestureComments();
}

SnapshotManager::~SnapshotManager()
{
    for (SnapshotEntry* entry : maSnapshots)
        delete entry;
}

void SnapshotManager::PrepareFunnyComments()
{
    // The assignment replaces the whole table, so a second call would not double the rows. Each
    // row ties a title to its own comment, and the two must stay together.
    maFunnyComments = {
        {S::PARTY_AWARDS_SCRAP_TITLE, S::PARTY_AWARDS_SCRAP_COMMENT},
        {S::PARTY_AWARDS_WARDEN_TITLE, S::PARTY_AWARDS_WARDEN_COMMENT},
        {S::PARTY_AWARDS_EXPLOSIVE_TITLE, S::PARTY_AWARDS_EXPLOSIVE_COMMENT},
        {S::PARTY_AWARDS_BANGTASTIC_TITLE, S::PARTY_AWARDS_BANGTASTIC_COMMENT},
        {S::PARTY_AWARDS_CHAIN_TITLE, S::PARTY_AWARDS_CHAIN_COMMENT},
        {S::PARTY_AWARDS_CARPOCALYPTIC_TITLE, S::PARTY_AWARDS_CARPOCALYPTIC_COMMENT},
        {S::PARTY_AWARDS_PYROMANIAC_TITLE, S::PARTY_AWARDS_PYROMANIAC_COMMENT},
        {S::PARTY_AWARDS_SNOB_TITLE, S::PARTY_AWARDS_SNOB_COMMENT},
        {S::PARTY_AWARDS_VANDAL_TITLE, S::PARTY_AWARDS_VANDAL_COMMENT},
        {S::PARTY_AWARDS_TREASURE_TITLE, S::PARTY_AWARDS_TREASURE_COMMENT},
        {S::PARTY_AWARDS_CRACKSHOT_TITLE, S::PARTY_AWARDS_CRACKSHOT_COMMENT},
        {S::PARTY_AWARDS_SNIPER_TITLE, S::PARTY_AWARDS_SNIPER_COMMENT},
        {S::PARTY_AWARDS_BULLSEYE_TITLE, S::PARTY_AWARDS_BULLSEYE_COMMENT},
        {S::PARTY_AWARDS_SHARP_TITLE, S::PARTY_AWARDS_SHARP_COMMENT},
        {S::PARTY_AWARDS_SPECIAL_TITLE, S::PARTY_AWARDS_SPECIAL_COMMENT},
        {S::PARTY_AWARDS_BEST_TITLE, S::PARTY_AWARDS_BEST_COMMENT},
    };
}

void SnapshotManager::PrepareOtherComments()
{
    maOtherComments = {
        {S::PARTY_AWARDS_GURN_TITLE, S::PARTY_AWARDS_GURN_COMMENT},
        {S::PARTY_AWARDS_DRESS_TITLE, S::PARTY_AWARDS_DRESS_COMMENT},
        {S::PARTY_AWARDS_LOOKER_TITLE, S::PARTY_AWARDS_LOOER_COMMENT},
        {S::PARTY_AWARDS_MEDICATE_TITLE, S::PARTY_AWARDS_MEDICATE_COMMENT},
        {S::PARTY_AWARDS_EXPRESS_TITLE, S::PARTY_AWARDS_EXPRESS_COMMENT},
        {S::PARTY_AWARDS_FREAK_TITLE, S::PARTY_AWARDS_FREAK_COMMENT},
        {S::PARTY_AWARDS_WOW_TITLE, S::PARTY_AWARDS_WOW_COMMENT},
        {S::PARTY_AWARDS_QUILLORN_TITLE, S::PARTY_AWARDS_QUILLORN_COMMENT},
        {S::PARTY_AWARDS_LAZY_TITLE, S::PARTY_AWARDS_LAZY_COMMENT},
    };
}

void SnapshotManager::PrepareGestureComments()
{
    maGestureComments.clear();
    // A row's position is the gesture's enum value: the jump row is stored under 0 and the kick
    // row under 5. Reordering the rows or the enum alone would pair gestures with the wrong
    // captions, and a further row needs the loop's bound of 6 raised too.
    const FunnyComment rows[] = {
        {S::PARTY_AWARDS_JUMP_TITLE, S::PARTY_AWARDS_JUMP_COMMENT},
        {S::PARTY_AWARDS_FIREBALL_TITLE, S::PARTY_AWARDS_FIREBALL_COMMENT},
        {S::PARTY_AWARDS_POM_TITLE, S::PARTY_AWARDS_POM_COMMENT},
        {S::PARTY_AWARDS_EGGS_TITLE, S::PARTY_AWARDS_EGGS_COMMENT},
        {S::PARTY_AWARDS_CLAP_TITLE, S::PARTY_AWARDS_CLAP_COMMENT},
        {S::PARTY_AWARDS_KICK_TITLE, S::PARTY_AWARDS_KICK_COMMENT},
    };
    for (int gesture = 0; gesture < 6; ++gesture)
        maGestureComments[static_cast<NaturalInputState::EGesture>(gesture)] = rows[gesture];
}

void SnapshotManager::CreateSnapShot()
{
    // Room is made before the new texture is asked for: with 8 photos held, one goes, 7 remain and
    // the new one makes 8 again. The oldest photo is therefore gone even if the texture then
    // cannot be made.
    while (static_cast<int>(maSnapshots.size()) >= KI_MAX_SNAPSHOTS) {
        delete maSnapshots.front();
        maSnapshots.erase(maSnapshots.begin());
    }
    const int handle = HI::TextureCreateFunction(KI_SNAPSHOT_WIDTH, KI_SNAPSHOT_HEIGHT);
    if (handle < 0) {
        std::fprintf(stderr, "Snapshot: the platform made no texture; no photo taken\n");
        return;
    }
    // The platform works on the bare handle; the entry is made afterwards and accepts a null
    // session, so a photo outside a session is still kept.
    HI::CreateSnapShot(handle);
    maSnapshots.push_back(new SnapshotEntry(handle, View::getFlow().getCurrentSession()));
}

} // namespace ZarvoLib
