#include "CSNetwork/NetworkInputInterface.h"

#include "SignedOut.h"

namespace CSNetwork {

NetworkInputInterface* NetworkInputInterface::spInstance = nullptr;

void NetworkInputInterface::Construct(const NetworkManagerState* state, NetworkManager* manager,
                                      CSPlayer::PlayerManager* players)
{
    mpState = state;
    mpManager = manager;
    mpPlayers = players;
    spInstance = this;
}

void NetworkInputInterface::Connect(int, bool)
{
    LogSignedOutOnce("Connect");
}
void NetworkInputInterface::Disconnect() { }
void NetworkInputInterface::ClearConnectionErrorMessage() { }
void NetworkInputInterface::ToggleRenderConnectedState() { }
void NetworkInputInterface::LogIn(int)
{
    LogSignedOutOnce("LogIn");
}
void NetworkInputInterface::PCLogIn(int)
{
    LogSignedOutOnce("PCLogIn");
}
void NetworkInputInterface::PelmarLogIn(int)
{
    LogSignedOutOnce("PelmarLogIn");
}
void NetworkInputInterface::AddPersona(int)
{
    LogSignedOutOnce("AddPersona");
}
void NetworkInputInterface::FetchAccountInfo(int)
{
    LogSignedOutOnce("FetchAccountInfo");
}
void NetworkInputInterface::FetchTosInfo(int)
{
    LogSignedOutOnce("FetchTosInfo");
}
void NetworkInputInterface::FetchTosDocuments(int)
{
    LogSignedOutOnce("FetchTosDocuments");
}
void NetworkInputInterface::AcceptTOS(int, bool)
{
    LogSignedOutOnce("AcceptTOS");
}
void NetworkInputInterface::CreateAccount(int, vystl::wstring, vystl::wstring, vystl::wstring)
{
    LogSignedOutOnce("CreateAccount");
}
void NetworkInputInterface::ForgotPassword(int, vystl::wstring)
{
    LogSignedOutOnce("ForgotPassword");
}
void NetworkInputInterface::AssociateAccount(int, vystl::wstring, vystl::wstring)
{
    LogSignedOutOnce("AssociateAccount");
}
void NetworkInputInterface::UpdateStoredSpammables(bool, bool) { }
void NetworkInputInterface::UpdateSpammablesOnServer(int)
{
    LogSignedOutOnce("UpdateSpammablesOnServer");
}
void NetworkInputInterface::UploadGameReport(int, int, int, int, int, int, bool)
{
    LogSignedOutOnce("UploadGameReport");
}
void NetworkInputInterface::GetFerrobyViewModel(int, vystl::wstring)
{
    LogSignedOutOnce("GetFerrobyViewModel");
}
void NetworkInputInterface::FixUpHTTPRequestResponse(int) { }
void NetworkInputInterface::CancelLogin(int) { }
void NetworkInputInterface::GetGamerPic(int, vystl::wstring, int)
{
    LogSignedOutOnce("GetGamerPic");
}
void NetworkInputInterface::CancelPictureDownload() { }
bool NetworkInputInterface::IsGamerPicDownloaded()
{
    return false;
}
bool NetworkInputInterface::DidGamerPicDownloadSucceed()
{
    return false;
}
void NetworkInputInterface::AddFriend(vystl::wstring)
{
    LogSignedOutOnce("AddFriend");
}
void NetworkInputInterface::SetURLEncodedParam(vystl::wstring) { }
void NetworkInputInterface::SetIsLoggedInToFerroby(bool) { }
void NetworkInputInterface::SpamFriends(vystl::wstring, vystl::wstring)
{
    LogSignedOutOnce("SpamFriends");
}

} // namespace CSNetwork
