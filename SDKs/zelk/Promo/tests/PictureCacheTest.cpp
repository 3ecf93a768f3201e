/*
 * Exercises the picture cache and the decoding beneath it with scripted HTTP replies, a virtual
 * clock and a sandboxed file system. A request is looked up in memory, then in a digest-named file
 * in Caches, then loaded from the network, one load at a time, and its waiters are answered on a
 * later turn of the loop. Tests must therefore script the reply first, ask, and pump the loop
 * before reading a waiter's answers. The last tests use no cache and check which bytes decode, how
 * transparency is flattened and which pixels reach the UI.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "FakeHttp.h"
#include "PromoFixture.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PictureCache.h"

namespace {

using promoTest::Body;
using promoTest::JpegBytes;
using promoTest::RecordingWaiter;

const std::string K_URL = "https://cdn.zelk.example/pic/1.jpg";

// mLoop and mFiles come from the sandbox base class, which is built before the members, so mHttp
// can take the loop in its initialiser.
class PictureCacheTest : public testing::Test, protected promoTest::PictureSandbox {
protected:
    // Each call gives a cache with empty memory over the same files and the same HTTP fake. A
    // second call in a test therefore behaves like a later run of the program.
    std::unique_ptr<zelk::PictureCache> makeCache()
    {
        return PictureSandbox::makeCache(mHttp, std::make_shared<fnd::InlineExecutor>());
    }
    size_t getsOf(const std::string& url) const
    {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const fnd::HttpRequest& request : mHttp.requests())
            n += request.method == "GET" && request.url == url;
        return n;
    }
    // Moves the clock, then lets the answers posted on the way arrive (a load's picture and its
    // answers each come one turn later).
    void pump(double seconds)
    {
        mLoop.advance(seconds);
        // One turn delivers the picture and the next its answers; the further turns leave room for
        // work posted by those.
        for (int i = 0; i < 4; ++i)
            mLoop.runDue();
    }
    std::string cachesFile(const std::string& key) const
    {
        // The key is an address or an image id. The digest is 32 hex digits, so with ".jpg" each
        // name has 36 characters whatever the key contains.
        return mFiles.sandbox().cachesDirectory() + "/" + fnd::md5Hex(key, true) + ".jpg";
    }

    fndTest::FakeHttp mHttp{mLoop};
};

} // namespace

TEST_F(PictureCacheTest, TwoWaitersShareOneLoadAndAreAnsweredInRequestOrder)
{
    // The half-second delay keeps the load in flight while the second waiter joins it.
    mHttp.scriptReply("GET", K_URL, Body(JpegBytes(5, 2)), 0.5);
    auto cache = makeCache();
    std::vector<std::string> order;
    auto first = std::make_shared<RecordingWaiter>("first", &order);
    auto second = std::make_shared<RecordingWaiter>("second", &order);
    cache->getImage(first, K_URL);
    cache->getImage(second, K_URL);
    EXPECT_TRUE(order.empty()) << "never answered inside the call";
    pump(1.0);
    EXPECT_EQ(getsOf(K_URL), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(first->answers.size(), 1u);
    const uik::ImageRef image = zelk::pictureOf(first->answers[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (uik::Size{5, 2}));
    EXPECT_EQ(fnd::stringValue(first->answers[0]["url"]), K_URL);

    // The file is the MD5 of the address in upper-case hex, and holds a JPEG.
    const std::string file = cachesFile(K_URL);
    // cachesFile works out the path on its own, so this compares two separate calculations.
    EXPECT_EQ(cache->pathFor(K_URL), file);
    EXPECT_EQ(file.substr(file.rfind('/') + 1), fnd::md5Hex(K_URL, true) + ".jpg");
    // The whole name can be searched because ".jpg" itself has no letter from a to f.
    EXPECT_EQ(file.substr(file.rfind('/') + 1).find_first_of("abcdef"), std::string::npos);
    const auto bytes = mFiles.contentsAtPath(file);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(zelk::decodePicture(*bytes));

    // A third request in the same run is answered from memory.
    auto third = std::make_shared<RecordingWaiter>("third", &order);
    cache->getImage(third, K_URL);
    // An answer from memory is also posted to the loop, so it needs a turn to arrive.
    pump(0.1);
    EXPECT_EQ(getsOf(K_URL), 1u);
    EXPECT_EQ(third->answers.size(), 1u);
}

TEST_F(PictureCacheTest, ALaterRunIsServedFromTheFileWithoutTheNetwork)
{
    mHttp.scriptReply("GET", K_URL, Body(JpegBytes()));
    {
        // The inner block destroys this cache and its memory before the later one is made, leaving
        // only the file.
        auto cache = makeCache();
        cache->getImage(std::weak_ptr<zelk::PictureWaiter>(), K_URL);
        pump(0.5);
        EXPECT_TRUE(cache->isReady(K_URL)) << "a request without a waiter still fills the cache";
    }
    // Were the later run to use the network it would now get a failure and no picture, so the
    // picture below can only come from the file.
    mHttp.scriptFailure("GET", K_URL, "offline");
    auto later = makeCache();
    auto waiter = std::make_shared<RecordingWaiter>("w");
    later->getImage(waiter, K_URL);
    pump(0.5);
    EXPECT_EQ(getsOf(K_URL), 1u) << "only the first run loaded";
    ASSERT_EQ(waiter->answers.size(), 1u);
    EXPECT_TRUE(zelk::pictureOf(waiter->answers[0]));
}

TEST_F(PictureCacheTest, ALoadWithoutAPictureAnswersWithoutImageAndWritesNoFile)
{
    struct Case {
        const char* why;
        std::function<void(fndTest::FakeHttp&, const std::string&)> script;
    };
    const std::vector<Case> cases = {
        {"transfer failure",
         [](fndTest::FakeHttp& h, const std::string& u) { h.scriptFailure("GET", u, "refused"); }},
        {"status 404",
         [](fndTest::FakeHttp& h, const std::string& u) { h.scriptReply("GET", u, Body(JpegBytes(), 404)); }},
        {"bytes that are no picture",
         [](fndTest::FakeHttp& h, const std::string& u) {
             h.scriptReply("GET", u, Body(std::string("<html>")));
         }},
        {"a truncated JPEG",
         [](fndTest::FakeHttp& h, const std::string& u) {
             // A third of the bytes keeps the start of the JPEG but loses image data. A picture
             // that decodes only in part must count as none.
             auto bytes = JpegBytes(40, 40);
             bytes.resize(bytes.size() / 3);
             h.scriptReply("GET", u, Body(bytes));
         }},
    };
    auto cache = makeCache();
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own address ("?case=0", "?case=1" and so on), because a failure is
        // remembered for the run and would otherwise answer the next case.
        const std::string url = K_URL + "?case=" + std::to_string(n++);
        c.script(mHttp, url);
        auto waiter = std::make_shared<RecordingWaiter>("w");
        cache->getImage(waiter, url);
        pump(0.5);
        ASSERT_EQ(waiter->answers.size(), 1u) << c.why;
        // The key is left out altogether, so a reader tells failure from success by its absence.
        EXPECT_FALSE(waiter->answers[0].contains("image")) << c.why;
        EXPECT_EQ(fnd::stringValue(waiter->answers[0]["url"]), url) << c.why;
        EXPECT_FALSE(mFiles.fileExists(cachesFile(url))) << c.why;
        // The same run answers at once, without a second load.
        auto again = std::make_shared<RecordingWaiter>("again");
        // The failed outcome is held in memory too, so repeated requests for a bad address do not
        // load it again in this run.
        cache->getImage(again, url);
        pump(0.1);
        EXPECT_EQ(again->answers.size(), 1u) << c.why;
        EXPECT_EQ(getsOf(url), 1u) << c.why;
    }
}

TEST_F(PictureCacheTest, ACancelledWaiterIsSkippedAndTheOthersAreStillAnswered)
{
    mHttp.scriptReply("GET", K_URL, Body(JpegBytes()), 1.0);
    mHttp.scriptReply("GET", K_URL + "2", Body(JpegBytes()), 1.0);
    auto cache = makeCache();
    auto kept = std::make_shared<RecordingWaiter>("kept");
    auto cancelled = std::make_shared<RecordingWaiter>("cancelled");
    auto everywhere = std::make_shared<RecordingWaiter>("everywhere");
    cache->getImage(cancelled, K_URL);
    cache->getImage(kept, K_URL);
    cache->getImage(everywhere, K_URL);
    cache->getImage(everywhere, K_URL + "2");
    // With an address, only that request of the waiter is dropped; without one, as on the next
    // line, all its requests are. The raw pointer serves to identify the waiter.
    cache->cancel(cancelled.get(), K_URL);
    cache->cancel(everywhere.get());
    {
        // A waiter gone before its answer is skipped, not called through a dangling pointer.
        auto gone = std::make_shared<RecordingWaiter>("gone");
        // The block ends before the loop is pumped, so the last owner of this waiter is gone when
        // the answer is due.
        cache->getImage(gone, K_URL);
    }
    // Long enough for both one-second loads, which run one after the other.
    pump(3.0);
    EXPECT_EQ(kept->answers.size(), 1u);
    EXPECT_TRUE(cancelled->answers.empty());
    EXPECT_TRUE(everywhere->answers.empty());
}

TEST_F(PictureCacheTest, LoadsRunOneAtATimeInRequestOrder)
{
    mHttp.scriptReply("GET", K_URL + "a", Body(JpegBytes()), 1.0);
    mHttp.scriptReply("GET", K_URL + "b", Body(JpegBytes()), 1.0);
    auto cache = makeCache();
    std::vector<std::string> order;
    auto a = std::make_shared<RecordingWaiter>("a", &order);
    auto b = std::make_shared<RecordingWaiter>("b", &order);
    cache->getImage(a, K_URL + "a");
    cache->getImage(b, K_URL + "b");
    pump(0.1);
    EXPECT_EQ(mHttp.requests().size(), 1u) << "the second load waits for the first";
    // The count takes in the load in flight as well as the one waiting.
    EXPECT_EQ(cache->pendingLoads(), 2u);
    // The first reply arrives and its completion starts the second load, which needs the further
    // second below.
    pump(1.0);
    EXPECT_EQ(mHttp.requests().size(), 2u);
    pump(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache->pendingLoads(), 0u);
}

TEST_F(PictureCacheTest, IdBasedFilesAreNamedByTheDigestOfTheIdSoNoIdReachesAPath)
{
    const std::string url = "https://cdn.zelk.example/u/7/pic_square";
    mHttp.scriptReply("GET", url, Body(JpegBytes(2, 2)));
    auto cache = makeCache();
    // The ids include one that climbs out of the directory, one that looks like an address and one
    // with a slash. Used as file names they would lead elsewhere or fail; as digests they are all
    // plain names.
    for (const std::string& id :
         std::vector<std::string>{"../../Documents/mtxprods", url + "_thumb", "a/b", ""}) {
        auto waiter = std::make_shared<RecordingWaiter>("w");
        // False means that no picture was at hand and the answer follows after a load; the second
        // call below returns true because the file now exists.
        EXPECT_FALSE(cache->cachedImageWithId(id, url, waiter)) << id;
        pump(0.5);
        ASSERT_EQ(waiter->answers.size(), 1u) << id;
        EXPECT_EQ(fnd::stringValue(waiter->answers[0]["imageID"]), id);
        EXPECT_TRUE(zelk::pictureOf(waiter->answers[0])) << id;
        EXPECT_TRUE(mFiles.fileExists(cachesFile(id))) << id;
        // Now answered at once from the file.
        auto again = std::make_shared<RecordingWaiter>("again");
        EXPECT_TRUE(cache->cachedImageWithId(id, url, again)) << id;
    }
    // Joined to the Caches path as it stands, the first id would have named this file in
    // Documents.
    EXPECT_FALSE(mFiles.fileExists(mFiles.sandbox().documentsDirectory() + "/mtxprods.jpg"));
    // Only digest-named files were written, all in Caches.
    for (const std::string& name : mFiles.contentsOfDirectory(mFiles.sandbox().cachesDirectory()))
        EXPECT_EQ(name.size(), 36u) << name;
}

TEST_F(PictureCacheTest, ADamagedFileIsLoadedAgain)
{
    // The file exists and begins like a JPEG but holds no picture, so finding it is not enough: it
    // has to decode, or the address is loaded as if there were no file.
    mFiles.writeAtomically(cachesFile(K_URL), fnd::Bytes{0xFF, 0xD8, 0xFF, 0x00});
    mHttp.scriptReply("GET", K_URL, Body(JpegBytes()));
    auto cache = makeCache();
    auto waiter = std::make_shared<RecordingWaiter>("w");
    cache->getImage(waiter, K_URL);
    pump(0.5);
    EXPECT_EQ(getsOf(K_URL), 1u);
    ASSERT_EQ(waiter->answers.size(), 1u);
    EXPECT_TRUE(zelk::pictureOf(waiter->answers[0]));
}

// The bytes of a 2 x 1 RGBA PNG of the pixels; empty when libpng cannot write it.
static std::vector<uint8_t> RgbaPng2x1(const std::array<uint8_t, 8>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only stores the needed size; the second call then writes into a
    // vector of that size. A row stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    return png;
}

TEST(PictureTest, DecodingTakesJpegAndPngAndRefusesTheRest)
{
    zelk::PixelPicture red;
    red.width = 3;
    red.height = 2;
    // 3 x 2 pixels of three samples make 18 bytes, all with the value 200.
    red.rgb.assign(18, 200);
    const auto jpeg = zelk::encodeJpeg(red);
    const auto decoded = zelk::decodePicture(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    // JPEG is lossy, so the sample may come back slightly changed; PNG samples below are compared
    // exactly.
    EXPECT_NEAR(decoded->rgb[0], 200, 4);

    // A 2 x 1 PNG, RGBA: one opaque red pixel and one transparent one, which is laid over white.
    const std::vector<uint8_t> png = RgbaPng2x1({255, 0, 0, 255, 0, 0, 0, 0});
    ASSERT_FALSE(png.empty());
    const auto fromPng = zelk::decodePicture(png);
    ASSERT_TRUE(fromPng);
    // The result has three samples per pixel and no alpha. The transparent pixel's stored black
    // (0, 0, 0) must not show through, so it becomes 255, 255, 255.
    EXPECT_EQ(fromPng->rgb, (std::vector<uint8_t>{255, 0, 0, 255, 255, 255}));

    std::string error;
    EXPECT_FALSE(zelk::decodePicture({}, &error));
    EXPECT_EQ(error, "neither a JPEG nor a PNG image");
    // The first bytes choose the decoder: these three are enough for JPEG, so the error names that
    // format and not the general one above. Only its beginning is compared, since the decoder's
    // own detail may follow.
    EXPECT_FALSE(zelk::decodePicture({0xFF, 0xD8, 0xFF}, &error));
    EXPECT_EQ(error.rfind("not a JPEG", 0), 0u) << error;
    // A full PNG signature followed by nothing but the length of the first chunk, so the PNG
    // reader is chosen and then runs out of data.
    const std::vector<uint8_t> pngHeaderOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    EXPECT_FALSE(zelk::decodePicture(pngHeaderOnly, &error));
    EXPECT_EQ(error.rfind("not a PNG", 0), 0u) << error;

    zelk::PixelPicture wide;
    // One pixel over the limit in width with a height of 1, which shows that the limit applies to
    // a side and not to the area. Encoding accepts the size; the refusal comes from decoding.
    wide.width = zelk::K_MAX_PICTURE_SIDE + 1;
    wide.height = 1;
    wide.rgb.assign(size_t(wide.width) * 3, 0);
    EXPECT_FALSE(zelk::decodePicture(zelk::encodeJpeg(wide), &error));
    EXPECT_EQ(error, "the picture is too large");
}

// Any kind of PNG decodes to its stored samples: here an interlaced 16-bit RGB image with a tRNS
// key (from the platform reader's corpus, with the RGBA an independent decoder gives), whose
// keyed pixels are laid over white. A translucent pixel is laid over white in those samples too.
TEST(PictureTest, APngOfAnyKindDecodesToItsStoredSamples)
{
    const std::string corpus = ZARVO_SOURCE_DIR + "/Platform/tests/pngcorpus/";
    const auto decoded = zelk::decodePicture(TestSupport::ReadBytes(corpus + "rgb16-i-trns.png"));
    ASSERT_TRUE(decoded);
    const std::vector<uint8_t> rgba = TestSupport::ReadBytes(corpus + "rgb16-i-trns.rgba");
    // The reference has four bytes per pixel and the decoded picture three.
    ASSERT_EQ(decoded->rgb.size(), rgba.size() / 4 * 3);
    std::vector<uint8_t> expected;
    // A tRNS key makes a pixel either fully transparent or fully opaque, so the expected value is
    // white or the stored sample, with no blending to work out.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            expected.push_back(rgba[i + 3] == 0 ? 255 : rgba[i + c]);
    }
    EXPECT_EQ(decoded->rgb, expected);

    const auto translucent = zelk::decodePicture(RgbaPng2x1({0, 0, 0, 128, 255, 0, 0, 255}));
    ASSERT_TRUE(translucent);
    // Black with alpha 128 over white gives 255 - 128 = 127 in each channel, blended on the stored
    // samples without converting to linear light. The opaque red pixel stays as it is.
    EXPECT_EQ(translucent->rgb, (std::vector<uint8_t>{127, 127, 127, 255, 0, 0}));
}

TEST(PictureTest, APictureCarriesThePixelsTheUiPaints)
{
    // A 2 x 1 PNG, green then blue.
    const std::vector<uint8_t> png = RgbaPng2x1({0, 255, 0, 255, 0, 0, 255, 255});
    ASSERT_FALSE(png.empty());
    const uik::ImageRef picture = zelk::makePicture(png, "http://127.0.0.1/p.png");
    ASSERT_NE(picture, nullptr);
    const uik::Image::Pixels* pixels = picture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->height, 1);
    // The UI's buffer has four bytes per pixel, unlike the three of decodePicture, and opaque
    // pixels carry an alpha of 255.
    EXPECT_EQ(pixels->rgba, (std::vector<uint8_t>{0, 255, 0, 255, 0, 0, 255, 255}));
    // Bytes that do not decode give a null picture, so a caller has to check before asking for its
    // pixels.
    EXPECT_EQ(zelk::makePicture({1, 2, 3}, "bad"), nullptr);
}
