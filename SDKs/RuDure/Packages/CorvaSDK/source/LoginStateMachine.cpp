// The login state machine: its states, one object each, and the change from one to another.
#include "CorvaSDK/LoginStateMachine.h"

namespace Corva {
namespace LoginManager {

LoginStateMachine::LoginStateMachine(LoginManager& manager, SessionData& session)
    : mInit(*this, manager, session), mPrompt(*this, manager, session), mParentEmail(*this, manager, session),
      mCountrySelection(*this, manager, session), mDisplayLegalDocs(*this, manager, session, false),
      mDisplayTos(*this, manager, session, true), mAccountCreation(*this, manager, session),
      mPersona(*this, manager, session), mAuthenticated(*this, manager, session)
{
    for (LoginStateBase* state :
         {static_cast<LoginStateBase*>(&mInit), static_cast<LoginStateBase*>(&mPrompt),
          static_cast<LoginStateBase*>(&mParentEmail), static_cast<LoginStateBase*>(&mCountrySelection),
          static_cast<LoginStateBase*>(&mDisplayLegalDocs), static_cast<LoginStateBase*>(&mDisplayTos),
          static_cast<LoginStateBase*>(&mAccountCreation), static_cast<LoginStateBase*>(&mPersona),
          static_cast<LoginStateBase*>(&mAuthenticated)})
        mpStates[state->getId()] = state;
    changeState(LOGIN_STATE_INIT);
}

LoginStateMachine::~LoginStateMachine()
{
    if (mpCurrent != nullptr)
        mpCurrent->onExit();
}

void LoginStateMachine::changeState(int32_t stateId, int32_t hint, int32_t spareHint)
{
    // An id outside the table would leave no state: it is refused.
    if (stateId < 0 || stateId >= LOGIN_STATE_COUNT || mpStates[stateId] == nullptr)
        return;
    if (mpCurrent != nullptr)
        mpCurrent->onExit();
    miPreviousId = getStateId();
    mpCurrent = mpStates[stateId];
    mpCurrent->setStateHints(hint, spareHint);
    mpCurrent->onEntry();
}

} // namespace LoginManager
} // namespace Corva
