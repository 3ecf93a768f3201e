#include "zelkui/WEXLA_ProfileBaseInfoCell.h"

#include "WEXLA_ProfileText.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"
#include "WEXLA_ProfileRules.h"

namespace zelk {

WEXLA_ProfileCellDelegate* WEXLA_ProfileBaseInfoCell::screen() const
{
    return dynamic_cast<WEXLA_ProfileCellDelegate*>(mDelegate);
}

void WEXLA_ProfileBaseInfoCell::setUserName(const std::string& name)
{
    if (mUserNameLbl)
        mUserNameLbl->setText(name);
}

void WEXLA_ProfileBaseInfoCell::setAvatarImg(const std::optional<std::string>& url)
{
    if (!url || *url == mPreviousAvatarUrl)
        return;
    mPreviousAvatarUrl = *url;
    if (mAvatarImg)
        mAvatarImg->setImage(uik::Image::named("default_avatar.png"));
    mAvatarRequest.request(*url, [this](uik::ImageRef image) { iconUrlDoneLoading(std::move(image)); });
}

void WEXLA_ProfileBaseInfoCell::iconUrlDoneLoading(uik::ImageRef image)
{
    if (mAvatarImg)
        mAvatarImg->setImage(image ? std::move(image) : uik::Image::named("default_avatar.png"));
}

void WEXLA_ProfileBaseInfoCell::switchLayoutPressed()
{
    if (WEXLA_ProfileCellDelegate* delegate = screen())
        delegate->switchLayout();
}

std::optional<std::string> WEXLA_ProfileBaseInfoCell::getCatString(int category)
{
    switch (category) {
    case K_CAT_USERNAME:
        return ProfileText(WEXLA_PROFILE_USERNAME_STR);
    case K_CAT_HOME:
        return ProfileText(WEXLA_PROFILE_HOME_STR);
    case K_CAT_GENDER:
        return ProfileText(WEXLA_PROFILE_GENDER_STR);
    case K_CAT_AGE:
        return ProfileText(WEXLA_PROFILE_AGE_STR);
    case K_CAT_EMAIL:
        return ProfileText(WEXLA_PROFILE_EMAIL_STR);
    case K_CAT_MOBILE:
        return ProfileText(WEXLA_PROFILE_MOBILE_STR);
    case K_CAT_PRIVACY:
        return ProfileText(WEXLA_STRING_PRIVACY_CAPS_COLON_STR);
    case K_CAT_REAL_NAME:
        return ProfileText(WEXLA_PROFILE_REAL_NAME_STR);
    case K_CAT_LAST_LOGIN:
        return ProfileText(WEXLA_FRIENDS_LAST_LOGIN_DEFAULT_STR);
    default:
        return std::nullopt;
    }
}

bool WEXLA_ProfileBaseInfoCell::activateEntry(int category, const std::string& text)
{
    if (mNumEntries >= getMaxEntries())
        return false;
    if (WEXLA_ProfileRules::trimmed(text).empty())
        return false;
    const std::shared_ptr<WEXLA_ProfileInfoEntryView>& entry = mEntries[size_t(mNumEntries)];
    if (entry) {
        entry->setHidden(false);
        entry->setMaxNumberOfLines(category == K_CAT_EMAIL ? 2 : 1);
        entry->setEntry(0, 0, getCatString(category), text);
        if (mNumEntries > 0 && mEntries[size_t(mNumEntries - 1)]) {
            const uik::Rect previous = mEntries[size_t(mNumEntries - 1)]->frame();
            uik::Rect frame = entry->frame();
            frame.origin.y = previous.maxY();
            entry->setFrame(frame);
        }
    }
    ++mNumEntries;
    return true;
}

void WEXLA_ProfileBaseInfoCell::clearEntry()
{
    mNumEntries = 0;
    for (const std::shared_ptr<WEXLA_ProfileInfoEntryView>& entry : mEntries) {
        if (!entry)
            continue;
        entry->clearEntry();
        entry->setHidden(true);
    }
}

} // namespace zelk
