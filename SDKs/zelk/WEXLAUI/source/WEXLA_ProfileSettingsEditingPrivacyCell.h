#pragma once
// The open rows of a two-way choice between public (0) and private (2): the profile's privacy
// ("WEXLA_ProfileSettingsEditingPrivacyCell", reuse "CellEditPrivacy", with a description) and the
// e-mail's visibility (WEXLA_ProfileSettingsEditingEmailCell, reuse "CellEditEmail"). Setting a
// code selects its button (any other code selects neither) and reports the change. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingPrivacyCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingPrivacyCell"; }
    explicit WEXLA_ProfileSettingsEditingPrivacyCell(std::string reuseIdentifier = "CellEditPrivacy")
        : WEXLA_ProfileSettingsEditingCell(std::move(reuseIdentifier))
    {
    }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void setPrivacy(int privacy);
    int getPrivacy() const { return mPrivacySelected; }
    void publicBtnPressed() { setPrivacy(0); }
    void privateBtnPressed() { setPrivacy(2); }
    void privacyChanged() { cellModified(); }

    std::shared_ptr<uik::Button> mPublicBtn, mPrivateBtn;
    std::shared_ptr<uik::Label> mPublicLabel, mPrivateLabel, mPrivacyDescription;
    int mPrivacySelected = 0;

protected:
    virtual void setTexts();
    // The label keeps its place and width and takes the height its text needs.
    static void fitHeight(uik::Label& label);
};

class WEXLA_ProfileSettingsEditingEmailCell : public WEXLA_ProfileSettingsEditingPrivacyCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingEmailCell"; }
    WEXLA_ProfileSettingsEditingEmailCell() : WEXLA_ProfileSettingsEditingPrivacyCell("CellEditEmail") { }

    void setEmailPrivacy(int privacy) { setPrivacy(privacy); }
    int getEmailPrivacy() const { return getPrivacy(); }

protected:
    void setTexts() override;
};

} // namespace zelk
