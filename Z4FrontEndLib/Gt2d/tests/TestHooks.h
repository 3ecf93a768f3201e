/*
 * Replaces the platform's function pointers with lambdas that answer with fixed numbers and log
 * each drawing call. The lambdas capture nothing, so they share their state through the one
 * recording that Recorded() returns. Constructing the hooks object resets that recording, binds
 * the pointers and then sets up the renderer; destroying it undoes this in the opposite order. The
 * pointers and the recording are global to the process, so one hooks object should live at a time,
 * and it must outlive whatever draws through it.
 */
#pragma once
// Binds the platform hooks the 2D toolkit reaches for one test, and unbinds them afterwards:
// - the screen: its pixel size and a plain global scale (x * scale, y * scale);
// - drawing: sprites, strings, scissor and the end of each batch are recorded in order;
// - textures: a created texture gets handle width * 1000 + height; a loaded one 500 + the name's
//   length, 64 x 32 texels;
// - fonts: handle 3, line spacing 16, every character 10 pixels wide and 16 high, so a string
//   measured at text height 16 is 10 pixels a character.
// It also gives the renderer a graphics device of the screen's size.

#include <memory>
#include <string>
#include <vector>

#include "XnaDevice/GraphicsDevice.h"
#include "XnaGraphics/RenderState.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dRenderer.h"

namespace Gt2dTest {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

// The arguments of one sprite call, held by value so that a test can inspect them after the
// caller's own objects are gone.
struct SpriteCall {
    int texture;
    Xna::Vector2 position;
    // Tells a call without a source rectangle from one that passed an empty rectangle, since
    // source is default-built when the pointer was null.
    bool hasSource;
    Gfx::Rectangle source;
    Gfx::Color colour;
    float rotation;
    Xna::Vector2 origin;
    Xna::Vector2 scale;
    Gfx::SpriteEffects::ESpriteEffects effects;
    float depth;
    bool applyGlobalScale;
};

// The arguments of one string call, in the order the draw hook receives them; the push in that
// hook relies on this member order.
struct StringCall {
    int font;
    vystl::wstring text;
    Xna::Vector2 position;
    Gfx::Color colour;
    float rotation;
    Xna::Vector2 scale;
    bool outline;
    Xna::Vector2 outlineOffset;
    Gfx::Color outlineColour;
    bool shadow;
    Xna::Vector2 shadowOffset;
    Gfx::Color shadowColour;
    bool applyGlobalScale;
};

// Sprites and strings keep full arguments by kind, while events keeps the order between the kinds,
// such as whether a scissor change came before a sprite.
struct Recording {
    std::vector<SpriteCall> sprites;
    std::vector<StringCall> strings;
    // In order: "sprite <texture>", "string <text>", "end", "scissor x y w h", "scissor on|off".
    std::vector<std::string> events;
    // Read by the hooks at each call, so changing them in mid-test changes what the screen and
    // scale hooks answer, but not the global scale already given to the renderer.
    float width = 1280.0f, height = 720.0f, scale = 1.0f;
};

// An inline function's static is one object for the whole program, so hooks and tests in different
// source files see the same recording. It survives the hooks object and is emptied when the next
// one is constructed.
inline Recording& Recorded()
{
    static Recording sRecording;
    return sRecording;
}

// Converts unit by unit to char, so ASCII text comes through unchanged but characters beyond that
// do not.
inline std::string Narrow(const vystl::wstring& text) { return std::string(text.begin(), text.end()); }

class TestHooks {
public:
    static constexpr int K_FONT = 3;
    static constexpr int K_LINE_SPACING = 16;
    static constexpr float K_CHARACTER_WIDTH = 10.0f;

    explicit TestHooks(float width = 1280.0f, float height = 720.0f, float scale = 1.0f)
    {
        using HI = Xna::HardwareInterface;
        // Comes before any binding, so nothing left by an earlier test remains and the hooks
        // answer with this test's size and scale from their first call.
        Recorded() = Recording();
        Recorded().width = width;
        Recorded().height = height;
        Recorded().scale = scale;
        HI::ApplyGlobalScaleToPoint = [](float& x, float& y) {
            x *= Recorded().scale;
            y *= Recorded().scale;
        };
        HI::GetScreenWidthAndHeight = [](float& w, float& h) {
            w = Recorded().width;
            h = Recorded().height;
        };
        HI::RenderSpriteFunction = [](int texture, Xna::Vector2 position, Gfx::Rectangle* source,
                                      Gfx::Color colour, float rotation, Xna::Vector2 origin,
                                      Xna::Vector2 scale, Gfx::SpriteEffects::ESpriteEffects effects,
                                      float depth, bool flag) {
            // The rectangle is copied because the pointer belongs to the caller and need not stay
            // valid after the call.
            Recorded().sprites.push_back({texture, position, source != nullptr,
                                          source ? *source : Gfx::Rectangle(), colour, rotation,
                                          origin, scale, effects, depth, flag});
            Recorded().events.push_back("sprite " + std::to_string(texture));
        };
        HI::DrawStringFunction = [](int font, vystl::wstring text, Xna::Vector2 position,
                                    Gfx::Color colour, float rotation, Xna::Vector2 scale,
                                    bool outline, Xna::Vector2 outlineOffset,
                                    Gfx::Color outlineColour, bool shadow,
                                    Xna::Vector2 shadowOffset, Gfx::Color shadowColour, bool flag) {
            Recorded().strings.push_back({font, text, position, colour, rotation, scale, outline,
                                          outlineOffset, outlineColour, shadow, shadowOffset,
                                          shadowColour, flag});
            Recorded().events.push_back("string " + Narrow(text));
        };
        HI::EndRenderingFunction = [] { Recorded().events.push_back("end"); };
        // Builds the text from whole numbers separated by single spaces, so a rectangle at 70, 310
        // of size 500 x 30 gives "scissor 70 310 500 30".
        HI::SetScissorRectangleFunction = [](Gfx::Rectangle r) {
            std::string event = "scissor ";
            event.append(std::to_string(r.X)).append(" ").append(std::to_string(r.Y));
            event.append(" ").append(std::to_string(r.Width)).append(" ").append(std::to_string(r.Height));
            Recorded().events.push_back(event);
        };
        HI::EnableScissorRectangleFunction = [](bool on) {
            Recorded().events.push_back(on ? "scissor on" : "scissor off");
        };
        // RenderState keeps a pointer of its own, so it has to be set here and cleared in the
        // destructor separately from the hardware one.
        Gfx::RenderState::mpEnableScissorRectangleFunction = HI::EnableScissorRectangleFunction;
        // A 64 x 32 texture gets handle 64032. Different sizes give different handles as long as
        // the height stays below 1000.
        HI::TextureCreateFunction = [](int w, int h) { return w * 1000 + h; };
        HI::TextureLoadFunction = [](vystl::wstring name) { return 500 + static_cast<int>(name.size()); };
        // Looks only at the handle's sign: a negative one reports 128 x 128, while any other
        // reports 64 x 32, whatever size the texture was created with.
        HI::TextureGetWidthFunction = [](int texture) { return texture < 0 ? 128 : 64; };
        HI::TextureGetHeightFunction = [](int texture) { return texture < 0 ? 128 : 32; };
        HI::FontLoadFunction = [](vystl::wstring) { return K_FONT; };
        HI::MeasureLineSpacingFunction = [](int) { return K_LINE_SPACING; };
        // Five characters measure 50 pixels, and an empty string measures 0.
        HI::MeasureStringXFunction = [](int, vystl::wstring text) {
            return K_CHARACTER_WIDTH * static_cast<float>(text.size());
        };
        HI::MeasureStringYFunction = [](int, vystl::wstring) { return static_cast<float>(K_LINE_SPACING); };

        // The renderer is handed a plain pointer, so this object keeps ownership and must hold the
        // device for as long as the renderer uses it.
        mpDevice = std::make_unique<Gfx::GraphicsDevice>(nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr);
        mpDevice->setScreenWidth(static_cast<int>(width));
        mpDevice->setScreenHeight(static_cast<int>(height));
        ZarvoLib::CGt2dRenderer::setGraphicsDevice(mpDevice.get());
        ZarvoLib::CGt2dRenderer::setGlobalScale(Xna::Vector2(scale, scale));
        // Drops events logged during the setup above, so a test's first event comes from its own
        // drawing.
        Recorded().events.clear();
    }
    ~TestHooks()
    {
        // The renderer lets go before the device is destroyed, and the hooks are cleared last, so
        // anything called during the release still finds them bound.
        ZarvoLib::CGt2dRenderer::Release();
        ZarvoLib::CGt2dRenderer::SetCornerTexture(nullptr);
        ZarvoLib::CGt2dRenderer::SetTexture(nullptr);
        // The scale is shared by the whole process; without this a test run at 0.5 would leave it
        // behind for the next.
        ZarvoLib::CGt2dRenderer::setGlobalScale(Xna::Vector2(1.0f, 1.0f));
        mpDevice.reset();
        using HI = Xna::HardwareInterface;
        HI::ApplyGlobalScaleToPoint = nullptr;
        HI::GetScreenWidthAndHeight = nullptr;
        HI::RenderSpriteFunction = nullptr;
        HI::DrawStringFunction = nullptr;
        HI::EndRenderingFunction = nullptr;
        HI::SetScissorRectangleFunction = nullptr;
        HI::EnableScissorRectangleFunction = nullptr;
        Gfx::RenderState::mpEnableScissorRectangleFunction = nullptr;
        HI::TextureCreateFunction = nullptr;
        HI::TextureLoadFunction = nullptr;
        HI::TextureGetWidthFunction = nullptr;
        HI::TextureGetHeightFunction = nullptr;
        HI::FontLoadFunction = nullptr;
        HI::MeasureLineSpacingFunction = nullptr;
        HI::MeasureStringXFunction = nullptr;
        HI::MeasureStringYFunction = nullptr;
    }
    // A copy's destructor would unbind the hooks while the first object was still in use.
    TestHooks(const TestHooks&) = delete;
    TestHooks& operator=(const TestHooks&) = delete;

    Gfx::GraphicsDevice* GetDevice() const { return mpDevice.get(); }

private:
    std::unique_ptr<Gfx::GraphicsDevice> mpDevice;
};

} // namespace Gt2dTest
