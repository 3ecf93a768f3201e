/*
 * Runs the social profile requests as small state machines: visibility, privacy, profiles, user
 * information, avatars, the default gallery and user reports. A constructor picks the first state,
 * and where the cache already has the answer that is K_SUCCESS, with nothing sent. Otherwise
 * sendNextRequest sends and moves to a waiting state, isWaitingForResponseFromRequestId claims the
 * matching reply, and handleResponseFromRequestId updates the cache and chooses the next state.
 * The user results are read back from the cache, so the cache has to be updated before they are
 * built.
 */
#include "ProfileRequests.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/ReplyHandler.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

namespace {

// Wraps an error found on this side in the standard error form, with the code as text in the third
// place and the other places empty.
fnd::Value standardError(int code)
{
    return fnd::Value(createStandardErrorDictionary("", "", std::to_string(code), "", ""));
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// A reply other than K_EVENT_LOCATION gives "PT". That fallback is returned without being cached,
// so a later operation that finds no country in the cache asks for the location again.
std::string countryFromLocationReply(SocialFunctions& functions, int event, const fnd::Value& data)
{
    if (event != K_EVENT_LOCATION)
        return "PT";
    if (SocialCache* cache = functions.cache())
        cache->updateCountryCache(data);
    // The reply's data is itself the country, not a dictionary holding it.
    return fnd::stringValue(data);
}

StepOperation::StepOperation(SocialFunctions& functions, int firstTerminalStep)
    : SocialOperation(functions), miFirstTerminal(firstTerminalStep)
{
}

// Fills the "userInfo" list from what the cache holds at this moment, quorvex and haldrim ids
// together. Without a cache no users are appended.
void StepOperation::setUserResults(std::span<const std::string> quorvexIds,
                                   std::span<const std::string> haldrimIds)
{
    fnd::Array& users = successListRoom("userInfo");
    // The first user results (every id asked gives a user) take the room the later ones fill in
    // place (the results' room goes from one operation to the next).
    if (users.capacity() == 0 && (!quorvexIds.empty() || !haldrimIds.empty()))
        users.reserve(K_USER_RESULTS_ROOM);
    if (SocialCache* cache = mFunctions.cache())
        cache->appendFullSocialUsers(quorvexIds, haldrimIds, users);
}

// A negative event sends no completion event but still finishes the chained request, which is how
// a profile operation in a state without an event of its own ends.
void StepOperation::complete(int event)
{
    if (event >= 0)
        sendByCRManager(event);
    finishChainedRequest();
}

// Profile visibility.

CRCheckProfileVisibility::CRCheckProfileVisibility(SocialFunctions& functions, std::string quorvexId)
    : StepOperation(functions, K_SUCCESS), mQuorvexId(std::move(quorvexId))
{
    // A cached answer of either kind, visible or not, settles the check at once; only a null value
    // means the visibility is unknown and has to be asked.
    SocialCache* cache = mFunctions.cache();
    if (cache && !cache->getProfileVisibilityWithQuorvexId(mQuorvexId).isNull()) {
        setUserResults(std::span<const std::string>(&mQuorvexId, 1));
        miState = K_SUCCESS;
    } else {
        miState = K_ASK;
    }
}

void CRCheckProfileVisibility::sendNextRequest()
{
    // K_ASK + 1 is the waiting state tested below, and K_ERROR is where the operation ends when
    // the request is refused at the start.
    startStep(mFunctions.checkProfileVisibilityPrivate(mQuorvexId), K_ASK + 1, K_ERROR);
}

bool CRCheckProfileVisibility::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // The state is tested along with the id, so no reply is claimed before the request has gone
    // out.
    return miState == K_ASK + 1 && pendingReply(requestId, event,
                                                {K_EVENT_FRIEND_VISIBILITY, K_EVENT_FRIEND_VISIBILITY_FAILED,
                                                 K_EVENT_REQUEST_FAILED});
}

void CRCheckProfileVisibility::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    // -1 means that no request is outstanding; the id is cleared first so that the early return
    // below leaves it cleared too.
    miPendingRequestId = -1;
    if (event != K_EVENT_FRIEND_VISIBILITY) {
        // A network error is reported as a refusal of the check.
        endWithFormattedError(data, K_ERROR);
        return;
    }
    // This has to come before setUserResults, which reads the user back from the cache and would
    // otherwise miss the visibility just received.
    if (SocialCache* cache = mFunctions.cache())
        cache->updateProfileVisibilityCache(mQuorvexId, valueIn(data, "profileVisible"));
    setUserResults(std::span<const std::string>(&mQuorvexId, 1));
    miState = K_SUCCESS;
}

// The own privacy setting.

CRGetProfilePrivacy::CRGetProfilePrivacy(SocialFunctions& functions) : StepOperation(functions, K_SUCCESS)
{
    // The cache is not consulted here, so the operation starts by asking.
    miState = K_ASK;
}

void CRGetProfilePrivacy::sendNextRequest()
{
    startStep(mFunctions.getProfilePrivacyPrivate(), K_ASK + 1, K_ERROR);
}

bool CRGetProfilePrivacy::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // The two network failures are accepted for the pending request in whatever state the
    // operation is; the replies proper count only while it waits for them.
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    return miState == K_ASK + 1 &&
           pendingReply(requestId, event, {K_EVENT_OWN_VISIBILITY, K_EVENT_OWN_VISIBILITY_FAILED});
}

void CRGetProfilePrivacy::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    // Network errors are taken out first, because the last branch below treats an event it does
    // not know as a refusal and would end in K_ERROR instead of K_NETWORK_ERROR.
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == K_EVENT_OWN_VISIBILITY) {
        const fnd::Value& setting = valueIn(data, "privacySetting");
        // A missing setting counts as "everyone".
        std::string text = setting.isNull() ? std::string("everyone") : fnd::stringValue(setting);
        // Lower case makes the comparison below ignore case. The unsigned char parameter matters
        // because std::tolower is undefined for negative values other than EOF, which a plain char
        // above 127 can become.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // The setting is reduced to two codes, given as text: "Everyone" becomes "everyone" and
        // gives "4", as does a missing setting, while another word such as "friends" gives "1".
        mCompletedResults = fnd::Value(
            fnd::Dictionary{{"privacySetting", text == "everyone" ? "4" : "1"}, {"resultCode", "0"}});
        miState = K_SUCCESS;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRGetProfilePrivacy::sendCompleteEvent()
{
    // States other than success and error, the network error among them, are reported as
    // K_EVENT_REQUEST_FAILED.
    complete(miState == K_SUCCESS ? K_EVENT_OWN_VISIBILITY
             : miState == K_ERROR ? K_EVENT_OWN_VISIBILITY_FAILED
                                  : int(K_EVENT_REQUEST_FAILED));
}

// Another user's profile.

CRGetUserProfile::CRGetUserProfile(SocialFunctions& functions, std::string quorvexId)
    : StepOperation(functions, K_SUCCESS), mQuorvexId(std::move(quorvexId))
{
    // The starting state depends on what the cache knows, so mQuorvexId has to be set before this
    // call, as the initializer list does.
    checkVisibilityAndProfileAndSetState();
}

// Chooses the smallest set of requests. With the visibility unknown it asks for that, and for the
// profile too if it is not cached. A user known to be not visible needs no request even without a
// profile, and one known to be visible needs only a missing profile.
void CRGetUserProfile::checkVisibilityAndProfileAndSetState()
{
    SocialCache* cache = mFunctions.cache();
    const fnd::Value visible = cache ? cache->getProfileVisibilityWithQuorvexId(mQuorvexId) : fnd::Value();
    const bool hasProfile = cache && cache->getUserProfile(mQuorvexId) != nullptr;
    if (visible.isNull()) {
        miState = hasProfile ? K_ASK_VISIBILITY : K_ASK_BOTH;
    } else if (!fnd::boolValue(visible) || hasProfile) {
        // Not visible, or visible and known: nothing to ask.
        setUserResults(std::span<const std::string>(&mQuorvexId, 1));
        miState = K_SUCCESS;
    } else {
        miState = K_ASK_PROFILE;
    }
}

// Unlike the other operations here, this one can have two requests running at once, so it keeps a
// pending id for each instead of using startStep.
void CRGetUserProfile::sendNextRequest()
{
    if (miState == K_ASK_BOTH || miState == K_ASK_PROFILE)
        miPendingProfileId = mFunctions.sdk().requests().getUserProfilePrivate(mQuorvexId);
    if (miState == K_ASK_BOTH || miState == K_ASK_VISIBILITY)
        miPendingVisibilityId = mFunctions.checkProfileVisibility(mQuorvexId);
    // Moves from an asking state to its waiting state, for example from K_ASK_BOTH to K_WAIT_BOTH.
    // This needs each K_WAIT_ value to come right after its K_ASK_ value, so the order of the
    // states must not be changed.
    ++miState;
}

bool CRGetUserProfile::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // Negative ids are turned away first: a cleared pending id is -1, so a request id of -1 would
    // otherwise match a request that is not running.
    if (requestId < 0 || (requestId != miPendingProfileId && requestId != miPendingVisibilityId))
        return false;
    // A network error on either request is claimed without looking at the state.
    if (isNetworkError(event))
        return true;
    // The event has to belong to the request that the id names; a profile event arriving under the
    // visibility id matches neither case.
    const bool profile = requestId == miPendingProfileId &&
                         (event == K_EVENT_USER_PROFILE || event == K_EVENT_USER_PROFILE_FAILED);
    const bool visibility = requestId == miPendingVisibilityId &&
                            (event == K_EVENT_FRIEND_VISIBILITY || event == K_EVENT_FRIEND_VISIBILITY_FAILED);
    switch (miState) {
    case K_WAIT_BOTH:
        return profile || visibility;
    case K_WAIT_PROFILE:
        return profile;
    case K_WAIT_VISIBILITY:
        return visibility;
    default:
        return false;
    }
}

// Files the profile under the id that was asked for, not under one taken from the reply.
void CRGetUserProfile::storeProfile(const fnd::Value& data)
{
    if (SocialCache* cache = mFunctions.cache())
        cache->updateUserProfileCache(mQuorvexId,
                                      valueIn(data, "userProfile").asObjectOf<IdentityUserProfile>());
}

void CRGetUserProfile::handleResponseFromRequestId(int requestId, int event, const fnd::Value& data)
{
    // Which request replied has to be worked out before the ids are touched, as the next statement
    // clears the one it is compared with.
    const bool fromProfile = requestId == miPendingProfileId;
    (fromProfile ? miPendingProfileId : miPendingVisibilityId) = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    // One refusal ends the whole operation, whichever request it comes from, so the reply to the
    // other one is told to be ignored if it is still pending.
    if (fromProfile && event == K_EVENT_USER_PROFILE_FAILED) {
        // The other reply no longer matters.
        if (miPendingVisibilityId >= 0)
            mEngine.ignoreResponse(miPendingVisibilityId, K_EVENT_FRIEND_VISIBILITY,
                                   K_EVENT_FRIEND_VISIBILITY_FAILED);
        endWithFormattedError(data, K_ERROR);
    } else if (!fromProfile && event == K_EVENT_FRIEND_VISIBILITY_FAILED) {
        if (miPendingProfileId >= 0)
            mEngine.ignoreResponse(miPendingProfileId, K_EVENT_USER_PROFILE, K_EVENT_USER_PROFILE_FAILED);
        endWithFormattedError(data, K_ERROR);
    } else if (fromProfile) {
        storeProfile(data);
        // The replies may come in either order. If the profile comes first, K_WAIT_BOTH becomes
        // K_WAIT_VISIBILITY and the visibility reply then leads to K_SUCCESS; if the visibility
        // comes first, the path goes through K_WAIT_PROFILE.
        miState = miState == K_WAIT_BOTH ? K_WAIT_VISIBILITY : K_SUCCESS;
    } else {
        // The visibility in the data is not stored here; the reply only moves the state on.
        miState = miState == K_WAIT_BOTH ? K_WAIT_PROFILE : K_SUCCESS;
    }
    // The results wait for the last reply, so that they are not built while the other half is
    // still on its way.
    if (miState == K_SUCCESS)
        setUserResults(std::span<const std::string>(&mQuorvexId, 1));
}

// Success, refusal and network error each have their event. The remaining states, such as
// K_CANCELLED, pass -1 and so finish without sending one.
void CRGetUserProfile::sendCompleteEvent()
{
    switch (miState) {
    case K_SUCCESS:
        complete(K_EVENT_USER_PROFILE);
        break;
    case K_ERROR:
        complete(K_EVENT_USER_PROFILE_FAILED);
        break;
    case K_NETWORK_ERROR:
        complete(K_EVENT_REQUEST_FAILED);
        break;
    default:
        complete(-1);
        break;
    }
}

// A second call returns true without doing anything more. The first gives up both requests and
// clears their ids before the base class cancels the operation itself.
bool CRGetUserProfile::cancel()
{
    if (isCanceled())
        return true;
    // Cancelling the visibility check's id cancels that operation too.
    for (int* pending : {&miPendingProfileId, &miPendingVisibilityId}) {
        // Only a request still running is cancelled; one that has been answered already holds -1.
        if (*pending >= 0)
            mEngine.cancelNetworkRequest(*pending);
        *pending = -1;
    }
    miState = K_CANCELLED;
    StepOperation::cancel();
    return true;
}

// Basic user information.

CRGetUserInfos::CRGetUserInfos(SocialFunctions& functions, const std::vector<std::string>& quorvexIds,
                               const std::optional<std::vector<std::string>>& haldrimIds)
    : StepOperation(functions, K_SUCCESS), mQuorvexIds(quorvexIds.begin(), quorvexIds.end())
{
    // An absent list stays an empty optional. Further on it is treated like an empty list, since
    // both give an empty span.
    if (haldrimIds)
        mHaldrimIds.emplace(haldrimIds->begin(), haldrimIds->end());
    // The span looks into mHaldrimIds and owns nothing, so it is taken only after that member has
    // been filled.
    const std::span<const std::string> haldrim =
        mHaldrimIds ? std::span<const std::string>(*mHaldrimIds) : std::span<const std::string>();
    // Only ids the cache does not know are requested: with A stored and B not, the request carries
    // B alone. Without a cache there is nothing to compare with, so the full lists are sent.
    if (SocialCache* cache = mFunctions.cache()) {
        cache->appendUnstoredQuorvexIds(mQuorvexIds, mToRequestQuorvexIds);
        cache->appendUnstoredHaldrimIds(haldrim, mToRequestHaldrimIds);
    } else {
        mToRequestQuorvexIds.assign(mQuorvexIds.begin(), mQuorvexIds.end());
        mToRequestHaldrimIds.assign(haldrim.begin(), haldrim.end());
    }
    // With nothing left to request, which includes two empty lists, the operation starts out
    // finished.
    miState = mToRequestQuorvexIds.empty() && mToRequestHaldrimIds.empty() ? K_SUCCESS : K_ASK;
}

void CRGetUserInfos::sendNextRequest()
{
    SocialModule* module = mFunctions.service().module();
    // Without a module the id is -1, which startStep gets in place of a request that is running.
    startStep(module ? module->getUserInfo(mToRequestQuorvexIds, mToRequestHaldrimIds) : -1, K_ASK + 1,
              K_ERROR);
}

bool CRGetUserInfos::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_ASK + 1 &&
           pendingReply(requestId, event, {K_EVENT_USER_INFO_FAILED, K_EVENT_USER_INFO});
}

void CRGetUserInfos::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event != K_EVENT_USER_INFO) {
        endWithFormattedError(data, K_ERROR);
        return;
    }
    // A reply without a user list updates nothing but still counts as success; the results then
    // show what the cache already had.
    if (SocialCache* cache = mFunctions.cache())
        if (const fnd::Array* users = valueIn(data, "userInfo").asArray())
            cache->updateBasicUserInfoWithSocialUsers(*users);
    miState = K_SUCCESS;
}

void CRGetUserInfos::sendCompleteEvent()
{
    // Built here and not in the reply handler, so a success straight from the constructor and one
    // after a reply share the same path. The full id lists are used, not only the requested ids,
    // so users who were already cached are included.
    if (miState == K_SUCCESS)
        setUserResults(mQuorvexIds, mHaldrimIds ? std::span<const std::string>(*mHaldrimIds)
                                                : std::span<const std::string>());
    // There is no separate event for a network error: whatever is not success is reported as
    // K_EVENT_USER_INFO_FAILED.
    complete(miState == K_SUCCESS ? K_EVENT_USER_INFO : K_EVENT_USER_INFO_FAILED);
}

// Avatars of users.

CRGetAvatarsByUserIds::CRGetAvatarsByUserIds(SocialFunctions& functions, std::vector<std::string> quorvexIds)
    : StepOperation(functions, K_SUCCESS), mQuorvexIds(std::move(quorvexIds))
{
    SocialCache* cache = mFunctions.cache();
    for (const std::string& id : mQuorvexIds) {
        // Empty ids are left out of the request, though they stay in mQuorvexIds.
        if (id.empty())
            continue;
        // A user's avatar is known only if both steps succeed: the user maps to an avatar id, and
        // the avatar with that id is cached too.
        const std::optional<int32_t> avatarId = cache ? cache->getUserAvatarMapping(id) : std::nullopt;
        // Without a cache avatarId is empty, so the || stops before cache is dereferenced; keep
        // that order. Repeated ids are requested once: for "a", "a", "" and "b", with b's avatar
        // cached, the request holds just "a".
        if ((!avatarId || !cache->getAvatar(*avatarId)) && !contains(mQuorvexIdsToRequest, id))
            mQuorvexIdsToRequest.push_back(id);
    }
    if (mQuorvexIdsToRequest.empty()) {
        // The results cover the ids as the caller gave them, not the reduced request list.
        setUserResults(mQuorvexIds);
        miState = K_SUCCESS;
    } else {
        miState = K_ASK;
    }
}

void CRGetAvatarsByUserIds::sendNextRequest()
{
    startStep(mFunctions.service().getAvatarsByUserIds(mQuorvexIdsToRequest), K_ASK + 1, K_ERROR);
}

bool CRGetAvatarsByUserIds::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_ASK + 1 &&
           pendingReply(requestId, event, {K_EVENT_USER_AVATARS, K_EVENT_USER_AVATARS_FAILED});
}

void CRGetAvatarsByUserIds::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event != K_EVENT_USER_AVATARS) {
        endWithFormattedError(data, K_ERROR);
        return;
    }
    // Collects each avatar once although several users may share it: if two users both have avatar
    // 7, the list gets one entry, while the user map below is still updated from the complete
    // reply.
    std::vector<std::shared_ptr<IdentityAvatar>> avatars;
    const fnd::Array* entries = valueIn(data, "userAvatars").asArray();
    if (entries)
        for (const fnd::Value& entry : *entries) {
            std::shared_ptr<IdentityAvatar> avatar = valueIn(entry, "avatar").asObjectOf<IdentityAvatar>();
            // An entry without an avatar object adds nothing to the list, yet it is still part of
            // the array passed to the user map.
            if (!avatar)
                continue;
            mFunctions.sdk().log().print("Avatar of user " + fnd::stringValue(valueIn(entry, "quorvexId")) +
                                         ": " + std::to_string(avatar->avatarId));
            if (std::none_of(avatars.begin(), avatars.end(),
                             [&](const auto& known) { return known->avatarId == avatar->avatarId; }))
                avatars.push_back(avatar);
        }
    if (SocialCache* cache = mFunctions.cache()) {
        cache->updateAvatarCacheWithAvatarArray(avatars);
        if (entries)
            cache->updateUserAvatarMapWithArray(*entries);
    }
    // Comes after both cache updates, since the results are read from the cache.
    setUserResults(mQuorvexIds);
    miState = K_SUCCESS;
}

// The default avatar gallery.

CRGetDefaultAvatarGallery::CRGetDefaultAvatarGallery(SocialFunctions& functions, std::string galleryName)
    : StepOperation(functions, K_SUCCESS), mGalleryName(std::move(galleryName))
{
    SocialCache* cache = mFunctions.cache();
    std::shared_ptr<IdentityAvatarGallery> cached = cache ? cache->getDefaultAvatarGallery() : nullptr;
    // The cache is asked for one default gallery without a name, so the name has to be compared; a
    // gallery cached under another name is fetched anew.
    if (cached && cached->galleryName == mGalleryName) {
        mCompletedResults = fnd::Value(fnd::Dictionary{{"gallery", fnd::Value(fnd::ObjectRef(cached))}});
        miState = K_SUCCESS;
    } else {
        miState = K_GALLERIES;
    }
}

// Works in two rounds: first the list of galleries, to find the id that belongs to the name, then
// the avatars of that gallery.
void CRGetDefaultAvatarGallery::sendNextRequest()
{
    if (miState == K_GALLERIES) {
        const fnd::Value country = mFunctions.cache() ? mFunctions.cache()->getCountry() : fnd::Value();
        // An unknown country leaves the code empty, and the request then carries the language
        // alone: "en" with "PT" gives "en_PT", and without a country just "en".
        const std::string code = country.isNull() ? std::string() : fnd::stringValue(country);
        const std::string language = mFunctions.sdk().getLanguage();
        startStep(
            mFunctions.getFrontEndGalleries(code.empty() ? language : fnd::format("%@_%@", {language, code})),
            K_GALLERIES + 1, K_ERROR);
    } else {
        // A refused request ends here rather than waiting for a reply that never comes.
        startStep(
            mFunctions.service().getAvatarsByGalleryId(mpGallery->galleryId, std::nullopt, std::nullopt),
            K_AVATARS + 1, K_ERROR);
    }
}

bool CRGetDefaultAvatarGallery::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    // Each round claims only its own pair of events, so a reply to the gallery list cannot be
    // taken for the avatars.
    if (miState == K_GALLERIES + 1)
        return pendingReply(requestId, event, {K_EVENT_AVATAR_GALLERIES, K_EVENT_AVATAR_GALLERIES_FAILED});
    return miState == K_AVATARS + 1 &&
           pendingReply(requestId, event, {K_EVENT_GALLERY_AVATARS, K_EVENT_GALLERY_AVATARS_FAILED});
}

void CRGetDefaultAvatarGallery::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == K_EVENT_AVATAR_GALLERIES) {
        // Forgets an earlier gallery, so that the test after the loop tells whether this reply
        // held the name.
        mpGallery.reset();
        if (const fnd::Array* galleries = valueIn(data, "galleryList").asArray())
            for (const fnd::Value& item : *galleries) {
                auto gallery = item.asObjectOf<IdentityAvatarGallery>();
                // The name has to match exactly, and the first match wins.
                if (gallery && gallery->galleryName == mGalleryName) {
                    mpGallery = gallery;
                    break;
                }
            }
        // K_AVATARS is entered only with mpGallery set, because the next request reads the
        // gallery's id through it.
        if (mpGallery) {
            miState = K_AVATARS;
        } else {
            // The server answered properly here but the name was not in its list, so the error is
            // made on this side.
            mCompletedResults = standardError(K_ERROR_NO_GALLERY);
            miState = K_ERROR;
        }
    } else if (event == K_EVENT_GALLERY_AVATARS) {
        std::vector<std::shared_ptr<IdentityAvatar>> avatars;
        if (const fnd::Array* list = valueIn(data, "avatarList").asArray())
            for (const fnd::Value& item : *list)
                if (auto avatar = item.asObjectOf<IdentityAvatar>())
                    avatars.push_back(avatar);
        // The avatars are put in before the gallery goes to the cache and into the results, so
        // both receive it filled.
        mpGallery->avatars = avatars;
        if (SocialCache* cache = mFunctions.cache()) {
            cache->updateAvatarCacheWithAvatarArray(avatars);
            cache->setDefaultAvatarGallery(mpGallery);
        }
        mCompletedResults = fnd::Value(fnd::Dictionary{{"gallery", fnd::Value(fnd::ObjectRef(mpGallery))}});
        miState = K_SUCCESS;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRGetDefaultAvatarGallery::sendCompleteEvent()
{
    // Success is reported under this operation's own event, not the one of the last inner reply,
    // so listeners see a single result for the two rounds.
    complete(miState == K_SUCCESS ? K_EVENT_DEFAULT_AVATAR_GALLERY
             : miState == K_ERROR ? K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED
                                  : int(K_EVENT_REQUEST_FAILED));
}

// The own avatar.

CRSetUserAvatar::CRSetUserAvatar(SocialFunctions& functions, int avatarId)
    : StepOperation(functions, K_SUCCESS), miAvatarId(avatarId)
{
    miState = K_SET;
}

void CRSetUserAvatar::sendNextRequest()
{
    // A refused start ends in K_ERROR and is reported as K_EVENT_AVATAR_SET_FAILED.
    startStep(mFunctions.service().setUserAvatar(miAvatarId), K_SET + 1, K_ERROR);
}

bool CRSetUserAvatar::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    return miState == K_SET + 1 &&
           pendingReply(requestId, event, {K_EVENT_AVATAR_SET, K_EVENT_AVATAR_SET_FAILED});
}

void CRSetUserAvatar::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == K_EVENT_AVATAR_SET) {
        // The avatar id recorded for the current user is the one that was sent; the reply's data
        // is not read. This keeps later avatar lookups from returning the former choice.
        if (SocialCache* cache = mFunctions.cache())
            cache->updateUserAvatarMapWithQuorvexId(mFunctions.control().getCurrentUser()->quorvexId,
                                                    miAvatarId);
        // Success carries no data, so the results are set to a null value.
        mCompletedResults = fnd::Value();
        miState = K_SUCCESS;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRSetUserAvatar::sendCompleteEvent()
{
    complete(miState == K_SUCCESS ? K_EVENT_AVATAR_SET
             : miState == K_ERROR ? K_EVENT_AVATAR_SET_FAILED
                                  : int(K_EVENT_REQUEST_FAILED));
}

// Reporting a user.

CRReportUser::CRReportUser(SocialFunctions& functions, std::string quorvexId, int customerServiceIssue,
                           std::string message)
    : StepOperation(functions, K_SUCCESS), mQuorvexId(std::move(quorvexId)),
      miCustomerServiceIssue(customerServiceIssue), mMessage(std::move(message))
{
    const fnd::Value country = mFunctions.cache() ? mFunctions.cache()->getCountry() : fnd::Value();
    mCountry = country.isNull() ? std::string() : fnd::stringValue(country);
    // A country shorter than two characters counts as unknown: "PT" goes straight to K_REPORT,
    // while an empty or one-letter text asks for the location first.
    miState = mCountry.size() > 1 ? K_REPORT : K_LOCATE;
}

void CRReportUser::sendNextRequest()
{
    // The report needs mCountry, so the location step, when there is one, has to be completed
    // before it.
    if (miState == K_LOCATE)
        startStep(mFunctions.sdk().requests().getIPLocation(), K_LOCATE + 1, K_ERROR);
    else
        startStep(mFunctions.reportUserPrivate(mQuorvexId, miCustomerServiceIssue, mMessage, mCountry),
                  K_REPORT + 1, K_ERROR);
}

bool CRReportUser::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    // The location events count only in the first wait and the report events only in the second.
    if (miState == K_LOCATE + 1)
        return pendingReply(requestId, event, {K_EVENT_LOCATION, K_EVENT_LOCATION_FAILED});
    return miState == K_REPORT + 1 &&
           pendingReply(requestId, event, {K_EVENT_USER_REPORTED, K_EVENT_USER_REPORT_FAILED});
}

void CRReportUser::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    // The state tells which of the two replies this is. A refused location is only logged and the
    // report still goes out with the fallback country, whereas a network error has already ended
    // the operation above.
    if (miState == K_LOCATE + 1) {
        if (event != K_EVENT_LOCATION)
            mFunctions.sdk().log().print("Error getting IP location for ReportUser. Defaulting to PT");
        mCountry = countryFromLocationReply(mFunctions, event, data);
        miState = K_REPORT;
    } else {
        // The reply's data is kept on refusal as well as on success, so the caller gets it with
        // either event.
        keepResults(data);
        miState = event == K_EVENT_USER_REPORTED ? K_SUCCESS : K_ERROR;
    }
}

void CRReportUser::sendCompleteEvent()
{
    // A K_ERROR can also come from a request that was refused at the start, in either step, and is
    // reported as a failed report.
    complete(miState == K_SUCCESS ? K_EVENT_USER_REPORTED
             : miState == K_ERROR ? K_EVENT_USER_REPORT_FAILED
                                  : int(K_EVENT_REQUEST_FAILED));
}

} // namespace zelk
