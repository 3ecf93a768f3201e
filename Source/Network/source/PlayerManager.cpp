#include "CSNetwork/PlayerManager.h"

#include <string>

namespace CSPlayer {

void PlayerManager::Construct(const CSNetwork::NetworkManager* manager)
{
    mbPrepared = false;
    mpManager = manager;
    mFriendsList.Construct(manager, this);
    SetName(K_NAME_NOT_YET_SET);
    mbLocalPlayerNameSet = false;
    miCurrentQuorvexId = 0;
    mbSignedIn = false;
}

bool PlayerManager::Prepare()
{
    if (!mFriendsList.Prepare())
        return false;
    mbPrepared = true;
    return true;
}

bool PlayerManager::Release()
{
    return mFriendsList.Release();
}

void PlayerManager::Destruct()
{
    mFriendsList.Destruct();
    if (mpPelmar != nullptr)
        mpPelmar->SetFriendObserver(nullptr);
    mpPelmar = nullptr;
}

void PlayerManager::SetPelmarInterface(CSGame::PelmarInterfaceIOS* bridge)
{
    if (mpPelmar != nullptr)
        mpPelmar->SetFriendObserver(nullptr);
    mpPelmar = bridge;
    if (mpPelmar != nullptr)
        mpPelmar->SetFriendObserver(this);
}

void PlayerManager::UpdatePostNetwork()
{
    mFriendsList.Update();
    FindLocalPlayerName();
}

void PlayerManager::SetName(const char16_t* name)
{
    mLocalPlayerName.getBuffer()[0] = u'\0';
    mLocalPlayerName.Append(name, HgxCore::WideStringFormatOptions());
    mLocalPlayerNameAscii.getBuffer()[0] = '\0';
    mLocalPlayerNameAscii.ConvertWideStringToAscii(mLocalPlayerName);
}

void PlayerManager::FindLocalPlayerName()
{
    if (mpPelmar == nullptr)
        return;
    if (mbSignedIn) {
        if (!mpPelmar->HasSignInChanged())
            return;
        mbSignedIn = false;
    }
    const char* user = mpPelmar->GetUserName();
    mbSignedIn = user != nullptr;
    if (user != nullptr) {
        // The SDK's user names are ASCII: each byte becomes one unit.
        std::u16string name;
        for (const char* c = user; *c != '\0'; ++c)
            name.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
        SetName(name.c_str());
    } else {
        const char16_t* guest = mpGuestName != nullptr ? mpGuestName() : nullptr;
        SetName(guest != nullptr ? guest : u"");
    }
    miCurrentQuorvexId = mpPelmar->GetQuorvexId();
}

void PlayerManager::FriendAdded(const char*)
{
    mFriendsList.OnFriendAdded(0);
}

void PlayerManager::FriendRemoved(const char*)
{
    mFriendsList.OnFriendRemoved(0);
}

void PlayerManager::ShowSignInUI(bool)
{
    if (mpPelmar != nullptr)
        mpPelmar->ShowSignInUI();
}

bool PlayerManager::SignInChanged() const
{
    return mpPelmar != nullptr && mpPelmar->HasSignInChanged();
}

bool PlayerManager::SystemUIOpen() const
{
    return mpPelmar != nullptr && mpPelmar->IsPelmarUIOpen();
}

} // namespace CSPlayer
