/*
 * Loads pictures by URL, keeps them in memory and as files in the caches directory, and tells
 * waiting parties when one is there. getImage answers from the entry, then from the file, then
 * from the network, and requests for a URL already loading share that load. Loads run one at a
 * time: enqueue starts the queue, the HTTP answer is decoded on mQueue, and loadFinished stores
 * the result, posts the answers and starts the next load. Callbacks hold a weak pointer to mpAlive
 * and give up once the cache is gone.
 */
#include "zelkpromo/PictureCache.h"

#include <utility>

#include "fnd/Identifiers.h"
#include "zelkengine/DebugLog.h"
#include "zelkpromo/Picture.h"

namespace zelk {

PictureWaiter::~PictureWaiter() = default;

// Gives null when the answer has no "image" entry, which is how Answer reports a failed load.
uik::ImageRef pictureOf(const fnd::Dictionary& answer)
{
    const auto object = answer["image"].asObjectOf<PictureObject>();
    return object ? object->image() : nullptr;
}

namespace {

fnd::Dictionary Answer(const uik::ImageRef& image, const std::string& url)
{
    fnd::Dictionary answer;
    if (image)
        answer.set("image", fnd::Value(fnd::ObjectRef(std::make_shared<PictureObject>(image))));
    answer.set("url", url);
    return answer;
}

std::shared_ptr<fnd::Executor> ExecutorOf(const PictureCacheSetup& setup)
{
    return setup.executor ? setup.executor : std::make_shared<fnd::ThreadExecutor>();
}

} // namespace

// mQueue is built from mSetup because the parameter has been moved from by then, so mSetup has to
// be declared before mQueue.
PictureCache::PictureCache(PictureCacheSetup setup)
    : mSetup(std::move(setup)), mQueue(*mSetup.loop, ExecutorOf(mSetup))
{
}

PictureCache::~PictureCache()
{
    mQueue.cancelAllOperations();
    if (mCurrentRequest)
        mSetup.http->cancel(*mCurrentRequest);
}

std::string PictureCache::md5(const std::string& text)
{
    return fnd::md5Hex(text, true);
}

// The hash makes a fixed-length file name without slashes out of a URL or an image id.
std::string PictureCache::pathFor(const std::string& key) const
{
    return mSetup.files->sandbox().cachesDirectory() + "/" + md5(key) + ".jpg";
}

bool PictureCache::isReady(const std::string& url) const
{
    const auto found = mEntries.find(url);
    return found != mEntries.end() && found->second.filePath.has_value();
}

void PictureCache::getImage(const std::weak_ptr<PictureWaiter>& waiter, const std::string& url)
{
    Entry& entry = mEntries[url];
    entry.url = url;
    // An expired or empty waiter adds nobody but still starts the load; Promotion fetches game
    // icons ahead this way. The raw pointer is for comparison in cancel, which thus works even
    // from the waiter's destructor, when the weak pointer can no longer be locked.
    if (const std::shared_ptr<PictureWaiter> party = waiter.lock())
        entry.waiting.push_back(Waiting{waiter, party.get()});
    if (entry.filePath) {
        callWaiters(entry);
        return;
    }
    // The waiter is already on the list and is answered when the running load ends.
    if (entry.loading)
        return;
    const std::string path = pathFor(url);
    if (uik::ImageRef image = readFile(path, url)) {
        entry.image = std::move(image);
        entry.filePath = path;
        callWaiters(entry);
        return;
    }
    // Set before the load is queued, so that further calls for this URL join it instead of
    // queueing another.
    entry.loading = true;
    enqueue(Load{url, std::nullopt, {}});
}

void PictureCache::cancel(const PictureWaiter* waiter, const std::string& url)
{
    const auto found = mEntries.find(url);
    if (found == mEntries.end())
        return;
    // The load itself goes on, so the picture still reaches its file.
    std::erase_if(found->second.waiting, [waiter](const Waiting& w) { return w.identity == waiter; });
}

void PictureCache::cancel(const PictureWaiter* waiter)
{
    for (auto& [url, entry] : mEntries)
        std::erase_if(entry.waiting, [waiter](const Waiting& w) { return w.identity == waiter; });
}

uik::ImageRef PictureCache::cachedImageWithId(const std::string& id, const std::string& url,
                                              const std::weak_ptr<PictureWaiter>& waiter)
{
    // The file is named by the id, while the URL serves as the image's name and as the address to
    // load from. A null return means that the answer comes later, with the id under "imageID".
    if (uik::ImageRef image = readFile(pathFor(id), url))
        return image;
    enqueue(Load{url, id, waiter});
    return nullptr;
}

void PictureCache::callWaiters(Entry& entry)
{
    const fnd::Dictionary answer = Answer(entry.image, entry.url);
    // The list is taken over before the answers are posted, so a waiter that asks again from
    // pictureReady starts on a fresh list and is not answered twice.
    std::vector<Waiting> waiting = std::move(entry.waiting);
    entry.waiting.clear();
    std::weak_ptr<int> alive = mpAlive;
    for (Waiting& w : waiting)
        mSetup.loop->performOnMain([alive, party = std::move(w.waiter), answer] {
            if (alive.expired())
                return;
            if (const std::shared_ptr<PictureWaiter> target = party.lock())
                target->pictureReady(answer);
        });
}

// mbLoading stays true until startNext finds the queue empty, so a load added meanwhile waits its
// turn.
void PictureCache::enqueue(Load load)
{
    mLoads.push_back(std::move(load));
    if (!mbLoading)
        startNext();
}

void PictureCache::startNext()
{
    if (mLoads.empty()) {
        mbLoading = false;
        return;
    }
    mbLoading = true;
    Load load = std::move(mLoads.front());
    mLoads.pop_front();
    fnd::HttpRequest request;
    request.url = load.url;
    request.timeoutSeconds = mSetup.timeoutSeconds;
    std::weak_ptr<int> alive = mpAlive;
    mCurrentRequest = mSetup.http->start(request, [this, alive, load](const fnd::HttpResult& result) {
        if (alive.expired())
            return;
        mCurrentRequest.reset();
        // A status of 404 counts as a failure, 200 does not. loadFinished has to run even then,
        // because it answers the waiters and starts the next load.
        if (!result.received || result.status >= 400) {
            print("picture load failed: " + load.url);
            loadFinished(load, nullptr);
            return;
        }
        // The decoding runs off the main thread; its picture comes back on the run loop.
        fnd::Bytes bytes = result.body;
        const std::string name = load.url;
        // The first function runs off the main thread and uses just its own copies of the bytes
        // and name; the second touches the cache and tests alive first.
        mQueue.addOperation<uik::ImageRef>(
            [bytes = std::move(bytes), name] { return makePicture(bytes, name); },
            [this, alive, load](uik::ImageRef image) {
                if (!alive.expired())
                    loadFinished(load, std::move(image));
            });
    });
}

void PictureCache::loadFinished(const Load& load, uik::ImageRef image)
{
    // A load with an id answers its own waiter; one without belongs to an entry and answers that
    // entry's whole list.
    if (load.id) {
        fnd::Dictionary answer = Answer(image, load.url);
        answer.set("imageID", *load.id);
        if (const std::shared_ptr<PictureWaiter> target = load.waiter.lock()) {
            std::weak_ptr<int> alive = mpAlive;
            mSetup.loop->performOnMain([alive, party = load.waiter, answer] {
                if (alive.expired())
                    return;
                if (const std::shared_ptr<PictureWaiter> t = party.lock())
                    t->pictureReady(answer);
            });
        }
        if (image)
            writeFile(pathFor(*load.id), image);
    } else {
        Entry& entry = mEntries[load.url];
        entry.url = load.url;
        const std::string path = pathFor(load.url);
        if (image)
            writeFile(path, image);
        entry.image = std::move(image);
        entry.filePath = path;
        entry.loading = false;
        callWaiters(entry);
    }
    startNext();
}

// A null result covers a missing, unreadable or undecodable file alike, and both callers then
// queue a load.
uik::ImageRef PictureCache::readFile(const std::string& path, const std::string& name) const
{
    if (!mSetup.files->fileExists(path))
        return nullptr;
    const std::optional<fnd::Bytes> bytes = mSetup.files->contentsAtPath(path);
    if (!bytes)
        return nullptr;
    std::string error;
    const std::optional<PixelPicture> pixels = decodePicture(*bytes, &error);
    if (!pixels) {
        // A damaged file is loaded again rather than answered as a picture.
        print("unreadable picture file " + path + ": " + error);
        return nullptr;
    }
    auto image = std::make_shared<uik::Image>(name, uik::Size{double(pixels->width), double(pixels->height)});
    // The file's own bytes are kept; the decoding above checks them and supplies the size.
    image->setBytes(*bytes);
    return image;
}

void PictureCache::writeFile(const std::string& path, const uik::ImageRef& image) const
{
    std::string error;
    // A failed write is just logged: the picture in memory is still delivered.
    if (!mSetup.files->writeAtomically(path, image->bytes(), &error))
        print("cannot write picture: " + error);
}

void PictureCache::print(const std::string& line) const
{
    if (mSetup.log)
        mSetup.log->print(line);
}

} // namespace zelk
