#pragma once
// A player's picture as the Ferroby lists show it: a black backing and the placeholder picture at
// once, then the downloaded picture, 80 % of the placeholder's size and centred on it, once the
// view's gamer-picture cache reports it (in the same frame when the picture is already cached). A
// failed download keeps the placeholder. The player's name is only the key of the request; it is
// never drawn.
//
// Two-phase: Construct asks for the picture and registers a callback with the cache; Destruct
// withdraws it and must run before the frame is destroyed (the destructor withdraws nothing), so a
// download finishing later reaches nothing. Held by value; main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class GamerPicImage : public CGt2dFrame {
public:
    static constexpr const char16_t* K_PLACEHOLDER = u"UI\\ios_style\\GAMER_PIC";
    // The downloaded picture's share of the placeholder's size.
    static constexpr float KF_PICTURE_SCALE = 0.8f;

    GamerPicImage() = default;
    ~GamerPicImage() override = default;
    GamerPicImage(const GamerPicImage&) = default;
    GamerPicImage& operator=(const GamerPicImage&) = default;

    using CGt2dFrame::Construct;
    // Backing and placeholder, then the picture of that player; an empty name asks for nothing.
    void Construct(const vystl::wstring& name);
    // Asks the cache for that player's picture unless it is the name already shown. Only Construct
    // calls it: a second name would leave the first registration in place.
    void setPlayerName(const vystl::wstring& name);
    const vystl::wstring& getPlayerName() const { return mPlayerName; }
    // Withdraws this frame's callback from the cache.
    void Destruct();

    // The cache's callback; data is the GamerPicImage.
    static void GamerPicDownloaded(bool ok, CGt2dObjectImage::Texture2D* texture, void* data);

    // Attaches the backing, then the picture (drawn over it), both at layer 0.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getBacking() const { return mBacking; }
    const CGt2dObjectImage& getPicture() const { return mPicture; }

private:
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mPicture;
    vystl::wstring mPlayerName;
};

} // namespace ZarvoLib
