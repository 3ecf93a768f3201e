#pragma once
// The cache of players' pictures that the online screens show beside names. A screen asks for a
// user's picture and gets a texture at once; the pictures are downloaded into their textures one
// at a time through the game's network layer, and each waiting screen's callback is told when the
// picture is ready or has failed. At most 20 pictures are kept; a new one evicts the least
// recently requested (cancelling its download when it is the one running). Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class Texture2D;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class GamerPicManager {
public:
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    // Told whether the picture arrived, with the picture's texture and the caller's data.
    using Callback = void (*)(bool success, Texture2D* texture, void* data);

    static constexpr int KI_MAX_ENTRIES = 20;

    struct GamerPicEntry {
        enum EState : int { E_WAITING = 0, E_DOWNLOADING = 1, E_DOWNLOADED = 2, E_FAILED = 3 };
        struct EventHandler {
            void* mpData;
            Callback mCallback;
        };
        // A texture of the picture size over the platform texture.
        GamerPicEntry(int handle, const vystl::wstring& userId, int width, int height);
        ~GamerPicEntry();
        GamerPicEntry(const GamerPicEntry&) = delete;
        GamerPicEntry& operator=(const GamerPicEntry&) = delete;
        // Adds the handler unless an equal one is registered.
        void AddHandler(Callback callback, void* data);

        EState meState = E_WAITING;
        vystl::wstring msUserId;
        int miHandle;
        Texture2D* mpTexture;
        vystl::vector<EventHandler> maHandlers;
    };

    GamerPicManager(int width, int height) : miWidth(width), miHeight(height) { }
    ~GamerPicManager() { ClearCache(); }
    GamerPicManager(const GamerPicManager&) = delete;
    GamerPicManager& operator=(const GamerPicManager&) = delete;

    // The user's picture texture. A downloaded picture calls the callback before this returns;
    // otherwise the callback waits for the download (started now when none runs).
    Texture2D* GetGamerPic(const vystl::wstring& userId, Callback callback, void* data);
    // Removes the first handler of the user's entry with this callback and data.
    void UnregisterGamerPicHandler(const vystl::wstring& userId, Callback callback, void* data);
    GamerPicEntry* FindEntry(const vystl::wstring& userId) const;
    // Once per step: finishes the running download and starts the next waiting one; fetches the
    // current player's picture again when the platform reports changed profile settings.
    void Update();
    // Every entry destroyed; a running download is cancelled first.
    void ClearCache();

    // Entries, least recently requested first.
    const vystl::vector<GamerPicEntry*>& getEntries() const { return maEntries; }
    GamerPicEntry* getDownloading() const { return mpDownloading; }

private:
    void DownloadGamerPic(GamerPicEntry* entry);
    void DownloadNextWaiting();
    static int NextPowerOfTwo(int value);

    int miWidth;
    int miHeight;
    vystl::vector<GamerPicEntry*> maEntries;
    GamerPicEntry* mpDownloading = nullptr;
};

} // namespace ZarvoLib
