#pragma once
// What a logo-message bubble shows and where: its texts, its picture (given, or fetched by address
// through the picture cache), the delegate that hears of its two buttons, its arrow style and the
// view or window it is shown in. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Image.h"
#include "uik/View.h"

namespace zelk {

// Hears of a bubble's buttons; both are optional (the defaults do nothing).
class WEXLA_LogoMessageDelegate {
public:
    virtual ~WEXLA_LogoMessageDelegate() = default;
    // The action button.
    virtual void logoMessageButtonPressed() { }
    // The close button.
    virtual void logoMessageDismissed() { }
};

struct WEXLA_LogoMessageParams {
    static constexpr int K_ARROW_LANDSCAPE = 1;
    static constexpr int K_ARROW_PORTRAIT = 2;

    // None shows the empty text.
    std::optional<std::string> mTitle;
    std::optional<std::string> mMessage;
    // None hides the action button.
    std::optional<std::string> mButtonTitle;
    uik::ImageRef mImage;
    std::optional<std::string> mImageLinkUrl;
    // Not owned: the main controller, which owns the bubble.
    WEXLA_LogoMessageDelegate* mDelegate = nullptr;
    int mArrowStyle = 0;
    // Not owned; the window wins over the view.
    uik::View* mParentView = nullptr;
    uik::View* mParentWindow = nullptr;
};

} // namespace zelk
