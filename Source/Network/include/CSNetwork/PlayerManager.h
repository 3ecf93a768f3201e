#pragma once
// The platform's view of the local player: the name and Quorvex id the Pelmar bridge reports, and
// the player's friends list (FriendsListIOS), which it updates after the network layer's work of
// each game update. Without a bridge attached nobody signs in: the name stays as it was set (the
// platform's "not yet set" answer after construction) and the friends list never enumerates.
// The friend changes the mobile SDK reports reach it through the bridge. Main thread only.

#include <cstdint>

#include "CSNetwork/FriendsListIOS.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "HgxCore/StringBase.h"
#include "HgxCore/WideStringBase.h"

namespace CSNetwork {
class NetworkManager;
}

namespace CSPlayer {

class PlayerManager : public CSGame::IPelmarFriendObserver {
public:
    // The controller of a player (the host's input manager); the player's own index when unset.
    using ControllerIndexSource = int (*)(int player);
    // The current language's guest text; empty when unset or when it answers null.
    using GuestNameSource = const char16_t* (*)();

    virtual ~PlayerManager() = default;

    // The local player's name starts as the platform's "not yet set" answer, which the game
    // shows as its own word for the player until the platform gives a name.
    void Construct(const CSNetwork::NetworkManager* manager);
    bool Prepare();
    // Does nothing (the step before the network layer's work).
    void HACKPreNetworkUpdate() { }
    // The friends list's update, then the local player's name.
    void UpdatePostNetwork();
    void FindLocalPlayerName();
    bool Release();
    void Destruct();

    // The bridge the player's sign-in and friends come from (null: none); also makes this its
    // friend observer.
    void SetPelmarInterface(CSGame::PelmarInterfaceIOS* bridge);
    CSGame::PelmarInterfaceIOS* GetPelmarInterface() const { return mpPelmar; }
    const CSNetwork::NetworkManager* GetNetworkManager() const { return mpManager; }
    void SetControllerIndexSource(ControllerIndexSource source) { mpControllerIndex = source; }
    int GetControllerIndexForPlayer(int player) const
    {
        return mpControllerIndex != nullptr ? mpControllerIndex(player) : player;
    }
    void SetGuestNameSource(GuestNameSource source) { mpGuestName = source; }

    bool HasFriendsListActionFinished() const { return mFriendsList.HasActionFinished(); }
    bool WasFriendsListActionSuccess() const { return mFriendsList.WasActionSuccess(); }
    bool ProfileSettingsChanged() const { return false; }
    // What the mobile SDK reported, through the bridge.
    void FriendAdded(const char* userName) override;
    void FriendRemoved(const char* userName) override;
    void ShowSignInUI(bool onlineOnly);
    bool SignInChanged() const;
    bool SystemUIOpen() const;
    bool IsSignedIn() const { return mbSignedIn; }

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
    void SetName(const char16_t* name);

    const CSNetwork::NetworkManager* mpManager = nullptr;
    CSGame::PelmarInterfaceIOS* mpPelmar = nullptr;
    ControllerIndexSource mpControllerIndex = nullptr;
    GuestNameSource mpGuestName = nullptr;
    bool mbSignedIn = false;
    bool mbPrepared = false;
    FriendsListIOS mFriendsList;
};

} // namespace CSPlayer
