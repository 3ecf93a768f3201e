#pragma once
// The panel behind a pop-up's contents: a nine-slice frame of four corner pictures, four edge
// pictures stretched along the sides and a dark centre stretched over the middle, plus an optional
// post that hangs below the panel. The right-hand pieces are the left-hand pictures mirrored. The
// corners sit on a fixed 35-pixel grid; the bottom row sits one pixel higher (H - 36).
//
// ArrangeBacking lays everything out for a panel size; the owner stretches the backing to its own
// size every time it is arranged. A size below 70 in either direction gives edges and centre of
// length 0. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class PopUpBodyBacking : public CGt2dFrame {
public:
    static constexpr float KF_GRID = 35.0f;
    // The post hangs this far left of the panel's middle.
    static constexpr float KF_POST_OFFSET = 80.0f;
    // The UI images of the pieces.
    static constexpr const char16_t* K_TOP_CORNER = u"ios_popup_top_corner";
    static constexpr const char16_t* K_BOTTOM_CORNER = u"ios_popup_bottom_corner";
    static constexpr const char16_t* K_TOP = u"ios_popup_top";
    static constexpr const char16_t* K_SIDE = u"ios_popup_side";
    static constexpr const char16_t* K_BOTTOM = u"ios_popup_bottom";
    static constexpr const char16_t* K_POST = u"POST";

    // Without the post.
    PopUpBodyBacking();
    explicit PopUpBodyBacking(bool post);
    ~PopUpBodyBacking() override;
    // Copies every piece (the body resets its backing by assigning a fresh one); for backings out
    // of the tree.
    PopUpBodyBacking(const PopUpBodyBacking&) = default;
    PopUpBodyBacking& operator=(const PopUpBodyBacking&) = default;

    // Fetches the pictures (a name missing from the UI image table gives an empty image), mirrors
    // the right-hand pieces, shows the post only when asked, tints the centre.
    void SetupImages(bool post);
    // Lays the pieces out for a panel of size and gives the backing that size.
    void ArrangeBacking(Microsoft::Xna::Framework::Vector2 size);

    // The post (when shown) first, then the corners, the edges and the centre, all at layer 0.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    CGt2dObjectImage mTopLeft;
    CGt2dObjectImage mTopRight;
    CGt2dObjectImage mBottomLeft;
    CGt2dObjectImage mBottomRight;
    CGt2dObjectImage mTop;
    CGt2dObjectImage mRight;
    CGt2dObjectImage mLeft;
    CGt2dObjectImage mBottom;
    CGt2dObjectImage mCentre;
    CGt2dObjectImage mPost;
};

} // namespace ZarvoLib
