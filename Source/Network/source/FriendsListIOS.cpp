#include "CSNetwork/FriendsListIOS.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "CSNetwork/CorvaAssociationListService.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "HgxNetwork/FriendRequestMessages.h"

namespace CSPlayer {

void FriendsListIOS::Construct(const CSNetwork::NetworkManager*, const PlayerManager* owner)
{
    FriendsListBase::Construct(owner);
    miEnumerationState = E_ENUM_WAITING;
    miPreviousCount = 0;
    miPendingRequestCount = 0;
    mRequestOperation.Construct();
    miFirstPartyCount = 0;
    mbActionFinished = true;
    mbActionSuccess = false;
}

bool FriendsListIOS::Prepare()
{
    FriendsListBase::Prepare();
    miFirstPartyCount = 0;
    return true;
}

bool FriendsListIOS::Release()
{
    miFirstPartyCount = 0;
    mRequestOperation.Release();
    return FriendsListBase::Release();
}

void FriendsListIOS::Reset()
{
    FriendsListBase::Reset();
    miFirstPartyCount = 0;
    miEnumerationState = E_ENUM_WAITING;
    miPreviousCount = 0;
    miPendingRequestCount = 0;
    miFirstPartyOverride = -1;
    miSpammableOverride = -1;
}

void FriendsListIOS::Destruct()
{
    mbActionFinished = false;
    mbActionSuccess = false;
    mRequestOperation.Destruct();
    miPreviousCount = 0;
    miPendingRequestCount = 0;
    miEnumerationState = E_ENUM_WAITING;
    FriendsListBase::Destruct();
}

CSGame::PelmarInterfaceIOS* FriendsListIOS::Bridge() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPelmarInterface() : nullptr;
}

void FriendsListIOS::StartEnumeration()
{
    miFirstPartyCount = 0;
    miPendingRequestCount = 0;
    if (CSGame::PelmarInterfaceIOS* bridge = Bridge())
        bridge->StartFriendsEnumeration();
    miEnumerationState = E_ENUM_RUNNING;
}

void FriendsListIOS::OnFriendAdded(int controller)
{
    if (GetOwner() == nullptr || controller != GetOwner()->GetControllerIndexForPlayer(0))
        return;
    StartEnumeration();
}

void FriendsListIOS::OnFriendRemoved(int controller)
{
    if (GetOwner() == nullptr || controller != GetOwner()->GetControllerIndexForPlayer(0))
        return;
    // The snapshot finds the friends who are gone once the new list is in.
    miPreviousCount = GetFriendCount();
    for (int32_t i = 0; i < miPreviousCount; ++i)
        maPreviousFriends[i] = GetFriend(i);
    StartEnumeration();
}

void FriendsListIOS::UpdateEnumeration()
{
    CSGame::PelmarInterfaceIOS* bridge = Bridge();
    if (bridge == nullptr || !bridge->HasFriendsEnumerationFinished())
        return;
    const int count = bridge->GetNumFriends();
    for (int i = 0; i < count; ++i) {
        const char* id = bridge->GetFriendQuorvexId(i);
        const char* name = bridge->GetFriendUsername(i);
        if (name == nullptr) {
            StartEnumeration();
            return;
        }
        AddFriend(name);
        if (id != nullptr && miFirstPartyCount < KI_MAX_FRIENDS) {
            bool known = false;
            for (int32_t k = 0; k < miFirstPartyCount && !known; ++k)
                known = std::strcmp(maFirstPartyIds[k], id) == 0;
            if (!known) {
                std::strncpy(maFirstPartyIds[miFirstPartyCount], id, KI_ID_BYTES - 1);
                maFirstPartyIds[miFirstPartyCount][KI_ID_BYTES - 1] = '\0';
                ++miFirstPartyCount;
            }
        }
        const HgxNetwork::PlayerName cut(name);
        for (int32_t k = 0; k < miPreviousCount; ++k) {
            if (maPreviousFriends[k] == cut) {
                maPreviousFriends[k] = maPreviousFriends[--miPreviousCount];
                break;
            }
        }
    }
    for (int32_t k = 0; k < miPreviousCount; ++k)
        RemoveFriend(maPreviousFriends[k].macName);
    miEnumerationState = E_ENUM_DONE;
    OnFriendsListEnumerated();
}

void FriendsListIOS::SendFriendRequest(const HgxNetwork::PlayerName& name)
{
    HgxNetwork::ServerServiceFriendRequest request{
        {HgxNetwork::E_REQUEST_LOOKUP_CORVA_USER, 0, Network::ServerOperation::NextOperationId()}, name};
    mRequestOperation.SetOperationId(request.mHeader.miOperationId);
    mRequestOperation.StartInternal(&request.mHeader, static_cast<int32_t>(sizeof(request)), nullptr,
                                    nullptr);
    mbActionFinished = false;
    mbActionSuccess = false;
}

void FriendsListIOS::UpdateFriendRequest()
{
    CSGame::PelmarInterfaceIOS* bridge = Bridge();
    mRequestOperation.Update();
    if (mRequestOperation.IsFinished()) {
        if (mRequestOperation.GetError() != 0) {
            mbActionFinished = true;
            mbActionSuccess = false;
        } else if (bridge != nullptr) {
            HgxNetwork::ServerServiceLookupUserResult result;
            std::memcpy(&result, mRequestOperation.GetResult(), sizeof(result));
            bridge->InviteFriend(result.miFound != 0 ? result.miExternalId : 0);
        } else {
            // No mobile SDK to send the invitation through: the action ends, failed, rather than
            // waiting for an answer that cannot come.
            mbActionFinished = true;
            mbActionSuccess = false;
        }
        mRequestOperation.Finish();
    }
    if (!mbActionFinished && mRequestOperation.GetState() == Network::ServerOperation::E_STATE_IDLE &&
        bridge != nullptr && bridge->HasFriendInviteBeenSent()) {
        mbActionFinished = true;
        mbActionSuccess = bridge->DidFriendInviteSucceed();
    }
}

void FriendsListIOS::Update()
{
    FriendsListBase::Update();
    if (miEnumerationState == E_ENUM_RUNNING) {
        UpdateEnumeration();
    } else if (miEnumerationState == E_ENUM_WAITING) {
        CSGame::PelmarInterfaceIOS* bridge = Bridge();
        if (CSNetwork::NetworkManagerState::IsConnectedToCorva() && bridge != nullptr && bridge->IsSignedIn())
            StartEnumeration();
    }
    UpdateFriendRequest();
}

bool FriendsListIOS::IsFriendRequestAlreadyPending(const char* name) const
{
    for (int32_t i = 0; name != nullptr && i < miPendingRequestCount; ++i) {
        if (strcasecmp(maPendingRequests[i].macName, name) == 0)
            return true;
    }
    return false;
}

int FriendsListIOS::GetNumFirstPartyFriends() const
{
    return miFirstPartyOverride >= 0 ? miFirstPartyOverride : miFirstPartyCount;
}

int FriendsListIOS::GetNumSpammableFriends() const
{
    if (miSpammableOverride >= 0)
        return miSpammableOverride;
    const CSNetwork::CorvaAssociationListService* service = GetAssociationListService();
    int count = 0;
    for (int32_t i = 0; i < miFirstPartyCount; ++i) {
        if (service == nullptr || !service->IsFirstPartyUserServerFriend(maFirstPartyIds[i]))
            ++count;
    }
    return count;
}

} // namespace CSPlayer
