#pragma once
// The platform's players. Signed-out form: one local guest, no first-party friends, no sign-in
// interface to show.

#include <cstdint>

#include "HgxCore/StringBase.h"
#include "HgxCore/WideStringBase.h"

namespace CSNetwork {
class NetworkManager;
}

namespace CSPlayer {

class FriendsListIOS {
public:
    int GetNumFirstPartyFriends() const { return miNumFirstPartyFriends; }
    int GetNumSpammableFriends() const { return miNumSpammableFriends; }
    void Reset()
    {
        miNumFirstPartyFriends = 0;
        miNumSpammableFriends = 0;
    }
    // Tests fill the counts the boot telemetry reports.
    void SetCounts(int firstParty, int spammable)
    {
        miNumFirstPartyFriends = firstParty;
        miNumSpammableFriends = spammable;
    }

private:
    int miNumFirstPartyFriends = 0;
    int miNumSpammableFriends = 0;
};

class PlayerManager {
public:
    // The local player's name starts as the platform's "not yet set" answer, which the game
    // shows as its own word for the player until the platform gives a name.
    void Construct(const CSNetwork::NetworkManager* manager)
    {
        mpManager = manager;
        mLocalPlayerName.getBuffer()[0] = u'\0';
        mLocalPlayerName.Append(K_NAME_NOT_YET_SET, HgxCore::WideStringFormatOptions());
        mLocalPlayerNameAscii.getBuffer()[0] = '\0';
        mLocalPlayerNameAscii.ConvertWideStringToAscii(mLocalPlayerName);
        mbLocalPlayerNameSet = false;
    }
    bool Prepare() { return true; }
    // Does nothing.
    void HACKPreNetworkUpdate() { }
    void UpdatePostNetwork() { }
    bool Release() { return true; }
    void Destruct() { mFriendsList.Reset(); }

    // Nothing to show while signed out.
    void ShowSignInUI(bool /*onlineOnly*/) { }
    bool SignInChanged() const { return false; }
    bool SystemUIOpen() const { return false; }
    bool ProfileSettingsChanged() const { return false; }

    FriendsListIOS& GetFriendsList() { return mFriendsList; }
    const FriendsListIOS& GetFriendsList() const { return mFriendsList; }

    // The local player's name (at most 19 units), its ASCII copy ("?" for other characters),
    // whether a name was set, and the player's Quorvex id (0 while signed out). The platform
    // facade reads and writes them directly.
    static constexpr int KI_NAME_CAPACITY = 20;
    static constexpr const char16_t* K_NAME_NOT_YET_SET = u"NOT_YET_SET";
    static constexpr int KI_ASCII_NAME_CAPACITY = 256;
    HgxCore::FixedWideString<KI_NAME_CAPACITY> mLocalPlayerName;
    HgxCore::FixedString<KI_ASCII_NAME_CAPACITY> mLocalPlayerNameAscii;
    bool mbLocalPlayerNameSet = false;
    int64_t miCurrentQuorvexId = 0;

private:
    const CSNetwork::NetworkManager* mpManager = nullptr;
    FriendsListIOS mFriendsList;
};

} // namespace CSPlayer
