#pragma once
// The own profile's last row ("WEXLA_ProfileTermsAndPolicyCell", reuse "CellProfileTermsAndPolicy"):
// three links, terms of use, privacy policy and about, in the main controller's text colour;
// each asks the screen for its document. Main thread only.

#include <memory>

#include "zelkui/UnderlinedLabel.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_ProfileTermsAndPolicyCell : public WEXLA_TableViewCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileTermsAndPolicyCell"; }
    WEXLA_ProfileTermsAndPolicyCell() : WEXLA_TableViewCell("CellProfileTermsAndPolicy") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    // The text colour of the links (the main controller's custom colour).
    void setLinkColor(uik::Color color);
    void termsOfUseAction();
    void privacyPolicyAction();
    void aboutAction();

    std::shared_ptr<UnderlinedLabel> mTermsBtn;
    std::shared_ptr<UnderlinedLabel> mPrivacyBtn;
    std::shared_ptr<UnderlinedLabel> mAboutBtn;

private:
    void setTexts();
};

} // namespace zelk
