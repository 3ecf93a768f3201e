// The opt-in half of the terms screen: the marketing e-mail check boxes and the friend-
// recommendation check box, handing the choices to the online layer and sending them.
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "AcceptTOSScreen.h"
#include "ScreenConstants.h"

namespace ZarvoLib {

namespace {

using Keys = ScreenConstants::AcceptTOSScreen;
using State = Network::NetworkManagerState;

// Treats an unset delegate as a plain no, so an e-mail option whose delegate has not been
// installed is shown as not allowed instead of calling through a null pointer.
bool Ask(bool (*delegate)())
{
    return delegate != nullptr && delegate();
}

// The pop-up's tint: a dark green.
const Microsoft::Xna::Framework::Graphics::Color K_SETTINGS_UPDATED_TINT(36, 122, 38, 255);

} // namespace

// Builds its boxes from a small table, so both e-mail choices follow the same rule. With
// onlyNotAllowed set, a choice already allowed gets no box: if the first is allowed and the second
// is not, only the second appears, unticked. The offered flags written here are what
// UpdateStoredSpammables later relies on, so this has to run before it.
void AcceptTOSScreen::AddSpammablesToMenu(bool onlyNotAllowed, bool withUpdateEntry)
{
    const bool settings = mMode == E_MODE_ACCOUNT_SETTINGS;
    const struct {
        bool allowed;
        const char16_t* key;
        StringId::EStringId caption;
        StringId::EStringId subTitle;
        bool* offered;
    } boxes[] = {
        {Ask(State::mIsVyEmailAllowedDelegate), Keys::K_MENU_ITEM_NAME_VY_EMAIL,
         StringId::SIGN_IN_TOS_VY_EMAIL, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_VY_EMAIL, &mbVyEmailOffered},
        {Ask(State::mIsThirdPartyEmailAllowedDelegate), Keys::K_MENU_ITEM_NAME_3RD_PARTY_EMAIL,
         StringId::SIGN_IN_TOS_3RD_PARTY_EMAIL, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_3RD_PARTY_EMAIL,
         &mbThirdPartyEmailOffered},
    };
    // The flag is written for a skipped box too, so that a value left from an earlier visit cannot
    // claim that a box is in the menu when it is not.
    for (const auto& box : boxes) {
        *box.offered = !onlyNotAllowed || !box.allowed;
        if (!*box.offered)
            continue;
        mSignInMenu.AddCheckBoxEntry(box.caption, box.key, box.allowed);
        if (!settings)
            mSignInMenu.SetEntryHeadingSubTitle(box.key, box.subTitle);
    }
    // This box has no offered flag: it exists only on the settings page and only with a network
    // manager, whose view-model cache supplies its starting tick.
    if (settings && Network())
        mSignInMenu.AddCheckBoxEntry(
            StringId::FRIENDS_REC_OPT_IN, Keys::K_MENU_ITEM_NAME_FRIEND_RECOMMENDATIONS,
            Network()->GetNetworkViewModelManager()->getPlayerAllowsFriendsRecommendation());
    if (withUpdateEntry)
        mSignInMenu.AddEntry(StringId::SIGN_IN_VY_ACCOUNT_UPDATE_SPAMMABLE, Keys::K_MENU_ITEM_NAME_UPDATE);
}

// Without a box there is no tick to read, so the flag is tested before the menu is asked. In the
// case of one allowed and one offered choice this sends true for the first and the player's tick
// for the second.
void AcceptTOSScreen::UpdateStoredSpammables()
{
    // A choice that was not offered counts as allowed.
    const bool vyEmail = !mbVyEmailOffered || mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_VY_EMAIL);
    const bool thirdParty =
        !mbThirdPartyEmailOffered || mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_3RD_PARTY_EMAIL);
    if (Network())
        Network()->GetNetworkInputInterface()->UpdateStoredSpammables(vyEmail, thirdParty);
}

// Starts the e-mail and friend-recommendation requests together and leaves UpdateSendingSpammables
// to wait for them. The e-mail ticks are not passed here, so UpdateStoredSpammables has to have
// handed them over beforehand.
void AcceptTOSScreen::StoreSpammableData()
{
    if (Network() == nullptr)
        return;
    mState = E_STATE_SENDING_SPAMMABLES;
    // Raised before the request is started, because OnStoreSpammableComplete lowers it; set
    // afterwards, it could overwrite a completion that had already arrived.
    mbStoringSpammables = true;
    StartNext(Network()->GetNetworkInputInterface()->UpdateSpammablesOnServer(), &OnStoreSpammableComplete,
              nullptr);
    mbSendingFriendRecommendation = true;
    const bool recommend = mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_FRIEND_RECOMMENDATIONS);
    // Gives back an operation left from an earlier update before the pointer is overwritten, since
    // this member is the only handle the screen keeps to it.
    ReleaseFriendRecommendation();
    mpFriendRecommendationOperation = Network()->GetNetworkHTTPRequestManager()->DoGeneralHTTPRequest(
        Network::FerrobyQueries::SetCanRecommendFriends(recommend), false);
    Network::TelemetryEvent event;
    event.Construct(Network::TelemetryEvent::E_EVENT_MAIL_OPT_OUT);
    event.AddStringParameter(u"opto", recommend ? u"true" : u"false");
    event.Send();
}

void AcceptTOSScreen::OnStoreSpammableComplete(void* screen)
{
    static_cast<AcceptTOSScreen*>(screen)->mbStoringSpammables = false;
}

// Polls the friend-recommendation request, while the e-mail request reports through its callback.
// If the e-mail request ends first, the pop-up waits for the poll to lower the other flag; if it
// ends last, the poll is skipped on later updates and the pop-up follows once the callback has
// run.
void AcceptTOSScreen::UpdateSendingSpammables()
{
    bool done = true;
    if (mbSendingFriendRecommendation) {
        Network::HTTPServerOperation* operation = mpFriendRecommendationOperation;
        if (operation == nullptr) {
            mbSendingFriendRecommendation = false;
            done = false;
        } else if (!operation->IsFinished()) {
            done = false;
        } else if (operation->IsSuccessful()) {
            ReleaseFriendRecommendation();
            // The tick is read again here rather than remembered from the start of the request, so
            // the menu must keep its entries until the request has ended.
            if (Network())
                Network()->GetNetworkViewModelManager()->setPlayerAllowsFriendsRecommendation(
                    mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_FRIEND_RECOMMENDATIONS));
            mbSendingFriendRecommendation = false;
        } else {
            // Refused or lost: the stored preference stays as it was, the player is told and
            // gets the page back without the settings-updated message.
            ReleaseFriendRecommendation();
            mbSendingFriendRecommendation = false;
            if (Network())
                Network()->ShowConnectionError();
            mState = E_STATE_MENU_IDLE;
            return;
        }
    }
    if (!mbStoringSpammables && !mbSendingFriendRecommendation && done) {
        SpawnPopup_SettingsUpdated();
        mState = E_STATE_MENU_IDLE;
    }
}

void AcceptTOSScreen::SpawnPopup_SettingsUpdated()
{
    PopUpManager::SpawnPopUp(StringId::POP_UP_SUCCESS, StringId::SIGN_IN_SUBHEADING_SETTINGS,
                             StringId::POPUP_VY_ACCOUNT_SETTINGS_UPDATED, PopUpReplacements(),
                             {{u"ok", StringId::MENU_OK}}, u"ok", u"ok", &OnPopupFinished_SettingsUpdated,
                             this, K_SETTINGS_UPDATED_TINT, false);
}

// Nothing is left to do on the answer: the state is already back to idle when the pop-up is
// spawned.
void AcceptTOSScreen::OnPopupFinished_SettingsUpdated(vystl::wstring /*item*/, void* /*screen*/) { }

// A null pointer means nothing is held, and the pointer is nulled at the end, so a repeated call
// has no effect. The operation belongs to this screen until it is released; with the network
// manager gone there is no queue to take it, and it is deleted directly.
void AcceptTOSScreen::ReleaseFriendRecommendation()
{
    if (mpFriendRecommendationOperation == nullptr)
        return;
    if (Network())
        Network()->GetNetworkHTTPRequestManager()->ReleaseOperation(mpFriendRecommendationOperation);
    else
        delete mpFriendRecommendationOperation;
    mpFriendRecommendationOperation = nullptr;
}

} // namespace ZarvoLib
