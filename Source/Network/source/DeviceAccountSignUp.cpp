/*
 * Turns a log-in refused for an unknown user into an account creation run through the login
 * manager. OnRequest notes the log-in's operation, and MoveResults forwards results between two
 * queues but holds that refusal back and calls Start. From then on the login manager's callbacks
 * only record an answer; a later MoveResults posts it and ends the attempt, so MoveResults has to
 * be called repeatedly. The requester sees one result for its log-in, either the request to show
 * the documents or the refusal that was held.
 */
#include "CSNetwork/DeviceAccountSignUp.h"

#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/StateProvider.h"
#include "Platform/LogText.h"

namespace CSNetwork {

namespace {

// The log-in is refused and waits at the prompt, as a refused device token leaves it.
bool WaitsAtThePrompt(const Corva::LoginManager::LoginManager& login)
{
    const Corva::LoginManager::LoginStateMachine* machine = login.getStateMachine();
    return machine != nullptr && machine->getStateId() == Corva::LoginManager::LOGIN_STATE_LOGIN_PROMPT &&
           login.getState() == Corva::CorvaStateProvider::STATE_AUTHENTICATING;
}

// The states the account road passes through before the documents are shown.
bool OnTheRoad(const Corva::LoginManager::LoginManager& login)
{
    const Corva::LoginManager::LoginStateMachine* machine = login.getStateMachine();
    // With no state machine the attempt counts as over, and MoveResults then answers with the held
    // refusal.
    if (machine == nullptr)
        return false;
    const int32_t state = machine->getStateId();
    return state == Corva::LoginManager::LOGIN_STATE_COUNTRY_SELECTION ||
           state == Corva::LoginManager::LOGIN_STATE_DISPLAY_LEGAL_DOCS;
}

} // namespace

void DeviceAccountSignUp::SetCountry(const char* country)
{
    // Tested in this order, a one-letter string is never read past its end. Anything shorter than
    // two letters keeps the country set before, and longer text is cut: "GBR" becomes "GB".
    if (country == nullptr || country[0] == '\0' || country[1] == '\0')
        return;
    macCountry[0] = country[0];
    macCountry[1] = country[1];
    macCountry[2] = '\0';
}

// Only one log-in is watched at a time; a newer one takes the place of the last.
void DeviceAccountSignUp::OnRequest(const HgxNetwork::ServerServiceRequest* request)
{
    if (request != nullptr && request->miType == HgxNetwork::E_REQUEST_PELMAR_LOG_IN)
        miWatchedOperation = request->miOperationId;
}

void DeviceAccountSignUp::MoveResults(const HgxNetwork::ServerServiceResultsQueue& from,
                                      HgxNetwork::ServerServiceResultsQueue* to,
                                      Corva::LoginManager::LoginManager* login)
{
    for (int32_t i = 0; i < from.GetCount(); ++i) {
        const HgxNetwork::ServerServiceResult* result = from.GetMessage(i);
        if (result->miOperationId == miWatchedOperation) {
            // The watch ends with the first result of that operation, success or failure, so a
            // later result is passed on like any other.
            miWatchedOperation = -1;
            if (result->miError == HgxNetwork::E_SERVER_ERROR_INVALID_USER && !IsUnderWay() &&
                login != nullptr && WaitsAtThePrompt(*login)) {
                Start(*result, login);
                // Skips the Post below; this is what keeps the refusal from the requester while
                // the account is being made.
                continue;
            }
        }
        if (to != nullptr)
            to->Post(result, from.GetLength(i), from.GetTag(i));
    }
    // A road the login manager left (the connection lost, the hub made again) ends with the
    // refusal it held.
    if (IsUnderWay() && !mbAnswered && (login != mpLogin || !OnTheRoad(*mpLogin)))
        Answer(mRefusal.miError, mRefusal.miSDKError);
    // Comes after the check for an abandoned attempt, so an answer made there goes out in the same
    // call. Without a target queue the answer is dropped, but the attempt still ends.
    if (IsUnderWay() && mbAnswered) {
        if (to != nullptr)
            to->Post(&mAnswer, sizeof(mAnswer), 0);
        Leave();
    }
}

void DeviceAccountSignUp::Start(const HgxNetwork::ServerServiceResult& refusal,
                                Corva::LoginManager::LoginManager* login)
{
    // The refusal, the manager and the flag are set before the manager is called, because a
    // callback arriving during those calls goes to Answer, which reads them.
    mRefusal = refusal;
    mpLogin = login;
    mbAnswered = false;
    Platform::Log("Network: the online services know no account for the device's token; the platform's "
                  "account screens create one");
    // Listening starts before the preparation, so that an error in it can reach
    // onPrepareForCreateAccountError.
    login->addListener(this);
    login->prepareForCreateAccount();
    login->setCreateAccountInfo(macCountry, KI_BIRTH_DAY, KI_BIRTH_MONTH, KI_BIRTH_YEAR);
}

void DeviceAccountSignUp::Answer(int32_t error, int32_t sdkError)
{
    // The first answer wins: a logout that follows the legal documents does not replace the
    // documents' answer.
    if (!IsUnderWay() || mbAnswered)
        return;
    // Carries the operation id of the original log-in, so the requester takes it as the reply to
    // its own request.
    mAnswer = HgxNetwork::ServerServiceResult{mRefusal.miOperationId, error, sdkError};
    mbAnswered = true;
}

void DeviceAccountSignUp::Leave()
{
    if (mpLogin != nullptr)
        mpLogin->removeListener(this);
    mpLogin = nullptr;
    mbAnswered = false;
}

// An answer recorded but not yet posted is dropped as well, since Leave clears the flag.
void DeviceAccountSignUp::Stop()
{
    // The login manager goes with the hub: nothing is answered through it any more.
    Leave();
    miWatchedOperation = -1;
}

void DeviceAccountSignUp::onDisplayLegalDocs(const char*, const char*)
{
    // Reaching the documents is the successful end of the attempt, so the refusal is replaced by
    // the request to show them.
    Answer(HgxNetwork::E_SERVER_ERROR_DISPLAY_TOS, -1);
}

void DeviceAccountSignUp::onPrepareForCreateAccountError(int32_t)
{
    // This and the failure callbacks below ignore their own error and return the held one, so a
    // failed attempt looks to the requester like the plain refusal.
    Answer(mRefusal.miError, mRefusal.miSDKError);
}

void DeviceAccountSignUp::onSdkError(int32_t)
{
    Answer(mRefusal.miError, mRefusal.miSDKError);
}

void DeviceAccountSignUp::onLoginFailure(int32_t)
{
    Answer(mRefusal.miError, mRefusal.miSDKError);
}

void DeviceAccountSignUp::onLogout(int32_t)
{
    Answer(mRefusal.miError, mRefusal.miSDKError);
}

} // namespace CSNetwork
