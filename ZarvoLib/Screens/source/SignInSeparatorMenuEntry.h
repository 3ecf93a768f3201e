#pragma once
// An empty 20-pixel gap in the sign-in menu's list: draws nothing, is never selectable and only
// spaces the entries (the menu pulls it up by the entry gap). Owned by its menu.

#include "SignInMenuEntry.h"

namespace ZarvoLib {

class SignInSeparatorMenuEntry : public SignInMenuEntry {
public:
    static constexpr float KF_HEIGHT = 20.0f;

    SignInSeparatorMenuEntry(const vystl::wstring& id, int layer);
    ~SignInSeparatorMenuEntry() override;

    // 20 whatever the width.
    float getHeight() const override { return KF_HEIGHT; }
    bool getSelectable() const override { return false; }
    void setSelectable(bool) override { }
    void SetTextColour() override { mText.setColour(mNormalColour); }
};

} // namespace ZarvoLib
