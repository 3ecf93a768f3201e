#pragma once
// State queries of the platform network layer, which the game reads through its state delegates.
// Operations are answered from the network manager's result queue, which holds the answers of
// the current update only; disconnection is the manager's flag of this update. Connection,
// sign-in, the online id, the connection message and the downloaded game configuration come from
// the online services' collection when the manager has one (before the game configuration has
// arrived every key answers its default); without it nothing is connected or logged in. The rest
// is the signed-out form: no account texts, no friends. The online friends list is valid once the
// friend-list service fetched it after the sign-in.

#include <cstdint>
#include <string>

#include "HgxNetwork/ServerServiceMessages.h"

#include "VySTL/string.h"

namespace CSNetwork {

class NetworkManager;

class NetworkManagerState {
public:
    NetworkManagerState() = default;
    NetworkManagerState(const NetworkManagerState&) = delete;
    NetworkManagerState& operator=(const NetworkManagerState&) = delete;
    // The static operations never reach an instance that is gone.
    ~NetworkManagerState()
    {
        if (spInstance == this)
            spInstance = nullptr;
    }

    // Also makes this the instance GetNetworkManagerState returns.
    void Construct(NetworkManager* manager);
    // The instance inside the platform game object; null before it is constructed.
    static NetworkManagerState* GetNetworkManagerState() { return spInstance; }

    // The online friend list has been fetched since the sign-in (or a test says it is valid).
    bool IsServerFriendsListValid() const;
    void SetServerFriendsListValid(bool valid) { mbServerFriendsListValid = valid; }

    const NetworkManager* GetNetworkManager() const { return mpManager; }
    // This update's answer queues (null before the manager is linked).
    const HgxNetwork::ServerServiceUpdatesQueue* GetServerServiceUpdates() const;
    const HgxNetwork::ServerServiceResultsQueue* GetServerServiceResults() const;

    // True when this update's results hold one for that id; error and SDK error of the first such
    // result, 0 without one.
    static bool IsServerOpFinished(int operation);
    static int GetServerOpError(int operation);
    static int GetServerOpSDKError(int operation);
    static bool HasDisconnected();
    // UTF-16 texts: null when there is none.
    static const char16_t* GetConnectionErrorMessage();
    // Why the last connection to the online services failed, for the log; empty while none did.
    static const char* GetLastConnectionFailure();
    static bool IsConnectedToCorva();
    static bool IsLoggedInToCorva();
    static bool DidLoginSucceed();
    static bool IsFirstLogin();
    static bool IsVyEmailAllowed();
    static bool IsThirdPartyEmailAllowed();
    static bool IsShareUsageAllowed();
    static bool EMailHasVyAccount();
    static bool HasDownloadedTosInfo();
    static const char16_t* GetTosUtf16String();
    static const char16_t* GetPpUtf16String();
    static vystl::wstring GetSuggestedAccountEmail();
    static vystl::wstring GetSuggestedLanguage();
    static vystl::wstring GetQuorvexEmail();
    static int64_t GetCorvaId();
    // The web components' reply buffer up to its first zero byte, from UTF-8 to UTF-16.
    static vystl::wstring GetHTTPRequestBuffer();
    // The downloaded "Url" configuration's text for the key; empty before it arrives or when it
    // lacks the key.
    static std::string GetStringFromDownloadedUrlConfig(const char* key);
    // The same text where it is kept (no copy), valid until the configuration changes.
    static const char* GetDownloadedUrlConfigText(const char* key);
    // The local player's web session key; empty while there is none. Never logged.
    static std::string GetSessionKeyForLocalPlayer();
    // The same key where it is kept (no copy), valid until the player's session changes.
    static const char* GetSessionKeyTextForLocalPlayer();
    static bool HasFriendsListActionFinished();
    static bool WasFriendsListActionSuccess();
    static vystl::wstring GetURLEncodedParam();
    static int GetNumFirstPartyFriendsWithThisGame();
    static int GetNumFirstPartyFriends();
    static bool IsServerRequestActive();
    static bool HasFriendsEnumerationFinished();
    static bool IsFriendRequestAlreadyPending(vystl::wstring name);
    static bool GetBoolFromGameConfig(vystl::wstring key, bool defaultValue);
    static float GetFloatFromGameConfig(vystl::wstring key, float defaultValue);
    static int GetIntFromGameConfig(vystl::wstring key, int defaultValue);
    static vystl::wstring GetFriendName(long long corvaId);

private:
    static NetworkManagerState* spInstance;

    NetworkManager* mpManager = nullptr;
    bool mbServerFriendsListValid = false;
};

} // namespace CSNetwork
