// The login state that picks, creates or disables a persona.
#include "CorvaSDK/LoginStateMachine.h"

#include <cstring>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"

#include "LoginHelpers.h"

namespace Corva {
namespace LoginManager {

void LoginStatePersona::onRepromptDisplay()
{
    mManager.notify(Call::CALL_DISPLAY_PERSONAS, 0, true);
}

void LoginStatePersona::onCreatePersona(const char* name)
{
    Authentication::CreatePersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaName.set(name != nullptr ? name : "");
    send(AuthenticationComponent::CMD_CREATE_PERSONA, &request, &LoginStatePersona::createPersonaCb,
         NoExtra());
}

void LoginStatePersona::createPersonaCb(const Authentication::PersonaDetails* persona,
                                        const Authentication::FieldValidateErrorList*, int32_t error, JobId,
                                        const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error == 0 && persona == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_CREATE_PERSONA_ERROR, error, false);
        return;
    }
    if (Authentication::PersonaDetails* copy = loginData().mPersonaDetailsList.pull_back()) {
        TdfCopier copier;
        copier.visit(*copy, *persona);
    }
    onRepromptDisplay();
}

void LoginStatePersona::onLoginPersona(const char* name)
{
    Authentication::LoginPersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaName.set(name != nullptr ? name : "");
    send(AuthenticationComponent::CMD_LOGIN_PERSONA, &request, &LoginStatePersona::loginPersonaCb, NoExtra());
}

void LoginStatePersona::loginPersonaCb(const Authentication::SessionInfo* session, const void*, int32_t error,
                                       JobId, const NoExtra&)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error == 0 && session == nullptr)
        error = SDK_ERR_DECODE_FAILED;
    if (error != 0) {
        mManager.notify(Call::CALL_LOGIN_PERSONA_ERROR, error, false);
        return;
    }
    mSession.mPersisted.miPersonaId = session->mPersonaDetails.mPersonaId;
    TdfCopier copier;
    copier.visit(mSession.mSessionInfo, *session);
    triggerPostAuth();
    completeThroughGate();
}

void LoginStatePersona::onDisablePersona(const char* name)
{
    const Authentication::PersonaDetailsVector& personas = loginData().mPersonaDetailsList;
    const Authentication::PersonaDetails* match = nullptr;
    for (size_t i = 0; i < personas.size(); ++i) {
        if (name != nullptr && std::strcmp(personas[i]->mDisplayName.c_str(), name) == 0)
            match = personas[i]; // the last match counts
    }
    if (match == nullptr) {
        mManager.notify(Call::CALL_DISABLE_PERSONA_ERROR, AuthenticationComponent::AUTH_ERR_PERSONA_NOT_FOUND,
                        true);
        return;
    }
    Authentication::PersonaRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    request.mPersonaId = match->mPersonaId;
    send(AuthenticationComponent::CMD_DISABLE_PERSONA, &request, &LoginStatePersona::disablePersonaCb,
         match->mPersonaId);
}

void LoginStatePersona::disablePersonaCb(const void*, const void*, int32_t error, JobId,
                                         const int64_t& personaId)
{
    if (corvaState() != CorvaStateProvider::STATE_AUTHENTICATING)
        return;
    if (error != 0) {
        mManager.notify(Call::CALL_DISABLE_PERSONA_ERROR, error, false);
        return;
    }
    // The list is rebuilt without the disabled persona (copies keep the others in order).
    Authentication::PersonaDetailsVector& personas = loginData().mPersonaDetailsList;
    Authentication::PersonaDetailsVector kept(MEM_GROUP_FRAMEWORK);
    TdfCopier copier;
    bool removed = false;
    for (size_t i = 0; i < personas.size(); ++i) {
        if (!removed && personas[i]->mPersonaId == personaId) {
            removed = true;
            continue;
        }
        if (Authentication::PersonaDetails* copy = kept.pull_back())
            copier.visit(*copy, *personas[i]);
    }
    if (removed)
        copyPersonas(personas, kept);
    onRepromptDisplay();
}

} // namespace LoginManager
} // namespace Corva
