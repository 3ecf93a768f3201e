/*
 * Builds the panel that lists the current level's star awards on a backing tinted by game mode,
 * with the current intersection's sign near its right edge. Construct fills the parts from the
 * level and the profile, and OnAddToTree then hangs them on the panel. The parts are members
 * attached by address, so they are taken off the tree before they are rebuilt or destroyed. A
 * change of level, mode or awards shows only after another Construct.
 */
#include "ZarvoLibScreens/LoadingStarThresholds.h"

#include <string>

#include "Z4Gt2d/CGt2dFont.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr const char16_t* K_BACKING = u"UI\\ios_style\\STAR_THRESH_BACKING";
constexpr const char16_t* K_TINT = u"UI\\ios_style\\STAR_THRESH_TINT";
constexpr const char16_t* K_STAR = u"UI\\ios_style\\STAR";
constexpr float KF_DESCRIPTION_HEIGHT = 36.0f;
constexpr float KF_ROW_STEP = 97.0f;

Color EventColour(Progression::EGameMode mode)
{
    switch (mode) {
    case Progression::E_GAME_MODE_ARCADE:
        return Color::getEventRoadBlock();
    case Progression::E_GAME_MODE_ENDLESS:
        return Color::getEventZidiZudi();
    default:
        // Vova Ra and the tutorial.
        return Color::getEventVovaRa();
    }
}

bool AwardWon(int index)
{
    // Without a current player no award is held.
    return Profile::CurrentRecord() && Profile::DoesPlayerHaveStarAward(index);
}

} // namespace

void IntersectionSign::Construct()
{
    // Detached first, because the next line overwrites the image and it must not be in the tree
    // while that happens.
    mImage.RemoveFromTree();
    mImage = CGt2dObjectImage();
    const int intersection = Progression::getCurrentIntersectionIndex();
    // Stays null when there is no current intersection (a negative index), so the sign then
    // carries no picture.
    CGtTexture* picture = nullptr;
    if (intersection >= 0) {
        // Index 4 gives "intersection_sign4". The name is plain ASCII, so widening it character by
        // character loses nothing.
        const std::string name = "intersection_sign" + std::to_string(intersection);
        picture = UIImageDictionary::GetTexture(vystl::wstring(name.begin(), name.end()));
    }
    mImage.setImageTexture(picture);
    // The frame takes the same scaled size as its image, so whoever places the sign can align it
    // by the picture's real edges.
    const Vector2 size = mImage.getTextureSize() * KF_SCALE;
    mImage.setInnerSize(size);
    setInnerSize(size);
    setOriginalSize(size);
}

void IntersectionSign::OnAddToTree()
{
    AddChild(&mImage, 0);
}

void IntersectionSign::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

LoadingStarThresholds::~LoadingStarThresholds()
{
    OnRemoveFromTree();
    Destruct();
}

void LoadingStarThresholds::Construct()
{
    // Undoes an earlier Construct, so that the panel can be built again for another level. The
    // parts stay detached until OnAddToTree runs.
    OnRemoveFromTree();
    Destruct();

    mTitle.Construct(Fonts::m2dHelveticaStdCnBd, StringId::STAR_OBJECTIVES, 64.0f,
                     CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mTitle.setPosition(Vector2(38.0f, 10.0f));
    mTitle.setColour(Color::getBlack());

    // A fresh image drops whatever the previous build had set on it; the tint and the stars are
    // reset the same way.
    mBacking = CGt2dObjectImage();
    mBacking.setImageTexture(TextureSheetManager::GetTexture(K_BACKING));
    mBacking.setPosition(Vector2(0.0f, 0.0f));

    mTint = CGt2dObjectImage();
    mTint.setImageTexture(TextureSheetManager::GetTexture(K_TINT));
    mTint.setPosition(Vector2(0.0f, 0.0f));
    mTint.setColour(EventColour(Progression::getCurrentGameMode()));

    mSign.Construct();
    mSign.setHandle(Vector2(1.0f, 0.0f));
    // With its handle at the top right, the sign ends 30 pixels before the backing's right edge
    // whatever its picture's width. The backing's size is read here, so its texture has to be set
    // earlier.
    mSign.setPosition(Vector2(mBacking.getInnerSize().X - 30.0f, 20.0f));

    // Slots the level gives no award keep an empty text and a hidden star.
    for (int k = 0; k < KI_NUM_AWARDS; ++k) {
        maStars[k] = CGt2dObjectImage();
        maStars[k].setVisible(false);
        maDescriptions[k].Construct(Fonts::m2dHelveticaStdMedCn, vystl::wstring(), KF_DESCRIPTION_HEIGHT,
                                    CGt2dObjectText::E_TEXT_EFFECT_NONE);
    }

    // Rows follow the order of the level's awards, while the slot in the arrays follows the
    // award's own index. Each row lies 97 lower than the one before: the third has its star at 94
    // + 2 * 97 = 288 and its text base at 308.
    float starY = 94.0f;
    float textY = 114.0f;
    if (Level* level = Progression::getCurrentLevel()) {
        for (const auto& award : level->maStarAwards) {
            const int i = award->miIndex;
            // An index outside the arrays would write past them. The award is skipped before the
            // row advances, so it leaves no gap.
            if (i < 0 || i >= KI_NUM_AWARDS)
                continue;
            CGt2dObjectImage& star = maStars[i];
            star.setImageTexture(TextureSheetManager::GetTexture(K_STAR));
            star.setPosition(Vector2(673.0f, starY));
            // The star is placed for every listed award but shown only for one already won.
            star.setVisible(AwardWon(i));

            const vystl::wstring text =
                FormatStarDescriptionString(award->meStringId, award->meType, award->maParams);
            CGt2dObjectText& description = maDescriptions[i];
            // Replaces the empty text that the loop above put in this slot.
            description.Construct(Fonts::m2dHelveticaStdMedCn, text, KF_DESCRIPTION_HEIGHT,
                                  CGt2dObjectText::E_TEXT_EFFECT_NONE);
            description.setBoxWidth(520.0f);
            // Every line starts at the box's left edge.
            description.setLineJustification(static_cast<CGt2dObjectText::ELineJustification>(4));
            description.setWordWrap(true);
            description.setLineSpacing(-6.0f);
            // Measured at the height the text is drawn with, or the one-line test would not match
            // the screen. Without the font the width counts as 0, hence as one line. In the first
            // row one line starts at 116 and a wrapped text at 103.
            const float width = Fonts::m2dHelveticaStdMedCn
                                    ? Fonts::m2dHelveticaStdMedCn->GetStringWidth(text, KF_DESCRIPTION_HEIGHT)
                                    : 0.0f;
            // A text that wraps to two lines starts higher so that both fit its row.
            description.setPosition(Vector2(36.0f, width > KF_ONE_LINE_WIDTH ? textY - 11.0f : textY + 2.0f));
            description.setColour(Color::getCharcoal());
            starY += KF_ROW_STEP;
            textY += KF_ROW_STEP;
        }
    }
    setInnerSize(mBacking.getInnerSize());
    setOriginalSize(mBacking.getInnerSize());
}

void LoadingStarThresholds::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mTint, 0);
    AddChild(&mSign, 0);
    AddChild(&mTitle, 0);
    for (int k = 0; k < KI_NUM_AWARDS; ++k) {
        // Unused slots are attached too: their star is hidden and their text empty, so the tree
        // has the same shape for any number of awards.
        AddChild(&maStars[k], 0);
        AddChild(&maDescriptions[k], 0);
    }
}

// Also called by Construct and the destructor, so it runs on parts that may never have been
// attached.
void LoadingStarThresholds::OnRemoveFromTree()
{
    mBacking.RemoveFromTree();
    mTint.RemoveFromTree();
    mSign.RemoveFromTree();
    mTitle.RemoveFromTree();
    for (int k = 0; k < KI_NUM_AWARDS; ++k) {
        maStars[k].RemoveFromTree();
        maDescriptions[k].RemoveFromTree();
    }
}

// Releases only the texts; Construct renews the images by assignment. The texts have to be off the
// tree by then, so both callers detach first.
void LoadingStarThresholds::Destruct()
{
    for (CGt2dObjectText& description : maDescriptions)
        description.Destruct();
    mTitle.Destruct();
}

} // namespace ZarvoLib
