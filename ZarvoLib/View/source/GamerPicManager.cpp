/*
 * Keeps a bounded cache of player pictures, each a platform texture that the network layer fills,
 * and runs at most one download at a time. GetGamerPic hands out the texture at once, before its
 * picture has come, and remembers the callback; Update polls the running download, records the
 * outcome, calls the handlers and starts the next waiting entry. maEntries owns the entries and
 * runs from least to most recently requested, which decides both eviction and download order.
 * mpDownloading points at one of those entries, so it has to be cleared before that entry is
 * deleted.
 */
#include "ZarvoLibView/GamerPicManager.h"

#include <algorithm>

#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Network::NetworkInputInterface;

GamerPicManager::GamerPicEntry::GamerPicEntry(int handle, const vystl::wstring& userId, int width, int height)
    : msUserId(userId), miHandle(handle), mpTexture(new Texture2D(nullptr, width, height, handle))
{
}

GamerPicManager::GamerPicEntry::~GamerPicEntry()
{
    delete mpTexture;
}

void GamerPicManager::GamerPicEntry::AddHandler(Callback callback, void* data)
{
    // The same callback and data are stored once, so a caller that asks for a picture repeatedly
    // is still called only once per finished download.
    for (const EventHandler& handler : maHandlers) {
        if (handler.mCallback == callback && handler.mpData == data)
            return;
    }
    maHandlers.push_back(EventHandler{data, callback});
}

// Copies the highest set bit into every lower one and adds one, which gives the power of two
// strictly above a positive value: 100 becomes 127, then 128.
int GamerPicManager::NextPowerOfTwo(int value)
{
    unsigned bits = static_cast<unsigned>(value);
    for (unsigned shift = 1; shift < 32; shift <<= 1)
        bits |= bits >> shift;
    return static_cast<int>(bits + 1);
}

// The returned texture belongs to its entry: the caller must not delete it, and it is gone once
// the entry is evicted or the cache is cleared.
GamerPicManager::Texture2D* GamerPicManager::GetGamerPic(const vystl::wstring& userId, Callback callback,
                                                         void* data)
{
    GamerPicEntry* entry = FindEntry(userId);
    if (entry) {
        // Taking the entry out and appending it again below makes it the newest, so eviction hits
        // the picture that has gone unrequested longest.
        maEntries.erase(std::find(maEntries.begin(), maEntries.end(), entry));
        if (entry->meState != GamerPicEntry::E_FAILED) {
            // A picture that is already there answers before this call returns, and its handler is
            // not stored.
            if (entry->meState == GamerPicEntry::E_DOWNLOADED)
                callback(true, entry->mpTexture, data);
            else
                entry->AddHandler(callback, data);
            maEntries.push_back(entry);
            return entry->mpTexture;
        }
        // A failed entry is tried again with the texture it has; having left the list, it passes
        // the same size check and append as a new one.
        entry->meState = GamerPicEntry::E_WAITING;
    } else {
        vystl::string name;
        for (char16_t unit : userId)
            name.push_back(static_cast<char>(unit));
        name += "GamerPic";
        const int handle =
            HI::TextureCreateWithNameFunction(name, NextPowerOfTwo(miWidth), NextPowerOfTwo(miHeight));
        entry = new GamerPicEntry(handle, userId, miWidth, miHeight);
    }
    if (static_cast<int>(maEntries.size()) >= KI_MAX_ENTRIES) {
        GamerPicEntry* oldest = maEntries.front();
        // Clearing mpDownloading along with the cancel also lets the new entry start its download
        // at once below.
        if (oldest == mpDownloading) {
            NetworkInputInterface::mCancelPictureDownloadDelegate();
            mpDownloading = nullptr;
        }
        delete oldest;
        maEntries.erase(maEntries.begin());
    }
    maEntries.push_back(entry);
    entry->AddHandler(callback, data);
    if (!mpDownloading)
        DownloadGamerPic(entry);
    return entry->mpTexture;
}

void GamerPicManager::UnregisterGamerPicHandler(const vystl::wstring& userId, Callback callback, void* data)
{
    GamerPicEntry* entry = FindEntry(userId);
    if (!entry)
        return;
    for (auto it = entry->maHandlers.begin(); it != entry->maHandlers.end(); ++it) {
        if (it->mCallback == callback && it->mpData == data) {
            entry->maHandlers.erase(it);
            return;
        }
    }
}

GamerPicManager::GamerPicEntry* GamerPicManager::FindEntry(const vystl::wstring& userId) const
{
    for (GamerPicEntry* entry : maEntries) {
        if (entry->msUserId == userId)
            return entry;
    }
    return nullptr;
}

void GamerPicManager::DownloadGamerPic(GamerPicEntry* entry)
{
    mpDownloading = entry;
    entry->meState = GamerPicEntry::E_DOWNLOADING;
    NetworkInputInterface::mGetGamerPicDelegate(0, entry->msUserId, entry->miHandle);
}

void GamerPicManager::DownloadNextWaiting()
{
    // The front of the list is served first, so the entry requested longest ago goes next.
    for (GamerPicEntry* entry : maEntries) {
        if (entry->meState == GamerPicEntry::E_WAITING) {
            DownloadGamerPic(entry);
            return;
        }
    }
}

void GamerPicManager::Update()
{
    if (mpDownloading && NetworkInputInterface::mIsGamerPicDownloadedDelegate()) {
        GamerPicEntry* entry = mpDownloading;
        const bool success = NetworkInputInterface::mDidGamerPicDownloadSucceedDelegate();
        entry->meState = success ? GamerPicEntry::E_DOWNLOADED : GamerPicEntry::E_FAILED;
        // Cleared before the handlers run, so that a GetGamerPic call inside one can start its own
        // download.
        mpDownloading = nullptr;
        // A callback may ask for more pictures: call a copy of the list.
        const vystl::vector<GamerPicEntry::EventHandler> handlers = entry->maHandlers;
        for (const GamerPicEntry::EventHandler& handler : handlers)
            handler.mCallback(success, entry->mpTexture, handler.mpData);
        // A handler may have started a download already; a second one here would overwrite
        // mpDownloading.
        if (!mpDownloading)
            DownloadNextWaiting();
    }
    const IViewFlow& flow = View::getFlow();
    if (flow.CurrentPlayerIsAProfilePlayer() && HI::ProfileSettingsChanged()) {
        GamerPicEntry* entry = FindEntry(flow.GetCurrentPlayerName());
        if (entry) {
            // Changed profile settings make the current player's cached picture stale. If another
            // download is running, the entry waits for DownloadNextWaiting to reach it.
            entry->meState = GamerPicEntry::E_WAITING;
            if (!mpDownloading)
                DownloadGamerPic(entry);
        }
    }
}

void GamerPicManager::ClearCache()
{
    if (mpDownloading) {
        NetworkInputInterface::mCancelPictureDownloadDelegate();
        mpDownloading = nullptr;
    }
    for (GamerPicEntry* entry : maEntries)
        delete entry;
    maEntries.clear();
}

} // namespace ZarvoLib
