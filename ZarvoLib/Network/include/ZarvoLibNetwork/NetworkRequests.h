#pragma once
// The game's requests to the platform network layer. Each request that has a result creates a
// ServerOperation with a fixed name, passes its id first to the request delegate and returns it;
// the caller owns it, updates it every game update and deletes it. The other calls forward to
// their delegates unchanged.

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"

namespace ZarvoLib {
namespace Network {

class ServerOperation;

class NetworkRequests : public NetworkInputInterface {
public:
    ServerOperation* Connect(bool flag);
    ServerOperation* LogIn();
    ServerOperation* PelmarLogIn();
    ServerOperation* CancelLogin();
    ServerOperation* CreateAccount(const vystl::wstring& email, const vystl::wstring& password,
                                   const vystl::wstring& language);
    ServerOperation* AcceptTOS(bool accepted);
    ServerOperation* FetchTosInfo();
    ServerOperation* FetchAccountInfo();
    ServerOperation* AddPersona();
    ServerOperation* UpdateSpammablesOnServer();
    // modeTypeId 100, 200 or 300; vehicle the packed vehicle id; pending the attempts not yet
    // uploaded.
    ServerOperation* UploadGameReport(int modeTypeId, int modeLevelId, int score, int vehicle, int pending,
                                      bool improved);

    void Disconnect() { mDisconnectDelegate(); }
    void ClearConnectionErrorMessage() { mClearConnectionErrorMessageDelegate(); }
    void UpdateStoredSpammables(bool vyEmail, bool partnerEmail)
    {
        mUpdateStoredSpammablesDelegate(vyEmail, partnerEmail);
    }
    void CancelPictureDownload() { mCancelPictureDownloadDelegate(); }
    bool IsGamerPicDownloaded() { return mIsGamerPicDownloadedDelegate(); }
    bool DidGamerPicDownloadSucceed() { return mDidGamerPicDownloadSucceedDelegate(); }
    void SetURLEncodedParam(const vystl::wstring& parameter) { mSetURLEncodedParam(parameter); }
    void AddFriend(const vystl::wstring& name) { mAddFriend(name); }
    void GetGamerPic(int first, const vystl::wstring& gamer, int second)
    {
        mGetGamerPicDelegate(first, gamer, second);
    }
    // The operation belongs to the caller (the HTTP queue), which created it.
    void GetFerrobyViewModel(int operation, const vystl::wstring& query)
    {
        mGetFerrobyViewModelDelegate(operation, query);
    }
};

} // namespace Network
} // namespace ZarvoLib
