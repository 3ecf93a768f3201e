#pragma once
// Subtitles of spoken voice-over lines: one line of text at a time, anchored at a corner, an edge
// or the middle of a safe area of the 1280 x 720 layout, word-wrapped in a box and optionally on a
// translucent background. While it plays, its text frame sits on the root of the 2D scene (layer
// 65), so the subtitles show over whichever screen is up, in the menus as in play.
//
// The voice-over queue builds it once, hands it the lines of each voice-over that it starts, lays
// it out, advances it every frame and stops it when the line ends. Lines are shown by a clock that
// counts playing time only, from the component's construction on: a line shows from its start and
// goes at its end; a line that is due replaces the one shown. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/SimpleQueue.h"

namespace ZarvoLib {

class CGt2dFont;

// One subtitle line: shown from start until end (seconds of the component's clock).
class Subtitle {
public:
    Subtitle(float start, float end, const vystl::wstring& text) : mfStart(start), mfEnd(end), mText(text) { }

    float mfStart;
    float mfEnd;
    vystl::wstring mText;
};

class SubtitleComponent {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector4 = Microsoft::Xna::Framework::Vector4;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Where the text is anchored in an area, and which point of the text box sits there.
    enum EPosition : int {
        E_TOP_LEFT = 0,
        E_TOP_RIGHT = 1,
        E_TOP_CENTRE = 2,
        E_MIDDLE_LEFT = 3,
        E_MIDDLE_RIGHT = 4,
        E_CENTRE = 5,
        E_BOTTOM_LEFT = 6,
        E_BOTTOM_RIGHT = 7,
        E_BOTTOM_CENTRE = 8,
    };

    // Lines waiting at most.
    static constexpr int KI_QUEUE_CAPACITY = 50;
    // The layer of the text on the 2D scene's root.
    static constexpr int KI_SCENE_LAYER = 65;

    // The safe areas (x, y, width, height) in layout pixels: in play, and on every other screen.
    static inline Vector4 SafeArea{96.0f, 54.0f, 1088.0f, 612.0f};
    static inline Vector4 SafeAreaMenus{96.0f, 54.0f, 950.0f, 612.0f};

    SubtitleComponent() = default;
    // Frees the lines it holds and takes its text off the scene.
    ~SubtitleComponent();
    SubtitleComponent(const SubtitleComponent&) = delete;
    SubtitleComponent& operator=(const SubtitleComponent&) = delete;

    // Builds the hidden, word-wrapping text, anchored at position in the safe area of the current
    // screen, its box the area's size.
    void Construct(CGt2dFont* font, float textHeight, EPosition position);
    // Anchors the text in the area; the bottom anchors in a level also keep the screen's margin.
    // A value outside the list changes nothing.
    void SetPosition(EPosition position, Vector4 area);
    // The word-wrap box.
    void SetSize(Vector2 box);
    // The background reaches margin pixels beyond the text on every side, in the colour at alpha
    // (0 hides it).
    void SetBackground(Color colour, float alpha, float margin);
    // Starts playing lines: what still waited is freed, and the given lines are taken over, oldest
    // first, as far as there is room (the rest stay in the caller's queue). The text goes on the
    // scene; the clock keeps counting from where it was.
    void Play(SimpleQueue<Subtitle>* lines);
    // While playing: the clock advances and at most one change is made: the next line due shows,
    // or else the line shown goes once its end has come.
    void Update(float dt);
    // Stops playing: the text leaves the scene and the waiting lines are freed. The line shown
    // and the clock stay.
    void Stop();
    bool getIsPlaying() const { return mbPlaying; }

    float getClock() const { return mfClock; }
    bool getIsShowing() const { return mbShowing; }
    const Subtitle* getCurrent() const { return mpCurrent; }
    int getNumQueued() const { return mQueue.getCount(); }
    const CGt2dObjectText& getText() const { return mText; }

private:
    float mfClock = 0.0f;
    SimpleQueue<Subtitle> mQueue{KI_QUEUE_CAPACITY};
    Subtitle* mpCurrent = nullptr;
    bool mbPlaying = false;
    CGt2dObjectText mText;
    bool mbShowing = false;
};

} // namespace ZarvoLib
