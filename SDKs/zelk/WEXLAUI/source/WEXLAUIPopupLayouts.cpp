/*
 * Builds the view trees of the pop-ups, the document page and the service-disabled screen in code,
 * and registers each builder under a layout name. When a layout is loaded by name, its builder
 * receives the owner, casts it to the controller type it expects, creates the views and wires the
 * buttons to that controller's methods. If the cast succeeds, the root view and the parts the
 * controller changes later are stored in its fields. RegisterWEXLAUIPopupLayouts therefore has to
 * run before any of these controllers loads its view.
 */
#include "WEXLAUIPopupLayouts.h"

#include "WEXLAUILayoutParts.h"
#include "uik/Layout.h"
#include "zelkui/HTMLDocumentViewController.h"
#include "zelkui/WEXLA_PelmarDisabledDialog.h"
#include "zelkui/WEXLA_PopupDialogViewController.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "WEXLA_PopupMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"

namespace zelk {

namespace {

std::shared_ptr<uik::Label> AddLabel(const uik::ViewRef& parent, const uik::Rect& frame, double size,
                                     int lines)
{
    // Sets the look the pop-ups share, centred white text; a caller that wants something else,
    // such as the error title, overrides it afterwards.
    auto label = Add<uik::Label>(parent, frame);
    label->setFontSize(size);
    label->setNumberOfLines(lines);
    label->setTextAlignment(uik::TextAlignment::Center);
    label->setTextColor(uik::Color::white());
    return label;
}

std::vector<uik::ViewRef> ErrorPopupView(uik::LayoutOwner* owner)
{
    // A pointer cast gives null for a missing or different owner instead of throwing. The views
    // are still built and returned then; only the block that fills the controller's fields is
    // skipped. The other builders work the same way.
    auto* popup = dynamic_cast<WEXLA_PopupErrorMessageViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 280, 170));
    // Every part below is a child of this background, so their frames are relative to it, and
    // moving or resizing it through mBGView carries them along.
    auto background = Add<uik::View>(view, view->bounds());
    background->setBackgroundColor(uik::Color::black());
    auto icon = AddImage(background, uik::Rect(10, 12, 24, 24), "popup_error_icon.png");
    auto title = AddLabel(background, uik::Rect(44, 12, 226, 24), 16.0, 1);
    title->setTextAlignment(uik::TextAlignment::Left);
    auto message = AddLabel(background, uik::Rect(10, 44, 260, 70), 12.0, 0);
    // The two buttons split the 280-point width evenly: 20 to 130 and 150 to 260, which leaves 20
    // at each side and 20 between them.
    auto button1 = AddButton(background, uik::Rect(20, 124, 110, 36),
                             OnOwner(popup, &WEXLA_PopupErrorMessageViewController::button1Pressed));
    auto button2 = AddButton(background, uik::Rect(150, 124, 110, 36),
                             OnOwner(popup, &WEXLA_PopupErrorMessageViewController::button2Pressed));
    for (const auto& button : {button1, button2})
        button->setBackgroundImage(uik::Image::named("popup_button.png"), uik::K_CONTROL_STATE_NORMAL);
    if (popup) {
        popup->setView(view);
        popup->mBGView = background;
        popup->mErrorImgView = icon;
        popup->mTitleLblView = title;
        popup->mMessageLblView = message;
        popup->mButton1View = button1;
        popup->mButton2View = button2;
    }
    return {view};
}

std::vector<uik::ViewRef> LoadingPopupView(uik::LayoutOwner* owner)
{
    auto* popup = dynamic_cast<WEXLA_PopupResultsLoadingViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 240, 150));
    // The frame consists of three stacked slices, 20 + 90 + 40 = 150 points, the height of the
    // view. The middle and bottom slices are handed to the controller, so a change to one height
    // here has to keep the slices touching.
    AddImage(view, uik::Rect(0, 0, 240, 20), "popup_loading_top.png");
    auto middle = AddImage(view, uik::Rect(0, 20, 240, 90), "popup_loading_middle.png");
    auto bottom = AddImage(view, uik::Rect(0, 110, 240, 40), "popup_loading_bottom.png");
    // The cancel button is a child of this image view, and touches reach a child only through a
    // parent that accepts them; without this line the button would not react.
    bottom->setUserInteractionEnabled(true);
    auto cancel = AddButton(bottom, uik::Rect(70, 2, 100, 30),
                            OnOwner(popup, &WEXLA_PopupResultsLoadingViewController::cancelPressed));
    cancel->setBackgroundImage(uik::Image::named("popup_cancel_button.png"), uik::K_CONTROL_STATE_NORMAL);
    // Added to the root after the slices, so the text and the lights are drawn over the background
    // images.
    auto title = AddLabel(view, uik::Rect(20, 20, 200, 18), 15.0, 2);
    title->setLineBreakMode(uik::LineBreakMode::WordWrap);
    auto message = AddLabel(view, uik::Rect(20, 45, 200, 29), 12.0, 2);
    std::shared_ptr<uik::ImageView> lights[3];
    for (int i = 0; i < 3; ++i)
        lights[i] = AddImage(view, uik::Rect(75 + 35.0 * i, 85, 20, 20), "loading_progress_grey.png");
    if (popup) {
        popup->setView(view);
        popup->mTitleLblView = title;
        popup->mMessageLblView = message;
        popup->mActivityIndicatorLeftView = lights[0];
        popup->mActivityIndicatorMiddleView = lights[1];
        popup->mActivityIndicatorRightView = lights[2];
        popup->mCancelBtn = cancel;
        popup->mBackgroundMiddle = middle;
        popup->mBackgroundBottom = bottom;
    }
    return {view};
}

std::vector<uik::ViewRef> MessagePopupView(uik::LayoutOwner* owner)
{
    auto* popup = dynamic_cast<WEXLA_PopupMessageViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 200, 100));
    view->setBackgroundColor(uik::Color::black());
    auto message = AddLabel(view, uik::Rect(10, 10, 180, 40), 12.0, 2);
    auto spinner = Add<uik::ActivityIndicator>(view, uik::Rect(90, 55, 20, 20));
    // Overlaps the right end of the message label (x 170 to 190, y 10 to 30). Being added last, it
    // lies on top and gets the touch there.
    auto close = AddButton(view, uik::Rect(170, 0, 30, 30),
                           OnOwner(popup, &WEXLA_PopupMessageViewController::closePressed));
    if (popup) {
        popup->setView(view);
        popup->mMessageLblView = message;
        popup->mActivityIndicatorView = spinner;
        popup->mCloseBtnView = close;
    }
    return {view};
}

std::vector<uik::ViewRef> DocumentView(uik::LayoutOwner* owner)
{
    auto* document = dynamic_cast<HTMLDocumentViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 480));
    view->setBackgroundColor(uik::Color::white());
    AddImage(view, uik::Rect(0, 0, 320, 44), "global_top_header_bar.png");
    // Placed on the root view, not on the header image, so its touches do not depend on that
    // image's settings. At y = 7 and 30 high it is centred in the 44-point header.
    auto done =
        AddButton(view, uik::Rect(250, 7, 60, 30), OnOwner(document, &HTMLDocumentViewController::actionOk));
    done->setBackgroundImage(uik::Image::named("html_done_button.png"), uik::K_CONTROL_STATE_NORMAL);
    done->titleLabel().setFontSize(14.0);
    done->titleLabel().setTextColor(uik::Color::white());
    // Starts where the header ends and fills the rest: 44 + 436 = 480.
    auto web = Add<uik::WebView>(view, uik::Rect(0, 44, 320, 436));
    if (document) {
        document->setView(view);
        document->m_btnDone = done;
        document->m_wbvWebView = web;
    }
    return {view};
}

// The sign-in-required and account-created dialogs: title, message, the one button, and a close
// button in the corner for the dismissal.
std::vector<uik::ViewRef> DialogPopupView(uik::LayoutOwner* owner)
{
    auto* popup = dynamic_cast<WEXLA_PopupDialogViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 280, 160));
    view->setBackgroundColor(uik::Color::black());
    // Ends at x = 240, just short of the close button at 246, so a long title cannot run beneath
    // it.
    auto title = AddLabel(view, uik::Rect(10, 12, 230, 24), 16.0, 1);
    auto message = AddLabel(view, uik::Rect(10, 44, 260, 60), 12.0, 0);
    auto button1 = AddButton(view, uik::Rect(85, 114, 110, 36),
                             OnOwner(popup, &WEXLA_PopupDialogViewController::button1Pressed));
    button1->setBackgroundImage(uik::Image::named("popup_button.png"), uik::K_CONTROL_STATE_NORMAL);
    // Closing goes to dismissPopup, not button1Pressed, so the controller can tell a dismissal
    // from the dialog's answer. The button is not stored in a field, as the controller's other
    // parts are.
    auto close = AddButton(view, uik::Rect(246, 4, 30, 30),
                           OnOwner(popup, &WEXLA_PopupDialogViewController::dismissPopup));
    close->setBackgroundImage(uik::Image::named("popup_close_button.png"), uik::K_CONTROL_STATE_NORMAL);
    if (popup) {
        popup->setView(view);
        popup->mTitleLblView = title;
        popup->mMessageLblView = message;
        popup->mButton1View = button1;
    }
    return {view};
}

// The service-disabled screen: the message over the content, the way back under it, both below
// the screen's top (under the status bar) and within the 320 points that a landscape screen shows.
std::vector<uik::ViewRef> DisabledDialogView(uik::LayoutOwner* owner)
{
    auto* dialog = dynamic_cast<WEXLA_PelmarDisabledDialog*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 342));
    // Ends at K_SCREEN_TOP + 248, and the button below starts at K_SCREEN_TOP + 258, so both move
    // together with that constant and keep a gap of 10 points.
    auto web = Add<uik::WebView>(view, uik::Rect(10, K_SCREEN_TOP + 10, 300, 238));
    web->setBackgroundColor(uik::Color::clear());
    // Over the screens' dark content.
    web->setTextColor(uik::Color::white());
    web->setLinkColor(uik::Color{0.6, 0.8, 1.0, 1.0});
    auto back = AddButton(view, uik::Rect(60, K_SCREEN_TOP + 258, 200, 44),
                          OnOwner(dialog, &WEXLA_PelmarDisabledDialog::backToGamePressed));
    back->setBackgroundImage(uik::Image::named("popup_button.png"), uik::K_CONTROL_STATE_NORMAL);
    if (dialog) {
        dialog->setView(view);
        dialog->mUserFeedbackText = web;
        dialog->mBackToGame = back;
    }
    return {view};
}

} // namespace

void RegisterWEXLAUIPopupLayouts()
{
    // Only the functions are stored here; views are created when a layout is loaded. A name must
    // be exactly the one its controller asks for, which is why most come from getNibName.
    uik::LayoutRegistry& registry = uik::LayoutRegistry::shared();
    registry.registerLayout(WEXLA_PopupErrorMessageViewController::getNibName(), ErrorPopupView);
    registry.registerLayout(WEXLA_PopupResultsLoadingViewController::getNibName(), LoadingPopupView);
    registry.registerLayout(WEXLA_PopupMessageViewController::getNibName(), MessagePopupView);
    registry.registerLayout(HTMLDocumentViewController::getNibName(), DocumentView);
    // Two names share one builder, because both dialogs have the same parts and the same
    // controller base; their texts are not set here.
    registry.registerLayout("WEXLA_PopupRequiredSignInViewController", DialogPopupView);
    registry.registerLayout("WEXLA_PopupRegSuccessViewController", DialogPopupView);
    registry.registerLayout(WEXLA_PelmarDisabledDialog::getNibName(), DisabledDialogView);
}

} // namespace zelk
