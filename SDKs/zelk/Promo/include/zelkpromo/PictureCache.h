#pragma once
// The one cache of pictures fetched from addresses (avatars, friends' pictures, game icons,
// banner images): each address's picture is kept once in memory, written as a JPEG file to the
// Caches folder so that it serves later runs without the network, loaded when missing, and handed
// to every party that waits for it.
//
// Files: "<MD5 of the address, 32 upper-case hex digits>.jpg" in Caches. The id-based entry point
// (the social records' pictures) names its file by the MD5 of the id as well, never by the id
// itself, so an id that carries "/" or ".." can never reach a path.
//
// Loads run one at a time, in request order: the download goes through the HTTP client and the
// bytes become a picture (Picture.h) on the operation queue's executor; every answer comes on the
// main run loop, never inside the call that asked. A load that brings no picture (failure, status
// 400 or above, bytes that are no picture) still completes its address: the waiters get an
// answer without "image", no file is written, and later requests in this process get the same
// answer at once (after a restart the missing file causes a new load).
//
// Waiters are held weakly: a waiter that is gone by the time its answer comes is skipped, and
// cancelling removes it by identity. Main thread only; the run loop and the HTTP client must
// outlive the cache.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/FileManager.h"
#include "fnd/HttpClient.h"
#include "fnd/OperationQueue.h"
#include "fnd/RunLoop.h"
#include "fnd/Value.h"
#include "uik/Image.h"

namespace zelk {

class DebugLog;

// A party waiting for a picture. The answer is {"image": the picture as an object (absent when
// there is none), "url": the address}; the id-based entry point adds "imageID".
class PictureWaiter {
public:
    virtual ~PictureWaiter();
    virtual void pictureReady(const fnd::Dictionary& answer) = 0;
};

// The picture an answer carries, or null.
uik::ImageRef pictureOf(const fnd::Dictionary& answer);

// A picture as an object in values (the answer's "image").
class PictureObject : public fnd::Object {
public:
    explicit PictureObject(uik::ImageRef image) : mpImage(std::move(image)) { }
    std::string className() const override { return "UIImage"; }
    const uik::ImageRef& image() const { return mpImage; }

private:
    uik::ImageRef mpImage;
};

struct PictureCacheSetup {
    fnd::RunLoop* loop = nullptr;
    fnd::HttpClient* http = nullptr;
    const fnd::FileManager* files = nullptr;
    // Where the decoding runs: a worker thread by default; tests give an inline executor.
    std::shared_ptr<fnd::Executor> executor;
    // May be null.
    const DebugLog* log = nullptr;
    // Seconds a download may take.
    double timeoutSeconds = 40.0;
};

class PictureCache {
public:
    explicit PictureCache(PictureCacheSetup setup);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The generic request: answers the waiter (which may be null: the picture is only fetched)
    // once the address's picture is there, from memory, from its file or after a load.
    void getImage(const std::weak_ptr<PictureWaiter>& waiter, const std::string& url);
    // Removes the waiter from the address's waiting list, or from every list.
    void cancel(const PictureWaiter* waiter, const std::string& url);
    void cancel(const PictureWaiter* waiter);

    // The id-based request: the picture of the id's file at once when there is one; otherwise
    // null, and the waiter is answered after a load, whose picture is then written to the id's
    // file. Nothing of this path is kept in memory.
    uik::ImageRef cachedImageWithId(const std::string& id, const std::string& url,
                                    const std::weak_ptr<PictureWaiter>& waiter);

    // "<MD5>.jpg" in Caches for an address or an id.
    std::string pathFor(const std::string& key) const;
    static std::string md5(const std::string& text);

    // Whether the address has an entry whose picture is there (with or without an image).
    bool isReady(const std::string& url) const;
    // Loads queued or running.
    size_t pendingLoads() const { return mLoads.size() + (mbLoading ? 1 : 0); }

private:
    struct Waiting {
        std::weak_ptr<PictureWaiter> waiter;
        const PictureWaiter* identity = nullptr;
    };
    struct Entry {
        std::string url;
        std::optional<std::string> filePath;
        uik::ImageRef image;
        std::vector<Waiting> waiting;
        bool loading = false;
    };
    struct Load {
        std::string url;
        // The id-based path: its id and waiter.
        std::optional<std::string> id;
        std::weak_ptr<PictureWaiter> waiter;
    };

    void callWaiters(Entry& entry);
    void enqueue(Load load);
    void startNext();
    void loadFinished(const Load& load, uik::ImageRef image);
    uik::ImageRef readFile(const std::string& path, const std::string& name) const;
    void writeFile(const std::string& path, const uik::ImageRef& image) const;
    void print(const std::string& line) const;

    PictureCacheSetup mSetup;
    fnd::OperationQueue mQueue;
    std::map<std::string, Entry> mEntries;
    std::deque<Load> mLoads;
    bool mbLoading = false;
    std::optional<fnd::HttpClient::RequestId> mCurrentRequest;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace zelk
