/*
 * Turns each account or upload request into a ServerOperation and passes the request on to the
 * platform through a delegate. The methods only choose a name and a delegate; the shared Start
 * template creates the operation, calls the delegate with its id and the arguments, and returns
 * the operation to the caller.
 */
#include "ZarvoLibNetwork/NetworkRequests.h"

#include <utility>

#include "ZarvoLibNetwork/ServerOperation.h"

namespace ZarvoLib {
namespace Network {

namespace {

// Creates the operation, hands its id and the request's arguments to the delegate, returns it.
// Without a platform bound the operation stays pending.
template <typename... Parameters, typename... Arguments>
ServerOperation* Start(const char16_t* name, void (*delegate)(int, Parameters...), Arguments&&... arguments)
{
    // Created before the delegate runs, since its id is the delegate's first argument. Start
    // neither keeps nor deletes the pointer, so that is left to the caller.
    auto* operation = new ServerOperation(name);
    // The delegate's parameter types and the argument types are deduced separately, so an argument
    // only has to convert to its parameter.
    if (delegate != nullptr)
        delegate(operation->GetId(), std::forward<Arguments>(arguments)...);
    return operation;
}

} // namespace

ServerOperation* NetworkRequests::Connect(bool flag)
{
    return Start(flag ? u"Connect(true)" : u"Connect(false)", mConnectDelegate, flag);
}

ServerOperation* NetworkRequests::LogIn()
{
    return Start(u"LogIn()", mLogInDelegate);
}

ServerOperation* NetworkRequests::PelmarLogIn()
{
    return Start(u"PelmarLogIn()", mPelmarLogInDelegate);
}

ServerOperation* NetworkRequests::CancelLogin()
{
    return Start(u"CancelLogin()", mCancelLoginDelegate);
}

ServerOperation* NetworkRequests::CreateAccount(const vystl::wstring& email, const vystl::wstring& password,
                                                const vystl::wstring& language)
{
    return Start(u"CreateAccount()", mCreateAccountDelegate, email, password, language);
}

ServerOperation* NetworkRequests::AcceptTOS(bool accepted)
{
    return Start(u"AcceptTOS()", mAcceptTOSDelegate, accepted);
}

ServerOperation* NetworkRequests::FetchTosInfo()
{
    return Start(u"FetchTosInfo()", mFetchTosInfoDelegate);
}

ServerOperation* NetworkRequests::FetchAccountInfo()
{
    return Start(u"FetchAccountInfo()", mFetchAccountInfoDelegate);
}

ServerOperation* NetworkRequests::AddPersona()
{
    return Start(u"AddPersona()", mAddPersonaDelegate);
}

ServerOperation* NetworkRequests::UpdateSpammablesOnServer()
{
    return Start(u"UpdateSpammablesOnServer()", mUpdateSpammablesOnServerDelegate);
}

ServerOperation* NetworkRequests::UploadGameReport(int modeTypeId, int modeLevelId, int score, int vehicle,
                                                   int pending, bool improved)
{
    // Five of the six values are plain ints, so a swapped pair would still compile: their order
    // has to follow the delegate's parameters.
    return Start(u"UploadGameReport()", mUploadGameReportDelegate, modeTypeId, modeLevelId, score, vehicle,
                 pending, improved);
}

} // namespace Network
} // namespace ZarvoLib
