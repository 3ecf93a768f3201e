#pragma once
// One game tile of a profile's games row ("WEXLA_GameView"): the game's icon and one button whose
// meaning follows the game and whose profile it is on (WEXLA_ProfileRules' tile actions): launch,
// challenge the profile's user, get it from the store, or the more-games catalogue; none hides
// the button. A launch that cannot open the game, a purchase and the catalogue go to the screen
// (the delegate); a challenge leaves the social UI. Main thread only.

#include <memory>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/View.h"
#include "zelkui/WEXLA_PictureRequest.h"

namespace zelk {

class GameInfo;
class WEXLA_MyProfile;
class WEXLA_ProfileCellDelegate;

class WEXLA_GameView : public uik::View {
public:
    static const char* getNibName() { return "WEXLA_GameView"; }
    using uik::View::View;

    void initialize();
    void setGameInfo(std::shared_ptr<GameInfo> game, std::shared_ptr<const WEXLA_MyProfile> profileUser);
    void gameBtnAction();
    void iconUrlDoneLoading(uik::ImageRef image);
    void setDelegate(WEXLA_ProfileCellDelegate* delegate) { mpDelegate = delegate; }
    int gameActionType() const { return mGameActionType; }
    const std::shared_ptr<GameInfo>& gameInfo() const { return mGameInfo; }

    std::shared_ptr<uik::ImageView> mGameImg;
    std::shared_ptr<uik::Button> mGameBtn;

private:
    bool isOwnProfileByQuorvexId() const;
    void telemetry(int event, const char* label);

    WEXLA_ProfileCellDelegate* mpDelegate = nullptr;
    std::shared_ptr<GameInfo> mGameInfo;
    std::shared_ptr<const WEXLA_MyProfile> mProfileUser;
    int mGameActionType = 0;
    WEXLA_PictureRequest mIconRequest;
};

} // namespace zelk
