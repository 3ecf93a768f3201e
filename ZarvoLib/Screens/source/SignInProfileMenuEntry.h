#pragma once
// A save-profile tile of the sign-in menu: the "profile_button" image with the profile's name and
// its count out of 270 (the count ends 5 pixels left of "/ 270"). The caption, a literal name or a
// string id, shows only through the name text. Owned by its menu.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "SignInMenuEntry.h"

namespace ZarvoLib {

class SignInProfileMenuEntry : public SignInMenuEntry {
public:
    static constexpr float KF_NAME_HEIGHT = 60.0f;
    static constexpr float KF_OUT_OF_HEIGHT = 45.0f;
    // The gap between the count's right edge and "/ 270".
    static constexpr float KF_COUNT_GAP = 5.0f;

    SignInProfileMenuEntry(StringId::EStringId caption, int count, const vystl::wstring& id, int layer);
    SignInProfileMenuEntry(const vystl::wstring& caption, int count, const vystl::wstring& id, int layer);
    ~SignInProfileMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The image's height.
    float getHeight() const override { return mProfileImage.getInnerSize().Y; }

    const CGt2dObjectText& getNameText() const { return mNameText; }
    const CGt2dObjectText& getCountText() const { return mCountText; }
    const CGt2dObjectText& getOutOfText() const { return mOutOfText; }

private:
    void Initialise(int count);

    CGt2dObjectImage mProfileImage;
    CGt2dObjectText mNameText;
    CGt2dObjectText mCountText;
    CGt2dObjectText mOutOfText;
};

} // namespace ZarvoLib
