// The window's input as the game gets it, from SDL events made here: no display needed. The
// controller cases use SDL's virtual joystick.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/GamePad.h"
#include "WindowEvents.h"

namespace {

using Platform::FitPicture;
using Platform::Letterbox;
using Platform::WindowEventTranslator;
using Platform::GamePad::EAxis;
using Platform::GamePad::EButton;
using EKind = Platform::GameWindow::Event::EKind;
using Events = std::vector<Platform::GameWindow::Event>;

// Motion and button events use different members of SDL's union, so the fields are filled by type.
// A motion made here leaves its button state at zero: the translator can know of a drag only from
// the button events before it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the key-downs the keyboard sends by itself while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// For a size change the two numbers are the new width and height; the other window events used
// here leave them at 0.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Each test gets a translator of its own, but the pad's state is static and shared, so it is reset
// both before and after; a key left down by one test would otherwise show in the next.
class WindowEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Platform::GamePad::Reset();
        // A window wider than the game's 3:2 picture: bars of 120 on either side.
        mTranslator.SetSizes(1200, 640, 960, 640);
    }
    void TearDown() override { Platform::GamePad::Reset(); }

    // Only the list of events is new at each call. The translator keeps its drag, keys and typing
    // between calls, so a test may spread one action over several. Pad buttons don't appear in the
    // list; they are read from GamePad.
    Events Translate(std::initializer_list<SDL_Event> sdlEvents)
    {
        Events events;
        for (const SDL_Event& event : sdlEvents)
            mTranslator.Translate(event, &events);
        return events;
    }

    WindowEventTranslator mTranslator;
};

void ExpectTouch(const Platform::GameWindow::Event& event, EKind kind, float x, float y)
{
    EXPECT_EQ(event.meKind, kind);
    EXPECT_FLOAT_EQ(event.mfX, x);
    EXPECT_FLOAT_EQ(event.mfY, y);
}

TEST(Letterbox, ThePictureFillsTheAreaAtItsOwnAspect)
{
    // The picture is scaled by the tighter side and centred. In 1921 by 1080 the height decides:
    // 1080 * 960 / 640 = 1620 wide, which leaves 301, so 150 on the left and 151 on the right. In
    // 1 by 1000 the height would round down to 0 and is raised to 1, at (1000 - 1) / 2 = 499. A
    // side of 0 gives an empty box and must not divide by zero.
    const struct {
        int pictureWidth, pictureHeight, areaWidth, areaHeight;
        Letterbox expected;
        const char* why;
    } cases[] = {
        {960, 640, 960, 640, {0, 0, 960, 640}, "the picture's own size"},
        {960, 640, 1200, 640, {120, 0, 960, 640}, "a wider area: bars left and right"},
        {960, 640, 960, 900, {0, 130, 960, 640}, "a taller area: bars above and below"},
        {960, 640, 480, 320, {0, 0, 480, 320}, "half the size, no bars"},
        {960, 640, 1921, 1080, {150, 0, 1620, 1080}, "a wide screen, the odd pixel on the right"},
        {960, 640, 1, 1000, {0, 499, 1, 1}, "never thinner than a pixel"},
        {960, 640, 0, 640, {0, 0, 0, 0}, "a minimised window"},
        {0, 640, 960, 640, {0, 0, 0, 0}, "no picture"},
    };
    for (const auto& c : cases) {
        const Letterbox box = FitPicture(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(box.miX, c.expected.miX) << c.why;
        EXPECT_EQ(box.miY, c.expected.miY) << c.why;
        EXPECT_EQ(box.miWidth, c.expected.miWidth) << c.why;
        EXPECT_EQ(box.miHeight, c.expected.miHeight) << c.why;
    }
}

TEST_F(WindowEventsTest, TheMouseTouchesThePictureWithItsLeftButton)
{
    // Window points become fractions of the picture: the bar is taken off, then x is divided by
    // 960 and y by 640. So 600 gives (600 - 120) / 960 = 0.5 and 360 gives 0.25. The point dragged
    // off gives 1030 / 960, which is held at 1.
    const Events events = Translate({
        Mouse(SDL_MOUSEMOTION, 600, 320), // no button: nothing
        Mouse(SDL_MOUSEBUTTONDOWN, 600, 320), // the picture's centre
        Mouse(SDL_MOUSEBUTTONDOWN, 700, 320, SDL_BUTTON_RIGHT), // other buttons touch nothing
        Mouse(SDL_MOUSEMOTION, 1150, 700), // dragged off: held at the edge
        Mouse(SDL_MOUSEBUTTONUP, 360, 160), Mouse(SDL_MOUSEMOTION, 600, 320), // released: nothing
    });
    ASSERT_EQ(events.size(), 3u);
    ExpectTouch(events[0], EKind::TouchBegan, 0.5f, 0.5f);
    ExpectTouch(events[1], EKind::TouchMoved, 1.0f, 1.0f);
    ExpectTouch(events[2], EKind::TouchEnded, 0.25f, 0.25f);
}

TEST_F(WindowEventsTest, APressOnTheBarsTouchesNothingAndTouchScreenMiceAreIgnored)
{
    // The press at x = 60 lies in the left bar, which ends at 120. No drag starts there, so moving
    // onto the picture and letting go over it give nothing either.
    const Events events = Translate({
        Mouse(SDL_MOUSEBUTTONDOWN, 60, 320),
        Mouse(SDL_MOUSEMOTION, 600, 320),
        Mouse(SDL_MOUSEBUTTONUP, 600, 320),
        // The mouse SDL moves for a finger: the finger's own events carry the touch.
        Mouse(SDL_MOUSEBUTTONDOWN, 600, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEBUTTONUP, 600, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
    });
    EXPECT_TRUE(events.empty());
}

TEST_F(WindowEventsTest, FingersAreTouchesFollowedFromWhereTheyWentDownOnThePicture)
{
    // Finger positions run from 0 to 1 across the whole window.
    const Events events = Translate({
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 2, 0.02f, 0.5f), // on a bar: never followed
        Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f),
        Finger(SDL_FINGERUP, 2, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.6f, 0.25f),
        Finger(SDL_FINGERUP, 1, 0.6f, 0.25f), // already up
    });
    // Finger 1 moves to 0.6 of 1200, which is 720; less the bar of 120 that is 600 of 960, or
    // 0.625. Finger 2 went down at 24, inside the bar, and gives nothing even when it later
    // crosses the picture.
    ASSERT_EQ(events.size(), 3u);
    ExpectTouch(events[0], EKind::TouchBegan, 0.5f, 0.5f);
    ExpectTouch(events[1], EKind::TouchMoved, 0.625f, 0.5f);
    ExpectTouch(events[2], EKind::TouchEnded, 0.625f, 0.25f);
}

TEST_F(WindowEventsTest, AResizedWindowPlacesTouchesOnTheNewPicture)
{
    // Now a window of the picture's aspect at half its size.
    const Events events = Translate({
        Window(SDL_WINDOWEVENT_SIZE_CHANGED, 480, 320),
        Mouse(SDL_MOUSEBUTTONDOWN, 120, 80),
        Mouse(SDL_MOUSEBUTTONUP, 120, 80),
    });
    // 120 of 480 and 80 of 320 are both 0.25. Measured by the sizes from SetUp the same point
    // would be at 0 and 0.125, so a size that was not taken over would show.
    ASSERT_EQ(events.size(), 2u);
    ExpectTouch(events[0], EKind::TouchBegan, 0.25f, 0.25f);
}

TEST_F(WindowEventsTest, KeysPressThePadsButtons)
{
    const struct {
        SDL_Keycode key;
        EButton button;
    } keys[] = {
        {SDLK_RETURN, EButton::A},
        {SDLK_KP_ENTER, EButton::A},
        {SDLK_ESCAPE, EButton::B},
        {SDLK_p, EButton::Start},
    };
    // Each held key is read twice because a press is remembered until the next read, even if the
    // key is up again by then. The first read could be answered by that memory alone; the second
    // is true only if the key still counts as down.
    for (const auto& k : keys) {
        Translate({Key(SDL_KEYDOWN, k.key)});
        EXPECT_TRUE(Platform::GamePad::Read().IsDown(k.button)) << k.key;
        EXPECT_TRUE(Platform::GamePad::Read().IsDown(k.button)) << "held: " << k.key;
        Translate({Key(SDL_KEYUP, k.key)});
        EXPECT_FALSE(Platform::GamePad::Read().IsDown(k.button)) << k.key;
    }
    // Other keys press nothing; a repeated key-down of a key let go is not a new press.
    Translate({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_RETURN, 1)});
    const Platform::GamePad::State state = Platform::GamePad::Read();
    for (bool down : state.mabButtons)
        EXPECT_FALSE(down);
}

TEST_F(WindowEventsTest, LosingTheFocusCancelsTheDragAndLetsGoOfTheKeys)
{
    const Events events = Translate({
        Key(SDL_KEYDOWN, SDLK_ESCAPE),
        Mouse(SDL_MOUSEBUTTONDOWN, 600, 320),
        Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Mouse(SDL_MOUSEBUTTONUP, 600, 320), // the drag is over already
        Window(SDL_WINDOWEVENT_FOCUS_GAINED),
    });
    // The cancel comes before the loss of focus, so the game can end its touch before it is told
    // that it lost the window. The later button-up finds no drag and adds nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].meKind, EKind::TouchBegan);
    EXPECT_EQ(events[1].meKind, EKind::TouchCancelled);
    EXPECT_EQ(events[2].meKind, EKind::FocusLost);
    EXPECT_EQ(events[3].meKind, EKind::FocusGained);
    // No key-up for Escape was sent, so it is the loss of focus that must release B. This read
    // uses up the remembered press, leaving the next one to show the held state.
    Platform::GamePad::Read(); // the press itself is still seen once
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::B));
}

TEST_F(WindowEventsTest, TheCloseButtonAndTheSessionsQuitAskToClose)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Each of the two requests gives a Close of its own; they are not merged, so whoever handles
    // them may get more than one. An exposed window gives no event.
    const Events events = Translate({Window(SDL_WINDOWEVENT_CLOSE), quit, Window(SDL_WINDOWEVENT_EXPOSED)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].meKind, EKind::Close);
    EXPECT_EQ(events[1].meKind, EKind::Close);
}

// SDL's text event holds a short fixed array; the copy is cut to fit and always ends in a zero, so
// the texts used here must stay short.
SDL_Event Text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

TEST_F(WindowEventsTest, TypingTakesTheKeyboardsTextUntilReturnInPlaceOfThePad)
{
    Translate({Text("lost")}); // no typing yet
    mTranslator.StartTyping(64);
    EXPECT_TRUE(mTranslator.GetTypedText().empty());
    // A letter key arrives twice, as a key-down and as text. While typing, only the text counts,
    // or the p would be both typed and taken as Start.
    Events events = Translate({
        Text("ab"),
        Key(SDL_KEYDOWN, SDLK_p), // a letter, not Start
        Text("p"),
        Text("\xC3\xA9\xE2\x82\xAC"), // e acute, euro
        Text("\xF0\x9F\x98\x80"), // outside the basic plane: a surrogate pair
        Key(SDL_KEYDOWN, SDLK_BACKSPACE), // takes the pair back whole
        Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), // held: the euro too
        Key(SDL_KEYUP, SDLK_BACKSPACE),
    });
    EXPECT_TRUE(events.empty());
    // Six UTF-16 units went in after the first p was added to "ab": the accented e, the euro and
    // the pair bring it to "abp" and four more. The first Backspace removes both halves of the
    // pair, as half of one would be no character, and its repeat removes the euro.
    EXPECT_EQ(mTranslator.GetTypedText(), u"ab"
                                          u"p\u00E9");
    for (bool down : Platform::GamePad::Read().mabButtons)
        EXPECT_FALSE(down);

    // Return ends the typing at once, so text that follows in the same batch is no longer taken.
    events = Translate({Key(SDL_KEYDOWN, SDLK_RETURN), Text("late")});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].meKind, EKind::TextEntered);
    EXPECT_EQ(events[0].mText, u"abp\u00E9");
    EXPECT_FALSE(mTranslator.IsTyping());
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::A)) << "the Return that ended typing";
    // Afterwards the keys press the pad again.
    Translate({Key(SDL_KEYUP, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_RETURN)});
    // The earlier Return was used up by the typing; it takes a key-up and a new key-down before A
    // is pressed.
    EXPECT_TRUE(Platform::GamePad::Read().IsDown(EButton::A));
}

TEST_F(WindowEventsTest, EscapeCancelsTypingAndANewRequestStartsEmpty)
{
    mTranslator.StartTyping(64);
    // The cancelled text is neither sent with the event nor left in the translator, where the next
    // request could find it.
    Events events = Translate({Text("secret"), Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].meKind, EKind::TextCancelled);
    EXPECT_TRUE(events[0].mText.empty());
    EXPECT_FALSE(mTranslator.IsTyping());
    EXPECT_TRUE(mTranslator.GetTypedText().empty());
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::B));

    mTranslator.StartTyping(64);
    events = Translate({Text("x"), Key(SDL_KEYDOWN, SDLK_KP_ENTER)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].meKind, EKind::TextEntered);
    // A lone x proves that nothing of the text typed before the Escape was carried over.
    EXPECT_EQ(events[0].mText, u"x");
    // Stopped from outside (the request went away), typing ends without an event.
    mTranslator.StartTyping(64);
    Translate({Text("half")});
    mTranslator.StopTyping();
    // With typing stopped, Return belongs to the pad again: it makes no event and presses A.
    EXPECT_TRUE(Translate({Key(SDL_KEYDOWN, SDLK_RETURN)}).empty());
    EXPECT_TRUE(Platform::GamePad::Read().IsDown(EButton::A));
}

TEST_F(WindowEventsTest, KeyByKeyTypingSendsEachCharacterAndKeyAndGoesOn)
{
    // In this mode nothing is gathered: each text event is passed on at once as UTF-8 in mTyped,
    // whereas StartTyping collects UTF-16 and hands it over in mText at the end.
    mTranslator.StartKeyTyping();
    EXPECT_TRUE(mTranslator.IsKeyTyping());
    // The first literal is split because a hex escape takes in every hex digit after it, and b is
    // one: unsplit, the two characters would be read as one.
    Events events = Translate({
        Text("a\x01"
             "b"), // a control character is no text
        Text("\xC3\xA9"),
        Key(SDL_KEYDOWN, SDLK_p), // a letter, not Start
        Key(SDL_KEYDOWN, SDLK_BACKSPACE),
        Key(SDL_KEYDOWN, SDLK_RETURN),
        Text("c"),
        Key(SDL_KEYDOWN, SDLK_ESCAPE),
    });
    // Seven SDL events give six: the key-down of p makes none, since its text would come by
    // itself.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].meKind, EKind::TextTyped);
    EXPECT_EQ(events[0].mTyped, "ab");
    EXPECT_EQ(events[1].mTyped, "\xC3\xA9");
    EXPECT_EQ(events[2].meKind, EKind::BackspacePressed);
    EXPECT_EQ(events[3].meKind, EKind::TextEntered);
    EXPECT_TRUE(events[3].mText.empty());
    EXPECT_EQ(events[4].meKind, EKind::TextTyped);
    EXPECT_EQ(events[4].mTyped, "c");
    EXPECT_EQ(events[5].meKind, EKind::TextCancelled);
    // Neither Return nor Escape ends this mode, unlike the typing of a whole text; it lasts until
    // StopTyping or a StartTyping.
    EXPECT_TRUE(mTranslator.IsKeyTyping()) << "the field decides when editing ends";
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::Start));
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::B));

    mTranslator.StopTyping();
    EXPECT_FALSE(mTranslator.IsTyping());
    EXPECT_TRUE(Translate({Text("x")}).empty());
    // Typing a whole text again gathers it as before.
    mTranslator.StartTyping(8);
    EXPECT_FALSE(mTranslator.IsKeyTyping());
    events = Translate({Text("xy"), Key(SDL_KEYDOWN, SDLK_RETURN)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mText, u"xy");
}

TEST_F(WindowEventsTest, TypedTextKeepsToTheMaximumAndDropsWhatIsNotText)
{
    // The maximum counts UTF-16 units, so a pair needs two. With room for 2, "a" leaves one, the
    // pair is dropped whole, and the later "b" still fits. Each text event is decoded by itself: a
    // lead byte ending one and a continuation byte starting the next are both dropped, not joined.
    const struct {
        int maximum;
        std::vector<const char*> typed;
        std::u16string expected;
        const char* why;
    } cases[] = {
        {3, {"abcd", "e"}, u"abc", "characters past the maximum are not taken"},
        {2, {"a\xF0\x9F\x98\x80", "b"}, u"ab", "a pair that does not fit whole is not taken"},
        {3, {"a\xF0\x9F\x98\x80"}, u"a\U0001F600", "a pair that fits"},
        {8,
         {"a\xC3",
          "\x80"
          "b",
          "\xED\xA0\x80"
          "c"},
         u"abc",
         "broken UTF-8 and encoded surrogates are dropped"},
        {8, {"a\tb\x7F"}, u"ab", "control characters are dropped"},
        {0, {"a"}, u"", "no room"},
    };
    for (const auto& c : cases) {
        // No StopTyping between the rows: starting again while typing begins with an empty text
        // and the new maximum.
        mTranslator.StartTyping(c.maximum);
        for (const char* text : c.typed)
            Translate({Text(text)});
        EXPECT_EQ(mTranslator.GetTypedText(), c.expected) << c.why;
    }
}

TEST_F(WindowEventsTest, AKeyHeldAsTypingStartsNeitherEndsItNorStaysPressed)
{
    Translate({Key(SDL_KEYDOWN, SDLK_RETURN)});
    mTranslator.StartTyping(16);
    // Starting to type lets go of the held Return, but its press is still remembered for one read;
    // without this read the check below would see that press.
    Platform::GamePad::Read(); // the press itself is still seen once
    EXPECT_FALSE(Platform::GamePad::Read().IsDown(EButton::A));
    // Its repeats end nothing and its coming up presses nothing.
    EXPECT_TRUE(
        Translate({Key(SDL_KEYDOWN, SDLK_RETURN, 1), Text("ok"), Key(SDL_KEYUP, SDLK_RETURN)}).empty());
    EXPECT_TRUE(mTranslator.IsTyping());
    EXPECT_EQ(mTranslator.GetTypedText(), u"ok");
}

// A virtual game controller with the standard layout: its buttons and axes in SDL's controller
// order.
class ControllerTest : public WindowEventsTest {
protected:
    // The base goes first so that the pad is clean when the controller arrives. SDL reads the
    // signal hint as it starts, so it is set before the subsystem; signals such as Ctrl+C then
    // keep their usual effect.
    void SetUp() override
    {
        WindowEventsTest::SetUp();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        // One bit for each axis from 0 up, and likewise for the buttons below, tells SDL which of
        // the controller's parts this device has.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
        desc.name = "test pad";
        miDevice = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(miDevice, 0) << SDL_GetError();
        // The test keeps its own handle to set the device's buttons and axes, apart from the
        // controller the translator opens.
        mpJoystick = SDL_JoystickOpen(miDevice);
        ASSERT_NE(mpJoystick, nullptr) << SDL_GetError();
        Pump(); // the controller's arrival
        ASSERT_TRUE(mTranslator.HasController());
    }
    // This also runs when SetUp failed half way, so the handle may be null; a test that detached
    // the device leaves it null too. Both handles are closed before the subsystem that owns them
    // quits.
    void TearDown() override
    {
        mTranslator.CloseController();
        if (mpJoystick)
            SDL_JoystickClose(mpJoystick);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        WindowEventsTest::TearDown();
    }

    // A virtual device's new state becomes events only at an update. The queue is then emptied
    // completely, so that the pad is up to date when the caller reads it.
    void Pump()
    {
        SDL_JoystickUpdate();
        Events events;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            mTranslator.Translate(event, &events);
        EXPECT_TRUE(events.empty()) << "a controller makes no touches";
    }
    // A controller button's number is passed as the joystick's button number, which works because
    // the device was set up in that same order.
    void Press(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(mpJoystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        Pump();
    }

    int miDevice = -1;
    SDL_Joystick* mpJoystick = nullptr;
};

TEST_F(ControllerTest, ItsButtonsAndSticksAreThePads)
{
    const struct {
        SDL_GameControllerButton controller;
        EButton pad;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, EButton::A},
        {SDL_CONTROLLER_BUTTON_B, EButton::B},
        {SDL_CONTROLLER_BUTTON_Y, EButton::Y},
        {SDL_CONTROLLER_BUTTON_START, EButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, EButton::Back},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, EButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, EButton::DPadUp},
    };
    for (const auto& b : buttons) {
        Press(b.controller, true);
        EXPECT_TRUE(Platform::GamePad::Read().IsDown(b.pad)) << b.controller;
        Press(b.controller, false);
        EXPECT_FALSE(Platform::GamePad::Read().IsDown(b.pad)) << b.controller;
    }

    // SDL's sticks grow downwards; the pad's grow upwards.
    SDL_JoystickSetVirtualAxis(mpJoystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    SDL_JoystickSetVirtualAxis(mpJoystick, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualAxis(mpJoystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    // SDL's range is uneven, from -32768 to 32767, yet both ends must come out as exactly one in
    // size, not slightly short or beyond.
    const Platform::GamePad::State state = Platform::GamePad::Read();
    EXPECT_FLOAT_EQ(state.Axis(EAxis::LeftY), -1.0f);
    EXPECT_FLOAT_EQ(state.Axis(EAxis::RightX), -1.0f);
    EXPECT_FLOAT_EQ(state.Axis(EAxis::RightTrigger), 1.0f);
}

TEST_F(ControllerTest, AControllerThatGoesLetsGoOfItsButtons)
{
    Press(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickSetVirtualAxis(mpJoystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    // Uses up the remembered press of A; otherwise the read after the controller has gone would
    // still report it.
    Platform::GamePad::Read();
    // The handle is closed before its device is detached, and set to null so that TearDown does
    // not close it a second time.
    SDL_JoystickClose(mpJoystick);
    mpJoystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(miDevice), 0) << SDL_GetError();
    // The removal, too, reaches the translator only as an event, so the queue must be pumped
    // before the pad is checked.
    Pump();
    EXPECT_FALSE(mTranslator.HasController());
    const Platform::GamePad::State state = Platform::GamePad::Read();
    EXPECT_FALSE(state.IsDown(EButton::A));
    EXPECT_EQ(state.Axis(EAxis::LeftX), 0.0f);
}

} // namespace
