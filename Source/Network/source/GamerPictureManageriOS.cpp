#include "CSNetwork/GamerPictureManageriOS.h"

#include <cstring>
#include <memory>
#include <new>

#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSPelmar/PelmarSdk.h"
#include "HgxNetwork/FriendRequestMessages.h"

namespace CSNetwork {

void GamerPictureManageriOS::ResetRequest()
{
    macGamerName[0] = '\0';
    miTextureId = -1;
    miStatus = E_STATUS_NONE;
    miControllerIndex = -1;
    mStep = E_STEP_IDLE;
    mbImageFinished = false;
    mbImageSucceeded = false;
}

void GamerPictureManageriOS::Construct(NetworkManager* owner)
{
    ResetRequest();
    mpOwner = owner;
    mLookUpOperation.Construct();
    mMarshaller.setGamerPictureManageriOS(this);
}

bool GamerPictureManageriOS::Prepare(HgxMemory::HeapMalloc* heap)
{
    mpHeap = heap;
    ResetRequest();
    return mLookUpOperation.Prepare();
}

bool GamerPictureManageriOS::Release()
{
    ResetRequest();
    return mLookUpOperation.Release();
}

void GamerPictureManageriOS::Destruct()
{
    ResetRequest();
    mLookUpOperation.Destruct();
    mMarshaller.setGamerPictureManageriOS(nullptr);
}

void GamerPictureManageriOS::Update()
{
    UpdatePictureDownload();
}

void GamerPictureManageriOS::GetGamerPic(int player, const char* gamerName, int textureId)
{
    // The player's controller is the player's own index here (one local player).
    miControllerIndex = player;
    macGamerName[0] = '\0';
    miTextureId = -1;
    miStatus = E_STATUS_NONE;
    const char* name = gamerName != nullptr ? gamerName : "";
    const size_t length = strnlen(name, KI_NAME_CHARS);
    std::memcpy(macGamerName, name, length);
    macGamerName[length] = '\0';
    miTextureId = textureId;
    miStatus = E_STATUS_DOWNLOADING;
    DownloadPicture();
}

void GamerPictureManageriOS::Fail()
{
    mbImageFinished = true;
    mbImageSucceeded = false;
    miStatus = E_STATUS_FAILED;
    mStep = E_STEP_IDLE;
}

void GamerPictureManageriOS::DownloadPicture()
{
    if (mpPelmar == nullptr || !mpPelmar->IsSignedIn()) {
        Fail();
        return;
    }
    if (!mpPelmar->HasFriendsEnumerationFinished()) {
        mStep = E_STEP_WAIT_FRIENDS;
        return;
    }
    if (const char* address = mpPelmar->GetAvatarURL(macGamerName)) {
        PelmarSdk::GetImageFromCache(address, &mMarshaller, &GamerPictureMarshaller::imageLoaded);
        mbImageFinished = false;
        mStep = E_STEP_WAIT_IMAGE;
        return;
    }
    if (mStep != E_STEP_WAIT_AVATARS) {
        HgxNetwork::ServerServiceFriendRequest request{
            {HgxNetwork::E_REQUEST_LOOKUP_CORVA_USER, 0, Network::ServerOperation::NextOperationId()},
            HgxNetwork::PlayerName(macGamerName)};
        mLookUpOperation.SetOperationId(request.mHeader.miOperationId);
        mLookUpOperation.StartInternal(&request.mHeader, static_cast<int32_t>(sizeof(request)), nullptr,
                                       nullptr);
        mStep = E_STEP_LOOK_UP;
        return;
    }
    Fail();
}

void GamerPictureManageriOS::UpdatePictureDownload()
{
    switch (mStep) {
    case E_STEP_WAIT_FRIENDS:
        if (mpPelmar != nullptr && mpPelmar->HasFriendsEnumerationFinished())
            DownloadPicture();
        break;
    case E_STEP_LOOK_UP:
        mLookUpOperation.Update();
        if (mLookUpOperation.IsFinished()) {
            if (mLookUpOperation.GetError() != 0) {
                miStatus = E_STATUS_FAILED;
                mStep = E_STEP_IDLE;
            } else {
                HgxNetwork::ServerServiceLookupUserResult result;
                std::memcpy(&result, mLookUpOperation.GetResult(), sizeof(result));
                if (mpPelmar != nullptr)
                    mpPelmar->FetchAvatarURL(result.miFound != 0 ? result.miExternalId : 0);
                mStep = E_STEP_WAIT_AVATARS;
            }
            mLookUpOperation.Finish();
        }
        break;
    case E_STEP_WAIT_AVATARS:
        if (mpPelmar != nullptr && mpPelmar->HasFetchAvatarURLFinished())
            DownloadPicture();
        break;
    case E_STEP_WAIT_IMAGE:
        if (mbImageFinished) {
            miStatus = mbImageSucceeded ? E_STATUS_SUCCEEDED : E_STATUS_FAILED;
            mStep = E_STEP_IDLE;
        }
        break;
    default:
        break;
    }
}

void GamerPictureManageriOS::CancelPictureDownload()
{
    if (mStep == E_STEP_IDLE)
        return;
    mStep = E_STEP_IDLE;
    miStatus = E_STATUS_FAILED;
}

void GamerPictureManageriOS::Disconnected()
{
    if (miStatus != E_STATUS_NONE && mStep != E_STEP_IDLE) {
        mStep = E_STEP_IDLE;
        miStatus = E_STATUS_FAILED;
    }
}

void GamerPictureManageriOS::DownloadFinished(const void* pixels, int width, int height)
{
    mbImageFinished = true;
    mbImageSucceeded = pixels != nullptr;
    if (pixels == nullptr || mpTextures == nullptr)
        return;
    int textureWidth = 0;
    int textureHeight = 0;
    if (!mpTextures->GetTextureSize(miTextureId, &textureWidth, &textureHeight) || textureWidth <= 0 ||
        textureHeight <= 0)
        return;
    const size_t rowBytes = static_cast<size_t>(textureWidth) * 4;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow)
                                          uint8_t[rowBytes * static_cast<size_t>(textureHeight)]);
    if (buffer == nullptr)
        return;
    std::memset(buffer.get(), 0, rowBytes * static_cast<size_t>(textureHeight));
    // Clipped to the texture: a larger picture never writes past its rows.
    const int copyWidth = width < textureWidth ? width : textureWidth;
    const int copyHeight = height < textureHeight ? height : textureHeight;
    const auto* source = static_cast<const uint8_t*>(pixels);
    for (int row = 0; row < copyHeight && copyWidth > 0; ++row)
        std::memcpy(buffer.get() + static_cast<size_t>(row) * rowBytes,
                    source + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(copyWidth) * 4);
    mpTextures->SetPixelData(miTextureId, buffer.get(), textureWidth, textureHeight);
}

} // namespace CSNetwork
