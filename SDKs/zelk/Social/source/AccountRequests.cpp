#include "AccountRequests.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/ReplyHandler.h"
#include "ProfileRequests.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

constexpr int K_EVENT_REGISTERED = 248;
constexpr int K_EVENT_REGISTRATION_FAILED = 247;

} // namespace

// Registration.

CRRegisterWexlaUser::CRRegisterWexlaUser(SocialFunctions& functions, Inputs inputs)
    : SocialOperation(functions), mInputs(std::move(inputs))
{
    const fnd::Value cached =
        mFunctions.cache() ? mFunctions.cache()->getRegistrationCountry() : fnd::Value();
    mCountry = cached.isNull() ? std::string() : fnd::stringValue(cached);
    miState = mCountry.size() > 1 ? K_ANON_UID : K_ANON_UID_AND_LOCATION;
}

bool CRRegisterWexlaUser::isWaitingToSendNextRequest() const
{
    return miState == K_ANON_UID || miState == K_ANON_UID_AND_LOCATION || miState == K_REGISTER ||
           miState == K_SIGN_IN;
}

void CRRegisterWexlaUser::sendNextRequest()
{
    switch (miState) {
    case K_ANON_UID:
    case K_ANON_UID_AND_LOCATION:
        miPendingRequestId = mFunctions.sdk().getAnonVyMobileUId(false);
        if (miState == K_ANON_UID_AND_LOCATION)
            miLocationPendingRequestId = mFunctions.sdk().requests().getIPLocation();
        ++miState;
        break;
    case K_REGISTER: {
        SocialModule::Registration registration;
        registration.uid = mHaldrimId.value_or("");
        registration.userName = mInputs.userName;
        registration.email = mInputs.email;
        registration.password = mInputs.password;
        registration.dob = mInputs.birthDate;
        registration.country = mCountry;
        registration.language = mInputs.language;
        registration.tosVersion = mInputs.tosVersion;
        registration.status = mInputs.status;
        registration.globalOptin = mInputs.globalOptIn;
        registration.thirdPartyOptin = mInputs.thirdPartyOptIn;
        const int requestId = mFunctions.service().registerWexlaUser(registration);
        // The password is not needed again: the sign-in uses the encrypted token.
        mInputs.password.clear();
        startStep(requestId, K_WAIT_REGISTER, K_ERROR);
        break;
    }
    case K_SIGN_IN:
        startStep(mFunctions.authenticateEncryptedTokenPrivate(mHaldrimId.value_or(""),
                                                               mEncryptedToken.value_or("")),
                  K_WAIT_SIGN_IN, K_ERROR);
        break;
    default:
        break;
    }
}

bool CRRegisterWexlaUser::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (miState == K_CANCELLED || requestId < 0)
        return false;
    const bool fromId = requestId == miPendingRequestId;
    const bool fromLocation = requestId == miLocationPendingRequestId;
    if (event == K_EVENT_REQUEST_FAILED && (fromId || fromLocation))
        return true;
    const bool idReply = fromId && (event == K_EVENT_ANON_UID || event == K_EVENT_ANON_UID_FAILED);
    const bool locationReply =
        fromLocation && (event == K_EVENT_LOCATION || event == K_EVENT_LOCATION_FAILED);
    switch (miState) {
    case K_WAIT_ANON_UID:
        return idReply;
    case K_WAIT_BOTH:
        return idReply || locationReply;
    case K_WAIT_LOCATION:
        return locationReply;
    case K_WAIT_REGISTER:
        return fromId && (event == K_EVENT_REGISTERED || event == K_EVENT_REGISTRATION_FAILED);
    case K_WAIT_SIGN_IN:
        return fromId && (event == K_EVENT_AUTHENTICATED || event == K_EVENT_AUTHENTICATION_FAILED);
    default:
        return false;
    }
}

void CRRegisterWexlaUser::setCountry(int event, const fnd::Value& data)
{
    miLocationPendingRequestId = -1;
    mCountry = countryFromLocationReply(mFunctions, event, data);
}

void CRRegisterWexlaUser::failWithoutAnonUid()
{
    mCompletedResults = fnd::Value(
        createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_ANON_UID),
                                      "Error getting anonymous VyMobile UID for registration", ""));
    miState = K_ERROR;
}

void CRRegisterWexlaUser::handleResponseFromRequestId(int requestId, int event, const fnd::Value& data)
{
    const bool fromLocation = requestId == miLocationPendingRequestId;
    if (!fromLocation)
        miPendingRequestId = -1;
    switch (miState) {
    case K_WAIT_ANON_UID:
        if (event == K_EVENT_ANON_UID) {
            mHaldrimId = fnd::stringValue(data);
            miState = K_REGISTER;
        } else {
            failWithoutAnonUid();
        }
        break;
    case K_WAIT_BOTH:
        if (fromLocation) {
            setCountry(event, data);
            miState = K_WAIT_ANON_UID;
        } else if (event == K_EVENT_ANON_UID) {
            mHaldrimId = fnd::stringValue(data);
            miState = K_WAIT_LOCATION;
        } else {
            // The location's late reply is swallowed.
            mEngine.ignoreResponse(miLocationPendingRequestId, K_EVENT_LOCATION, K_EVENT_LOCATION_FAILED);
            miLocationPendingRequestId = -1;
            failWithoutAnonUid();
        }
        break;
    case K_WAIT_LOCATION:
        setCountry(event, data);
        miState = K_REGISTER;
        break;
    case K_WAIT_REGISTER:
        if (event == K_EVENT_REGISTERED) {
            // The install tracker told of a registration has no counterpart on this platform.
            mEncryptedToken = textIn(data, "encryptedToken");
            miState = K_SIGN_IN;
        } else {
            keepResults(data);
            miState = K_ERROR;
        }
        break;
    case K_WAIT_SIGN_IN:
        keepResults(data);
        if (event == K_EVENT_AUTHENTICATED) {
            miState = K_SUCCESS;
            const int discoverableId = mFunctions.changeDiscoverableByEmail(true);
            mEngine.ignoreResponseInBackground(discoverableId, K_EVENT_EMAIL_DISCOVERABLE_CHANGED,
                                               K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED);
        } else {
            miState = K_ERROR;
        }
        break;
    default:
        break;
    }
}

void CRRegisterWexlaUser::sendCompleteEvent()
{
    if (miState != K_CANCELLED) {
        sendByCRManager(miState == K_SUCCESS ? K_EVENT_REGISTERED : K_EVENT_REGISTRATION_FAILED);
        if (miState == K_SUCCESS) {
            Switchboard& switchboard = mEngine.switchboard();
            switchboard.sendGameEvent(K_GAME_EVENT_REGISTERED, -1, fnd::Value());
            if (mFunctions.service().isLoggedIn())
                switchboard.sendGameEvent(K_EVENT_SIGNED_IN, -1, fnd::Value());
        }
    }
    finishChainedRequest();
}

bool CRRegisterWexlaUser::cancel()
{
    if (isCanceled())
        return true;
    cancelPending();
    if (miLocationPendingRequestId >= 0 && miLocationPendingRequestId != getOriginalRequestId())
        mEngine.cancelNetworkRequest(miLocationPendingRequestId);
    miLocationPendingRequestId = -1;
    // The account may already exist: its sign-in is undone.
    if (miState > K_REGISTER)
        mFunctions.logOut(true);
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

// Password change.

CRChangePassword::CRChangePassword(SocialFunctions& functions, std::string newPassword)
    : SocialOperation(functions), mNewPassword(std::move(newPassword))
{
    mEmail = mFunctions.control().getCurrentUser()->email.value_or("");
    miState = K_CHANGE;
}

void CRChangePassword::sendNextRequest()
{
    if (miState == K_CHANGE) {
        miPendingRequestId = mFunctions.changePasswordPrivate(mNewPassword);
        miState = K_CHANGE + 1;
    } else {
        miPendingRequestId = mFunctions.authenticateWexlaUser(mEmail, mNewPassword);
        mNewPassword.clear();
        miState = K_SIGN_IN + 1;
    }
}

bool CRChangePassword::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return miState == K_CHANGE + 1 || miState == K_SIGN_IN + 1;
    if (miState == K_CHANGE + 1)
        return pendingReply(requestId, event, {K_EVENT_PASSWORD_CHANGE_FAILED, K_EVENT_PASSWORD_CHANGED});
    return miState == K_SIGN_IN + 1 &&
           pendingReply(requestId, event, {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED});
}

void CRChangePassword::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (miState == K_SIGN_IN + 1) {
        // The password is changed whatever the new sign-in answers, a network failure included.
        miState = K_SUCCESS;
    } else if (isNetworkError(event)) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
    } else if (event == K_EVENT_PASSWORD_CHANGED) {
        keepResults(data);
        miState = K_SIGN_IN;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRChangePassword::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? K_EVENT_PASSWORD_CHANGED
                    : miState == K_ERROR ? K_EVENT_PASSWORD_CHANGE_FAILED
                                         : int(K_EVENT_REQUEST_FAILED));
    finishChainedRequest();
}

} // namespace zelk
