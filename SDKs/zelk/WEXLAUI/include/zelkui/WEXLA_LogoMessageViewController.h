#pragma once
// A logo message: a speech bubble whose arrow points at the social UI's logo, with a title, a
// message, an optional picture column at the left, an optional action button and a close button,
// on a stretchable background. The bubble shrinks to its content (without a picture the picture
// column goes, and comes back when a picture arrives by address), its background is mirrored so
// that the arrow points to the logo's corner, and it is placed so that the arrow's tip lies the pad
// away from the anchor point; floating over the game (outside the social UI) it also turns with
// the interface orientation. The buttons are reported to the delegate; the owner removes the
// bubble. Layouts "WEXLA_LogoMessageViewController" (portrait art, arrow style 2) and
// "WEXLA_LogoMessageViewController_Land" (landscape art, style 1). Main thread only.

#include <memory>
#include <string>

#include "fnd/Value.h"
#include "uik/Button.h"
#include "uik/ViewController.h"
#include "zelkui/WEXLA_AutoSizeLabel.h"
#include "zelkui/WEXLA_LogoMessageParams.h"

namespace zelk {

class PictureCache;

class WEXLA_LogoMessageViewController : public uik::ViewController {
public:
    static constexpr const char* K_PORTRAIT_LAYOUT = "WEXLA_LogoMessageViewController";
    static constexpr const char* K_LANDSCAPE_LAYOUT = "WEXLA_LogoMessageViewController_Land";

    // The bubble for the parameters, its view added to the parent window (or view) in front; the
    // pictures by address come from the cache (none: the address is not fetched).
    static std::shared_ptr<WEXLA_LogoMessageViewController>
    createLogoMessageViewController(const WEXLA_LogoMessageParams& params, PictureCache* pictures = nullptr);

    WEXLA_LogoMessageViewController(std::string layoutName, WEXLA_LogoMessageParams params,
                                    PictureCache* pictures);
    ~WEXLA_LogoMessageViewController() override;

    // Stores the anchor point (in the parent's coordinates), the gap between it and the arrow's
    // tip, the logo's corner (0 top left, 1 top right, 2 bottom right, 3 bottom left), the
    // interface orientation and whether the bubble lies inside the social UI, and places it.
    void placeLogoMessageAtAnchorPoint(uik::Point anchor, double pad, int logoPosition, int orientation,
                                       bool insidePelmarUI);
    // Inside the social UI, the height (in the parent's coordinates) that the bubble's top stays
    // below: the current screen's heading. A bubble moved down to it has no arrow, which would
    // point past the logo.
    void setKeepBelow(double y) { mKeepBelow = y; }

    // The layout steps.
    void initialize(const WEXLA_LogoMessageParams& params);
    void layoutContentView();
    void shrinkFrameRightIfNoImage();
    void layoutAutoLabel();
    void shrinkToInternalContents();
    uik::Size getInternalContentViewSize() const;
    void applyBackgroundViewFlip();
    void applyOffsetFromAnchor();
    // The picture cache's answer.
    void iconUrlDoneLoading(const fnd::Dictionary& answer);
    // The buttons' actions.
    void button1Pressed();
    void closeMessage();

    const WEXLA_LogoMessageParams& params() const { return mInitParams; }
    int arrowStyle() const { return mArrowStyle; }

    // Outlets.
    uik::ViewRef mBackgroundView;
    std::shared_ptr<uik::ImageView> mBkgTopImageView, mBkgMiddleImageView, mBkgBottomImageView;
    uik::ViewRef mInternalContentView;
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<WEXLA_AutoSizeLabel> mMessageLblView;
    std::shared_ptr<uik::ImageView> mImageView;
    std::shared_ptr<uik::Button> mButtonView;
    std::shared_ptr<uik::Button> mCloseButtonView;
    uik::ViewRef mAnchorButton;

protected:
    void viewDidLoad() override;

private:
    class PictureWait;

    WEXLA_LogoMessageDelegate* delegate = nullptr;
    WEXLA_LogoMessageParams mInitParams;
    PictureCache* mpPictures;
    std::shared_ptr<PictureWait> mpPictureWait;
    int mArrowStyle = 0;
    double mLeftShiftWidth = 0.0;
    bool mAtRight = false;
    uik::Rect mOriginalCloseButtonRect;
    double mCloseButtonLeftShift = 0.0;
    double mButtonOffsetFromEdge = 0.0;
    uik::Rect mOriginalBoundsFromXib;
    uik::Point mOriginalOffsetToArrow;
    uik::Point mOriginalOffsetToContentCenter;
    uik::Point mAnchorPoint;
    double mAnchorPointPadDistance = 0.0;
    int mLogoPosition = 0;
    int mUIOrientation = 0;
    bool mInPelmarUI = false;
    double mKeepBelow = 0.0;
};

// The two layouts of the bubble; registered by the first bubble that needs them.
void RegisterLogoMessageLayouts();

} // namespace zelk
