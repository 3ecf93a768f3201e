#pragma once
// The open row of the Facebook search setting ("WEXLA_ProfileSettingsEditingFacebookCell", reuse
// "CellEditFacebook"): "Yes" (2, others may find the player through Facebook), "No" (1), neither
// (0); and a link that signs in to Facebook or out of it through the data manager. Signing in
// selects the profile's fetched choice ("Yes" when it had none); signing out clears both.
// Main thread only.

#include <memory>
#include <string>

#include "fnd/NotificationCenter.h"
#include "uik/Button.h"
#include "uik/Label.h"
#include "zelkui/UnderlinedLabel.h"
#include "zelkui/WEXLA_Observers.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingFacebookCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingFacebookCell"; }
    WEXLA_ProfileSettingsEditingFacebookCell() : WEXLA_ProfileSettingsEditingCell("CellEditFacebook") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void checkLogInState();
    void setSearchableFetched(int value) { mSearchableFetched = value == 0 ? 2 : value; }
    void setSearchable(int searchable);
    int getSearchable() const;
    void searchYesBtnPressed() { setSearchable(2); }
    void searchNoBtnPressed() { setSearchable(1); }
    void loginBtnPressed() { toggleLoginState(); }
    void toggleLoginState();
    void handleFBLogin(const fnd::Notification& notification);
    void handleFBLogout(const fnd::Notification& notification);

    std::shared_ptr<uik::Button> mSearchYes, mSearchNo;
    std::shared_ptr<uik::Label> mSearchYesLabel, mSearchNoLabel;
    std::shared_ptr<UnderlinedLabel> mLogin;
    bool mLoggedIn = false;
    int mSearchableFetched = 0;

private:
    void setTexts();
    void showLoginText();

    WEXLA_Observers mObservers;
};

} // namespace zelk
