/*
 * Turns SDL events into game events and pad state. Translate is the entry point: touches, focus
 * changes, typed text and close requests are appended to the caller's list, while buttons and axes
 * go straight to GamePad. Touch positions pass through ToPicture, which works out the letterbox
 * afresh from the current sizes, so SetSizes has to come before any touch can land. The typing
 * flag decides whether keys reach the pad or the text, and one controller at a time is listened
 * to.
 */
#include "WindowEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "Platform/GamePad.h"
#include "Platform/Utf8.h"

namespace Platform {
namespace {

using EKind = GameWindow::Event::EKind;
using GamePad::EAxis;
using GamePad::EButton;

// An event that carries nothing but its kind.
GameWindow::Event Plain(EKind kind)
{
    GameWindow::Event event;
    event.meKind = kind;
    return event;
}

// The controller's buttons on the pad; false for buttons the pad does not have.
bool PadButtonFor(Uint8 button, EButton* out)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        *out = EButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        *out = EButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        *out = EButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        *out = EButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        *out = EButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        *out = EButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        *out = EButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        *out = EButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        *out = EButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        *out = EButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        *out = EButton::DPadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        *out = EButton::DPadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        *out = EButton::DPadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        *out = EButton::DPadRight;
        return true;
    default:
        return false;
    }
}

// The keys that press pad buttons: Enter (either) A, Escape B, P Start.
bool PadButtonForKey(SDL_Keycode key, EButton* out)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        *out = EButton::A;
        return true;
    case SDLK_ESCAPE:
        *out = EButton::B;
        return true;
    case SDLK_p:
        *out = EButton::Start;
        return true;
    default:
        return false;
    }
}

// A controller axis on the pad: sticks with up positive (SDL's y grows downwards), triggers
// from 0 to 1.
void SetPadAxis(Uint8 axis, Sint16 value)
{
    // Dividing by 32767 maps the largest positive value to exactly 1, so a fully pulled trigger
    // gives 1.0.
    const float unit = static_cast<float>(value) / 32767.0f;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        GamePad::SetAxis(EAxis::LeftX, unit);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        GamePad::SetAxis(EAxis::LeftY, -unit);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        GamePad::SetAxis(EAxis::RightX, unit);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        GamePad::SetAxis(EAxis::RightY, -unit);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        GamePad::SetAxis(EAxis::LeftTrigger, unit);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        GamePad::SetAxis(EAxis::RightTrigger, unit);
        break;
    default:
        break;
    }
}

} // namespace

Letterbox FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    Letterbox box;
    // The box is still all zeros here; ToPicture takes a zero width or height to mean that no
    // point can be placed. The check also keeps the divisions below from dividing by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return box;
    // Compare the aspects in integers: the side that limits the picture keeps the area's size.
    const long long wide = static_cast<long long>(areaWidth) * pictureHeight;
    // Both products are 64-bit, since two large int sizes multiplied could overflow an int. For a
    // 480 x 320 picture in a 1280 x 720 area, wide is 409600 and tall 345600, so the height
    // limits: the box is 720 high and 1080 wide, at x 100 and y 0.
    const long long tall = static_cast<long long>(areaHeight) * pictureWidth;
    if (wide >= tall) {
        box.miHeight = areaHeight;
        // Adding half the divisor rounds to the nearest unit instead of down.
        box.miWidth = static_cast<int>((tall + pictureHeight / 2) / pictureHeight);
    } else {
        box.miWidth = areaWidth;
        box.miHeight = static_cast<int>((wide + pictureWidth / 2) / pictureWidth);
    }
    // A very flat or narrow picture can round to nothing: 1000 x 1 in a 100 x 100 area gives a
    // height of 0, which is raised to 1 so that the box is not taken for an empty one.
    box.miWidth = std::clamp(box.miWidth, 1, areaWidth);
    box.miHeight = std::clamp(box.miHeight, 1, areaHeight);
    box.miX = (areaWidth - box.miWidth) / 2;
    box.miY = (areaHeight - box.miHeight) / 2;
    return box;
}

void WindowEventTranslator::SetSizes(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
{
    miWindowWidth = windowWidth;
    miWindowHeight = windowHeight;
    miPictureWidth = pictureWidth;
    miPictureHeight = pictureHeight;
}

bool WindowEventTranslator::ToPicture(float windowX, float windowY, bool clamp, float* x, float* y) const
{
    const Letterbox box = FitPicture(miPictureWidth, miPictureHeight, miWindowWidth, miWindowHeight);
    // NaN has to be stopped here: it fails the inside test, but with clamp set it would pass
    // through std::clamp unchanged and reach the event.
    if (box.miWidth <= 0 || box.miHeight <= 0 || std::isnan(windowX) || std::isnan(windowY))
        return false;
    // With the box at x 100 and 1080 wide, window x 640 gives (640 - 100) / 1080 = 0.5.
    float px = (windowX - static_cast<float>(box.miX)) / static_cast<float>(box.miWidth);
    float py = (windowY - static_cast<float>(box.miY)) / static_cast<float>(box.miHeight);
    // The far edges are outside, so neighbouring units belong to either the picture or the bar. A
    // clamped point can still come out as exactly 1.
    const bool inside = px >= 0.0f && px < 1.0f && py >= 0.0f && py < 1.0f;
    if (!inside && !clamp)
        return false;
    *x = std::clamp(px, 0.0f, 1.0f);
    *y = std::clamp(py, 0.0f, 1.0f);
    return true;
}

void WindowEventTranslator::Touch(EKind kind, float windowX, float windowY, bool clamp,
                                  std::vector<GameWindow::Event>* events) const
{
    GameWindow::Event event;
    event.meKind = kind;
    // A point that cannot be placed adds no event. Callers that start a touch compare the list's
    // size before and after to learn whether it landed.
    if (ToPicture(windowX, windowY, clamp, &event.mfX, &event.mfY))
        events->push_back(event);
}

void WindowEventTranslator::Translate(const SDL_Event& event, std::vector<GameWindow::Event>* events)
{
    switch (event.type) {
    case SDL_QUIT:
        events->push_back(Plain(EKind::Close));
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            events->push_back(Plain(EKind::Close));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Only the window's size changes; the picture's stays as SetSizes gave it. Later
            // touches use the new letterbox at once.
            miWindowWidth = event.window.data1;
            miWindowHeight = event.window.data2;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A drag the window can no longer follow ends as a cancelled touch, and keys held
            // while the focus went never come back up.
            if (mbMouseDown) {
                // The cancelled touch goes out before FocusLost, and clearing the flag makes the
                // later button release a no-op, so the touch does not end twice.
                mbMouseDown = false;
                events->push_back(Plain(EKind::TouchCancelled));
            }
            GamePad::ReleaseAll(GamePad::ESource::Keyboard);
            events->push_back(Plain(EKind::FocusLost));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events->push_back(Plain(EKind::FocusGained));
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also move the mouse; their fingers are read as fingers.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mbMouseDown)
            break;
        {
            // The list may already hold events from earlier calls, so growth is what counts, not
            // whether it is empty.
            const size_t before = events->size();
            Touch(EKind::TouchBegan, static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                  false, events);
            // A press on the bars beside the picture touches nothing.
            mbMouseDown = events->size() > before;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mbMouseDown)
            Touch(EKind::TouchMoved, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                  true, events);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mbMouseDown)
            break;
        // The flag is cleared whether or not Touch adds an event, so the next press can begin a
        // new touch. Clamping lets a drag released over the bars or outside the window end at the
        // picture's edge.
        mbMouseDown = false;
        Touch(EKind::TouchEnded, static_cast<float>(event.button.x), static_cast<float>(event.button.y), true,
              events);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 across the window.
        const float windowX = event.tfinger.x * static_cast<float>(miWindowWidth);
        const float windowY = event.tfinger.y * static_cast<float>(miWindowHeight);
        // Looked up once for all three event types; the iterator stays valid because mFingers is
        // not changed before its last use.
        const auto finger = std::find(mFingers.begin(), mFingers.end(), event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            const size_t before = events->size();
            Touch(EKind::TouchBegan, windowX, windowY, false, events);
            // Only a finger that went down on the picture is followed.
            if (events->size() > before && finger == mFingers.end())
                mFingers.push_back(event.tfinger.fingerId);
        } else if (finger != mFingers.end()) {
            // Erasing invalidates the iterator, so what follows reads only the event. Moves and
            // lifts are clamped, so a followed finger that slides onto a bar goes on reporting the
            // picture's edge.
            if (event.type == SDL_FINGERUP)
                mFingers.erase(finger);
            Touch(event.type == SDL_FINGERUP ? EKind::TouchEnded : EKind::TouchMoved, windowX, windowY, true,
                  events);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (mbTyping)
            Type(event.text.text, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key releases are swallowed too while typing; StartTyping has already let go of the
        // keyboard's buttons, so none stays pressed.
        if (mbTyping) {
            if (event.type == SDL_KEYDOWN)
                TypingKey(event.key, events);
            break;
        }
        EButton button;
        // Repeats are skipped, so a Return still held after it ended the typing does not press A.
        // Its release does reach the pad, as a release only.
        if (event.key.repeat == 0 && PadButtonForKey(event.key.keysym.sym, &button))
            GamePad::SetButton(GamePad::ESource::Keyboard, button, event.type == SDL_KEYDOWN);
        break;
    }
    // For this event SDL's which is a device index, as OpenController expects; in the other
    // controller events it is an instance id, which is compared with miControllerId.
    case SDL_CONTROLLERDEVICEADDED:
        if (!mpController)
            OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (mpController && event.cdevice.which == miControllerId) {
            // Closing comes first: OpenAnyController opens nothing while mpController is set.
            CloseController();
            OpenAnyController();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        EButton button;
        if (mpController && event.cbutton.which == miControllerId &&
            PadButtonFor(event.cbutton.button, &button))
            GamePad::SetButton(GamePad::ESource::Controller, button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (mpController && event.caxis.which == miControllerId)
            SetPadAxis(event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

// Starting again while already typing drops the earlier text. A limit of zero or less becomes 0,
// which lets no character in and keeps the cast to size_t in Type from turning a negative number
// into a huge one.
void WindowEventTranslator::StartTyping(int maximumUnits)
{
    mbTyping = true;
    mbKeyByKey = false;
    miTypingLimit = maximumUnits > 0 ? maximumUnits : 0;
    mTypedText.clear();
    // Keys held as typing starts would never come up for the pad.
    GamePad::ReleaseAll(GamePad::ESource::Keyboard);
}

void WindowEventTranslator::StartKeyTyping()
{
    // StartTyping clears mbKeyByKey, so the flag is set after it. The limit of 0 has no effect
    // here, because key-by-key text never goes into mTypedText.
    StartTyping(0);
    mbKeyByKey = true;
}

void WindowEventTranslator::StopTyping()
{
    mbTyping = false;
    mbKeyByKey = false;
    mTypedText.clear();
}

void WindowEventTranslator::Type(const char* utf8, std::vector<GameWindow::Event>* events)
{
    // The length is bounded by the size of SDL's text array, so reading stops there even without a
    // terminating zero.
    const std::string_view text(utf8, ::strnlen(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE));
    if (mbKeyByKey) {
        GameWindow::Event event;
        event.meKind = EKind::TextTyped;
        ForEachUtf8Sequence(text, [&event](std::string_view character) {
            const char32_t point = Utf8CodePoint(character, 0, character.size());
            // Control characters below 0x20 and Delete (0x7F) are left out; if nothing else
            // remains, no event is sent.
            if (point >= 0x20 && point != 0x7F)
                event.mTyped += character;
        });
        if (!event.mTyped.empty())
            events->push_back(std::move(event));
        return;
    }
    ForEachUtf8CodePoint(text, [this](char32_t point) {
        if (point < 0x20 || point == 0x7F)
            return;
        // Points above 0xFFFF take a surrogate pair. With a limit of 3 and 2 units typed, such a
        // character is dropped whole rather than split, while a later one-unit character still
        // fits.
        const size_t units = point > 0xFFFF ? 2 : 1;
        if (mTypedText.size() + units <= static_cast<size_t>(miTypingLimit))
            AppendUtf16(mTypedText, point);
    });
}

void WindowEventTranslator::TypingKey(const SDL_KeyboardEvent& key, std::vector<GameWindow::Event>* events)
{
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
        if (mbKeyByKey) {
            GameWindow::Event event;
            event.meKind = EKind::BackspacePressed;
            events->push_back(std::move(event));
            break;
        }
        // A held Backspace goes on taking characters back; a surrogate pair is one character.
        if (!mTypedText.empty()) {
            // Taking only one unit off a pair would leave a lone high surrogate in the text. The
            // size test comes first because the checks read the last two units.
            const bool pair = mTypedText.size() >= 2 && mTypedText.back() >= 0xDC00 &&
                              mTypedText.back() <= 0xDFFF && mTypedText[mTypedText.size() - 2] >= 0xD800 &&
                              mTypedText[mTypedText.size() - 2] <= 0xDBFF;
            mTypedText.resize(mTypedText.size() - (pair ? 2 : 1));
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE: {
        // The repeat of a key held from before the typing started ends nothing.
        if (key.repeat != 0)
            break;
        GameWindow::Event event;
        if (key.keysym.sym == SDLK_ESCAPE) {
            event.meKind = EKind::TextCancelled;
        } else {
            event.meKind = EKind::TextEntered;
            // Copied before StopTyping, which clears mTypedText. In key-by-key mode the text is
            // empty anyway.
            event.mText = mTypedText;
        }
        if (!mbKeyByKey)
            StopTyping();
        events->push_back(std::move(event));
        break;
    }
    default:
        break;
    }
}

void WindowEventTranslator::OpenController(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    mpController = controller;
    // The instance id stays with this controller for as long as it is connected, while device
    // indices shift as others come and go.
    miControllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

void WindowEventTranslator::OpenAnyController()
{
    // Stops at the first controller that opens; one that fails to open leaves mpController null,
    // so the search goes on to the next.
    for (int i = 0; i < SDL_NumJoysticks() && !mpController; ++i) {
        if (SDL_IsGameController(i))
            OpenController(i);
    }
}

void WindowEventTranslator::CloseController()
{
    // The early return makes repeated calls harmless, including the destructor's after an explicit
    // close.
    if (!mpController)
        return;
    SDL_GameControllerClose(mpController);
    mpController = nullptr;
    miControllerId = -1;
    // Without this, a button held as the controller went would stay pressed, since its release can
    // no longer arrive. Only the controller's source is named, not the keyboard's.
    GamePad::ReleaseAll(GamePad::ESource::Controller);
}

} // namespace Platform
