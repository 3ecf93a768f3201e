// The gamer-picture manager with the Pelmar bridge over the SDK stand-in and a texture of its
// own with sentinel bytes after its pixels: where the picture lands, how the request ends, and
// what a late image still does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CSNetwork/GamerPictureManageriOS.h"
#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSPelmar/PelmarSdk.h"
#include "zelk/Zelk.h"

namespace {

using CSNetwork::GamerPictureManageriOS;

constexpr int kTextureId = 17;
constexpr uint8_t kSentinel = 0xA5;

// One texture of the registry, its pixels followed by sentinel bytes.
struct Texture : CSNetwork::IGamerPictureTextures {
    virtual ~Texture() = default;
    Texture(int width, int height) : miWidth(width), miHeight(height), maBytes(Size() + 64, kSentinel) { }
    size_t Size() const { return static_cast<size_t>(miWidth) * static_cast<size_t>(miHeight) * 4; }
    bool GetTextureSize(int id, int* width, int* height) override
    {
        if (id != kTextureId)
            return false;
        *width = miWidth;
        *height = miHeight;
        return true;
    }
    void SetPixelData(int id, const uint8_t* pixels, int width, int height) override
    {
        ASSERT_EQ(id, kTextureId);
        ASSERT_EQ(width, miWidth);
        ASSERT_EQ(height, miHeight);
        std::memcpy(maBytes.data(), pixels, Size());
        ++miWrites;
    }
    const uint8_t* Pixel(int x, int y) const { return &maBytes[(static_cast<size_t>(y) * miWidth + x) * 4]; }
    bool SentinelsIntact() const
    {
        for (size_t i = Size(); i < maBytes.size(); ++i) {
            if (maBytes[i] != kSentinel)
                return false;
        }
        return true;
    }
    int miWidth;
    int miHeight;
    std::vector<uint8_t> maBytes;
    int miWrites = 0;
};

// An opaque picture whose pixel (x, y) is (x, y, 7, 255), as the cache decodes it.
PelmarSdk::Image Picture(int width, int height)
{
    PelmarSdk::Image image;
    image.miWidth = width;
    image.miHeight = height;
    image.maPixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.maPixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return image;
}

SocialUser Friend(const char* name, const char* avatar)
{
    SocialUser user;
    user.username = name;
    user.quorvexId = "7101";
    IdentityAvatar picture;
    picture.imageUrlMedium = avatar;
    user.avatar = picture;
    return user;
}

class GamerPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZelkReset();
        PelmarSdk::Reset();
        mBridge.Construct();
        mPictures.Construct(nullptr);
        ASSERT_TRUE(mPictures.Prepare(nullptr));
        mPictures.SetPelmarInterface(&mBridge);
        mPictures.SetTextures(&mTexture);
        ZelkSetCurrentUser(ZelkObject::MakeUser(Friend("hero", "http://img/hero")));
        ZelkObject::Array friends{ZelkObject::MakeUser(Friend("Ann", "http://img/ann"))};
        mBridge.FriendEnumerationFinished(1, ZelkObject::MakeArray(std::move(friends))->AsData());
    }
    void TearDown() override
    {
        mPictures.Release();
        mPictures.Destruct();
        mBridge.Destruct();
        ZelkReset();
        PelmarSdk::Reset();
    }

    CSGame::PelmarInterfaceIOS mBridge;
    GamerPictureManageriOS mPictures;
    Texture mTexture{128, 128};
};

TEST_F(GamerPicture, NothingIsDownloadedBeforeAnyRequest)
{
    EXPECT_FALSE(mPictures.IsGamerPicDownloaded());
    EXPECT_FALSE(mPictures.DidGamerPicDownloadSucceed());
}

TEST_F(GamerPicture, ASmallPictureFillsTheTopLeftAndTheRestIsZero)
{
    PelmarSdk::SetCachedImage("http://img/ann", Picture(64, 64));
    mPictures.GetGamerPic(0, "ann", kTextureId);
    EXPECT_EQ(mPictures.GetStep(), GamerPictureManageriOS::E_STEP_WAIT_IMAGE)
        << "a known friend needs no look-up";
    EXPECT_EQ(PelmarSdk::GetCallLog().back(), "GetImageFromCache http://img/ann");
    PelmarSdk::DeliverPending();
    mPictures.Update();
    ASSERT_TRUE(mPictures.IsGamerPicDownloaded());
    EXPECT_TRUE(mPictures.DidGamerPicDownloadSucceed());
    ASSERT_EQ(mTexture.miWrites, 1);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint8_t* p = mTexture.Pixel(x, y);
            const bool inside = x < 64 && y < 64;
            const uint8_t expected[4] = {
                static_cast<uint8_t>(inside ? x : 0), static_cast<uint8_t>(inside ? y : 0),
                static_cast<uint8_t>(inside ? 7 : 0), static_cast<uint8_t>(inside ? 255 : 0)};
            ASSERT_EQ(std::memcmp(p, expected, 4), 0) << x << "," << y;
        }
    }
    EXPECT_TRUE(mTexture.SentinelsIntact());
}

TEST_F(GamerPicture, ALargerPictureIsClippedToTheTexture)
{
    PelmarSdk::SetCachedImage("http://img/ann", Picture(300, 300));
    mPictures.GetGamerPic(0, "Ann", kTextureId);
    PelmarSdk::DeliverPending();
    mPictures.Update();
    ASSERT_TRUE(mPictures.DidGamerPicDownloadSucceed());
    EXPECT_EQ(mTexture.Pixel(127, 127)[0], 127);
    EXPECT_EQ(mTexture.Pixel(127, 127)[1], 127);
    EXPECT_EQ(mTexture.Pixel(0, 127)[1], 127);
    EXPECT_TRUE(mTexture.SentinelsIntact()) << "nothing written past the texture's rows";
}

TEST_F(GamerPicture, TranslucentPixelsArePremultiplied)
{
    PelmarSdk::Image image;
    image.miWidth = 1;
    image.miHeight = 1;
    image.maPixels = {200, 100, 50, 128};
    PelmarSdk::SetCachedImage("http://img/ann", image);
    mPictures.GetGamerPic(0, "ann", kTextureId);
    PelmarSdk::DeliverPending();
    const uint8_t expected[4] = {100, 50, 25, 128};
    EXPECT_EQ(std::memcmp(mTexture.Pixel(0, 0), expected, 4), 0);
}

TEST_F(GamerPicture, ACancelledDownloadReadsDownloadedAndFailedYetALateImageStillLands)
{
    PelmarSdk::SetCachedImage("http://img/ann", Picture(64, 64));
    mPictures.GetGamerPic(0, "ann", kTextureId);
    mPictures.CancelPictureDownload();
    EXPECT_TRUE(mPictures.IsGamerPicDownloaded());
    EXPECT_FALSE(mPictures.DidGamerPicDownloadSucceed());
    PelmarSdk::DeliverPending();
    mPictures.Update();
    EXPECT_EQ(mTexture.miWrites, 1) << "the late image reaches the texture";
    EXPECT_EQ(mTexture.Pixel(10, 20)[1], 20);
    EXPECT_FALSE(mPictures.DidGamerPicDownloadSucceed()) << "the request stays failed";
}

TEST_F(GamerPicture, EndsThatFail)
{
    struct Row {
        const char* mpWhy;
        bool mbSignedIn;
        bool mbImageCached;
        bool mbDisconnect;
    };
    for (const Row& row : {Row{"nobody signed in to Pelmar", false, true, false},
                           Row{"the cache has no image", true, false, false},
                           Row{"a disconnection while waiting", true, true, true}}) {
        SCOPED_TRACE(row.mpWhy);
        PelmarSdk::Reset();
        ZelkSetCurrentUser(row.mbSignedIn ? ZelkObject::MakeUser(Friend("hero", "x")) : nullptr);
        if (row.mbImageCached)
            PelmarSdk::SetCachedImage("http://img/ann", Picture(8, 8));
        mPictures.GetGamerPic(0, "ann", kTextureId);
        if (row.mbDisconnect)
            mPictures.Disconnected();
        else
            PelmarSdk::DeliverPending();
        mPictures.Update();
        EXPECT_TRUE(mPictures.IsGamerPicDownloaded());
        EXPECT_FALSE(mPictures.DidGamerPicDownloadSucceed());
        EXPECT_EQ(mPictures.GetStatus(), GamerPictureManageriOS::E_STATUS_FAILED);
    }
}

TEST_F(GamerPicture, WaitsForTheFriendsEnumerationAndCutsLongNames)
{
    mBridge.StartFriendsEnumeration();
    mPictures.GetGamerPic(0, "ann-with-a-name-far-too-long", kTextureId);
    EXPECT_STREQ(mPictures.GetGamerName(), "ann-with-a-name-far-");
    EXPECT_EQ(mPictures.GetStep(), GamerPictureManageriOS::E_STEP_WAIT_FRIENDS);
    mPictures.Update();
    EXPECT_EQ(mPictures.GetStep(), GamerPictureManageriOS::E_STEP_WAIT_FRIENDS);
    ZelkObject::Array friends{ZelkObject::MakeUser(Friend("ann-with-a-name-far-", "http://img/long"))};
    mBridge.FriendEnumerationFinished(2, ZelkObject::MakeArray(std::move(friends))->AsData());
    mPictures.Update();
    EXPECT_EQ(mPictures.GetStep(), GamerPictureManageriOS::E_STEP_WAIT_IMAGE);
    EXPECT_EQ(PelmarSdk::GetCallLog().back(), "GetImageFromCache http://img/long");
}

} // namespace
