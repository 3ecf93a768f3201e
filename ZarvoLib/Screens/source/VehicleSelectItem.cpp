/*
 * Implements the vehicle card and the star plate beneath it. Construct lays out all the parts
 * once, and SetupItem then refills a built card with another vehicle without repeating the layout.
 * ApplyVisibility decides which parts show from the lock and detail flags, while Update handles
 * what changes by frame: logo, glint, picture scale and backing colour. The vehicle name is the
 * key that picture, type, tint and logo are looked up from, so it has to be set before any of them
 * is refreshed.
 */
#include "VehicleSelectItem.h"

#include <string>

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float KF_HALF = VehicleSelectItem::KF_SIZE / 2.0f;
// Under the card: the name and the plate 25 below it; the garage button's foot further down.
const Vector2 K_CENTRE(KF_HALF, KF_HALF);
// With a card of 215 this is (107.5, 240), outside the card's own square.
const Vector2 K_UNDER(KF_HALF, VehicleSelectItem::KF_SIZE + 25.0f);
const Vector2 K_BADGE_FOOT(KF_HALF, 10.0f);
const Vector2 K_GARAGE_FOOT(KF_HALF, 292.0f);
const Vector2 K_LOGO_CORNER(KF_HALF + 10.0f, KF_HALF + 40.0f);

// Matches the lower-case word anywhere in the name, so the logo depends on the naming of the paint
// jobs alone.
bool IsEliteName(const vystl::wstring& name)
{
    return name.find(u"black") != vystl::wstring::npos;
}

} // namespace

VehicleSelectItemUnlockThreshold::~VehicleSelectItemUnlockThreshold()
{
    RemoveFromTree();
    Destruct();
}

void VehicleSelectItemUnlockThreshold::Construct()
{
    CGt2dFrame::Construct();
    // Opening text only; SetItems replaces it whole with bare digits.
    const vystl::wstring text =
        System::StringUtils::Format(LanguageManager::FindString(StringId::STARS_TO_UNLOCK_VEHICLE), u"0", 0);
    mText.Construct(Fonts::m2dHelveticaStdCnBd, text, 74.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mText.setHandle(Vector2(0.5f, 0.0f));
    mText.setPosition(Vector2(50.0f, 20.0f));
    mText.setColour(Color(0, 0, 0, 255));
    mImage.setImageTexture(TextureSheetManager::GetTexture(K_IMAGE));
    mImage.setPosition(Vector2(0.0f, 0.0f));
    const Vector2 size = mImage.getTextureSize();
    setInnerSize(size);
    setOriginalSize(size);
}

void VehicleSelectItemUnlockThreshold::SetItems(const vystl::wstring& vehicleName)
{
    const std::string digits = std::to_string(Progression::GetVehicleStarThreshold(vehicleName));
    // Digits are plain ASCII, so widening them one by one is exact: 120 becomes the three
    // characters 1, 2, 0.
    mText.setText(vystl::wstring(digits.begin(), digits.end()));
}

void VehicleSelectItemUnlockThreshold::Destruct()
{
    mText.Destruct();
}

void VehicleSelectItemUnlockThreshold::OnAddToTree()
{
    AddChild(&mImage, 0);
    AddChild(&mText, 0);
}

void VehicleSelectItemUnlockThreshold::OnRemoveFromTree()
{
    RemoveChild(&mImage);
    RemoveChild(&mText);
}

VehicleSelectItem::VehicleSelectItem()
{
    // The longest player vehicle's name is "heaviest_player_yellow".
    constexpr std::size_t room = 32;
    // That name has 22 characters, which leaves 10 spare. The class is the name without its
    // colour, so it fits as well. A longer name would still work, at the price of a new
    // allocation.
    mVehicleName.reserve(room);
    mVehicleClass.reserve(room);
    // The buttons' captions are laid out at every build of the card; with their room made here the
    // first build lays them out without a heap call either.
    for (Button* button : {&mNewButton, &mGarageButton, &mNameButton})
        button->getCaption().ReserveText(KU_CAPTION_ROOM);
}

VehicleSelectItem::~VehicleSelectItem()
{
    RemoveFromTree();
    Destruct();
}

void VehicleSelectItem::Construct(VehicleType* type, bool locked, const vystl::wstring& name, bool isNew,
                                  bool showDetails, bool showGarage)
{
    // A rebuilt card lets go of what the last build made first.
    if (mbConstructed)
        Destruct();
    mbConstructed = true;
    CGt2dFrame::Construct();
    // The type passed in decides the caption and whether the logo is set here;
    // UpdateColouredVehicleImage below replaces this pointer with the one found by name.
    mpVehicleType = type;
    meNameStringId = type ? type->meDisplayName : StringId::EMPTY_STRING;
    mbLocked = locked;
    mbShowDetails = showDetails;
    mVehicleName = name;
    mbShowGarageButton = showGarage;

    mNewButton.Construct(1.0f);
    mNewButton.SetText(StringId::NEW, Button::E_STYLE_NEW_NAME, false);
    mNewButton.setVisible(isNew);
    mNewButton.setPosition(K_BADGE_FOOT);
    mNewButton.setHandle(Vector2(0.5f, 1.0f));
    mNewButton.SetMaxWidth(300.0f);
    mNewButton.setPressFeedback(false);

    mGarageButton.Construct(1.0f);
    mGarageButton.SetText(StringId::GARAGE, Button::E_STYLE_TITLE_NAME, false);
    mGarageButton.setVisible(showGarage);
    mGarageButton.setPosition(K_GARAGE_FOOT);
    mGarageButton.setHandle(Vector2(0.5f, 1.0f));
    mGarageButton.setPressFeedback(false);

    mNameButton.Construct(1.0f);
    mNameButton.SetText(meNameStringId, Button::E_STYLE_BLACK, true);
    mNameButton.setHandle(Vector2(0.5f, 0.0f));
    mNameButton.setPosition(K_UNDER);
    mNameButton.setScaleFloat(0.8f);
    mNameButton.setPressFeedback(true);

    mBackingImage.setImageTexture(TextureSheetManager::GetTexture(K_BACKING_IMAGE));
    mBackingImage.setRotation(45.0f);
    mBackingImage.setHandle(Vector2(0.5f, 0.5f));
    mBackingImage.setPosition(K_CENTRE);
    mBackingColour = mBackingImage.getColour();

    mPadlockImage.setImageTexture(TextureSheetManager::GetTexture(K_PADLOCK_IMAGE));
    mPadlockImage.setHandle(Vector2(0.5f, 0.5f));
    mPadlockImage.setPosition(K_CENTRE);
    mPadlockImage.setScaleFloat(0.9f);

    mUnlockThreshold.Construct();
    mUnlockThreshold.setHandle(Vector2(0.5f, 0.0f));
    mUnlockThreshold.setPosition(K_UNDER);

    mEliteLogo.setImageTexture(UIImageDictionary::GetTexture(K_ELITE_LOGO));
    mEliteLogo.setHandle(Vector2(0.0f, 0.0f));
    mEliteLogo.setPosition(K_LOGO_CORNER);
    if (type)
        mEliteLogo.setVisible(IsEliteName(mVehicleName));

    // Has to run before the picture's texture is set, since it chooses meVehicleImage from the
    // name.
    UpdateColouredVehicleImage();
    if (locked)
        mUnlockThreshold.SetItems(name);

    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(meVehicleImage));
    mVehicleImage.setScaleFloat(KF_PICTURE_SCALE);
    mVehicleImage.setHandle(Vector2(0.5f, 0.5f));
    mVehicleImage.setPosition(K_CENTRE);

    // Has the final say over the badge's visibility set above, so a new vehicle shows no badge on
    // a card without details.
    ApplyVisibility(isNew);

    mAnimator.ClearAllTimelines();
    // Stores the new timeline's index in miPopTimeline, which the keys below need. The picture
    // goes from 0.7 to 0.9 at 0.1 and back to 0.7 at 0.3; building the card does not play it,
    // SetupItem does.
    mAnimator.CreateTimeline(miPopTimeline);
    mAnimator.AddKey(miPopTimeline, 0.0f, KF_PICTURE_SCALE);
    mAnimator.AddKey(miPopTimeline, 0.1f, 0.9f);
    mAnimator.AddKey(miPopTimeline, 0.3f, KF_PICTURE_SCALE);

    // The size covers the square alone; the name, the plate and the garage button reach beyond it.
    setInnerSize(Vector2(KF_SIZE, KF_SIZE));
    setOriginalSize(getInnerSize());
}

// The name and the plate exclude each other through mbLocked. The padlock ignores mbShowDetails,
// so a locked small card shows its picture and padlock only. The logo is left to Update and the
// garage button to Construct.
void VehicleSelectItem::ApplyVisibility(bool isNew)
{
    mBackingImage.setVisible(mbShowDetails);
    mNewButton.setVisible(mbShowDetails && isNew);
    mNameButton.setVisible(mbShowDetails && !mbLocked);
    mUnlockThreshold.setVisible(mbShowDetails && mbLocked);
    mPadlockImage.setVisible(mbLocked);
}

// Takes the picture and caption as ids from the caller instead of looking them up. The ids and
// type that the getters return are not changed here; they stay as the last build or recolour left
// them.
void VehicleSelectItem::SetupItem(StringId::EStringId nameId, ImageDictionary::EImage image, bool locked,
                                  const vystl::wstring& name, bool isNew, bool showDetails)
{
    mbShowDetails = showDetails;
    mbLocked = locked;
    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(image));
    mVehicleImage.setScaleFloat(KF_PICTURE_SCALE);
    mVehicleName = name;
    // The unlock table lists the red paint of each vehicle.
    if (locked)
        mUnlockThreshold.SetItems(VehicleTypes::SetVehicleName(name, u"red"));
    else
        mNameButton.SetText(nameId, Button::E_STYLE_BLACK, true);
    // Only one of plate and caption was refilled; the other may hold the last vehicle's text, and
    // this call hides it.
    ApplyVisibility(isNew);
    // Rewound before playing, so that a quick change of highlight starts the pop afresh.
    mAnimator.Reset(miPopTimeline);
    mAnimator.Play(miPopTimeline);
}

void VehicleSelectItem::Update()
{
    // Decided again each frame because SetupItem and UpdateColours can change the name. A card
    // without details loses the logo here even if Construct showed it.
    mEliteLogo.setVisible(IsEliteName(mVehicleName) && mbShowDetails);
    mNewButton.UpdateGlint(View::GetGameTimestep());
    mAnimator.Update(View::GetGameTimestep());
    mVehicleImage.setScaleFloat(mAnimator.GetFloat(miPopTimeline));
    // An unlocked card is tinted by the colour in its name; a locked one uses the colour saved in
    // Construct.
    mBackingImage.setColour(
        mbLocked ? mBackingColour : PlayerColourList::GetColour(VehicleTypes::GetColourName(mVehicleName)));
}

void VehicleSelectItem::UpdatePulse()
{
    if (mbShowGarageButton)
        return;
    // Written straight to the picture and not to the timeline, so once the owner stops calling
    // this, the next Update brings back the timeline's scale.
    mVehicleImage.setScaleFloat(Pulse::PulseTime(KF_PULSE_RATE, KF_PULSE_LOW, KF_PULSE_HIGH));
}

// Needs a current session; only the player may be null. The lock state and the caption id stay as
// they are.
void VehicleSelectItem::UpdateColours()
{
    const SessionPlayer* player = Progression::getCurrentSession()->GetCurrentPlayer();
    // Without a player in turn the vehicle keeps its colour. The class and the coloured name are
    // written into kept texts.
    if (player) {
        // The class comes first because the player's colour is looked up by it. If that colour is
        // red, heaviest_player_yellow has its yellow replaced by red, with mVehicleName both read
        // and written.
        VehicleTypes::GetBaseName(mVehicleName, &mVehicleClass);
        VehicleTypes::SetVehicleName(mVehicleName, player->GetColourName(mVehicleClass), &mVehicleName);
    }
    UpdateColouredVehicleImage();
    mVehicleImage.setImageTexture(ImageDictionary::GetTexture(meVehicleImage));
    mVehicleImage.setScaleFloat(KF_PICTURE_SCALE);
}

// Updates the id and the type only; both callers set the texture on mVehicleImage themselves
// afterwards.
void VehicleSelectItem::UpdateColouredVehicleImage()
{
    meVehicleImage = VehicleTypes::GetVehicleImage(mVehicleName);
    mpVehicleType = VehicleTypes::FindVehicle(mVehicleName);
}

// Not a plain query, since a hit on the name plays a sound. The picture is tested first, so a
// touch inside both stays silent.
bool VehicleSelectItem::HasTouched(Vector2 point)
{
    if (mVehicleImage.IsPointInsideBounds(point))
        return true;
    const auto& touches = InputManager::mTouchInputState;
    // The name is tested against the current first touch and not against point, so callers should
    // pass that same touch. The visibility check keeps the hidden name of a locked or small card
    // from counting.
    if (touches.GetNumTouchPoints() >= 1 && mNameButton.getVisible() &&
        mNameButton.IsPointInsideBounds(touches.GetTouchPoint(0))) {
        View::PlayMenuSelect();
        return true;
    }
    return false;
}

// Lasts until the next Construct or SetupItem, which set both again through ApplyVisibility.
void VehicleSelectItem::HideBottomElements()
{
    mNameButton.setVisible(false);
    mUnlockThreshold.setVisible(false);
}

// Also run by the destructor, whether or not the card was built. The name texts keep their
// reserved room for the next build, and clearing mbConstructed stops that build from coming here
// again.
void VehicleSelectItem::Destruct()
{
    mNameButton.Destruct();
    mNewButton.Destruct();
    mGarageButton.Destruct();
    mUnlockThreshold.Destruct();
    mAnimator.ClearAllTimelines();
    miPopTimeline = -1;
    mbConstructed = false;
}

// Every part is added, shown or not; visibility is switched separately. Backing 1, picture 2 and
// padlock 4 follow the order in which they lie over each other.
void VehicleSelectItem::OnAddToTree()
{
    AddChild(&mGarageButton, 2);
    AddChild(&mNewButton, 2);
    AddChild(&mUnlockThreshold, 0);
    AddChild(&mNameButton, 0);
    AddChild(&mBackingImage, 1);
    AddChild(&mVehicleImage, 2);
    AddChild(&mEliteLogo, 2);
    AddChild(&mPadlockImage, 4);
}

// Takes out the same eight parts that OnAddToTree adds; a part added there needs its line here.
// They are members, so nothing is deleted.
void VehicleSelectItem::OnRemoveFromTree()
{
    RemoveChild(&mGarageButton);
    RemoveChild(&mNewButton);
    RemoveChild(&mUnlockThreshold);
    RemoveChild(&mNameButton);
    RemoveChild(&mBackingImage);
    RemoveChild(&mVehicleImage);
    RemoveChild(&mEliteLogo);
    RemoveChild(&mPadlockImage);
}

} // namespace ZarvoLib
