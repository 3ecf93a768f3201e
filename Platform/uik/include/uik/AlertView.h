#pragma once
// Alerts without a screen: an alert has a title, a message and buttons (the cancel button first,
// at index 0, when it has one; the others after it in order). show() puts it in the registry of
// shown alerts, which holds it until it is dismissed; tests find alerts there and press their
// buttons. A press tells the delegate of the click, then dismisses the alert and tells the
// delegate of the dismissal. The delegate is held weakly. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace uik {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, int /*index*/) { }
    virtual void didDismissWithButtonIndex(AlertView&, int /*index*/) { }
};

class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelTitle, std::vector<std::string> otherTitles = {});

    const std::string& title() const { return mTitle; }
    const std::string& message() const { return mMessage; }
    int tag() const { return miTag; }
    void setTag(int tag) { miTag = tag; }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { mDelegate = std::move(delegate); }

    int numberOfButtons() const { return int(mButtons.size()); }
    // Empty for an index that is not a button.
    std::string buttonTitle(int index) const;
    // -1 without a cancel button.
    int cancelButtonIndex() const { return miCancel; }
    // Answers the new button's index.
    int addButton(std::string title);

    void show();
    bool isVisible() const { return mbVisible; }
    // Dismissal from code: the delegate hears of the dismissal only.
    void dismissWithClickedButtonIndex(int index);
    // A press, as a person's (tests): false when the alert is not shown or has no such button.
    bool press(int index);

private:
    std::string mTitle;
    std::string mMessage;
    std::weak_ptr<AlertViewDelegate> mDelegate;
    std::vector<std::string> mButtons;
    int miCancel = -1;
    int miTag = 0;
    bool mbVisible = false;
};

using AlertViewRef = std::shared_ptr<AlertView>;

class AlertRegistry {
public:
    static AlertRegistry& shared();

    // In the order shown; the last is in front.
    const std::vector<AlertViewRef>& shown() const { return mShown; }
    AlertViewRef front() const { return mShown.empty() ? nullptr : mShown.back(); }
    // Presses the front alert's first button with the title; false when there is none.
    bool pressButton(const std::string& title);
    // Forgets every alert without telling delegates (tests).
    void clear() { mShown.clear(); }

private:
    friend class AlertView;
    std::vector<AlertViewRef> mShown;
};

} // namespace uik
