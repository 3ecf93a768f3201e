#pragma once
// The widgets' test bench: the 2D toolkit's recording hooks on a 1280 x 720 screen, the test font
// (10 pixels a character at height 16, so 50 at the buttons' height 80) as every widget font, and
// plain cells of one sheet registered under the sheet paths and UI image names the widgets ask
// for. Taps are scripted per test; the menu sounds are read from the view's sound slots.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWidgets/MotionGestureIcon.h"

namespace WidgetTest {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

struct SheetCell {
    const char16_t* path;
    int width;
    int height;
};

// End pieces 20 x 64, middles 10 x 64; the sheen's caps 60 x 168; the back button 96 x 90; the
// paint button 160 x 112 with a 64 x 96 can; the pad icons 50 x 40; gesture frames 64 x 64.
const SheetCell K_CELLS[] = {
    {u"UI/ios_style/CONTINUE_END", 20, 64},
    {u"UI/ios_style/CONTINUE_MID", 10, 64},
    {u"UI/ios_style/WHITE_BUTTON_END", 20, 64},
    {u"UI/ios_style/WHITE_BUTTON_MID", 10, 64},
    {u"UI/ios_style/RED_BUTTON_END", 20, 64},
    {u"UI/ios_style/RED_BUTTON_MID", 10, 64},
    {u"UI/ios_style/VEHICLE_NAME_END", 20, 64},
    {u"UI/ios_style/VEHICLE_NAME_MID", 10, 64},
    {u"UI/ios_style/TITLE_NAME_END", 20, 64},
    {u"UI/ios_style/TITLE_NAME_MID", 10, 64},
    {u"UI/ios_style/TITLE_NAME_END_SHADING", 20, 64},
    {u"UI/ios_style/TITLE_NAME_MID_SHADING", 10, 64},
    {u"UI/ios_style/1_SHEEN_LEFT", 60, 168},
    {u"UI/ios_style/1_SHEEN MID", 32, 168},
    {u"UI/ios_style/1_SHEEN_RIGHT", 60, 168},
    {u"UI/ios_style/GEN_BUTTON_BACK", 96, 90},
    {u"UI/ios_style/VEHICLE_SPRAY_BUTTON", 160, 112},
    {u"UI/ios_style/VEHICLE_SPRAY_CAN", 64, 96},
    {u"UI/ios_style/STAR", 50, 40},
    {u"Screens/MenuArrows", 64, 32},
    {u"UI/V2/MOTION/JUMP_00", 64, 64},
    {u"UI/V2/MOTION/JUMP_01", 64, 64},
    {u"UI/V2/MOTION/JUMP_02", 64, 64},
};

const std::pair<const char16_t*, const char16_t*> K_UI_NAMES[] = {
    {u"green_button_end", u"UI/ios_style/CONTINUE_END"},
    {u"green_button_mid", u"UI/ios_style/CONTINUE_MID"},
    {u"white_button_end", u"UI/ios_style/WHITE_BUTTON_END"},
    {u"white_button_mid", u"UI/ios_style/WHITE_BUTTON_MID"},
    {u"red_button_end", u"UI/ios_style/RED_BUTTON_END"},
    {u"red_button_mid", u"UI/ios_style/RED_BUTTON_MID"},
    {u"black_button_end", u"UI/ios_style/VEHICLE_NAME_END"},
    {u"black_button_mid", u"UI/ios_style/VEHICLE_NAME_MID"},
    {u"title_name_end", u"UI/ios_style/TITLE_NAME_END"},
    {u"title_name_mid", u"UI/ios_style/TITLE_NAME_MID"},
    {u"title_name_end_shading", u"UI/ios_style/TITLE_NAME_END_SHADING"},
    {u"title_name_mid_shading", u"UI/ios_style/TITLE_NAME_MID_SHADING"},
    {u"A", u"UI/ios_style/STAR"},
    {u"B", u"UI/ios_style/STAR"},
};

// Registers each cell under its path as the sheet's top-left corner at the cell's size.
template <std::size_t N>
void AddCells(Gfx::Texture2D* sheet, const SheetCell (&cells)[N])
{
    for (const SheetCell& cell : cells)
        ZarvoLib::TextureSheetManager::AddTexture(
            cell.path, new ZarvoLib::CGtTexture(
                           sheet, Gfx::Rectangle(0, 0, cell.width, cell.height),
                           Xna::Vector2(static_cast<float>(cell.width), static_cast<float>(cell.height))));
}

// Registers the cells above on the sheet in the first free texture slot, and the UI image names;
// returns the slot.
inline int AddWidgetCells(Gfx::Texture2D* sheet)
{
    const int slot = ZarvoLib::CGtTextureArray::maTextures.empty()
                         ? 0
                         : ZarvoLib::CGtTextureArray::maTextures.rbegin()->first + 1;
    ZarvoLib::CGtTextureArray::SetTexture(slot, sheet);
    AddCells(sheet, K_CELLS);
    for (const auto& [name, path] : K_UI_NAMES)
        ZarvoLib::UIImageDictionary::maImagePaths.insert({name, path});
    return slot;
}

// Forgets the cells, the UI image names and the sheet's slot.
inline void RemoveWidgetCells(int slot)
{
    ZarvoLib::TextureSheetManager::Release();
    ZarvoLib::UIImageDictionary::maImagePaths.clear();
    ZarvoLib::CGtTextureArray::maTextures.erase(slot);
}

class WidgetFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::CGtTextureArray::maTextures.clear();
        AddWidgetCells(&mSheet);
        ZarvoLib::Fonts::m2dHelveticaStdCnBd = mFont.Get();
        ZarvoLib::Fonts::m2dHelveticaStdMedCnItalic = mFont.Get();
        ZarvoLib::View::SetGameTimestep(1.0f / 30.0f);
        ZarvoLib::InputManager::setShowRealInput(true);
    }
    void TearDown() override
    {
        ZarvoLib::AudioMixer::DestroyInstance(ZarvoLib::View::mMenuNavigate);
        ZarvoLib::AudioMixer::UpdateRemoveOldInstances();
        ZarvoLib::InputManager::mTouchInputState.AddTouchPoints({});
        ZarvoLib::InputManager::setShowRealInput(false);
        ZarvoLib::VoiceOverQueue::mbShowingSubtitles = false;
        ZarvoLib::MotionGestureIcon::mAnimationFrameTimings.clear();
        ZarvoLib::Fonts::m2dHelveticaStdCnBd = nullptr;
        ZarvoLib::Fonts::m2dHelveticaStdMedCnItalic = nullptr;
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::UIImageDictionary::maImagePaths.clear();
        ZarvoLib::CGtTextureArray::maTextures.clear();
        ZarvoLib::View::ResetStatics();
    }

    static void Tap(std::vector<Xna::Vector2> points)
    {
        ZarvoLib::InputManager::mTouchInputState.AddTouchPoints(
            vystl::vector<Xna::Vector2>(points.begin(), points.end()));
    }
    // The audio of the last menu sound played since the test began; E_AUDIO_COUNT for none.
    static ZarvoLib::AudioDictionary::EAudio LastMenuSound()
    {
        const ZarvoLib::MixerInstance* sound = ZarvoLib::View::mMenuNavigate;
        return sound ? sound->getAudio() : ZarvoLib::AudioDictionary::E_AUDIO_COUNT;
    }
    static ZarvoLib::CGtTexture* Cell(const char16_t* path)
    {
        return ZarvoLib::TextureSheetManager::GetTexture(path);
    }

    TestSupport::Gt2dTestHooks mHooks;
    TestSupport::TextTestFont mFont;
    Gfx::Texture2D mSheet{nullptr, 512, 512, 21};
};

} // namespace WidgetTest
