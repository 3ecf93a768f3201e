#pragma once
// Fetches one player's picture at a time into a game texture: the avatar address comes from the
// Pelmar bridge (after the Pelmar friends are enumerated; when the address is not known, the user
// is looked up on the online services and the avatars of that first-party id are fetched), the
// image from the mobile SDK's image cache. The picture fills the first rows and columns of the
// texture and the rest becomes transparent black; a picture larger than the texture is clipped
// to it. A cancel or a disconnection ends the fetch as failed, but an image that arrives late
// still lands in the texture of the current request. Gamer names are cut to 20 bytes. Main
// thread only.

#include <cstdint>

#include "CSNetwork/GamerPictureMarshaller.h"
#include "CSNetwork/GamerPictureTextures.h"
#include "CSNetwork/ServerOperation.h"

namespace CSGame {
class PelmarInterfaceIOS;
}

namespace HgxMemory {
class HeapMalloc;
}

namespace CSNetwork {

class NetworkManager;

class GamerPictureManageriOS {
public:
    static constexpr int32_t KI_NAME_CHARS = 20;
    enum EStatus : int32_t {
        E_STATUS_NONE = 0,
        E_STATUS_DOWNLOADING = 1,
        E_STATUS_SUCCEEDED = 2,
        E_STATUS_FAILED = 3
    };
    enum EStep : uint8_t {
        E_STEP_IDLE = 0,
        E_STEP_WAIT_FRIENDS = 1,
        E_STEP_LOOK_UP = 2,
        E_STEP_WAIT_AVATARS = 3,
        E_STEP_WAIT_IMAGE = 4,
    };

    void Construct(NetworkManager* owner);
    bool Prepare(HgxMemory::HeapMalloc* heap);
    bool Release();
    void Destruct();
    // Where avatars come from and where pictures go (either may be null: then nothing arrives).
    void SetPelmarInterface(CSGame::PelmarInterfaceIOS* bridge) { mpPelmar = bridge; }
    void SetTextures(IGamerPictureTextures* textures) { mpTextures = textures; }

    // Once every game update, before the simulation.
    void Update();
    void GetGamerPic(int player, const char* gamerName, int textureId);
    bool IsGamerPicDownloaded() const { return mStep == E_STEP_IDLE && miStatus != E_STATUS_NONE; }
    bool DidGamerPicDownloadSucceed() const { return mStep == E_STEP_IDLE && miStatus == E_STATUS_SUCCEEDED; }
    void CancelPictureDownload();
    void Disconnected();
    // The marshaller's answer: premultiplied RGBA pixels of width x height, or null.
    void DownloadFinished(const void* pixels, int width, int height);

    int32_t GetStatus() const { return miStatus; }
    uint8_t GetStep() const { return mStep; }
    const char* GetGamerName() const { return macGamerName; }
    int32_t GetControllerIndex() const { return miControllerIndex; }

private:
    void ResetRequest();
    void DownloadPicture();
    void Fail();
    void UpdatePictureDownload();

    char macGamerName[KI_NAME_CHARS + 1] = {};
    int32_t miTextureId = -1;
    int32_t miStatus = E_STATUS_NONE;
    NetworkManager* mpOwner = nullptr;
    ::Network::ServerOperation mLookUpOperation;
    HgxMemory::HeapMalloc* mpHeap = nullptr;
    int32_t miControllerIndex = -1;
    uint8_t mStep = E_STEP_IDLE;
    bool mbImageFinished = false;
    bool mbImageSucceeded = false;
    GamerPictureMarshaller mMarshaller;
    CSGame::PelmarInterfaceIOS* mpPelmar = nullptr;
    IGamerPictureTextures* mpTextures = nullptr;
};

} // namespace CSNetwork
