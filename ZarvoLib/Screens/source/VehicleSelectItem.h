#pragma once
// The front end's card of one player vehicle: a diamond backing tinted in the vehicle's colour with
// the vehicle's picture on it, a padlock over it while the vehicle is locked, the elite logo on the
// black paint job, and under it the vehicle's name or, while locked, a plate with the stars that
// unlock it. A NEW badge above and a GARAGE button below are optional. The card's own frame is
// K_SIZE square; the owner places and scales it, calls Update (and, if it wants the picture to
// breathe, UpdatePulse) once a frame and asks HasTouched with the frame's first tap.
#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class VehicleType;

// The plate under a locked card: the stars that unlock the vehicle over its backing.
class VehicleSelectItemUnlockThreshold : public CGt2dFrame {
public:
    static constexpr const char16_t* K_IMAGE = u"UI\\ios_style\\VEHICLE_LOCKED";

    VehicleSelectItemUnlockThreshold() = default;
    ~VehicleSelectItemUnlockThreshold() override;
    void Construct() override;
    // The plate shows the unlock threshold of the (red) vehicle name: 0 outside the unlock table.
    void SetItems(const vystl::wstring& vehicleName);
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectText& getText() const { return mText; }

private:
    CGt2dObjectText mText;
    CGt2dObjectImage mImage;
};

class VehicleSelectItem : public CGt2dFrame {
public:
    static constexpr float KF_SIZE = 215.0f;
    // Room in UTF-16 units for each button's caption (the longest vehicle name in any language is
    // well under it).
    static constexpr std::size_t KU_CAPTION_ROOM = 64;
    static constexpr const char16_t* K_BACKING_IMAGE = u"UI\\ios_style\\VEHICLE_BUTTON";
    static constexpr const char16_t* K_PADLOCK_IMAGE = u"UI\\ios_style\\PADLOCK";
    static constexpr const char16_t* K_ELITE_LOGO = u"elite_logo";
    // The picture's scale at rest, and the pulse the owner may run over it.
    static constexpr float KF_PICTURE_SCALE = 0.7f;
    static constexpr float KF_PULSE_RATE = 1.25f;
    static constexpr float KF_PULSE_LOW = 0.72f;
    static constexpr float KF_PULSE_HIGH = 0.8f;

    // The names get room for any player vehicle's, so that a card filled again on an entry
    // writes them in place.
    VehicleSelectItem();
    ~VehicleSelectItem() override;
    VehicleSelectItem(const VehicleSelectItem&) = delete;
    VehicleSelectItem& operator=(const VehicleSelectItem&) = delete;

    using CGt2dFrame::Construct;
    // Builds the card of the named (coloured) vehicle; type may be null (no name is shown then).
    // showDetails shows the backing, badge, name or plate and logo; without it only the picture
    // and the padlock.
    void Construct(VehicleType* type, bool locked, const vystl::wstring& name, bool isNew, bool showDetails,
                   bool showGarage);
    // Fills a built card with another vehicle and restarts the picture's pop.
    void SetupItem(StringId::EStringId nameId, ImageDictionary::EImage image, bool locked,
                   const vystl::wstring& name, bool isNew, bool showDetails);
    // Per frame: the elite logo, the badge's glint, the picture's pop and the backing's colour.
    void Update();
    // The picture breathes between 0.72 and 0.8 of its size; nothing while the garage button shows.
    void UpdatePulse();
    // The vehicle takes the colour the current player has chosen for it.
    void UpdateColours();
    // The picture and type follow the vehicle name.
    void UpdateColouredVehicleImage();
    // A touch on the picture counts (silently); a tap on the shown name counts with the
    // menu-select sound.
    bool HasTouched(Microsoft::Xna::Framework::Vector2 point);
    // The name and the plate hidden (the owner shows its own).
    void HideBottomElements();
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const vystl::wstring& getVehicleName() const { return mVehicleName; }
    const VehicleType* getVehicleType() const { return mpVehicleType; }
    bool getLocked() const { return mbLocked; }
    StringId::EStringId getNameStringId() const { return meNameStringId; }
    ImageDictionary::EImage getVehicleImageId() const { return meVehicleImage; }
    const CGt2dObjectImage& getBacking() const { return mBackingImage; }
    const CGt2dObjectImage& getVehicleImage() const { return mVehicleImage; }
    const CGt2dObjectImage& getEliteLogo() const { return mEliteLogo; }
    const CGt2dObjectImage& getPadlock() const { return mPadlockImage; }
    const Button& getNameButton() const { return mNameButton; }
    const Button& getNewButton() const { return mNewButton; }
    const Button& getGarageButton() const { return mGarageButton; }
    const VehicleSelectItemUnlockThreshold& getUnlockThreshold() const { return mUnlockThreshold; }
    // The resting place in the vehicle list (written by the list).
    Microsoft::Xna::Framework::Vector2 mHomePosition{0.0f, 0.0f};

private:
    void ApplyVisibility(bool isNew);

    CGt2dObjectImage mBackingImage;
    CGt2dObjectImage mVehicleImage;
    CGt2dObjectImage mEliteLogo;
    CGt2dObjectImage mPadlockImage;
    Microsoft::Xna::Framework::Graphics::Color mBackingColour;
    Button mNameButton;
    Button mNewButton;
    Button mGarageButton;
    VehicleSelectItemUnlockThreshold mUnlockThreshold;
    VehicleType* mpVehicleType = nullptr;
    ImageDictionary::EImage meVehicleImage = ImageDictionary::E_IMAGE_PLAYER_BUGGY;
    bool mbLocked = false;
    StringId::EStringId meNameStringId = StringId::EMPTY_STRING;
    vystl::wstring mVehicleName;
    // The vehicle's class (its name without the colour), written in place.
    vystl::wstring mVehicleClass;
    bool mbShowDetails = false;
    Animator mAnimator;
    int miPopTimeline = -1;
    bool mbShowGarageButton = false;
    bool mbConstructed = false;
};

} // namespace ZarvoLib
