#pragma once
// A player's picture in its frame: the picture at the bottom, the picture box over it and a sheen
// on top. Owners reach the inner picture (mGamerPic) to call its Destruct before the frame goes.
// Held by value; main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "GamerPicImage.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class PlayerPicture : public CGt2dFrame {
public:
    static constexpr const char16_t* K_PICTURE_BOX = u"UI\\ios_style\\GAMER_PIC_BOX";

    PlayerPicture() = default;
    ~PlayerPicture() override = default;
    PlayerPicture(const PlayerPicture&) = delete;
    PlayerPicture& operator=(const PlayerPicture&) = delete;

    using CGt2dFrame::Construct;
    // A fresh picture of that player, the box and the sheen over the box's size less its rim.
    void Construct(const vystl::wstring& name);

    // The box at layer 4, the picture at layer 0, the sheen at layer 5.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getPictureBox() const { return mPictureBox; }
    const ButtonSheen& getSheen() const { return mPictureSheen; }

    GamerPicImage mGamerPic;

private:
    CGt2dObjectImage mPictureBox;
    ButtonSheen mPictureSheen;
};

} // namespace ZarvoLib
