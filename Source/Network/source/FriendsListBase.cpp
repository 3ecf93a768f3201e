/*
 * Keeps the local friends list and brings two services into line with it: the Corva association
 * list and the Ferroby web service. Update drives a state machine that, once the list has been
 * enumerated, adds the missing friends to Corva, removes the surplus ones, posts the full list to
 * Ferroby, and then sends later changes one at a time. AddFriend and RemoveFriend edit the list at
 * once, and queue a change only when the batch that would have covered it has already gone. A
 * failed initial step stops the work until Reset and a new enumeration.
 */
#include "CSNetwork/FriendsListBase.h"

#include <cstring>

#include "CSNetwork/CorvaAssociationListService.h"
#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/Url.h"
#include "GreltSDK/ProtoHttp.h"
#include "HgxNetwork/FriendRequestMessages.h"
#include "HgxNetwork/HttpRequestMessages.h"

namespace CSPlayer {

namespace {

using HgxNetwork::PlayerName;

// The name cut to the field: 19 bytes and a zero.
PlayerName Cut(const char* name)
{
    return PlayerName(name != nullptr ? name : "");
}

void CopyText(char* out, int32_t size, const char* text)
{
    // The size counts the closing zero and must be at least 1: with a size of 8, a text of ten
    // characters is cut to seven.
    const size_t length = strnlen(text, static_cast<size_t>(size) - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

} // namespace

void FriendsListBase::Construct(const PlayerManager* owner)
{
    mpOwner = owner;
    miUploadState = E_UPLOAD_WAITING;
    miPendingCount = 0;
    miFriendCount = 0;
    mFerrobyOperation.Construct();
    mCorvaOperation.Construct();
    macUploadBody[0] = '\0';
}

void FriendsListBase::Reset()
{
    // Unlike Destruct, this keeps the owner, so the object can be used again; it syncs once
    // OnFriendsListEnumerated is called anew.
    miFriendCount = 0;
    miPendingCount = 0;
    mFerrobyOperation.Construct();
    mCorvaOperation.Construct();
    macUploadBody[0] = '\0';
    miUploadState = E_UPLOAD_WAITING;
}

void FriendsListBase::Destruct()
{
    miFriendCount = 0;
    miPendingCount = 0;
    mFerrobyOperation.Destruct();
    mCorvaOperation.Destruct();
    macUploadBody[0] = '\0';
    mpOwner = nullptr;
    miUploadState = E_UPLOAD_WAITING;
}

const CSNetwork::NetworkManager* FriendsListBase::GetNetworkManager() const
{
    return mpOwner != nullptr ? mpOwner->GetNetworkManager() : nullptr;
}

const CSNetwork::CorvaAssociationListService* FriendsListBase::GetAssociationListService() const
{
    const CSNetwork::NetworkManager* manager = GetNetworkManager();
    const CSNetwork::CorvaServiceCollection* corva =
        manager != nullptr ? manager->GetCorvaCollection() : nullptr;
    // Null when the owner, the manager or the collection is missing. The add batch then treats no
    // friend as known to the server, and the remove batch finds nothing to remove.
    return corva != nullptr ? &corva->GetAssociationListService() : nullptr;
}

void FriendsListBase::OnFriendsListEnumerated()
{
    // Acts only from the waiting state, so a repeated enumeration does not restart a sync that is
    // running, done or failed.
    if (miUploadState == E_UPLOAD_WAITING)
        miUploadState = E_UPLOAD_ADDS;
}

bool FriendsListBase::IsAFriend(const PlayerName* name) const
{
    for (int32_t i = 0; name != nullptr && i < miFriendCount; ++i) {
        if (maFriends[i] == *name)
            return true;
    }
    return false;
}

void FriendsListBase::AppendPending(const PlayerName& name, int32_t kind)
{
    // A full list drops the change: the next initial sync covers it.
    if (miPendingCount < KI_MAX_PENDING_CHANGES)
        maPending[miPendingCount++] = {name, kind};
}

void FriendsListBase::DropPending(int32_t kind)
{
    // Compacts in place and keeps the order. The write index never passes the read index, so no
    // entry is overwritten before it is read.
    int32_t kept = 0;
    for (int32_t i = 0; i < miPendingCount; ++i) {
        if (maPending[i].miKind != kind)
            maPending[kept++] = maPending[i];
    }
    miPendingCount = kept;
}

void FriendsListBase::AddFriend(const char* name)
{
    // Names are compared after the cut, so two names that differ only past the field's length
    // count as one friend.
    const PlayerName cut = Cut(name);
    if (IsAFriend(&cut) || miFriendCount >= KI_MAX_FRIENDS)
        return;
    maFriends[miFriendCount++] = cut;
    // Relies on the order of the state values. Before this state the add batch has yet to read
    // maFriends and will include the name itself, so queueing it too would send it twice.
    if (miUploadState >= E_UPLOAD_ADDS_SENT)
        AppendPending(cut, E_CHANGE_ADDED);
}

void FriendsListBase::RemoveFriend(const char* name)
{
    const PlayerName cut = Cut(name);
    for (int32_t i = 0; i < miFriendCount; ++i) {
        if (maFriends[i] != cut)
            continue;
        // The last friend fills the gap, so the list's order changes. The name to queue comes from
        // the cut copy, not from this slot.
        maFriends[i] = maFriends[--miFriendCount];
        // Until the remove batch has gone, it will find the name on the server but not in this
        // list, and remove it without a queued change.
        if (miUploadState >= E_UPLOAD_REMOVES_SENT)
            AppendPending(cut, E_CHANGE_REMOVED);
        return;
    }
}

void FriendsListBase::GetFriendsListString(char* text, int size) const
{
    // Appends to what the buffer holds, so the caller must pass a terminated string. Friends A and
    // B added to an empty one give "A,B".
    size_t used = std::strlen(text);
    for (int32_t i = 0; i < miFriendCount; ++i) {
        const char* chunks[2] = {i > 0 ? "," : "", maFriends[i].macName};
        for (const char* chunk : chunks) {
            const size_t length = strnlen(chunk, PlayerName::KI_SIZE);
            // The extra 1 is for the closing zero: with a size of 4 and "A,B" written, another
            // comma would need 3 + 1 + 1 = 5 bytes, so the text ends there, still terminated.
            if (used + length + 1 > static_cast<size_t>(size))
                return;
            std::memcpy(text + used, chunk, length);
            used += length;
            text[used] = '\0';
        }
    }
}

void FriendsListBase::AddFriendUrlParameters(CSNetwork::Url* url) const
{
    // This parameter goes first because it carries the "?" that opens the query; the next one
    // joins on with "&".
    url->AddParam("?session=", CSNetwork::NetworkManagerState::GetSessionKeyForLocalPlayer().c_str());
    url->AddParam("&platform=", KPC_PLATFORM);
}

bool FriendsListBase::IsSyncAllowed() const
{
    // The batches are differences against the server's list, so that list must be valid as well as
    // the log-in.
    const CSNetwork::NetworkManagerState* state = CSNetwork::NetworkManagerState::GetNetworkManagerState();
    return CSNetwork::NetworkManagerState::IsLoggedInToCorva() && state != nullptr &&
           state->IsServerFriendsListValid();
}

int32_t FriendsListBase::FinishOperation(Network::ServerOperation& operation)
{
    // Read before Finish, so the value does not depend on what ending the operation clears.
    const int32_t error = operation.GetError();
    operation.Finish();
    return error;
}

void FriendsListBase::PostCorvaChange(int32_t type, const PlayerName& name)
{
    HgxNetwork::ServerServiceFriendRequest request{{type, 0, Network::ServerOperation::NextOperationId()},
                                                   name};
    // The same new id goes into the request header and the operation, tying the answer to this
    // operation.
    mCorvaOperation.SetOperationId(request.mHeader.miOperationId);
    mCorvaOperation.StartInternal(&request.mHeader, static_cast<int32_t>(sizeof(request)), nullptr, nullptr);
}

void FriendsListBase::PostFerrobyForm()
{
    CSNetwork::Url url;
    url.Construct(CSNetwork::E_URL_FRIEND_UPLOAD);
    AddFriendUrlParameters(&url);
    HgxNetwork::ServerServiceHttpPostFormDataRequest request{};
    request.mPost.mHeader = {HgxNetwork::E_REQUEST_HTTP_POST_FORM, 0,
                             Network::ServerOperation::NextOperationId()};
    CopyText(request.mPost.macUrl, HgxNetwork::KI_HTTP_URL_BYTES, url.IsValid() ? url.GetUrl() : "");
    // Points at the member buffer, so callers must fill macUploadBody before calling this method.
    request.mPost.mpSendData = macUploadBody;
    request.mPost.miSendLength = static_cast<int32_t>(std::strlen(macUploadBody));
    request.mPost.miContentType = HgxNetwork::E_HTTP_CONTENT_FORM_URLENCODED;
    // No reply text is asked for; the callers go only by the state and error of the operation.
    request.mPost.mpReplyBuffer = nullptr;
    request.mPost.miReplyBufferSize = 0;
    request.macExtraHeader[0] = '\0';
    request.miBodyCapacity = KI_UPLOAD_BODY_BYTES;
    mFerrobyOperation.SetOperationId(request.mPost.mHeader.miOperationId);
    mFerrobyOperation.StartInternal(&request.mPost.mHeader, static_cast<int32_t>(sizeof(request)), nullptr,
                                    nullptr);
}

bool FriendsListBase::PostCorvaBatch(int32_t type, HgxNetwork::ServerServiceFriendsRequest& request)
{
    // An empty batch is not sent, and false lets the caller pass straight to the next step instead
    // of waiting for an answer that would not come.
    if (request.mFriends.miCount == 0)
        return false;
    request.mHeader = {type, 0, Network::ServerOperation::NextOperationId()};
    mCorvaOperation.SetOperationId(request.mHeader.miOperationId);
    mCorvaOperation.StartInternal(&request.mHeader, static_cast<int32_t>(sizeof(request)), nullptr, nullptr);
    return true;
}

void FriendsListBase::UploadInitialFriendsListAdds()
{
    // The batch is built from the whole friends list, which already holds the names of these
    // queued additions.
    DropPending(E_CHANGE_ADDED);
    const CSNetwork::CorvaAssociationListService* service = GetAssociationListService();
    auto request = HgxNetwork::ServerServiceFriendsRequest{};
    for (int32_t i = 0; i < miFriendCount; ++i) {
        if (service == nullptr || !service->IsServerFriend(&maFriends[i]))
            request.mFriends.maNames[request.mFriends.miCount++] = maFriends[i];
    }
    miUploadState =
        PostCorvaBatch(HgxNetwork::E_REQUEST_ADD_FRIENDS, request) ? E_UPLOAD_ADDS_SENT : E_UPLOAD_REMOVES;
}

void FriendsListBase::UploadInitialFriendsListRemoves()
{
    // Queued removals are covered by the comparison with the server's list below.
    DropPending(E_CHANGE_REMOVED);
    const CSNetwork::CorvaAssociationListService* service = GetAssociationListService();
    auto request = HgxNetwork::ServerServiceFriendsRequest{};
    const int count = service != nullptr ? service->GetNumServerFriends() : 0;
    for (int i = 0; i < count && request.mFriends.miCount < HgxNetwork::FriendArray::KI_CAPACITY; ++i) {
        // Cut like the local names, so that a longer server name still equals its local entry.
        const PlayerName name = Cut(service->GetServerFriendByIndex(static_cast<unsigned int>(i)));
        if (!IsAFriend(&name))
            request.mFriends.maNames[request.mFriends.miCount++] = name;
    }
    miUploadState = PostCorvaBatch(HgxNetwork::E_REQUEST_REMOVE_FRIENDS, request) ? E_UPLOAD_REMOVES_SENT
                                                                                  : E_UPLOAD_FERROBY;
}

void FriendsListBase::UploadInitialFriendsListFerroby()
{
    // The encoder calls below append to the body, so it must start empty. The form is posted even
    // with no friends, which sends an empty list.
    macUploadBody[0] = '\0';
    char names[KI_UPLOAD_BODY_BYTES] = "";
    GetFriendsListString(names, KI_UPLOAD_BODY_BYTES);
    ProtoHttpUrlEncodeStrParm(macUploadBody, KI_UPLOAD_BODY_BYTES, "type=", "full_list");
    ProtoHttpUrlEncodeStrParm(macUploadBody, KI_UPLOAD_BODY_BYTES, "&friends_list=", names);
    PostFerrobyForm();
}

void FriendsListBase::UploadFriendChange(const PlayerName* name, int32_t kind)
{
    const bool added = kind == E_CHANGE_ADDED;
    macUploadBody[0] = '\0';
    ProtoHttpUrlEncodeStrParm(macUploadBody, KI_UPLOAD_BODY_BYTES, "type=", added ? "add" : "remove");
    ProtoHttpUrlEncodeStrParm(macUploadBody, KI_UPLOAD_BODY_BYTES, "&friend=", name->macName);
    // Both services are told of the change together, so both operations must be idle before this
    // is called.
    PostFerrobyForm();
    PostCorvaChange(added ? HgxNetwork::E_REQUEST_ADD_FRIEND : HgxNetwork::E_REQUEST_REMOVE_FRIEND, *name);
}

void FriendsListBase::UploadFriendAdd(const PlayerName* name)
{
    UploadFriendChange(name, E_CHANGE_ADDED);
}

void FriendsListBase::UploadFriendRemoved(const PlayerName* name)
{
    UploadFriendChange(name, E_CHANGE_REMOVED);
}

void FriendsListBase::UpdateSingleChanges()
{
    const bool idle = mFerrobyOperation.GetState() == Network::ServerOperation::E_STATE_IDLE &&
                      mCorvaOperation.GetState() == Network::ServerOperation::E_STATE_IDLE;
    if (idle) {
        // After a log-out the queue is dropped and the sync begins again at the add batch, which
        // waits for a new log-in and compares whole lists, so the queued changes are not needed.
        if (!CSNetwork::NetworkManagerState::IsLoggedInToCorva()) {
            miPendingCount = 0;
            miUploadState = E_UPLOAD_ADDS;
            return;
        }
        if (miPendingCount > 0) {
            // Copied: the upload keeps the change in the list until the online service answers.
            const PendingChange change = maPending[0];
            if (change.miKind == E_CHANGE_REMOVED)
                UploadFriendRemoved(&change.mName);
            else
                UploadFriendAdd(&change.mName);
        }
    }
    mFerrobyOperation.Update();
    // Finished whatever its error: only the Corva answer below decides whether the change leaves
    // the queue.
    if (mFerrobyOperation.IsFinished())
        mFerrobyOperation.Finish();
    mCorvaOperation.Update();
    if (mCorvaOperation.IsFinished()) {
        // A failed change stays first, to be sent again once both operations are idle.
        if (mCorvaOperation.GetError() == 0 && miPendingCount > 0)
            maPending[0] = maPending[--miPendingCount];
        // Comes after the error has been read, and leaves the operation free for the next change
        // in a later Update.
        mCorvaOperation.Finish();
    }
}

void FriendsListBase::Update()
{
    switch (miUploadState) {
    case E_UPLOAD_ADDS:
        // While the sync is not allowed the state stays as it is, so every later Update tries
        // again.
        if (IsSyncAllowed())
            UploadInitialFriendsListAdds();
        break;
    case E_UPLOAD_ADDS_SENT:
        mCorvaOperation.Update();
        if (mCorvaOperation.IsFinished())
            miUploadState = FinishOperation(mCorvaOperation) == 0 ? E_UPLOAD_REMOVES : E_UPLOAD_FAILED;
        break;
    case E_UPLOAD_REMOVES:
        if (IsSyncAllowed())
            UploadInitialFriendsListRemoves();
        break;
    case E_UPLOAD_REMOVES_SENT:
        mCorvaOperation.Update();
        if (mCorvaOperation.IsFinished())
            miUploadState = FinishOperation(mCorvaOperation) == 0 ? E_UPLOAD_FERROBY : E_UPLOAD_FAILED;
        break;
    case E_UPLOAD_FERROBY:
        if (IsSyncAllowed()) {
            // The form always starts an operation, so the state moves on without the test for an
            // empty batch that the Corva steps need.
            UploadInitialFriendsListFerroby();
            miUploadState = E_UPLOAD_FERROBY_SENT;
        }
        break;
    case E_UPLOAD_FERROBY_SENT:
        mFerrobyOperation.Update();
        if (mFerrobyOperation.IsFinished())
            miUploadState = FinishOperation(mFerrobyOperation) == 0 ? E_UPLOAD_CHANGES : E_UPLOAD_FAILED;
        break;
    case E_UPLOAD_CHANGES:
        UpdateSingleChanges();
        break;
    // The waiting and failed states rest here: the first is left through OnFriendsListEnumerated,
    // the second through Reset.
    default:
        break;
    }
}

} // namespace CSPlayer
