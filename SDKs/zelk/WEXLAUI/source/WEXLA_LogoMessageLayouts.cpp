// The logo-message bubble's two layouts, standing in for its interface files. The background is
// three pictures (top, stretched middle, bottom) and the arrow, whose tip the anchor marker shows;
// when the background is resized the slices stretch, the arrow keeps its distance from the top
// edge and its horizontal place scales with the width. The content lies beside the background
// (it is not mirrored with it).
//
// Portrait art (arrow style 2): 280 x 130, the arrow's tip on the top edge at x 250; the content
// 256 x 100 at 12, 15 with the close button at its left, the picture column (50 wide, from x 24;
// the title and the message at x 84) and the action button 10 from its right edge.
// Landscape art (style 1): 300 x 110, the arrow's tip on the left edge at y 4, so that a bubble
// pointing at the logo in the top corner opens below the screen's title bar; the content 264 x 80
// at 24, 15 with the picture column from x 0 (the texts at x 60, ending 8 short of the close
// button) and the close button at its right. The texts are white on the dark bubble.
#include "uik/Layout.h"
#include "zelkui/WEXLA_LogoMessageViewController.h"

namespace zelk {

namespace {

class LogoMessageBackground : public uik::View {
public:
    LogoMessageBackground(const uik::Rect& frame, double capHeight) : uik::View(frame), mfCap(capHeight)
    {
        mLoaded = frame.size;
        mpTop = uik::make<uik::ImageView>(uik::Rect());
        mpTop->setImage(uik::Image::named("logo_message_bkg_top.png"));
        mpMiddle = uik::make<uik::ImageView>(uik::Rect());
        mpMiddle->setImage(uik::Image::named("logo_message_bkg_middle.png"));
        mpBottom = uik::make<uik::ImageView>(uik::Rect());
        mpBottom->setImage(uik::Image::named("logo_message_bkg_bottom.png"));
        for (const auto& slice : {mpTop, mpMiddle, mpBottom})
            addSubview(slice);
    }

    void setArrowTip(uik::ViewRef marker)
    {
        mpMarker = std::move(marker);
        mMarkerLoaded = mpMarker->center();
        addSubview(mpMarker);
    }

    void layoutSubviews() override
    {
        const uik::Size size = bounds().size;
        mpTop->setFrame(uik::Rect(0.0, 0.0, size.width, mfCap));
        mpMiddle->setFrame(uik::Rect(0.0, mfCap, size.width, std::max(0.0, size.height - 2.0 * mfCap)));
        mpBottom->setFrame(uik::Rect(0.0, size.height - mfCap, size.width, mfCap));
        if (mpMarker && mLoaded.width > 0.0)
            mpMarker->setCenter(
                {size.width / 2.0 + (mMarkerLoaded.x - mLoaded.width / 2.0) * size.width / mLoaded.width,
                 mMarkerLoaded.y});
    }

    std::shared_ptr<uik::ImageView> mpTop, mpMiddle, mpBottom;

private:
    double mfCap;
    uik::Size mLoaded;
    uik::Point mMarkerLoaded;
    uik::ViewRef mpMarker;
};

template <class T>
std::shared_ptr<T> Add(const uik::ViewRef& parent, const uik::Rect& frame)
{
    auto view = uik::make<T>(frame);
    parent->addSubview(view);
    return view;
}

std::vector<uik::ViewRef> BubbleView(uik::LayoutOwner* owner, bool landscape)
{
    const uik::Size size = landscape ? uik::Size{300, 110} : uik::Size{280, 130};
    const uik::Rect contentFrame = landscape ? uik::Rect(24, 15, 264, 80) : uik::Rect(12, 15, 256, 100);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, size.width, size.height));
    auto background = uik::make<LogoMessageBackground>(uik::Rect(0, 0, size.width, size.height), 30.0);
    view->addSubview(background);
    // The arrow's tip: a 10 x 10 marker about it.
    const uik::Point tip = landscape ? uik::Point{0, 4} : uik::Point{250, 0};
    auto marker = uik::make<uik::ImageView>(uik::Rect(tip.x - 5, tip.y - 5, 10, 10));
    marker->setImage(uik::Image::named("logo_message_arrow_tip.png"));
    background->setArrowTip(marker);
    background->layoutIfNeeded();

    auto content = Add<uik::View>(view, contentFrame);
    const double width = contentFrame.size.width;
    // The portrait art has its close button at the content's left (moved to the right for a logo
    // at the left) and the picture column after it; the landscape art has it at the right.
    const double column = landscape ? 0.0 : 24.0;
    auto close = Add<uik::Button>(content, uik::Rect(landscape ? width - 24 : 0, 0, 24, 24));
    close->setImage(uik::Image::named("logo_message_close_btn.png"), uik::K_CONTROL_STATE_NORMAL);
    auto image = Add<uik::ImageView>(content, uik::Rect(column, 0, 50, 50));
    const double textX = column + 60;
    // The message may move up to the title's line (no title): it keeps clear of the close button.
    const double textWidth = landscape ? width - 24 - 8 - textX : width - textX;
    auto title = Add<uik::Label>(content, uik::Rect(textX, 0, textWidth - 24, 18));
    title->setFontSize(14.0);
    title->setTextColor(uik::Color::white());
    auto message = uik::make<WEXLA_AutoSizeLabel>(uik::Rect(textX, 20, textWidth, 18));
    message->setFontSize(12.0);
    message->setTextColor(uik::Color::white());
    message->mPreserveOriginalWidth = true;
    content->addSubview(message);
    auto action = Add<uik::Button>(content, uik::Rect(width - 110, 70, 100, 26));
    action->setBackgroundImage(uik::Image::named("logo_message_action_btn.png"), uik::K_CONTROL_STATE_NORMAL);

    auto* bubble = dynamic_cast<WEXLA_LogoMessageViewController*>(owner);
    if (bubble) {
        close->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                         [bubble](uik::Control&, uik::ControlEvent) { bubble->closeMessage(); });
        action->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                          [bubble](uik::Control&, uik::ControlEvent) { bubble->button1Pressed(); });
        bubble->setView(view);
        bubble->mBackgroundView = background;
        bubble->mBkgTopImageView = background->mpTop;
        bubble->mBkgMiddleImageView = background->mpMiddle;
        bubble->mBkgBottomImageView = background->mpBottom;
        bubble->mInternalContentView = content;
        bubble->mTitleLblView = title;
        bubble->mMessageLblView = message;
        bubble->mImageView = image;
        bubble->mButtonView = action;
        bubble->mCloseButtonView = close;
        bubble->mAnchorButton = marker;
    }
    return {view};
}

} // namespace

void RegisterLogoMessageLayouts()
{
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout(WEXLA_LogoMessageViewController::K_PORTRAIT_LAYOUT,
                            [](uik::LayoutOwner* owner) { return BubbleView(owner, false); });
    registry.registerLayout(WEXLA_LogoMessageViewController::K_LANDSCAPE_LAYOUT,
                            [](uik::LayoutOwner* owner) { return BubbleView(owner, true); });
}

} // namespace zelk
