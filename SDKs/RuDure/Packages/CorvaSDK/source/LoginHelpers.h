#pragma once
// What the login manager and its states share: fixed-field copies and wipes, the document texts
// they free, the callback object the title requests read, the copying of persona lists, and the
// requests every state sends.

#include <cstddef>
#include <cstdio>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/LoginStateMachine.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"

#include "TdfCopier.h"

namespace Corva {
namespace LoginManager {

using Authentication::AuthenticationComponent;
using Call = LoginManager::ListenerCall;

// Copies text into a fixed field, cut to its size (null reads as empty).
template <size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text != nullptr ? text : "");
}

// Wipes a secret field whole, not only its end.
template <size_t N>
void wipe(char (&field)[N])
{
    volatile char* bytes = field;
    for (size_t i = 0; i < N; ++i)
        bytes[i] = '\0';
}

// Frees a document text of the login data and forgets it.
inline void freeText(char*& text)
{
    if (text != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, text);
    text = nullptr;
}

// What addTitleCbAssociatedObject reads from a callback: the object it is bound to.
struct TitleObject {
    const void* mpObject;
    void* getObject() const { return const_cast<void*>(mpObject); }
};

inline void copyPersonas(Authentication::PersonaDetailsVector& target,
                         const Authentication::PersonaDetailsVector& source)
{
    target.release();
    TdfCopier copier;
    for (size_t i = 0; i < source.size(); ++i) {
        if (Authentication::PersonaDetails* copy = target.pull_back())
            copier.visit(*copy, *source[i]);
    }
}

// Sends a request for the state S, whose handler takes the reply; the files of the states that
// send requests instantiate it.
template <class S, class R, class E, class X>
JobId LoginStateBase::send(uint16_t command, const Tdf* request,
                           void (S::*handler)(const R*, const E*, int32_t, JobId, const X&), const X& extra,
                           const void* titleObject, bool util)
{
    CorvaHub* hub = mSession.mpHub;
    const uint16_t component =
        util ? Util::UtilComponent::COMPONENT_ID : AuthenticationComponent::COMPONENT_ID;
    // The utility requests go through user 0's connection, the authentication ones through the user's.
    ComponentManager* manager =
        hub != nullptr ? hub->getComponentManager(util ? 0 : mSession.miUserIndex) : nullptr;
    if (manager == nullptr)
        return JobId();
    auto* job = newJob<StateRpcJob<S, R, E, X>>(MEM_GROUP_FRAMEWORK_TEMP, component, command, manager,
                                                static_cast<S&>(*this), handler, extra);
    if (job == nullptr)
        return JobId();
    const JobId id = manager->sendRequest(component, command, request, job, JobId(),
                                          AuthenticationComponent::REQUEST_TIMEOUT_MS, this);
    if (titleObject != nullptr && id.isValid())
        RpcJobBase::addTitleCbAssociatedObject(hub->getScheduler(), id, TitleObject{titleObject});
    return id;
}

} // namespace LoginManager
} // namespace Corva
