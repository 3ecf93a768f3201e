#pragma once
// The mobile SDK's windows shown over the game. The SDK's UI toolkit keeps its windows on its own
// screen (uik::Screen), which this sets to the game's landscape view (points and scale). Each frame,
// just before it is shown, the windows that draw something, and an alert when one is up, are
// painted into one RGBA layer the size of the frame and blended over it (Platform::GLOverlay). The
// layer is painted again only when the toolkit's screen says something changed; while nothing of
// the UI shows, presenting draws nothing, paints nothing and allocates nothing, and a layer left
// from a UI that closed is freed.
//
// The game's own window on that screen (clear, the size of the view) is the one the SDK is given
// as the game window: its floating logo lives there.
//
// A window that does not fit the landscape screen (the portrait catalogue) is shown whole: scaled
// down to fit and centred. Touches meet the windows where they are drawn. While the screen lives, a
// web view's load from an address fails at once (uik::WebView::setAddressLoadsFail): nothing here
// fetches one.
//
// Input: a touch that begins over a view of a window (one that takes touches, other than the bare
// window of a clear background), or anywhere while an alert is up, belongs to the UI to its end;
// the game does not see it. Typed text and the editing keys go to the text field being edited; the
// platform's back goes to the UI whenever a window or an alert of it takes it.
// Main thread only.

#include <memory>
#include <string_view>

#include "Platform/GLOverlay.h"
#include "uik/Geometry.h"

namespace uik {
class Canvas;
class View;
class Window;
} // namespace uik

namespace ZarvoShell {

class MobileSdkScreen {
public:
    enum class EKey { Backspace, Return, Escape };

    // The game's view: its landscape size in points and its pixels per point.
    MobileSdkScreen(float widthPoints, float heightPoints, float scale);
    ~MobileSdkScreen();
    MobileSdkScreen(const MobileSdkScreen&) = delete;
    MobileSdkScreen& operator=(const MobileSdkScreen&) = delete;

    // The game's window on the toolkit's screen, for the SDK.
    uik::Window* GetGameWindow() const { return mpGameWindow.get(); }

    // Whether any window draws something (it is visible and has a visible subview or a background
    // colour) or an alert is up.
    static bool IsShowing();

    // Paints the layer when something changed since it was last painted; false (and nothing done)
    // while nothing shows.
    bool UpdateLayer();
    // The layer as last painted (null before the first painting).
    const uik::Canvas* GetLayer() const { return mpLayer.get(); }
    int GetRepaints() const { return miRepaints; }
    // Lays the UI over the bound framebuffer of that many pixels; nothing while nothing shows.
    void Present(int framebufferWidth, int framebufferHeight);
    // Frees the layer and its picture once nothing of the UI shows any more (they are made again
    // when something shows); nothing while something shows or when there is no layer.
    void ReleaseLayerWhenHidden();

    // Touches in the view's points. True when the touch belongs to the UI (then the game must not
    // get it).
    bool TouchBegan(float x, float y);
    bool TouchMoved(float x, float y);
    bool TouchEnded(float x, float y);
    bool TouchCancelled(float x, float y);

    // The text field being edited, or null.
    static uik::View* EditedField();
    // Types UTF-8 text into the field being edited, a character at a time (each the field may
    // refuse); false when no field is being edited.
    static bool TypeText(std::string_view text);
    // Backspace takes back the last character, Return presses the field's return key, Escape ends
    // the editing; false when no field is being edited.
    static bool PressKey(EKey key);
    // The platform's back (the pad's B, Escape) given to the UI: an alert's cancel, else the back
    // of the frontmost window that has something to go back from; false when nothing took it, and
    // the back is then the game's.
    static bool GoBack();

    // Where a window is drawn: its top left corner in screen points and the scale it is drawn at.
    struct Placement {
        double mfX = 0.0;
        double mfY = 0.0;
        double mfScale = 1.0;
    };
    Placement PlacementOf(const uik::Window& window) const;

private:
    // The point in the window's coordinates for a point of the view.
    uik::Point ToWindow(const uik::Window& window, float x, float y) const;
    void PaintWindow(uik::Window& window);
    bool EndTouch(float x, float y, bool ended);

    uik::Rect mBounds;
    double mfScale;
    std::shared_ptr<uik::Window> mpGameWindow;
    std::unique_ptr<uik::Canvas> mpLayer;
    int miRepaints = 0;
    bool mbUploaded = false;
    Platform::GLOverlay mOverlay;
    // The touch the UI took: its window (null for an alert's) while the window lives.
    bool mbTouchInUi = false;
    bool mbTouchOnAlert = false;
    std::weak_ptr<uik::View> mTouchWindow;
};

} // namespace ZarvoShell
