#pragma once
// The signed-in player's own profile (screen 3): a one-section table of the info cell, the games
// cell, an optional promotion banner and the terms-and-policy links. Opening shows the loading
// pop-up and asks the data manager for the profile batch; the games that can be launched on the
// device come first, and the own profile ends its games with the more-games entry. The banner is
// asked for after the profile. Documents (terms, privacy policy, licence) open in a document view
// laid over the screen; the banner's and the stores' links leave through the SDK's link routing,
// whose allow-list decides. Another user's profile (WEXLA_ProfileFriendViewController) derives
// from it. Made from the layout "WEXLA_ProfileViewController". Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Device.h"
#include "uik/Label.h"
#include "uik/TableView.h"
#include "zelkpromo/LinkPolicy.h"
#include "zelkui/HTMLDocumentViewController.h"
#include "zelkui/WEXLAUIViewController.h"
#include "zelkui/WEXLA_MyProfile.h"
#include "zelkui/WEXLA_Observers.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class Banner;
class GameInfo;
class WEXLA_DataManager;
class WEXLA_ProfileBaseInfoCell;

// What a document view needs: the application that opens its links and their allow-list.
struct WEXLA_ProfileScreenSetup {
    fnd::Application* application = nullptr;
    LinkPolicy policy;
};

class WEXLA_ProfileViewController : public WEXLAUIViewController,
                                    public uik::TableViewDataSource,
                                    public uik::TableViewDelegate,
                                    public WEXLA_ProfileCellDelegate,
                                    public WEXLA_PopupResultsLoadingDelegate,
                                    public WEXLA_PopupErrorMessageDelegate {
public:
    static const char* getNibName() { return "WEXLA_ProfileViewController"; }
    explicit WEXLA_ProfileViewController(WEXLA_ProfileScreenSetup setup = WEXLA_ProfileScreenSetup());
    ~WEXLA_ProfileViewController() override;

    // Framework.
    void viewWillAppear(bool animated) override;
    void openingView() override;
    void closingView() override;
    void updateView() override;
    void reloadData() override;
    void orientationChanged() override;
    std::string getNavTitle() override;
    void resetFrames();

    // Table.
    int numberOfRows(uik::TableView&, int section) override;
    uik::TableViewCellRef cellForRow(uik::TableView&, uik::IndexPath path) override;
    std::optional<double> heightForRow(uik::TableView&, uik::IndexPath path) override;

    // Cells.
    void switchLayout() override;
    void editPressed() override;
    void logout() override;
    void showAbout() override { showDocument("license"); }
    void showPrivacyPolicy() override { showDocument("privacy"); }
    void showTermsOfUse() override { showDocument("tos"); }
    void buyAction(int productId, int sellId) override;
    void showLaunchErrorPopup(int productId, int sellId) override;
    void bannerSelected() override;

    // Answers.
    void handleMyProfileDataRetrieved(const fnd::Notification& notification);
    void handleBannerRetrieved(const fnd::Notification& notification);
    void handleDocumentRetrieved(const fnd::Notification& notification);
    void displayHTMLModalView(const std::string& html);
    void placeWebViewController();

    // Pop-ups.
    void resultsLoadingCancelled() override;
    bool errorPopupClickedButtonAtIndex(int index) override;

    // Back button.
    void backTouchDown();
    void backTouchUp();
    void backPressed();

    // State, for the main controller and tests.
    const std::shared_ptr<WEXLA_MyProfile>& currentUser() const { return mCurrentUser; }
    const std::vector<std::shared_ptr<GameInfo>>& games() const { return mGames; }
    const std::shared_ptr<Banner>& profileBanner() const { return mProfileBanner; }
    const std::shared_ptr<HTMLDocumentViewController>& documentView() const { return webViewController; }
    bool useExpandedInfo() const { return mUseExpandedInfo; }
    bool canCancel() const { return canCancelReload; }
    bool isObserving(const std::string& name) const { return mObservers.isObserving(name); }

    // Outlets of the layout.
    std::shared_ptr<uik::TableView> mMainTableView;
    std::shared_ptr<uik::Label> mPageTitle;
    std::shared_ptr<uik::View> mBackView;

protected:
    void viewDidLoad() override;

    // What differs on another user's profile.
    virtual bool isOwnScreen() const { return true; }
    virtual void specificOpening();
    virtual void specificClosing();
    virtual int bannerType() const { return 11; }
    virtual int bannerTelemetry() const { return 80059; }
    virtual uik::TableViewCellRef infoCell(uik::TableView& table);
    virtual double infoCellHeight() const { return mUseExpandedInfo ? 150.0 : 165.0; }
    // The entries after the avatar and name.
    virtual void fillInfoEntries(WEXLA_ProfileBaseInfoCell& cell);
    virtual void setUpGamesCellTitle(class WEXLA_ProfileGamesCell&) { }

    // Shared steps.
    void startProfileFetch(const SocialUser& user);
    void observe(const std::string& name,
                 void (WEXLA_ProfileViewController::*handler)(const fnd::Notification&));
    void stopObserving(const std::string& name) { mObservers.stop(name); }
    void showLoading(int titleKey);
    void closeLoading();
    // The priority-1 generic error pop-up.
    void showGenericError();
    // An error pop-up of one button with this screen as delegate.
    void showOneButtonPopup(int titleKey, const std::string& message, int buttonKey);
    std::shared_ptr<WEXLA_ProfileViewController> self();
    WEXLA_DataManager& dataManager() const;
    // The table's reusable cell of the identifier, or a new one of the class.
    template <class Cell>
    static std::shared_ptr<Cell> dequeue(uik::TableView& table, const char* identifier)
    {
        std::shared_ptr<Cell> cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(identifier));
        return cell ? cell : WEXLA_TableViewCell::createCell<Cell>();
    }
    void closeDocumentView();

    bool mUseExpandedInfo = false;
    std::shared_ptr<WEXLA_MyProfile> mCurrentUser;
    std::vector<std::shared_ptr<GameInfo>> mGames;
    std::shared_ptr<HTMLDocumentViewController> webViewController;
    bool canCancelReload = true;
    int gameSellId = 0;
    int gameProdId = 0;
    std::shared_ptr<Banner> mProfileBanner;
    uik::Rect mWebViewOriginalRect;
    uik::ViewRef mBackBtnNotPressed;
    uik::ViewRef mBackBtnPressed;
    WEXLA_ProfileScreenSetup mSetup;
    WEXLA_Observers mObservers;

private:
    void showDocument(const char* type);
    void makeBackButton();
};

} // namespace zelk
