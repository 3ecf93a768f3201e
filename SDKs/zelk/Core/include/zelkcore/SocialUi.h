#pragma once
// What the SDK core uses of the social and account UI, as an interface the UI implements: its main
// controller's operations, the data manager's forgetting of its fetch dates, and the string table's
// reloading for the SDK language. The core holds none while no UI is set; every call then does
// nothing. RecordingSocialUi is the stand-in for tests: it records each call with its arguments
// and answers the showing queries as the test sets them.

#include <map>
#include <string>
#include <vector>

#include "fnd/Value.h"

namespace zelk {

class SocialUi {
public:
    virtual ~SocialUi();

    // Main controller.
    virtual void setGameWindow(void* window) = 0;
    // 3 is kept as 2 on a tablet.
    virtual void setUiMode(int mode) = 0;
    virtual void setCustomTextColor(unsigned rgba) = 0;
    virtual void setShowUiFirstTimeOrientation(int orientation) = 0;
    virtual void changeLogoOrientation(int orientation, bool onlyLogo) = 0;
    virtual void showLogoButton(int corner) = 0;
    virtual void setLogoOffset(int corner, int offsetX, int offsetY) = 0;
    virtual void setLogoPosition(int corner) = 0;
    virtual void setShowUiFullExpand(bool expand) = 0;
    virtual void logoPressed() = 0;
    // An empty link goes to the add-friends screen.
    virtual void landOnScreen(const std::string& link) = 0;
    virtual void exitAndGoToGamePlay() = 0;
    virtual void hideLogo() = 0;
    virtual bool isUiShowing() const = 0;
    virtual bool isLogoButtonShowing() const = 0;
    virtual bool isLogoMessageShowing() const = 0;
    virtual void closeLogoMessage() = 0;
    virtual void triggerGlobalLogoMessage() = 0;
    // The override values are keyed "%name%" for the message's placeholders.
    virtual void triggerLogoMessage(const std::string& type, const fnd::Dictionary& overrideValues) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void fetchInvites() = 0;
    // Data manager: every list is fetched again.
    virtual void resetUpdateDates() = 0;
    // String table: reload for the SDK language; the text of a key, empty when none.
    virtual void resetLanguage() = 0;
    virtual std::string stringWithKey(int key) const = 0;
    virtual bool isDeviceTablet() const = 0;
};

class RecordingSocialUi : public SocialUi {
public:
    // Each call as its name, with its arguments after a space, comma-separated.
    std::vector<std::string> calls;
    bool uiShowing = false;
    bool logoShowing = false;
    bool logoMessageShowing = false;
    bool tablet = false;
    // The texts stringWithKey answers.
    std::map<int, std::string> strings;

    void setGameWindow(void* window) override;
    void setUiMode(int mode) override;
    void setCustomTextColor(unsigned rgba) override;
    void setShowUiFirstTimeOrientation(int orientation) override;
    void changeLogoOrientation(int orientation, bool onlyLogo) override;
    void showLogoButton(int corner) override;
    void setLogoOffset(int corner, int offsetX, int offsetY) override;
    void setLogoPosition(int corner) override;
    void setShowUiFullExpand(bool expand) override;
    void logoPressed() override;
    void landOnScreen(const std::string& link) override;
    void exitAndGoToGamePlay() override;
    void hideLogo() override;
    bool isUiShowing() const override { return uiShowing; }
    bool isLogoButtonShowing() const override { return logoShowing; }
    bool isLogoMessageShowing() const override { return logoMessageShowing; }
    void closeLogoMessage() override;
    void triggerGlobalLogoMessage() override;
    void triggerLogoMessage(const std::string& type, const fnd::Dictionary& overrideValues) override;
    void pause() override;
    void resume() override;
    void fetchInvites() override;
    void resetUpdateDates() override;
    void resetLanguage() override;
    std::string stringWithKey(int key) const override;
    bool isDeviceTablet() const override { return tablet; }
};

} // namespace zelk
