#pragma once
// The avatar row of the settings screen. Closed ("WEXLA_ProfileSettingsEditImageCell", reuse
// "CellProfileImageEdit"): the current avatar next to the title and Edit. Open
// ("WEXLA_ProfileSettingsEditingImageCell", reuse "CellEditImage"): the current picture and,
// below it, every avatar of the gallery, five to a line; touching one selects it (the previous
// one is deselected), shows its picture as the current one and reports the change. The current
// picture shows "default_avatar_40x40.png" until its own comes, and keeps it when none comes.
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "uik/Image.h"
#include "WEXLA_AvatarView.h"
#include "zelkui/WEXLA_PictureRequest.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class IdentityAvatar;

// The current picture of both rows.
class WEXLA_ProfileSettingsIcon {
public:
    void setIcon(uik::ImageView* view, const std::optional<std::string>& url);

private:
    WEXLA_PictureRequest mRequest;
};

class WEXLA_ProfileSettingsEditImageCell : public WEXLA_ProfileSettingsEditCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditImageCell"; }
    WEXLA_ProfileSettingsEditImageCell() : WEXLA_ProfileSettingsEditCell("CellProfileImageEdit") { }

    void setIcon(const std::optional<std::string>& url) { mIcon.setIcon(mIconImgView.get(), url); }

    std::shared_ptr<uik::ImageView> mIconImgView;

private:
    WEXLA_ProfileSettingsIcon mIcon;
};

class WEXLA_ProfileSettingsEditingImageCell : public WEXLA_ProfileSettingsEditingCell,
                                              public WEXLA_AvatarViewDelegate {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingImageCell"; }
    static double getNewHeight(int avatars);
    WEXLA_ProfileSettingsEditingImageCell() : WEXLA_ProfileSettingsEditingCell("CellEditImage") { }

    void setIcon(const std::optional<std::string>& url) { mIcon.setIcon(mIconImgView.get(), url); }
    void removeAvatars();
    void addAvatar(std::shared_ptr<IdentityAvatar> avatar);
    void avatarSelected(WEXLA_AvatarView& view, uik::ImageRef image) override;
    std::shared_ptr<IdentityAvatar> getSelectedAvatar() const;
    std::vector<std::shared_ptr<WEXLA_AvatarView>> avatarViews() const;

    std::shared_ptr<uik::ImageView> mIconImgView;
    int mNumAvatars = 0;
    WEXLA_AvatarView* selectedAvatar = nullptr;

private:
    WEXLA_ProfileSettingsIcon mIcon;
};

} // namespace zelk
