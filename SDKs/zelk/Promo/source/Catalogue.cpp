/*
 * Shows the "more games" page in its own window and keeps a copy for use without a connection.
 * Opening makes the window, the bars and a Page, the delegate that brings web view and alert
 * events back to the catalogue; closing saves the copy and raises the closing event. A finished
 * page is copied with its pictures; one that fails or cannot be copied gives way to the stored
 * copy or the bundled page. A tapped product link waits for a telemetry post or a timer before it
 * opens. Run loop, switchboard and HTTP callbacks test a weak token before they touch the
 * catalogue.
 */
#include "zelkpromo/Catalogue.h"

#include <array>
#include <cstdio>
#include <utility>

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Json.h"
#include "fnd/KeyedArchiver.h"
#include "fnd/Url.h"
#include "uik/ActivityIndicator.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelkpromo/LaunchLinks.h"

namespace zelk {

namespace {

// The page text's margin at the left and the right, as a browser keeps one round a page.
constexpr double K_PAGE_MARGIN = 8.0;
// The index is the cell number of the category bar, so the order must match the title keys in
// enterMoreGames. The text itself goes into the page address as "cat" and into the telemetry.
constexpr const char* K_CATEGORIES[] = {"you", "new", "hot", "all", "soon"};
constexpr const char* K_LOGIN_FLAG_KEY = "loggedIn";
constexpr const char* K_CACHED_PAGE_KEY = "cachedPage";
constexpr const char* K_INSTALL_ID_KEY = "catalogueInstallId";
// The script's last expression is its result: String() of the array joins the picture addresses
// with commas into the one text that pageFinished hands to makeCatalogueCopy.
constexpr const char* K_IMAGE_LIST_SCRIPT = "var n = document.images.length; var names = [];for (var i = 0; "
                                            "i < n; i++) { names.push(document.images[i].src);} "
                                            "String(names);";

std::optional<fnd::Bytes> ArchivedText(const std::string& text)
{
    return fnd::KeyedArchiver::archivedData(fnd::Value(text));
}

// Missing bytes, bytes that do not unarchive and a value that is no text all give nothing. A
// caller that must tell "absent" from "unreadable" looks at the bytes too, as startUp and
// installId do.
std::optional<std::string> UnarchivedText(const std::optional<fnd::Bytes>& bytes)
{
    if (!bytes)
        return std::nullopt;
    const std::optional<fnd::Value> value =
        fnd::KeyedUnarchiver::unarchive(*bytes, fnd::ClassRegistry::shared());
    const std::string* text = value ? value->asString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Rounds to whole points without a decimal part, so 320.0 becomes "320" and 375.7 becomes "376" in
// the page address.
std::string Points(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

} // namespace

// The page screen: the web view's and the alerts' delegate. It lives while the catalogue is open.
class Catalogue::Page : public uik::WebViewDelegate, public uik::AlertViewDelegate {
public:
    explicit Page(Catalogue& owner) : mOwner(owner) { }

    // A click goes to tappedLink, which answers false on every path, so the web view itself does
    // not follow it. Other loads go ahead. One of type Other whose fragment is a positive number
    // is also logged as a page turn: an address ending in "#3" logs "3", one without a fragment
    // logs nothing. The tablet has no category, so its second value is empty.
    bool shouldStartLoad(uik::WebView&, const std::string& url, uik::NavigationType type) override
    {
        if (type != uik::NavigationType::LinkClicked) {
            if (type == uik::NavigationType::Other) {
                const std::optional<fnd::Url> parsed = fnd::Url::parse(url);
                const std::string fragment = parsed ? parsed->fragment() : std::string();
                if (fnd::intValue(fnd::Value(fragment)) > 0)
                    mOwner.logServer(K_TELEMETRY_CATALOGUE_PAGE, 12, fragment, 13,
                                     mOwner.mSetup.tablet ? std::string() : mOwner.mCategory);
            }
            return true;
        }
        return mOwner.tappedLink(url);
    }
    void didFinishLoad(uik::WebView&) override { mOwner.pageFinished(); }
    void didFailLoad(uik::WebView&, const std::string&) override { mOwner.pageFailed(); }
    void didDismissWithButtonIndex(uik::AlertView&, int) override
    {
        // Cleared before the call below, because backAction does nothing while an alert is marked
        // as present.
        mOwner.mbAlertPresent = false;
        if (mOwner.mbMustGoBack)
            mOwner.backAction();
    }

    std::shared_ptr<uik::WebView> mpWebView;
    std::shared_ptr<uik::ActivityIndicator> mpIndicator = std::make_shared<uik::ActivityIndicator>();
    // Set while the stored or bundled page is shown; pageFinished then makes no copy, and
    // pageFrame gives the phone's page more height.
    bool mbShowingLocalData = false;

private:
    Catalogue& mOwner;
};

Catalogue::Catalogue(CatalogueSetup setup) : mSetup(std::move(setup)) { }

// An open catalogue is dropped without saving its copy or raising the closing event; that is
// exitMoreGames' work. With no page open the handler is already unregistered, so only an open one
// needs it here.
Catalogue::~Catalogue()
{
    if (mpOpenTimer)
        mpOpenTimer->invalidate();
    if (mpPage)
        mSetup.sdk->engine().switchboard().unregisterHandler(K_OWNER_CATALOGUE);
}

fnd::HttpClient& Catalogue::http() const
{
    return mSetup.http ? *mSetup.http : mSetup.sdk->engine().http();
}

// A setting that is missing, not a text or empty gives the default address. The page and the login
// both build on this answer, so they go to the same server.
std::string Catalogue::serverAddress() const
{
    const std::string* address =
        mSetup.sdk->setup().bundle->objectForInfoDictionaryKey("MGServerAddr").asString();
    return address && !address->empty() ? *address : std::string(K_DEFAULT_CATALOGUE_ADDRESS);
}

uik::WebView* Catalogue::webView() const
{
    return mpPage ? mpPage->mpWebView.get() : nullptr;
}

bool Catalogue::showingLocalData() const
{
    return mpPage && mpPage->mbShowingLocalData;
}

void Catalogue::logServer(int type, int key1, const std::string& value1, int key2, const std::string& value2)
{
    Telemetry& telemetry = mSetup.sdk->telemetry();
    telemetry.logVyServer(type, key1, value1, key2, value2, telemetry.now());
}

// Works in two steps: the device's config file names the strings file, and that file holds
// {"strings": [{"en": [{key: text}]}]}. The old texts are cleared first, so a failure leaves none,
// and text() then answers nothing for each key.
void Catalogue::loadTexts()
{
    mTexts.clear();
    const fnd::Bundle& bundle = *mSetup.sdk->setup().bundle;
    const fnd::FileManager& files = *mSetup.sdk->setup().files;
    const auto readJson = [&](const std::string& name) -> fnd::Value {
        const std::string path = bundle.pathForResource(name, "");
        const std::optional<fnd::Bytes> bytes = path.empty() ? std::nullopt : files.contentsAtPath(path);
        const std::optional<fnd::Value> value =
            bytes ? fnd::parseJson(std::string(bytes->begin(), bytes->end())) : std::nullopt;
        return value ? *value : fnd::Value();
    };
    const std::string config = mSetup.tablet ? "dmgconfig_ipad.json" : "dmgconfig_iphone.json";
    const fnd::Value settings = readJson(config);
    if (!settings.asDictionary()) {
        mSetup.sdk->log().warn("Error!!!!!!Default asset settings file not found: \"" + config + "\".");
        return;
    }
    // A missing or unreadable strings file is not an error of its own: the list is then treated as
    // empty and the search ends at the warning below.
    const fnd::Value texts = readJson(fnd::stringValue((*settings.asDictionary())["StringsFile"]));
    const fnd::Array* strings = texts.asDictionary() ? (*texts.asDictionary())["strings"].asArray() : nullptr;
    const std::string language = mSetup.sdk->getLanguage();
    // The first dictionary of the language, else the first of English.
    for (const std::string& wanted : {language, std::string("en")}) {
        // The whole list is searched for the wanted language before English is tried, so an
        // English entry that stands first does not win over a later "fr" one.
        for (const fnd::Value& element : strings ? *strings : fnd::Array()) {
            const fnd::Dictionary* byLanguage = element.asDictionary();
            const fnd::Array* list = byLanguage ? (*byLanguage)[wanted].asArray() : nullptr;
            if (list && !list->empty() && list->front().asDictionary()) {
                mTexts = *list->front().asDictionary();
                return;
            }
        }
    }
    mSetup.sdk->log().warn("Error!!!!!!Error messages file or targeted language not found: " + language);
}

std::optional<std::string> Catalogue::text(const std::string& key) const
{
    const std::string* value = mTexts[key].asString();
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The answered id is the one K_EVENT_CATALOGUE_CLOSED carries when this catalogue closes.
int Catalogue::showMoreGames(const std::string& context)
{
    mSetup.sdk->checkController();
    const int requestId = mSetup.sdk->engine().controller().getNextRequestId();
    enterMoreGames(requestId, context);
    return requestId;
}

// Width and height are the device's own, not those of the rotated screen. The category is added on
// the phone only; the tablet's page gets no "cat" at all.
std::string Catalogue::pageUrl(const std::string& category) const
{
    CoreSdk& sdk = *mSetup.sdk;
    const CoreUserInfo& info = sdk.userInfo();
    const fnd::DeviceInfo& device = sdk.setup().device;
    std::string url = serverAddress() + "/velmak-iphone-gameframe/moregames.jsp?" +
                      fnd::QueryBuilder()
                          .add("gameid", std::to_string(info.m_iDMGId))
                          .add("gamelocale", sdk.getLanguage())
                          .add("country", mSetup.country)
                          .add("udid", sdk.deviceId())
                          .add("sellid", std::to_string(info.m_iAppSellId))
                          .add("width", Points(device.screenWidth))
                          .add("height", Points(device.screenHeight))
                          .add("deviceId", std::to_string(info.m_iHWID))
                          .string();
    if (!mSetup.tablet)
        url += "&cat=" + fnd::percentEncode(category);
    return url;
}

// Starts from a clean state even when a catalogue is open: the old one is closed first and raises
// its event with its own id. The context may be a reference to mContext itself (see updateIds), so
// exitMoreGames must leave that member as it is.
bool Catalogue::enterMoreGames(int requestId, const std::string& context)
{
    CoreSdk& sdk = *mSetup.sdk;
    sdk.checkController();
    if (mpPage)
        exitMoreGames();
    // Expires with the catalogue; a callback tests it before it touches any member.
    std::weak_ptr<int> alive = mpAlive;
    // Owner 3: the forced telemetry post's end opens the waiting product link.
    sdk.engine().switchboard().registerHandler(
        [this, alive](int event, int, const fnd::Value&) {
            // Success and failure of the post count alike: the user's link must not depend on the
            // telemetry arriving. With no link waiting, openTargetURL only stops the indicator.
            if (!alive.expired() && (event == K_EVENT_TELEMETRY_POSTED || event == K_EVENT_TELEMETRY_FAILED))
                openTargetURL();
        },
        K_OWNER_CATALOGUE);
    miRequestId = requestId;
    mContext = context;
    const fnd::DeviceInfo& device = sdk.setup().device;
    mpWindow = std::make_shared<uik::Window>(uik::Rect(0, 0, device.screenWidth, device.screenHeight));
    mpWindow->setBackgroundColor(uik::Color::white());
    // The platform's back is the bars' back button (an alert in front answers it first).
    mpWindow->setBackAction([this, alive] {
        // False lets the press go on to others. With a page open the press is taken even when
        // backAction ignores it, for example while a product link is about to open.
        if (alive.expired() || !mpPage)
            return false;
        backAction();
        return true;
    });
    // Must exist before any alert or web view is made, since both take it as their delegate.
    mpPage = std::make_shared<Page>(*this);
    loadTexts();
    mpNavBar.reset();
    mpCategoryBar.reset();
    mpBackButton.reset();
    mbMustGoBack = false;
    mTargetUrl.reset();
    mbOpeningBrowser = false;
    mCategory = "you";
    // The bundle's "WiFiOffHack" setting forces the state without a connection ("N"), whatever the
    // network is.
    const bool wifiOff = fnd::boolValue(sdk.setup().bundle->objectForInfoDictionaryKey("WiFiOffHack"));
    mConnectionType = wifiOff ? "N" : sdk.engine().getNetworkConnectionType();
    if (mConnectionType == "N") {
        // The alert comes first, and loadLocalPage may then set mbMustGoBack; closing the alert
        // acts on that flag, so an opening with nothing to show ends there.
        showAlert("AlertMsgStr");
        loadLocalPage();
    } else {
        mpPage->mbShowingLocalData = false;
        if (!mSetup.tablet) {
            std::array<std::string, CatalogueCategoryBar::K_CELLS> titles;
            const char* keys[] = {"CatYouStr", "CatNewStr", "CatHotstr", "CatAllStr", "CatSoonStr"};
            for (size_t i = 0; i < titles.size(); ++i)
                titles[i] = text(keys[i]).value_or("");
            const uik::Size screen = screenSize();
            mpCategoryBar = std::make_shared<CatalogueCategoryBar>(
                uik::Rect(0, screen.height - CatalogueCategoryBar::K_HEIGHT, screen.width,
                          CatalogueCategoryBar::K_HEIGHT),
                titles, [this, alive](int cell) {
                    if (!alive.expired())
                        selectCategory(cell);
                });
            mpWindow->addSubview(mpCategoryBar);
        }
        loadWeb(mSetup.tablet ? std::string() : mCategory);
    }
    layoutBars();
    mbExited = false;
    mpWindow->makeKeyAndVisible();
    logServer(K_TELEMETRY_CATALOGUE_OPENED, 4, context, 0, std::string());
    return true;
}

// The device's size is the upright one, so orientations 3 and 4 swap it on the tablet: 768 x 1024
// becomes 1024 x 768. The phone needs no swap, as rotateTo refuses those two there.
uik::Size Catalogue::screenSize() const
{
    const fnd::DeviceInfo& device = mSetup.sdk->setup().device;
    if (mSetup.tablet && (miOrientation == 3 || miOrientation == 4))
        return uik::Size{device.screenHeight, device.screenWidth};
    return uik::Size{device.screenWidth, device.screenHeight};
}

uik::Rect Catalogue::pageFrame() const
{
    const uik::Size screen = screenSize();
    if (mSetup.tablet)
        return uik::Rect(0, 0, screen.width, screen.height);
    // Without a connection (the local page) there is no category bar: the page is 50 taller.
    const bool local = mConnectionType == "N" || (mpPage && mpPage->mbShowingLocalData);
    // On a 320 x 480 screen the page is 480 - 44 - 50 - 2 = 384 high and runs from 45 to 429; the
    // local page is 434 high and ends at 479.
    return uik::Rect(0, 45, screen.width, screen.height - 44 - 50 - 2 + (local ? 50 : 0));
}

// May be called again after each rotation. The phone's navigation bar is replaced by a new one of
// the new width, while the category bar is only moved and so keeps its selection. The tablet's
// back button is made once and stays at its place.
void Catalogue::layoutBars()
{
    if (!mpPage)
        return;
    const uik::Size screen = screenSize();
    std::weak_ptr<int> alive = mpAlive;
    // The back buttons close the catalogue at the next turn: the button's own touch is over
    // before its window goes.
    auto back = [this, alive] {
        mSetup.sdk->engine().runLoop().performOnMain([this, alive] {
            if (!alive.expired())
                backAction();
        });
    };
    if (!mSetup.tablet) {
        if (mpNavBar)
            mpNavBar->removeFromSuperview();
        mpNavBar = std::make_shared<CatalogueNavBar>(screen.width, mSetup.sdk->getLanguage(),
                                                     text("MoreStr").value_or(""),
                                                     text("GamesStr").value_or(""), back);
        mpWindow->addSubview(mpNavBar);
        if (mpCategoryBar)
            mpCategoryBar->setFrame(uik::Rect(0, screen.height - CatalogueCategoryBar::K_HEIGHT, screen.width,
                                              CatalogueCategoryBar::K_HEIGHT));
        return;
    }
    if (mpBackButton)
        return;
    // Without the picture there is no size for the button, so none is made; a later call tries
    // again.
    const uik::ImageRef normal = uik::Image::named("back_lo_ipad.png");
    if (!normal)
        return;
    mpBackButton =
        std::make_shared<uik::Button>(uik::Rect(5, 30, normal->size().width, normal->size().height));
    mpBackButton->setImage(normal, uik::K_CONTROL_STATE_NORMAL);
    mpBackButton->setImage(uik::Image::named("back_hi_ipad.png"), uik::K_CONTROL_STATE_HIGHLIGHTED);
    mpBackButton->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                            [back](uik::Control&, uik::ControlEvent) { back(); });
    mpWindow->addSubview(mpBackButton);
}

// Takes orientations 1 to 4 on the tablet, 1 and 2 on the phone; false means nothing was changed.
// The page learns the angle by script: its window.orientation is replaced by a getter, so 3 reads
// as 90, and its change handler is called.
bool Catalogue::rotateTo(int orientation)
{
    if (!mpPage || orientation < 1 || orientation > 4 || (!mSetup.tablet && orientation > 2))
        return false;
    static const char* const kAngles[] = {"0", "180", "90", "-90"};
    if (mpPage->mpWebView)
        mpPage->mpWebView->evaluateJS(
            std::string("window.__defineGetter__('orientation',function(){return ") +
            kAngles[orientation - 1] + ";});window.onorientationchange();");
    // Must be set before the sizes are read below: screenSize and pageFrame both work from it.
    miOrientation = orientation;
    const uik::Size screen = screenSize();
    mpWindow->setFrame(uik::Rect(0, 0, screen.width, screen.height));
    if (mpPage->mpWebView)
        mpPage->mpWebView->setFrame(pageFrame());
    layoutBars();
    return true;
}

// Needs an open page. Each load gets a new web view in place of the old one, so nothing of the
// previous category's page stays behind.
void Catalogue::loadWeb(const std::string& category)
{
    if (mpPage->mpWebView)
        mpPage->mpWebView->removeFromSuperview();
    mpPage->mpWebView = std::make_shared<uik::WebView>(pageFrame());
    mpPage->mpWebView->setPageMargin(K_PAGE_MARGIN);
    mpPage->mpWebView->setDelegate(mpPage);
    // Under the bars and the back button.
    mpWindow->insertSubviewAt(mpPage->mpWebView, 0);
    mpPage->mpIndicator->startAnimating();
    mpPage->mpWebView->loadRequest(pageUrl(category));
}

void Catalogue::loadLocalPage()
{
    // Set before the frame is computed, because pageFrame adds the 50 points by this flag.
    mpPage->mbShowingLocalData = true;
    if (mpPage->mpWebView)
        mpPage->mpWebView->removeFromSuperview();
    mpPage->mpWebView = std::make_shared<uik::WebView>(pageFrame());
    mpPage->mpWebView->setPageMargin(K_PAGE_MARGIN);
    mpPage->mpWebView->setDelegate(mpPage);
    // Under the bars and the back button.
    mpWindow->insertSubviewAt(mpPage->mpWebView, 0);
    // The copy of an earlier page goes before the bundled one. Its base is the caches directory,
    // so a relative "images/..." address in it leads to the files savePicture writes.
    if (!mCachedPage.empty()) {
        mpPage->mpWebView->loadHTMLString(
            mCachedPage, "file://" + mSetup.sdk->setup().files->sandbox().cachesDirectory() + "/");
        return;
    }
    const fnd::Bundle& bundle = *mSetup.sdk->setup().bundle;
    const std::string path = bundle.pathForResource(text("StaticPage").value_or(""), "");
    const std::optional<fnd::Bytes> bytes =
        path.empty() ? std::nullopt : mSetup.sdk->setup().files->contentsAtPath(path);
    if (!bytes || bytes->empty()) {
        // Nothing to show: closing the alert leaves the catalogue.
        mbMustGoBack = true;
        return;
    }
    mpPage->mpWebView->loadHTMLString(std::string(bytes->begin(), bytes->end()),
                                      "file://" + bundle.bundlePath() + "/");
}

// An unknown key still gives an alert, with an empty text, and the button falls back to "OK".
// Until it is dismissed, backAction is blocked.
void Catalogue::showAlert(const std::string& key)
{
    auto alert = std::make_shared<uik::AlertView>("", text(key).value_or(""), mpPage,
                                                  text("AlertButStr").value_or("OK"));
    mbAlertPresent = true;
    alert->show();
}

bool Catalogue::tappedLink(const std::string& url)
{
    // Looked for anywhere in the address and before the scheme is checked, since a link such as
    // "javascript:back()" would be refused below. It closes at once, without the checks backAction
    // makes.
    if (url.find("back()") != std::string::npos) {
        exitMoreGames();
        return false;
    }
    // Only web links are acted on; every other scheme (script, file, data, ...) is dropped.
    const std::optional<fnd::Url> parsed = fnd::Url::parse(url);
    if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https")) {
        mSetup.sdk->log().warn("Refused a catalogue link that is no web link");
        return false;
    }
    std::string product, category, sidebar = "0";
    bool featured = false;
    // Of a name given twice the later value counts. The order of the parameters does not matter,
    // as nothing is logged until all are read.
    for (const auto& [name, value] : fnd::parseQuery(parsed->query())) {
        if (name == "p")
            product = value;
        else if (name == "ft")
            featured = fnd::boolValue(fnd::Value(value));
        else if (name == "cat")
            category = value;
        else if (name == "sb")
            sidebar = value;
    }
    // The phone's own selection replaces whatever "cat" the link carried.
    if (!mSetup.tablet)
        category = mCategory;
    // One event is logged per tap, with "ft" deciding first. For "?p=512&sb=3" without "ft" the
    // number is 3, so the last branch logs "512" and "3"; without "sb" it is 0 and the middle
    // branch logs the category instead.
    const int sidebarNumber = fnd::intValue(fnd::Value(sidebar));
    if (featured)
        logServer(K_TELEMETRY_CATALOGUE_PRODUCT_FEATURED, 12, product, 13, category);
    else if (sidebarNumber < 1)
        logServer(K_TELEMETRY_CATALOGUE_PRODUCT_SIDEBAR, 12, product, 13, category);
    else
        logServer(K_TELEMETRY_CATALOGUE_PRODUCT, 12, product, 15, std::to_string(sidebarNumber));
    const int postId = mSetup.sdk->telemetry().postEventsData();
    // Ties the post to this owner, so that its end reaches the handler set in enterMoreGames.
    mSetup.sdk->engine().switchboard().setOwnerRequestId(K_OWNER_CATALOGUE, postId);
    if (mConnectionType == "N") {
        showAlert("AlertMsgStr");
        return false;
    }
    mTargetUrl = url;
    mpPage->mpIndicator->startAnimating();
    // Keeps backAction from closing the catalogue while the link waits.
    mbOpeningBrowser = true;
    if (mpOpenTimer)
        mpOpenTimer->invalidate();
    std::weak_ptr<int> alive = mpAlive;
    // The upper limit of the wait: the link opens at the post's end or at this timer, whichever is
    // first. A second tap replaces both the link and the timer.
    mpOpenTimer =
        mSetup.sdk->engine().runLoop().scheduleTimer(K_PRODUCT_OPEN_DELAY_SECONDS, false, [this, alive] {
            if (!alive.expired())
                openTargetURL();
        });
    return false;
}

// Reached from both the timer and the telemetry handler. The first call takes the link out and
// stops the timer, so the second finds none and the product opens once. After closing, nothing
// opens.
void Catalogue::openTargetURL()
{
    if (mpPage)
        mpPage->mpIndicator->stopAnimating();
    if (mbExited || !mTargetUrl)
        return;
    mbOpeningBrowser = false;
    const std::string target = std::move(*mTargetUrl);
    mTargetUrl.reset();
    if (mpOpenTimer)
        mpOpenTimer->invalidate();
    if (mSetup.links)
        mSetup.links->openOutside(target);
}

void Catalogue::touchCategoryBar(double x)
{
    if (!mpPage || mSetup.tablet)
        return;
    const double cell = screenSize().width / 5;
    // On a screen 320 wide a cell is 64, so x = 130 gives 2, "hot". The right edge itself, 320,
    // gives 5, which selectCategory refuses.
    selectCategory(int(x / cell));
}

// Choosing the category already shown does nothing: no telemetry and no reload.
void Catalogue::selectCategory(int index)
{
    if (!mpPage || mSetup.tablet || index < 0 || index > 4 || mCategory == K_CATEGORIES[index])
        return;
    logServer(K_TELEMETRY_CATALOGUE_CATEGORY, 13, K_CATEGORIES[index], 4, mContext);
    mCategory = K_CATEGORIES[index];
    if (mpCategoryBar)
        mpCategoryBar->setSelected(index);
    loadWeb(mCategory);
}

void Catalogue::pageFinished()
{
    if (mbExited || !mpPage)
        return;
    mpPage->mpIndicator->stopAnimating();
    // A local page must not become the stored copy, so only a page from the server goes on from
    // here.
    if (mConnectionType == "N" || mpPage->mbShowingLocalData)
        return;
    uik::WebView& view = *mpPage->mpWebView;
    const std::string html = view.evaluateJS("document.documentElement.outerHTML");
    // No copy means the page that arrived cannot be used, and it is handled like a failed load.
    const std::optional<CatalogueCopy> copy = makeCatalogueCopy(html, view.evaluateJS(K_IMAGE_LIST_SCRIPT));
    if (!copy) {
        showAlert("ServerErrMsg");
        loadLocalPage();
        return;
    }
    for (const CataloguePicture& picture : copy->pictures)
        savePicture(picture);
    mCachedPage = copy->html;
    // Lets save() write the copy. Until a page has been copied, the one startUp read is not
    // written back.
    mbCopyReady = true;
}

void Catalogue::pageFailed()
{
    if (!mpPage)
        return;
    showAlert("ServerErrMsg");
    loadLocalPage();
}

void Catalogue::savePicture(const CataloguePicture& picture)
{
    const fnd::FileManager& files = *mSetup.sdk->setup().files;
    const std::string path = files.sandbox().cachesDirectory() + "/images/" + picture.name;
    // No download address means the picture is left out. A file already there is kept as it is and
    // not fetched again; a failed download writes no file, so the next finished page tries once
    // more.
    const std::optional<std::string> address = pictureDownloadAddress(picture.address);
    if (!address || files.fileExists(path))
        return;
    fnd::HttpRequest request;
    request.url = *address;
    std::weak_ptr<int> alive = mpAlive;
    http().start(request, [alive, &files, path](const fnd::HttpResult& result) {
        if (alive.expired() || !result.received || result.status >= 400 || result.body.empty())
            return;
        files.writeAtomically(path, result.body);
    });
}

// The guarded way out, for the back buttons and the platform's back. A press while a product link
// is waiting or an alert is up is ignored, not remembered.
void Catalogue::backAction()
{
    if (mbOpeningBrowser || mbAlertPresent || !mpPage)
        return;
    mpPage->mpIndicator->stopAnimating();
    if (mpPage->mpWebView)
        mpPage->mpWebView->stopLoading();
    exitMoreGames();
}

// Answers false when nothing is open, so a repeated call raises no second event. All members are
// reset before the event goes out, so a listener finds the catalogue closed and may open it again.
bool Catalogue::exitMoreGames()
{
    CoreSdk& sdk = *mSetup.sdk;
    sdk.engine().switchboard().unregisterHandler(K_OWNER_CATALOGUE);
    if (!mpPage)
        return false;
    mbExited = true;
    save(false);
    if (mpOpenTimer)
        mpOpenTimer->invalidate();
    mTargetUrl.reset();
    mbOpeningBrowser = false;
    // Events of the old web view must not reach the page any more once it is being closed.
    if (mpPage->mpWebView)
        mpPage->mpWebView->setDelegate({});
    mpNavBar.reset();
    mpCategoryBar.reset();
    mpBackButton.reset();
    mpWindow.reset();
    // The page may be the caller (a tapped "back()"): it goes at the next turn.
    std::shared_ptr<Page> page = std::move(mpPage);
    sdk.engine().runLoop().performOnMain([page] {});
    // Kept aside because the member is reset before the event and the removal of the request need
    // the id.
    const int requestId = miRequestId;
    miRequestId = -1;
    sdk.engine().eventsSend(K_EVENT_CATALOGUE_CLOSED, requestId, fnd::Value());
    sdk.engine().controller().networkRequests().erase(requestId);
    return true;
}

void Catalogue::resume()
{
    if (mpWindow)
        mpWindow->makeKeyAndVisible();
}

// The page address carries the game, sell and device ids, so an open catalogue is closed and
// opened again to load with the new ones. The id is passed by value and survives the reset to -1;
// the closing event is still raised for it on the way.
void Catalogue::updateIds()
{
    if (mpPage)
        enterMoreGames(miRequestId, mContext);
}

void Catalogue::startUp()
{
    const std::optional<fnd::Bytes> bytes = mSetup.sdk->preferences().load(K_CACHED_PAGE_KEY, true);
    const std::optional<std::string> page = UnarchivedText(bytes);
    // An absent copy is normal and stays silent. An unreadable one is cleared, as a later page can
    // replace it.
    if (bytes && !page) {
        mSetup.sdk->log().warn("Exception unarchiving 'cachedPage'!");
        mSetup.sdk->preferences().clear(K_CACHED_PAGE_KEY, true);
    }
    mCachedPage = page.value_or("");
}

// Writes only a copy made from a finished page. Closing passes false, so the text stays in memory
// for the next opening without a connection; true also frees it.
void Catalogue::save(bool release)
{
    if (mbCopyReady && !mCachedPage.empty()) {
        if (const std::optional<fnd::Bytes> archived = ArchivedText(mCachedPage))
            mSetup.sdk->preferences().save(*archived, K_CACHED_PAGE_KEY, true);
        if (release)
            mCachedPage.clear();
    }
}

// Makes the id at its first use and stores it, so later calls answer the same one. It is sent as
// the login's password, which is why a stored value is not lightly overwritten, unlike the cached
// page.
std::string Catalogue::installId() const
{
    const Preferences& preferences = mSetup.sdk->preferences();
    const std::optional<fnd::Bytes> stored = preferences.load(K_INSTALL_ID_KEY, false);
    if (const std::optional<std::string> id = UnarchivedText(stored))
        return *id;
    // One that cannot be read is kept, not replaced by the new one.
    if (stored && !stored->empty())
        preferences.moveAside(K_INSTALL_ID_KEY, false);
    const std::string id = fnd::makeUuid();
    if (const std::optional<fnd::Bytes> archived = ArchivedText(id))
        preferences.save(*archived, K_INSTALL_ID_KEY, false);
    return id;
}

void Catalogue::sendLogin()
{
    CoreSdk& sdk = *mSetup.sdk;
    // Only the presence of a non-empty flag counts; the stored "1" is not read back.
    // mbLoginRunning covers the time before the flag exists, so two calls close together send one
    // request.
    const std::optional<fnd::Bytes> flag = sdk.preferences().load(K_LOGIN_FLAG_KEY, false);
    if (mbLoginRunning || (flag && !flag->empty()))
        return;
    fnd::HttpRequest request;
    request.method = "POST";
    request.url = serverAddress() + "/velmak-rest/auth/login";
    request.timeoutSeconds = K_CATALOGUE_LOGIN_TIMEOUT_SECONDS;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    const std::string body = fnd::QueryBuilder()
                                 .add("socialid", sdk.deviceId())
                                 .add("password", installId())
                                 .add("networkname", "apple")
                                 .add("screenname", "guest")
                                 .add("gameid", std::to_string(sdk.userInfo().m_iDMGId))
                                 .add("clienttype", "iphone")
                                 .string();
    request.body.assign(body.begin(), body.end());
    mbLoginRunning = true;
    std::weak_ptr<int> alive = mpAlive;
    http().start(request, [this, alive](const fnd::HttpResult& result) {
        if (alive.expired())
            return;
        mbLoginRunning = false;
        // Status 200 alone marks the installation as logged in. After any other result no flag is
        // stored, and the next call sends the login again.
        if (result.received && result.status == 200) {
            if (const std::optional<fnd::Bytes> archived = ArchivedText("1"))
                mSetup.sdk->preferences().save(*archived, K_LOGIN_FLAG_KEY, false);
        } else {
            mSetup.sdk->log().print("Catalogue login failed");
        }
    });
}

} // namespace zelk
