/*
 * Declares the pointers through which the game asks how its online requests and its connection
 * stand. The first three queries take an operation id, so several requests can be told apart,
 * while the others, such as the login and friends queries, describe the layer as a whole. As in
 * the request table, one list macro yields the static pointers, shared by the whole program.
 * IsLoggedInToCorva wraps one of them with a null check; the other pointers are called directly,
 * so they must be bound first.
 */
#pragma once
// The game's queries of the platform network layer's state. The pointer texts are UTF-16, owned
// by the platform and null when there is none, except the last connection failure: 8-bit text
// for the log, empty while none failed.

#include <cstdint>

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {
namespace Network {

// Texts come back in two forms. A vystl::wstring result is an object the caller holds, while a
// pointer result still belongs to the platform, so the caller must test it for null where that is
// allowed and must not free it. The config queries take the default value as an argument, which
// lets the caller choose the fallback at each call. Signatures must match exactly when binding:
// long long and int64_t are different types on some platforms, even at the same size.
#define ZARVO_NETWORK_MANAGER_STATE_DELEGATES(X)                                                             \
    X(bool, mIsServerOpFinishedDelegate, (int operation))                                                    \
    X(int, mGetServerOpErrorDelegate, (int operation))                                                       \
    X(int, mGetServerOpSDKErrorDelegate, (int operation))                                                    \
    X(bool, mHasDisconnectedDelegate, ())                                                                    \
    X(const char16_t*, mGetConnectionErrorMessageDelegate, ())                                               \
    X(bool, mIsConnectedToCorvaDelegate, ())                                                                 \
    X(bool, mIsLoggedInToCorvaDelegate, ())                                                                  \
    X(bool, mDidLoginSucceedDelegate, ())                                                                    \
    X(bool, mIsFirstLoginDelegate, ())                                                                       \
    X(bool, mIsVyEmailAllowedDelegate, ())                                                                   \
    X(bool, mIsThirdPartyEmailAllowedDelegate, ())                                                           \
    X(bool, mIsShareUsageAllowedDelegate, ())                                                                \
    X(bool, mEMailHasVyAccountDelegate, ())                                                                  \
    X(bool, mHasDownloadedTosInfoDelegate, ())                                                               \
    X(const char16_t*, mGetTosUtf16StringDelegate, ())                                                       \
    X(const char16_t*, mGetPpUtf16StringDelegate, ())                                                        \
    X(vystl::wstring, mGetSuggestedAccountEmailDelegate, ())                                                 \
    X(vystl::wstring, mGetSuggestedLanguageDelegate, ())                                                     \
    X(vystl::wstring, mGetQuorvexEmailDelegate, ())                                                          \
    X(int64_t, mGetCorvaIdDelegate, ())                                                                      \
    X(vystl::wstring, mGetHTTPRequestBufferDelegate, ())                                                     \
    X(bool, mHasFriendsListActionFinishedDelegate, ())                                                       \
    X(bool, mWasFriendsListActionSuccessDelegate, ())                                                        \
    X(vystl::wstring, mGetURLEncodedParamDelegate, ())                                                       \
    X(int, mGetNumFirstPartyFriendsWithThisGameDelegate, ())                                                 \
    X(int, mGetNumFirstPartyFriendsDelegate, ())                                                             \
    X(bool, mIsServerRequestActiveDelegate, ())                                                              \
    X(bool, mHasFriendsEnumerationFinishedDelegate, ())                                                      \
    X(bool, mIsFriendRequestAlreadyPendingDelegate, (vystl::wstring name))                                   \
    X(bool, mGetBoolFromGameConfigDelegate, (vystl::wstring key, bool defaultValue))                         \
    X(float, mGetFloatFromGameConfigDelegate, (vystl::wstring key, float defaultValue))                      \
    X(int, mGetIntFromGameConfigDelegate, (vystl::wstring key, int defaultValue))                            \
    X(vystl::wstring, mGetFriendNameDelegate, (long long corvaId))                                           \
    X(const char*, mGetLastConnectionFailureDelegate, ())

// Keeps no state of its own beyond the pointers; what a query answers is decided by the function
// bound to it.
class NetworkManagerState {
public:
    // An entry added to the list is declared here without further edits, but it also needs a
    // definition, and the hand-written count below must rise with it, from 34 to 35 for one more.
    ZARVO_NETWORK_MANAGER_STATE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 34;

    // The player is signed in to the online services (false while the platform binds no answer).
    static bool IsLoggedInToCorva()
    {
        // The null test has to stand first: && stops there when nothing is bound, so the call
        // through the pointer is never made and the answer is false, the same as for a player who
        // is signed out.
        return mIsLoggedInToCorvaDelegate != nullptr && mIsLoggedInToCorvaDelegate();
    }
};

} // namespace Network
} // namespace ZarvoLib
