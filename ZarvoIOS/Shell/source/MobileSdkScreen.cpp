#include "ZarvoShell/MobileSdkScreen.h"

#include <algorithm>
#include <cmath>

#include "Platform/Utf8.h"
#include "uik/AlertPanel.h"
#include "uik/AlertView.h"
#include "uik/Canvas.h"
#include "uik/Painter.h"
#include "uik/TextField.h"
#include "uik/WebView.h"
#include "uik/Window.h"

namespace ZarvoShell {
namespace {

// Whether a view in a window may put pixels on the screen: it is visible and has an area, or
// holds such a view (which may reach outside it). A view of no size (the SDK's logo before its
// picture is loaded) shows nothing.
bool ShowsSomething(const uik::View& view)
{
    if (view.isHidden() || view.alpha() <= 0.0)
        return false;
    const uik::Size size = view.frame().size;
    if (size.width > 0.0 && size.height > 0.0)
        return true;
    for (const uik::ViewRef& subview : view.subviews()) {
        if (ShowsSomething(*subview))
            return true;
    }
    return false;
}

// Whether the window draws anything: a window of a clear background with nothing showing in it
// (the SDK keeps its window after the UI leaves it) shows nothing and takes no touch.
bool DrawsSomething(const uik::Window& window)
{
    if (window.isHidden() || window.alpha() <= 0.0)
        return false;
    if (window.backgroundColor().a > 0.0)
        return true;
    for (const uik::ViewRef& view : window.subviews()) {
        if (ShowsSomething(*view))
            return true;
    }
    return false;
}

int PixelsFor(double points, double scale)
{
    return std::max(1, static_cast<int>(std::lround(points * scale)));
}

} // namespace

MobileSdkScreen::MobileSdkScreen(float widthPoints, float heightPoints, float scale)
    : mBounds(0.0, 0.0, widthPoints, heightPoints), mfScale(scale > 0.0f ? scale : 1.0)
{
    uik::Screen::main().setBounds(mBounds);
    uik::Screen::main().setScale(mfScale);
    mpGameWindow = uik::make<uik::Window>(mBounds);
    mpGameWindow->setBackgroundColor(uik::Color::clear());
    mpGameWindow->makeKeyAndVisible();
    // Nothing here fetches a page from an address: such a load ends at once with its failure
    // (the catalogue then shows its offline page) rather than leaving a blank page.
    uik::WebView::setAddressLoadsFail(true);
}

MobileSdkScreen::~MobileSdkScreen()
{
    uik::WebView::setAddressLoadsFail(false);
}

bool MobileSdkScreen::IsShowing()
{
    if (uik::AlertRegistry::shared().front())
        return true;
    bool showing = false;
    uik::Screen::main().forEachVisibleWindow(
        [&showing](const uik::Window& window) { showing = showing || DrawsSomething(window); });
    return showing;
}

MobileSdkScreen::Placement MobileSdkScreen::PlacementOf(const uik::Window& window) const
{
    const uik::Rect frame = window.frame();
    Placement placement{frame.minX(), frame.minY(), 1.0};
    if (frame.size.width <= mBounds.size.width && frame.size.height <= mBounds.size.height)
        return placement;
    // Too big for the screen: the whole window, as large as fits, in the middle.
    const double scale =
        std::min(mBounds.size.width / frame.size.width, mBounds.size.height / frame.size.height);
    placement.mfScale = scale;
    placement.mfX = mBounds.minX() + (mBounds.size.width - frame.size.width * scale) / 2.0;
    placement.mfY = mBounds.minY() + (mBounds.size.height - frame.size.height * scale) / 2.0;
    return placement;
}

void MobileSdkScreen::PaintWindow(uik::Window& window)
{
    const Placement placement = PlacementOf(window);
    if (placement.mfScale == 1.0) {
        uik::Painter::paintView(window, *mpLayer, uik::Point{placement.mfX, placement.mfY});
        return;
    }
    // Painted at its reduced size on a canvas of its own, then laid in its place.
    const uik::Size size = window.bounds().size;
    const double scale = mfScale * placement.mfScale;
    uik::Canvas own(PixelsFor(size.width, scale), PixelsFor(size.height, scale), scale);
    uik::Painter::paintView(window, own);
    mpLayer->drawPixels(own.pixels(), own.width(), own.height(),
                        uik::Rect(placement.mfX, placement.mfY, size.width * placement.mfScale,
                                  size.height * placement.mfScale),
                        1.0);
}

bool MobileSdkScreen::UpdateLayer()
{
    if (!IsShowing())
        return false;
    uik::Screen& screen = uik::Screen::main();
    if (mpLayer && !screen.needsDisplay())
        return true;
    if (!mpLayer)
        mpLayer = std::make_unique<uik::Canvas>(PixelsFor(mBounds.size.width, mfScale),
                                                PixelsFor(mBounds.size.height, mfScale), mfScale);
    mpLayer->clear();
    screen.forEachVisibleWindow([this](uik::Window& window) {
        if (DrawsSomething(window))
            PaintWindow(window);
    });
    if (const uik::AlertViewRef alert = uik::AlertRegistry::shared().front())
        uik::Painter::paintView(*uik::makeAlertPanel(*alert, mBounds), *mpLayer, mBounds.origin);
    screen.clearNeedsDisplay();
    ++miRepaints;
    mbUploaded = false;
    return true;
}

void MobileSdkScreen::Present(int framebufferWidth, int framebufferHeight)
{
    if (!UpdateLayer())
        return;
    if (!mbUploaded) {
        const std::vector<uint8_t> pixels = mpLayer->pixels();
        mbUploaded = mOverlay.SetPicture(pixels.data(), mpLayer->width(), mpLayer->height());
    }
    if (mbUploaded)
        mOverlay.Draw(framebufferWidth, framebufferHeight);
}

void MobileSdkScreen::ReleaseLayerWhenHidden()
{
    if (!mpLayer || IsShowing())
        return;
    mpLayer.reset();
    mOverlay.Release();
    mbUploaded = false;
}

uik::Point MobileSdkScreen::ToWindow(const uik::Window& window, float x, float y) const
{
    const Placement placement = PlacementOf(window);
    const uik::Rect frame = window.frame();
    // Back to the window's own place on the screen, then into its coordinates.
    const uik::Point screen{frame.minX() + (x - placement.mfX) / placement.mfScale,
                            frame.minY() + (y - placement.mfY) / placement.mfScale};
    return window.convertPointFromScreen(screen);
}

bool MobileSdkScreen::TouchBegan(float x, float y)
{
    mbTouchInUi = false;
    mbTouchOnAlert = false;
    mTouchWindow.reset();
    if (uik::AlertRegistry::shared().front()) {
        // The alert covers the screen: nothing below it is touched.
        mbTouchInUi = mbTouchOnAlert = true;
        return true;
    }
    // The frontmost window with a view that takes the touch (the windows are back to front).
    uik::Window* taker = nullptr;
    uik::Screen::main().forEachVisibleWindow([&](uik::Window& window) {
        if (!DrawsSomething(window))
            return;
        uik::View* hit = window.hitTest(ToWindow(window, x, y));
        if (hit != nullptr && (hit != &window || window.backgroundColor().a > 0.0))
            taker = &window;
    });
    if (taker == nullptr)
        return false;
    mbTouchInUi = true;
    mTouchWindow = taker->weak_from_this();
    taker->touchDown(ToWindow(*taker, x, y));
    uik::Screen::main().setNeedsDisplay();
    return true;
}

bool MobileSdkScreen::TouchMoved(float x, float y)
{
    if (!mbTouchInUi)
        return false;
    if (const std::shared_ptr<uik::View> view = mTouchWindow.lock()) {
        auto& window = static_cast<uik::Window&>(*view);
        window.touchMove(ToWindow(window, x, y));
        uik::Screen::main().setNeedsDisplay();
    }
    return true;
}

bool MobileSdkScreen::EndTouch(float x, float y, bool ended)
{
    if (!mbTouchInUi)
        return false;
    mbTouchInUi = false;
    const std::shared_ptr<uik::View> view = mTouchWindow.lock();
    mTouchWindow.reset();
    if (mbTouchOnAlert) {
        mbTouchOnAlert = false;
        const uik::AlertViewRef alert = uik::AlertRegistry::shared().front();
        const int button = alert && ended ? uik::alertButtonAt(*alert, mBounds, uik::Point{x, y}) : -1;
        if (button >= 0)
            alert->press(button);
        return true;
    }
    if (view) {
        auto& window = static_cast<uik::Window&>(*view);
        // A cancelled touch ends outside every view, so that nothing takes it as a tap.
        window.touchUp(ended ? ToWindow(window, x, y) : uik::Point{-1.0e9, -1.0e9});
        uik::Screen::main().setNeedsDisplay();
    }
    return true;
}

bool MobileSdkScreen::TouchEnded(float x, float y)
{
    return EndTouch(x, y, true);
}

bool MobileSdkScreen::TouchCancelled(float x, float y)
{
    return EndTouch(x, y, false);
}

uik::View* MobileSdkScreen::EditedField()
{
    return dynamic_cast<uik::TextField*>(uik::View::firstResponder());
}

bool MobileSdkScreen::TypeText(std::string_view text)
{
    auto* field = static_cast<uik::TextField*>(EditedField());
    if (field == nullptr)
        return false;
    Platform::ForEachUtf8Sequence(text, [field](std::string_view character) {
        // The field may stop being edited as it takes a character.
        if (field->isEditing())
            field->typeText(std::string(character));
    });
    return true;
}

bool MobileSdkScreen::PressKey(EKey key)
{
    auto* field = static_cast<uik::TextField*>(EditedField());
    if (field == nullptr)
        return false;
    switch (key) {
    case EKey::Backspace: {
        const std::string& text = field->text();
        size_t start = text.size();
        // Back over the last character's continuation bytes to its first byte.
        while (start > 0 && (static_cast<unsigned char>(text[--start]) & 0xC0) == 0x80) { }
        if (start < text.size())
            field->replaceCharacters(start, text.size() - start, std::string());
        break;
    }
    case EKey::Return:
        field->pressReturn();
        break;
    case EKey::Escape:
        field->resignFirstResponder();
        break;
    }
    return true;
}

bool MobileSdkScreen::GoBack()
{
    return uik::Screen::main().goBack();
}

} // namespace ZarvoShell
