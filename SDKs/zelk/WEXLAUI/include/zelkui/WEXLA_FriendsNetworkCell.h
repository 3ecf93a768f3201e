#pragma once
// A row of the add-friends picker offering one way to find friends: the network's icon, name and
// description and a go button; the go button reports the row's choice to the picker. Its
// initialize replaces the base's, so the row never highlights. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "fnd/Value.h"
#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

// What the picker's rows tell the picker.
class WEXLA_FriendsNetworkCellDelegate {
public:
    virtual void networkSelectionPressed(const std::optional<uik::IndexPath>& indexPath,
                                         const std::optional<fnd::Dictionary>& parameters) = 0;
    virtual void controlHasBeenInteractedWithBegin(const std::optional<uik::IndexPath>& indexPath) = 0;
    virtual void controlHasBeenInteractedWithEnd(const std::optional<uik::IndexPath>& indexPath) = 0;
    virtual void networkSearchPelmarError() = 0;

protected:
    ~WEXLA_FriendsNetworkCellDelegate() = default;
};

class WEXLA_FriendsNetworkCell : public WEXLA_TableViewCell {
public:
    static constexpr const char* K_REUSE_ID = "CellFriendsNetwork";
    static std::string getNibName() { return "WEXLA_FriendsNetworkCell"; }
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    void initialize() override;
    // The description at the recorded width, as tall as its text within the recorded height.
    void setDesc(const std::string& text);
    void networkBtnPressed();
    // The picker, when the delegate is one.
    WEXLA_FriendsNetworkCellDelegate* picker() const;

    // Outlets.
    std::shared_ptr<uik::ImageView> mIconImgView;
    std::shared_ptr<uik::Label> mNetworkNameLblView;
    std::shared_ptr<uik::Label> mNetworkDescriptionLblView;
    std::shared_ptr<uik::Button> mNetworkBtnView;
    std::shared_ptr<uik::ImageView> mMoreIconImgView;
    uik::Rect mOriginalDescLabelRect;
    bool once = false;

protected:
    // The network button's title and, the first time, the description's frame.
    void initializeNetworkCell();
};

} // namespace zelk
