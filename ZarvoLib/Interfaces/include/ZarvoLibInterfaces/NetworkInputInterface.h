/*
 * Declares the table of function pointers through which the game sends its online requests. The
 * list macro is the single source: the class expands it into static pointers, and other code can
 * expand it again to define, count or walk them. The pointers are static, so the whole program
 * shares one binding for each request. Requests without an operation argument have no id to poll
 * by.
 */
#pragma once
// The game's online requests, handed to the platform network layer. A request with a result
// carries the id of the server operation the game created for it (the "operation" argument);
// the game polls the state delegates (NetworkManagerState) for that id afterwards.

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {
namespace Network {

// X is the name of another macro, applied to each entry in turn. The parameter lists keep their
// own parentheses so that the commas inside them do not split into further macro arguments. A
// bound function must match its entry exactly: mGetFerrobyViewModelDelegate takes its query by
// const reference, while the other texts here are passed by value, and a function written for one
// form does not convert to the other.
#define ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(X)                                                           \
    X(void, mDisconnectDelegate, ())                                                                         \
    X(void, mClearConnectionErrorMessageDelegate, ())                                                        \
    X(void, mToggleRenderConnectedStateDelegate, ())                                                         \
    X(void, mUpdateStoredSpammablesDelegate, (bool vyEmailAllowed, bool partnerEmailAllowed))                \
    X(void, mFixUpHTTPRequestResponseDelegate, (int operation))                                              \
    X(void, mCancelPictureDownloadDelegate, ())                                                              \
    X(bool, mIsGamerPicDownloadedDelegate, ())                                                               \
    X(bool, mDidGamerPicDownloadSucceedDelegate, ())                                                         \
    X(void, mSetIsLoggedInToFerroby, (bool loggedIn))                                                        \
    X(void, mSetURLEncodedParam, (vystl::wstring parameter))                                                 \
    X(void, mSpamFriends, (vystl::wstring first, vystl::wstring second))                                     \
    X(void, mAddFriend, (vystl::wstring name))                                                               \
    X(void, mGetGamerPicDelegate, (int first, vystl::wstring gamer, int second))                             \
    X(void, mGetFerrobyViewModelDelegate, (int operation, const vystl::wstring& query))                      \
    X(void, mCancelLoginDelegate, (int operation))                                                           \
    X(void, mUploadGameReportDelegate,                                                                       \
      (int operation, int modeTypeId, int modeLevelId, int score, int vehicle, int pending, bool improved))  \
    X(void, mUpdateSpammablesOnServerDelegate, (int operation))                                              \
    X(void, mAssociateAccountDelegate, (int operation, vystl::wstring email, vystl::wstring password))       \
    X(void, mForgotPasswordDelegate, (int operation, vystl::wstring email))                                  \
    X(void, mCreateAccountDelegate,                                                                          \
      (int operation, vystl::wstring email, vystl::wstring password, vystl::wstring language))               \
    X(void, mAcceptTOSDelegate, (int operation, bool accepted))                                              \
    X(void, mFetchTosDocumentsDelegate, (int operation))                                                     \
    X(void, mFetchTosInfoDelegate, (int operation))                                                          \
    X(void, mFetchAccountInfoDelegate, (int operation))                                                      \
    X(void, mAddPersonaDelegate, (int operation))                                                            \
    X(void, mPelmarLogInDelegate, (int operation))                                                           \
    X(void, mPCLogInDelegate, (int operation))                                                               \
    X(void, mLogInDelegate, (int operation))                                                                 \
    X(void, mConnectDelegate, (int operation, bool flag))

// Holds nothing but the pointers and their count, so there is no object to create: callers go
// through the class name. Calling a pointer that is still null is undefined behaviour, so binding
// has to come before the first request.
class NetworkInputInterface {
public:
    // Expands to one declaration per entry, the first being static void(*mDisconnectDelegate) ().
    // The count below is written by hand and must change with the list: it has 29 entries now, so
    // adding one makes it 30.
    ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 29;
};

} // namespace Network
} // namespace ZarvoLib
