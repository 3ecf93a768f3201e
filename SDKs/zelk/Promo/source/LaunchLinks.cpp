/*
 * Routes links between this game, sibling games and the outside, and reports launches that arrive
 * by link. Outgoing links pass through openURLFromZelk, which keeps those meant for this game or
 * its social UI inside and sends the rest to openOutside, where the link policy decides. App
 * launches and challenges build links with a game's own scheme, trying the sell id first and the
 * product id second. Incoming addresses enter at handleOpenURL, which offers them to the social
 * network handler before looking for launch fields.
 */
#include "zelkpromo/LaunchLinks.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "fnd/Conversions.h"
#include "fnd/Url.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/UrlCoding.h"
#include "zelksocial/SocialControl.h"

namespace zelk {

namespace {

// Ends in "?" so that rebuildChallengePath can append the first field directly.
constexpr const char* K_ACCEPT_PATH = "pelmar/acceptChallenge/?";

// The lambda takes unsigned char because isdigit is undefined for negative char values.
bool IsDecimal(const std::string& text)
{
    return !text.empty() && text.size() <= 20 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The text cut to at most the bytes, never inside a UTF-8 sequence.
std::string Capped(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string GameScheme(int id)
{
    return "vy" + std::to_string(id) + "://";
}

} // namespace

// control may be null; the methods that use it test for that first.
LaunchLinks::LaunchLinks(CoreSdk& sdk, SocialControl* control, fnd::Application& application,
                         LinkPolicy policy)
    : mSdk(sdk), mpControl(control), mApplication(application), mPolicy(std::move(policy))
{
}

// Leaves the social UI before the event is sent. The text is capped, so a receiver may get a
// shortened link.
void LaunchLinks::sendLinkEvent(const std::string& text)
{
    if (mpControl)
        mpControl->exitWexlaUI();
    mSdk.engine().eventsSend(K_EVENT_OPEN_LINK, 0, fnd::Value(Capped(text, K_MAX_LINK_EVENT_BYTES)));
}

bool LaunchLinks::openOutside(const std::string& link)
{
    if (!mPolicy.allows(link)) {
        // Logs the length of a refused link, not its text.
        mSdk.log().warn("Refused link outside the allow-list (" + std::to_string(link.size()) + " bytes)");
        return false;
    }
    mSdk.log().print("Launching External Browser: " + link);
    return mApplication.openURL(link);
}

// Returns 1 when the link was dealt with, which includes a missing or empty one, and 0 when the
// policy refused it or the application did not open it. The order of the tests matters: this
// game's own scheme is caught first, so such a link becomes an event and is not sent out to the
// system.
int LaunchLinks::openURLFromZelk(const std::optional<std::string>& link)
{
    mSdk.checkController();
    const std::string ownScheme = GameScheme(mSdk.userInfo().m_iAppSellId);
    if (!link || link->empty())
        return 1;
    if (link->rfind(ownScheme, 0) == 0) {
        // From the scheme's last "/" on: the path with its leading "/".
        sendLinkEvent(link->substr(ownScheme.size() - 1));
        return 1;
    }
    SocialUi* ui = mpControl ? mpControl->getWexlaUIMainViewController() : nullptr;
    // Without a social UI to show it, such a link falls through to openOutside, whose policy
    // accepts the scheme.
    if (link->find("vypelmar://") != std::string::npos && ui) {
        ui->setShowUiFullExpand(true);
        ui->logoPressed();
        ui->landOnScreen(*link);
        return 1;
    }
    // Text with no scheme is treated as a path within this game.
    if (link->find("://") == std::string::npos) {
        sendLinkEvent(*link);
        return 1;
    }
    return openOutside(*link) ? 1 : 0;
}

std::string LaunchLinks::launchParameters(const std::string& sourceUi)
{
    // Before the SDK has started the source product is given as 0 and the user info is left
    // unread.
    const int product = mSdk.started() ? mSdk.userInfo().m_iAppProdId : 0;
    return "pelmarLaunch=true&pelmarLaunchSourceAppProdId=" + std::to_string(product) +
           "&pelmarLaunchSourceUI=" + fnd::percentEncode(sourceUi);
}

int LaunchLinks::initiateAppLaunch(int sellId, int productId, const std::string& sourceUi,
                                   const std::optional<std::string>& extraQuery)
{
    mSdk.checkController();
    const CoreUserInfo& info = mSdk.userInfo();
    // A negative id stands for this game's own. With its own sell id the link comes back as an
    // event through openURLFromZelk instead of leaving the app.
    sellId = sellId < 0 ? info.m_iAppSellId : sellId;
    productId = productId < 0 ? info.m_iAppProdId : productId;
    std::string query = "?";
    query += launchParameters(sourceUi);
    // extraQuery is appended as given, so it must already be encoded and have no leading "&".
    if (extraQuery) {
        query += '&';
        query += *extraQuery;
    }
    if (openURLFromZelk(GameScheme(sellId) + query) != 0)
        return 1;
    return openURLFromZelk(GameScheme(productId) + query);
}

// Delivers a challenge to the game it is meant for. If either id is this game's, the link goes out
// as hereEvent and nothing is opened; otherwise both schemes are tried, and notInstalledEvent
// follows if neither opens. A result of 0 therefore means an event was sent, not that the
// challenge failed. path must already contain "?" and a field, because the launch parameters are
// joined with "&".
int LaunchLinks::challenge(const std::string& path, int sellId, int productId, const std::string& sourceUi,
                           int hereEvent, int notInstalledEvent)
{
    const CoreUserInfo& info = mSdk.userInfo();
    const std::string tail = path + "&" + launchParameters(sourceUi);
    const std::string bySell = GameScheme(sellId) + tail;
    const std::string byProduct = GameScheme(productId) + tail;
    Switchboard& switchboard = mSdk.engine().switchboard();
    if (sellId == info.m_iAppSellId) {
        switchboard.sendGameEvent(hereEvent, 0, fnd::Value(bySell));
        return 0;
    }
    if (productId == info.m_iAppProdId) {
        switchboard.sendGameEvent(hereEvent, 0, fnd::Value(byProduct));
        return 0;
    }
    if (const int opened = openURLFromZelk(bySell))
        return opened;
    if (const int opened = openURLFromZelk(byProduct))
        return opened;
    switchboard.sendGameEvent(notInstalledEvent, 0, fnd::Value(byProduct));
    return 0;
}

int LaunchLinks::initiateChallenge(const std::string& initiatorUid, const std::string& targetUid, int sellId,
                                   int productId, const std::string& sourceUi)
{
    mSdk.checkController();
    const CoreUserInfo& info = mSdk.userInfo();
    sellId = sellId < 0 ? info.m_iAppSellId : sellId;
    productId = productId < 0 ? info.m_iAppProdId : productId;
    // The uids are encoded so that a "&" or "=" in them cannot begin another field.
    const std::string path = "pelmar/initiateChallenge/?targetUid=" + fnd::percentEncode(targetUid) +
                             "&initiatorUid=" + fnd::percentEncode(initiatorUid);
    return challenge(path, sellId, productId, sourceUi, K_EVENT_CHALLENGE_HERE,
                     K_EVENT_CHALLENGE_NOT_INSTALLED);
}

// Builds the path anew from checked fields instead of passing the text on. With targetUid=42 and
// initiatorUid=7 in either order, the result has "targetUid=42&initiatorUid=7&metadata=": the
// order is fixed and missing metadata becomes empty.
std::optional<std::string> LaunchLinks::rebuildChallengePath(const std::string& metadataPath)
{
    const std::string prefix = K_ACCEPT_PATH;
    if (metadataPath.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::optional<std::string> target, initiator, metadata;
    for (const auto& [name, value] : fnd::parseQuery(std::string_view(metadataPath).substr(prefix.size()))) {
        std::optional<std::string>* field = name == "targetUid"      ? &target
                                            : name == "initiatorUid" ? &initiator
                                            : name == "metadata"     ? &metadata
                                                                     : nullptr;
        // A repeated or unknown field makes the path suspect.
        if (!field || field->has_value())
            return std::nullopt;
        *field = value;
    }
    // Both uids are required. Being digits only, they can be written below without encoding,
    // unlike the metadata.
    if (!target || !initiator || !IsDecimal(*target) || !IsDecimal(*initiator))
        return std::nullopt;
    return prefix + "targetUid=" + *target + "&initiatorUid=" + *initiator +
           "&metadata=" + fnd::percentEncode(metadata.value_or(""));
}

int LaunchLinks::acceptChallenge(const std::string& metadataPath, int sellId, int productId,
                                 const std::string& sourceUi)
{
    mSdk.checkController();
    const std::optional<std::string> path = rebuildChallengePath(metadataPath);
    if (!path) {
        mSdk.log().warn("Refused a challenge link that is no challenge path");
        return 0;
    }
    return challenge(*path, sellId, productId, sourceUi, K_EVENT_ACCEPT_HERE, K_EVENT_ACCEPT_NOT_INSTALLED);
}

void LaunchLinks::handleOpenURL(const std::string& url)
{
    mSdk.checkController();
    // The handler gets the full address, whether or not it is a launch link.
    if (socialNetworkOpenUrl)
        socialNetworkOpenUrl(url);
    // Only the address before its query or fragment is logged: a login that returns through the
    // address carries its access token there.
    mSdk.log().print("HandleOpenURL: URL(" + url.substr(0, url.find_first_of("?#&")) + ")");
    const fnd::Dictionary parts = coreParseUrlToDictionary(url);
    if (!fnd::boolValue(parts["pelmarLaunch"]))
        return;
    // A missing field is logged and read as empty text, so the launch is still reported below.
    const auto valueOf = [&](const char* key, const char* missing) {
        const fnd::Value* value = parts.find(key);
        if (!value) {
            mSdk.log().print(missing);
            return std::string();
        }
        return fnd::stringValue(*value);
    };
    const std::string product = valueOf("pelmarLaunchSourceAppProdId",
                                        "*** Received pelmarLaunch URL without source app product ID! ***");
    const std::string source =
        valueOf("pelmarLaunchSourceUI", "*** Received pelmarLaunch URL without source UI! ***");
    mSdk.telemetry().logVyServer(K_TELEMETRY_LAUNCHED_BY_LINK, 15, source, 12, product,
                                 mSdk.telemetry().now());
}

} // namespace zelk
