/*
 * Each drawing hook gets a function that appends its arguments to one shared log, which a test
 * reads through Recorded() after running the code that draws. The load, create and measure hooks
 * answer with fixed arithmetic instead, so layout results can be worked out by hand. Constructing
 * RecordingHooks empties the log before it binds anything, and the log stays readable after the
 * object is gone, until the next one is constructed.
 */
#pragma once
// Binds the drawing hooks of the hook table to recorders for one test, and the stand-ins of
// DefaultHooks.h to every other hook nothing is bound to; puts the table back after.

#include <string>
#include <vector>

#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"

namespace TestSupport {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

// Filled by position from a braced list, so the field order must match the one in
// RenderSpriteFunction; swapping origin and scale, both Vector2, would still compile.
struct SpriteCall {
    int texture;
    Xna::Vector2 position;
    // False when the caller passed a null source; the source field then holds a
    // default-constructed Rectangle.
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

struct Recording {
    std::vector<SpriteCall> sprites;
    std::vector<StringCall> strings;
    // Every call in order: "sprite <depth>", "string <text>", "end", "scissor x y w h", ...
    std::vector<std::string> events;
    int endRendering = 0;
};

inline Recording& Recorded()
{
    // As a static of an inline function this is one object for the whole program, so the hooks,
    // which capture nothing, and the tests reach the same log.
    static Recording sRecording;
    return sRecording;
}

class RecordingHooks {
public:
    RecordingHooks()
    {
        using HI = Xna::HardwareInterface;
        Recorded() = Recording();
        HI::RenderSpriteFunction = [](int texture, Xna::Vector2 position, Gfx::Rectangle* source,
                                      Gfx::Color colour, float rotation, Xna::Vector2 origin,
                                      Xna::Vector2 scale, Gfx::SpriteEffects::ESpriteEffects effects,
                                      float depth, bool flag) {
            Recorded().sprites.push_back({texture, position, source != nullptr,
                                          source ? *source : Gfx::Rectangle(), colour, rotation, origin,
                                          scale, effects, depth, flag});
            // The number logged is the texture handle, so a sprite drawn with handle 105 gives
            // "sprite 105".
            Recorded().events.push_back("sprite " + std::to_string(texture));
        };
        HI::DrawStringFunction = [](int font, const vystl::wstring& text, Xna::Vector2 position,
                                    Gfx::Color colour, float rotation, Xna::Vector2 scale, bool outline,
                                    Xna::Vector2 outlineOffset, Gfx::Color outlineColour, bool shadow,
                                    Xna::Vector2 shadowOffset, Gfx::Color shadowColour, bool flag) {
            Recorded().strings.push_back({font, text, position, colour, rotation, scale, outline,
                                          outlineOffset, outlineColour, shadow, shadowOffset, shadowColour,
                                          flag});
            // The event keeps only the low byte of each character; the entry in strings has the
            // text uncut.
            Recorded().events.push_back("string " + std::string(text.begin(), text.end()));
        };
        HI::EndRenderingFunction = [] {
            ++Recorded().endRendering;
            Recorded().events.push_back("end");
        };
        HI::SetScissorRectangleFunction = [](Gfx::Rectangle r) {
            Recorded().events.push_back("scissor " + std::to_string(r.X) + " " + std::to_string(r.Y) + " " +
                                        std::to_string(r.Width) + " " + std::to_string(r.Height));
        };
        // Textures: handle = 100 + the name's length; 16 x 8 texels. Fonts: handle 7, spacing 21,
        // every character 10 x 20 pixels.
        HI::TextureLoadFunction = [](const vystl::wstring& name) { return 100 + int(name.size()); };
        // A 64 x 32 texture gets handle 64032, which tells sizes apart while the height stays
        // below 1000.
        HI::TextureCreateFunction = [](int width, int height) { return width * 1000 + height; };
        // Created textures also report 16 x 8 whatever size was asked for; only negative handles
        // give 128 x 128.
        HI::TextureGetWidthFunction = [](int texture) { return texture < 0 ? 128 : 16; };
        HI::TextureGetHeightFunction = [](int texture) { return texture < 0 ? 128 : 8; };
        HI::FontLoadFunction = [](const vystl::wstring&) { return 7; };
        HI::MeasureLineSpacingFunction = [](int font) { return font * 3; };
        // Three characters measure 30 wide, and empty text measures 0 wide but still 20 high.
        HI::MeasureStringXFunction = [](int, const vystl::wstring& text) { return 10.0f * text.size(); };
        HI::MeasureStringYFunction = [](int, const vystl::wstring&) { return 20.0f; };
        BindDefaultHooksWhereUnbound();
    }
    RecordingHooks(const RecordingHooks&) = delete;
    RecordingHooks& operator=(const RecordingHooks&) = delete;

private:
    // Being a member, it is constructed before the constructor's body binds the first recorder.
    SavedHooks mSaved;
};

} // namespace TestSupport
