#pragma once
// The more-games catalogue: the catalogue server's page of the maker's other games in the SDK's
// own window over the game, between a top bar (CatalogueNavBar) and a category bar
// (CatalogueCategoryBar) on a phone, under a floating back button on a tablet. A tapped product is recorded as
// telemetry, a telemetry post is forced on behalf of owner 3, and the product link then leaves
// through the link gate (LaunchLinks::openOutside) when the post ends (events 1 or 2 to owner 3)
// or after 3 s, whichever comes first. A "back()" link or a back button closes the catalogue,
// and the request's owner gets event 33. Without a connection an alert shows and the offline
// copy of the last page (its pictures in Caches/images), else the bundle's page, is shown.
//
// The web view runs no script and follows no tap itself: every tapped link is refused, and only
// http(s) links (and "back()") are acted on; any other scheme does nothing. Once per installation
// the device logs in at the catalogue server with the SDK's device id and a random per-install
// id of its own (never a hardware address). Texts come from the bundle's "dmgconfig_iphone" or
// "dmgconfig_ipad" JSON resource (its "StringsFile" names the texts JSON: {"strings": [{"en":
// [{"MoreStr": ...}]}, ...]}). The server address is the information dictionary's
// "MGServerAddr", else K_DEFAULT_CATALOGUE_ADDRESS. Main thread only; one per core.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fnd/HttpClient.h"
#include "fnd/RunLoop.h"
#include "fnd/Value.h"
#include "uik/AlertView.h"
#include "uik/WebView.h"
#include "uik/Window.h"
#include "zelkpromo/CatalogueCategoryBar.h"
#include "zelkpromo/CatalogueCopy.h"
#include "zelkpromo/CatalogueNavBar.h"

namespace zelk {

class CoreSdk;
class LaunchLinks;

constexpr const char* K_DEFAULT_CATALOGUE_ADDRESS = "https://catalogue.zelk.invalid";
constexpr int K_EVENT_CATALOGUE_CLOSED = 33;
constexpr double K_PRODUCT_OPEN_DELAY_SECONDS = 3.0;
constexpr double K_CATALOGUE_LOGIN_TIMEOUT_SECONDS = 120.0;

enum CatalogueTelemetry : int {
    K_TELEMETRY_CATALOGUE_OPENED = 30001,
    K_TELEMETRY_CATALOGUE_PRODUCT_SIDEBAR = 30002,
    K_TELEMETRY_CATALOGUE_PAGE = 30004,
    K_TELEMETRY_CATALOGUE_CATEGORY = 30005,
    K_TELEMETRY_CATALOGUE_PRODUCT_FEATURED = 30017,
    K_TELEMETRY_CATALOGUE_PRODUCT = 30018,
};

struct CatalogueSetup {
    CoreSdk* sdk = nullptr;
    LaunchLinks* links = nullptr;
    // Downloads of the offline copy's pictures and the login; the SDK's client when null.
    fnd::HttpClient* http = nullptr;
    bool tablet = false;
    // The device locale's country code.
    std::string country = "US";
};

class Catalogue {
public:
    explicit Catalogue(CatalogueSetup setup);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // The game's call: answers the request id whose event 33 tells of the close.
    int showMoreGames(const std::string& context);
    bool enterMoreGames(int requestId, const std::string& context);
    bool exitMoreGames();
    bool isShowing() const { return mpPage != nullptr; }
    // After an accepted director reply: reload an open catalogue; log in once per installation.
    void updateIds();
    void sendLogin();
    // Life cycle: read the stored copy; save it (release drops it from memory).
    void startUp();
    void save(bool release);
    void enterBackground() { save(false); }
    // Back from a pause: an open catalogue's window is made key and visible again.
    void resume();
    void cleanUp() { save(true); }

    // The page request of the category (empty on a tablet).
    std::string pageUrl(const std::string& category) const;
    std::string serverAddress() const;
    // The text of a key in the player's language (else English), or nothing.
    std::optional<std::string> text(const std::string& key) const;

    // The open catalogue's parts (null when closed).
    uik::WebView* webView() const;
    uik::Window* window() const { return mpWindow.get(); }
    const std::string& category() const { return mCategory; }
    // A touch at x on the category bar (phones): selects cell x / (width / 5).
    void touchCategoryBar(double x);
    // The open catalogue's bars (null on a tablet, and the category bar without a connection)
    // and the tablet's back button (null without its picture).
    CatalogueNavBar* navBar() const { return mpNavBar.get(); }
    CatalogueCategoryBar* categoryBar() const { return mpCategoryBar.get(); }
    uik::Button* tabletBackButton() const { return mpBackButton.get(); }
    // The device turned to the interface orientation (1 portrait, 2 upside down, 3 and 4
    // landscape): a phone takes 1 and 2 only, a tablet all four. The page is told first (its
    // orientation script), then the page and the bars are laid out again. False when refused
    // or closed.
    bool rotateTo(int orientation);
    int orientation() const { return miOrientation; }
    // The page's frame in the current orientation and connection.
    uik::Rect pageFrame() const;
    bool showingLocalData() const;
    // The back buttons.
    void backAction();
    // The waiting product link leaves now (the timer or the forced post's end).
    void openTargetURL();
    const std::optional<std::string>& targetUrl() const { return mTargetUrl; }

    const std::string& cachedPage() const { return mCachedPage; }
    // The random id the login sends, made once per installation.
    std::string installId() const;

private:
    class Page;
    friend class Page;

    void loadWeb(const std::string& category);
    void selectCategory(int cell);
    // The screen's size in the current orientation.
    uik::Size screenSize() const;
    void layoutBars();
    void loadLocalPage();
    void showAlert(const std::string& key);
    bool tappedLink(const std::string& url);
    void pageFinished();
    void pageFailed();
    void savePicture(const CataloguePicture& picture);
    void logServer(int type, int key1, const std::string& value1, int key2, const std::string& value2);
    void loadTexts();
    fnd::HttpClient& http() const;

    CatalogueSetup mSetup;
    std::shared_ptr<Page> mpPage;
    std::shared_ptr<uik::Window> mpWindow;
    std::shared_ptr<CatalogueNavBar> mpNavBar;
    std::shared_ptr<CatalogueCategoryBar> mpCategoryBar;
    std::shared_ptr<uik::Button> mpBackButton;
    int miOrientation = 1;
    fnd::Dictionary mTexts;
    int miRequestId = -1;
    std::string mContext;
    std::string mConnectionType = "W";
    std::string mCategory = "you";
    std::optional<std::string> mTargetUrl;
    fnd::TimerRef mpOpenTimer;
    bool mbOpeningBrowser = false;
    bool mbAlertPresent = false;
    bool mbMustGoBack = false;
    bool mbExited = true;
    std::string mCachedPage;
    bool mbCopyReady = false;
    bool mbLoginRunning = false;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace zelk
