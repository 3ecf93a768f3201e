/*
 * Fills the two cards that show a location's star counts. Each Construct reads the numbers once,
 * builds the text and sizes the frame to its content, so a later change in stars needs another
 * Construct. The parts are attached when the card enters the tree and detached when it leaves or
 * is destroyed.
 */
#include "LocationCards.h"

#include <string>

#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;

// The stars every location offers: three intersections, three modes, five stars.
constexpr int KI_LOCATION_STARS = 45;

// Widens character by character, which is right only for ASCII; the callers pass digits and a
// slash.
vystl::wstring Wide(const std::string& text)
{
    return vystl::wstring(text.begin(), text.end());
}

} // namespace

LockedLocation::~LockedLocation()
{
    mStarsNeededText.RemoveFromTree();
    mLockedImage.RemoveFromTree();
}

void LockedLocation::Construct(int location)
{
    // A location outside the catalogue shows 0 instead of reading past the list.
    const bool known = location >= 0 && static_cast<size_t>(location) < Levels::maLocations.size();
    const int needed = known ? Levels::maLocations[static_cast<size_t>(location)].miStarsRequired : 0;
    mStarsNeededText.Construct(Fonts::m2dHelveticaStdBd, Wide(std::to_string(needed)), 110.0f,
                               CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mStarsNeededText.setPosition(Vector2(170.0f, 74.0f));
    mStarsNeededText.setColour(Microsoft::Xna::Framework::Graphics::Color(0, 0, 0, 255));
    mLockedImage.setImageTexture(TextureSheetManager::GetTexture(u"UI\\ios_style\\LOCATION_LOCKED"));
    mLockedImage.setPosition(Vector2(0.0f, 0.0f));
    // The card is as large as its picture, so its owner can centre it with a handle of one half.
    setInnerSize(mLockedImage.getInnerSize());
    setOriginalSize(mLockedImage.getInnerSize());
}

void LockedLocation::Destruct()
{
    mStarsNeededText.Destruct();
}

void LockedLocation::OnAddToTree()
{
    AddChild(&mLockedImage, 0);
    // One layer above the picture, or the picture could cover the number.
    AddChild(&mStarsNeededText, 1);
}

void LockedLocation::OnRemoveFromTree()
{
    mStarsNeededText.RemoveFromTree();
    mLockedImage.RemoveFromTree();
}

LocationStarsWon::~LocationStarsWon()
{
    mStarsText.RemoveFromTree();
}

void LocationStarsWon::Construct(int location)
{
    // Without a current player (the flow tests) nothing is won.
    const int won = Profile::CurrentRecord() ? Progression::GetLocationStarsWon(location) : 0;
    // With 12 stars won the text reads "12/45".
    const vystl::wstring text = Wide(std::to_string(won) + "/" + std::to_string(KI_LOCATION_STARS));
    mStarsText.Construct(Fonts::m2dHelveticaStdBd, text, 76.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mStarsText.setPosition(Vector2(0.0f, 0.0f));
    // The frame follows the text's size, so it grows with the number of digits.
    setInnerSize(mStarsText.getInnerSize());
    setOriginalSize(mStarsText.getInnerSize());
}

void LocationStarsWon::Destruct()
{
    mStarsText.Destruct();
}

void LocationStarsWon::OnAddToTree()
{
    AddChild(&mStarsText, 0);
}

void LocationStarsWon::OnRemoveFromTree()
{
    mStarsText.RemoveFromTree();
}

} // namespace ZarvoLib
