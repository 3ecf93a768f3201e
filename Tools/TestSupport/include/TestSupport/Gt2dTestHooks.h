#pragma once
// The platform hooks the 2D toolkit reaches, bound for one test and unbound afterwards. Drawing,
// textures and fonts come from the API layer's recording hooks (sprites, strings, scissor
// rectangles and batch ends recorded in order; a created texture gets handle width * 1000 +
// height; font handle 7, every character 10 pixels wide). On top of them:
// - the screen: its pixel size and a plain global scale (x * scale, y * scale);
// - the scissor switch, recorded as "scissor on" / "scissor off";
// - a line spacing of 16, so a string measured at text height 16 is 10 pixels a character;
// - a graphics device of the screen's size for the renderer.

#include <memory>
#include <string>

#include "TestSupport/NarrowText.h"
#include "TestSupport/RecordingHooks.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaGraphics/RenderState.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dRenderer.h"

namespace TestSupport {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

class Gt2dTestHooks {
public:
    static constexpr int K_FONT = 7;
    static constexpr int K_LINE_SPACING = 16;

    explicit Gt2dTestHooks(float width = 1280.0f, float height = 720.0f, float scale = 1.0f)
    {
        using HI = Xna::HardwareInterface;
        Screen() = {width, height, scale};
        HI::ApplyGlobalScaleToPoint = [](float& x, float& y) {
            x *= Screen().scale;
            y *= Screen().scale;
        };
        HI::GetScreenWidthAndHeight = [](float& w, float& h) {
            w = Screen().width;
            h = Screen().height;
        };
        HI::EnableScissorRectangleFunction = [](bool on) {
            Recorded().events.push_back(on ? "scissor on" : "scissor off");
        };
        Gfx::RenderState::mpEnableScissorRectangleFunction = HI::EnableScissorRectangleFunction;
        HI::MeasureLineSpacingFunction = [](int) { return K_LINE_SPACING; };

        mpDevice =
            std::make_unique<Gfx::GraphicsDevice>(nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr);
        mpDevice->setScreenWidth(static_cast<int>(width));
        mpDevice->setScreenHeight(static_cast<int>(height));
        ZarvoLib::CGt2dRenderer::setGraphicsDevice(mpDevice.get());
        ZarvoLib::CGt2dRenderer::setGlobalScale(Xna::Vector2(scale, scale));
        Recorded().events.clear();
    }
    ~Gt2dTestHooks()
    {
        ZarvoLib::CGt2dRenderer::Release();
        ZarvoLib::CGt2dRenderer::SetCornerTexture(nullptr);
        ZarvoLib::CGt2dRenderer::SetTexture(nullptr);
        ZarvoLib::CGt2dRenderer::setGlobalScale(Xna::Vector2(1.0f, 1.0f));
        mpDevice.reset();
        Gfx::RenderState::mpEnableScissorRectangleFunction = nullptr;
    }
    Gt2dTestHooks(const Gt2dTestHooks&) = delete;
    Gt2dTestHooks& operator=(const Gt2dTestHooks&) = delete;

    Gfx::GraphicsDevice* GetDevice() const { return mpDevice.get(); }

private:
    struct ScreenSize {
        float width, height, scale;
    };
    static ScreenSize& Screen()
    {
        static ScreenSize sScreen{1280.0f, 720.0f, 1.0f};
        return sScreen;
    }

    // Bound first and put back last, with the rest of the hook table.
    RecordingHooks mRecording;
    std::unique_ptr<Gfx::GraphicsDevice> mpDevice;
};

} // namespace TestSupport
