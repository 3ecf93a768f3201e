#pragma once
// The request side of the platform network layer: the game's online requests arrive here through
// its request delegates (operation: the id of the game's server operation for the request) and
// become request messages in the network manager's request queue of this update. A request the
// full queue refuses is lost: its operation gets no result. Requests that need parts not built yet
// (the platform sign-in token, the web queries, friends, pictures) are logged the first time they
// arrive and get no result. The object only keeps its links.

#include "HgxNetwork/ServerServiceMessages.h"
#include "VySTL/string.h"

namespace CSPlayer {
class PlayerManager;
}

namespace CSNetwork {

class NetworkManager;
class Url;
class NetworkManagerState;

class NetworkInputInterface {
public:
    NetworkInputInterface() = default;
    NetworkInputInterface(const NetworkInputInterface&) = delete;
    NetworkInputInterface& operator=(const NetworkInputInterface&) = delete;
    // The static operations never reach an instance that is gone.
    ~NetworkInputInterface()
    {
        if (spInstance == this)
            spInstance = nullptr;
    }

    // Also makes this the instance GetNetworkInputInterface returns.
    void Construct(const NetworkManagerState* state, NetworkManager* manager,
                   CSPlayer::PlayerManager* players);
    // The instance inside the platform game object; null before it is constructed.
    static NetworkInputInterface* GetNetworkInputInterface() { return spInstance; }
    // The local player and friends the requests are made for (null before Construct).
    const CSPlayer::PlayerManager* GetPlayers() const { return mpPlayers; }
    NetworkManager* GetNetworkManager() const { return mpManager; }

    // Copies the request (size bytes) into this update's request queue with the tag; false when
    // the queue is full or there is no manager.
    static bool RequestServerService(const HgxNetwork::ServerServiceRequest* request, int size, int tag);

    static void Connect(int operation, bool flag);
    static void Disconnect();
    static void ClearConnectionErrorMessage();
    static void ToggleRenderConnectedState();
    static void LogIn(int operation);
    static void PCLogIn(int operation);
    static void PelmarLogIn(int operation);
    static void AddPersona(int operation);
    static void FetchAccountInfo(int operation);
    static void FetchTosInfo(int operation);
    static void FetchTosDocuments(int operation);
    static void AcceptTOS(int operation, bool accepted);
    static void CreateAccount(int operation, vystl::wstring email, vystl::wstring password,
                              vystl::wstring language);
    static void ForgotPassword(int operation, vystl::wstring email);
    static void AssociateAccount(int operation, vystl::wstring email, vystl::wstring password);
    static void UpdateStoredSpammables(bool vyEmailAllowed, bool partnerEmailAllowed);
    static void UpdateSpammablesOnServer(int operation);
    static void UploadGameReport(int operation, int modeTypeId, int modeLevelId, int score, int vehicle,
                                 int pending, bool improved);
    // Builds the web components' view-model address around the query (session key, platform,
    // language, version and the player's name first) and posts a buffered GET of it into the
    // reply buffer. A URL that would pass its limit ends the operation with error 1, a full request
    // queue with error 7, both in the next update.
    static void GetFerrobyViewModel(int operation, const vystl::wstring& query);
    // Terminates the reply buffer after the bytes the operation's result of this update received
    // (a failed result changes nothing).
    static void FixUpHTTPRequestResponse(int operation);
    // The view-model address for the query; false when it would pass the URL's limit.
    static bool BuildFerrobyViewModelUrl(Url& url, const vystl::wstring& query);
    // The version of the web components' protocol the game speaks.
    static constexpr const char* KPC_FERROBY_VERSION = "062";
    static void CancelLogin(int operation);
    static void GetGamerPic(int first, vystl::wstring gamer, int second);
    static void CancelPictureDownload();
    // No picture is ever downloaded: both false.
    static bool IsGamerPicDownloaded();
    static bool DidGamerPicDownloadSucceed();
    static void AddFriend(vystl::wstring name);
    static void SetURLEncodedParam(vystl::wstring parameter);
    static void SetIsLoggedInToFerroby(bool loggedIn);
    static void SpamFriends(vystl::wstring first, vystl::wstring second);

private:
    static NetworkInputInterface* spInstance;

    const NetworkManagerState* mpState = nullptr;
    NetworkManager* mpManager = nullptr;
    CSPlayer::PlayerManager* mpPlayers = nullptr;
};

} // namespace CSNetwork
