/*
 * Passes the game's free-function calls on to the core, social control, social functions and
 * promotion stack that the host attached, and brings the core's events back to the game's handler.
 * All of it works on one static State, which borrows the attached objects and owns only the social
 * UI and its helpers. Requests with a core attached are served or refused through it; without a
 * core they return a local id and no event follows. The core has to be attached before the
 * promotion stack, and the core and social control before the social UI, because attaching reads
 * or resets what is already there.
 */
#include "zelk/Zelk.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "fnd/CallLog.h"
#include "fnd/Conversions.h"
#include "zelk/ZelkCore.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/Switchboard.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialUser.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PromoStack.h"
#include "zelkui/RegistrationCoreSwitchboard.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_CoreNewsGameLinks.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "zelkui/WEXLA_ProfileFriendViewController.h"
#include "zelkui/WEXLA_ProfileServices.h"
#include "zelkui/WEXLA_ProfileSettingsViewController.h"
#include "zelkui/WEXLA_ProfileViewController.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace {

// One wait of a game's target for a picture: the SDK holds it until it is answered or cancelled
// (the picture cache holds its waiters weakly).
class ImageWait final : public zelk::PictureWaiter {
public:
    // Both pointers are kept exactly as the game gave them, and either may be null.
    ImageWait(void* target, ZelkImageLoaded selector) : mpTarget(target), mpSelector(selector) { }
    void* target() const { return mpTarget; }
    void pictureReady(const fnd::Dictionary& answer) override;

private:
    // Opaque to the SDK: it is compared when waits are cancelled and handed back to the selector,
    // but not dereferenced here.
    void* mpTarget;
    ZelkImageLoaded mpSelector;
};

// What the SDK knows between calls. The raw pointers are borrowed from the host and are never
// deleted here, while the smart pointers are owned and released by DetachSocialUi or by a reset.
struct State {
    zelk::CoreSdk* mpCore = nullptr;
    zelk::SocialControl* mpSocialControl = nullptr;
    // The social functions and the friends-of-this-game lookup the game's social calls go to.
    zelk::SocialFunctions* mpFunctions = nullptr;
    // Kept in step with mpFunctions by ZelkAttachSocialFunctions: null functions also leave this
    // empty. It can be empty beside attached functions too, so IsAppUser tests both.
    std::function<int(const std::vector<std::string>&)> mIsAppUser;
    MTX_EventHandler mHandler = nullptr;
    // The game asked for social sign-in when starting the platform.
    bool mbLoginSocialRequested = true;
    // Source of the ids given out when no core or promotion stack makes one. Served and refused
    // requests return ids from elsewhere, so this counter does not number every request.
    int miNextRequestId = 1;
    bool mbLoggingDisabled = false;
    // Capped: the calls of a whole session take a fixed amount of memory.
    fnd::CallLog mCalls;
    // Stands in for the signed-in user only while Functions() is null; an attached service takes
    // precedence even when it is signed out.
    ZelkObjectRef mCurrentUser;
    std::string mProductBuyURL;
    zelk::PromoStack* mpPromo = nullptr;
    // The strong references that keep waits alive. An entry leaves by being answered, by
    // CancelGetImageFromCache or when the promotion stack is detached.
    std::vector<std::shared_ptr<ImageWait>> mImageWaits;
    // The social UI the host attached, and the switchboards it is served by.
    std::unique_ptr<zelk::WEXLA_CoreSwitchboard> mpUiSwitchboard;
    std::unique_ptr<zelk::RegistrationCoreSwitchboard> mpAccountSwitchboard;
    std::unique_ptr<zelk::WEXLA_CoreNewsGameLinks> mpNewsLinks;
    std::unique_ptr<zelk::WEXLA_CoreProfileServices> mpProfileServices;
    // The core is given only the bare pointer to this, so it must be told null before the object
    // is released.
    std::shared_ptr<zelk::WEXLAUIMainViewController> mpSocialUi;
};

// Built on first use, so it is ready whatever the order in which static objects are initialised.
State& GetState()
{
    static State state;
    return state;
}

// Logs a call of these pieces joined, written into the log's kept text.
template <typename... Pieces>
void Log(const Pieces&... pieces)
{
    // Each piece is appended with +=, so numbers must go through std::to_string first: a bare int
    // would be appended as a single character.
    std::string& entry = GetState().mCalls.add();
    ((entry += pieces), ...);
}

// Logs a call that has nothing to add to its name and returns 1, the plain answer of calls without
// a request id.
int Record(const char* name)
{
    Log(name);
    return 1;
}

// Logs the call with its id list and hands out the next request id.
int RecordRequest(const char* name, const std::vector<std::string>& ids)
{
    // The ids 711 and 712 for IsAppUser give the entry "IsAppUser [711, 712]", and an empty list
    // gives "IsAppUser []". The id is used up even if the caller then returns one from the core.
    std::string& entry = GetState().mCalls.add();
    entry.append(name).append(" [");
    for (size_t i = 0; i < ids.size(); ++i)
        entry.append(i == 0 ? "" : ", ").append(ids[i]);
    entry += ']';
    return GetState().miNextRequestId++;
}

zelk::CoreSdk* Core()
{
    return GetState().mpCore;
}

zelk::PromoStack* Promo()
{
    return GetState().mpPromo;
}

// Social functions count only together with a core. With the core detached this is null even if
// mpFunctions is still set, so callers need no second check.
zelk::SocialFunctions* Functions()
{
    return Core() != nullptr ? GetState().mpFunctions : nullptr;
}

// The code a refused social request carries: the social service is not started or nobody is
// signed in.
constexpr int KI_SOCIAL_REFUSED = -21003;

// A social request the attached core cannot serve (no social functions attached): a fresh id
// whose failure event comes on a later turn of the run loop, so the caller never waits for ever.
int RefuseSocialRequest(zelk::CoreSdk& core, int failureEvent)
{
    return core.engine().sendImmediateErrorEvent(failureEvent, KI_SOCIAL_REFUSED);
}

// A missing text reaches the game as an empty one, so the game cannot tell the two apart.
std::string TextOr(const std::optional<std::string>& text)
{
    return text.value_or(std::string());
}

// The SDK's record of a person as the game receives it.
ZelkObjectRef GameUserOf(const zelk::SocialUser& user)
{
    SocialUser out;
    out.displayname = TextOr(user.displayname);
    out.username = TextOr(user.username);
    out.vymobileUserId = TextOr(user.vymobileUserId);
    out.quorvexId = TextOr(user.quorvexId);
    // The avatar is left unset when the person has none, so the game can test for it; inside an
    // avatar, a missing address becomes empty text.
    if (user.avatar) {
        IdentityAvatar avatar;
        avatar.avatarId = user.avatar->avatarId;
        avatar.imageUrl = TextOr(user.avatar->imageUrl);
        avatar.imageUrlMedium = TextOr(user.avatar->imageUrlMedium);
        avatar.imageUrlLarge = TextOr(user.avatar->imageUrlLarge);
        out.avatar = avatar;
    }
    out.is_app_user = user.is_app_user;
    out.is_friend = user.is_friend;
    return ZelkObject::MakeUser(std::move(out));
}

// A picture's RGBA pixels; false when the picture has none to give.
bool ToZelkImage(const uik::ImageRef& picture, ZelkImage& out)
{
    if (!picture)
        return false;
    // Decoding may fail on bytes that are there, so a picture that exists can still yield no
    // image.
    const std::optional<zelk::PixelPicture> pixels = zelk::decodePicture(picture->bytes());
    if (!pixels)
        return false;
    out.miWidth = pixels->width;
    out.miHeight = pixels->height;
    // Three bytes a pixel become four. A picture of 2 by 1 has 6 RGB bytes, so 6 / 3 * 4 gives 8,
    // and the loop copies from 0 to 0 and from 3 to 4 before it stops at 6. Leftover bytes short
    // of a whole pixel are dropped by both the division and the loop condition.
    out.maPixels.resize(pixels->rgb.size() / 3 * 4);
    for (size_t from = 0, to = 0; from + 2 < pixels->rgb.size(); from += 3, to += 4) {
        out.maPixels[to] = pixels->rgb[from];
        out.maPixels[to + 1] = pixels->rgb[from + 1];
        out.maPixels[to + 2] = pixels->rgb[from + 2];
        // The source has no alpha, so each pixel is made fully opaque.
        out.maPixels[to + 3] = 255;
    }
    return true;
}

void ImageWait::pictureReady(const fnd::Dictionary& answer)
{
    // Lives on this stack frame: the selector gets a pointer that is valid only until it returns,
    // and the game must copy the pixels to keep them. A picture that cannot be decoded is told as
    // a null image.
    ZelkImage image;
    const bool hasImage = ToZelkImage(zelk::pictureOf(answer), image);
    // Answered once: the wait is forgotten before the game hears of it (the cache keeps this
    // object alive for the call).
    std::erase_if(GetState().mImageWaits,
                  [this](const std::shared_ptr<ImageWait>& wait) { return wait.get() == this; });
    if (mpSelector != nullptr)
        mpSelector(mpTarget, hasImage ? &image : nullptr);
}

// Detaches the promotion stack, dropping the pictures still awaited from it.
void DetachPromotion()
{
    // Each wait is cancelled on the old stack while its pointer is still at hand, so this must
    // come before the list is cleared and mpPromo is set to null. The selectors are not called
    // from here.
    if (zelk::PromoStack* promo = Promo())
        for (const std::shared_ptr<ImageWait>& wait : GetState().mImageWaits)
            promo->pictures().cancel(wait.get());
    GetState().mImageWaits.clear();
    GetState().mpPromo = nullptr;
}

// The game's handler as the core's owner-0 handler: the data is converted for the call and lives
// until it returns (or as long as the game keeps a reference).
void RegisterWithCore()
{
    // Called both when a core is attached and when the game sets its handler, so the two may come
    // in either order. With no core, or one already cleaned, the handler just stays in the State.
    zelk::CoreSdk* core = Core();
    MTX_EventHandler handler = GetState().mHandler;
    if (core == nullptr || core->cleaned())
        return;
    // A null handler takes the game's registration off the switchboard, so no event ends in a call
    // through a null pointer.
    if (handler == nullptr) {
        core->engine().switchboard().unregisterHandler(zelk::K_OWNER_GAME);
        return;
    }
    // The handler is captured by value, so a later change in the State has no effect until this
    // runs again.
    core->engine().switchboard().registerHandler(
        [handler](int event, int requestId, const fnd::Value& data) {
            // This local reference keeps the converted object alive during the call. Data with no
            // counterpart for the game arrives as a null pointer.
            const ZelkObjectRef object = ZelkObjectFromValue(data);
            handler(static_cast<MTX_EventID>(event), requestId, object ? object->AsData() : nullptr);
        },
        zelk::K_OWNER_GAME);
}

} // namespace

// Attaching a different core, or null, first drops the promotion stack and its waits; attaching
// the same core again keeps them. A handler the game registered earlier is put on the new core.
void ZelkAttachCore(zelk::CoreSdk* core)
{
    if (core != GetState().mpCore)
        DetachPromotion();
    GetState().mpCore = core;
    RegisterWithCore();
}

void ZelkAttachSocialControl(zelk::SocialControl* control)
{
    GetState().mpSocialControl = control;
}

namespace {

// Takes the social UI down from the outside in: the core forgets it, the UI goes, then the shared
// data manager and picture cache links are cleared before the switchboards and services behind
// them are freed. It needs the core still attached to tell it, which is why CleanZelk calls it
// before dropping mpCore. It does nothing when no UI is attached.
void DetachSocialUi()
{
    State& state = GetState();
    if (!state.mpSocialUi)
        return;
    if (zelk::CoreSdk* core = Core())
        core->setSocialUi(nullptr);
    state.mpSocialUi.reset();
    zelk::WEXLA_DataManager::destroySharedInstance();
    zelk::WEXLA_DataManager::setSources(nullptr);
    zelk::WEXLA_SocialUserSearchResult::setSharedPictureCache(nullptr);
    state.mpAccountSwitchboard.reset();
    state.mpUiSwitchboard.reset();
    state.mpNewsLinks.reset();
    zelk::WEXLA_ProfileServices::setShared(nullptr);
    state.mpProfileServices.reset();
}

} // namespace

void ZelkAttachSocialUi(zelk::SocialFunctions* functions, fnd::Application* application)
{
    // The previous UI goes first, whatever happens next, so a call with null functions simply
    // detaches it.
    DetachSocialUi();
    State& state = GetState();
    zelk::CoreSdk* core = Core();
    if (functions == nullptr || core == nullptr || state.mpSocialControl == nullptr)
        return;
    zelk::WEXLA_CoreSwitchboardSetup sources;
    sources.sdk = core;
    sources.functions = functions;
    sources.control = state.mpSocialControl;
    state.mpUiSwitchboard = std::make_unique<zelk::WEXLA_CoreSwitchboard>(sources);
    state.mpAccountSwitchboard = std::make_unique<zelk::RegistrationCoreSwitchboard>(sources);
    // The sources are set before the shared data manager is fetched for the setup below;
    // DetachSocialUi undoes both.
    zelk::WEXLA_DataManager::setSources(state.mpUiSwitchboard.get());
    if (zelk::PromoStack* promo = Promo())
        zelk::WEXLA_SocialUserSearchResult::setSharedPictureCache(&promo->pictures());
    zelk::WEXLAUIMainSetup setup;
    setup.sdk = core;
    setup.control = state.mpSocialControl;
    setup.application = application;
    setup.dataManager = &zelk::WEXLA_DataManager::getSharedInstance();
    setup.accountFlow = state.mpAccountSwitchboard.get();
    // The promotion stack is optional, and its links and pictures are taken once, here and just
    // above. It has to be attached before this call for the news links and profile services to
    // have them.
    zelk::PromoStack* promo = Promo();
    state.mpNewsLinks = std::make_unique<zelk::WEXLA_CoreNewsGameLinks>(state.mpSocialControl,
                                                                        promo ? &promo->links() : nullptr);
    setup.newsLinks = state.mpNewsLinks.get();
    zelk::SocialControl* control = state.mpSocialControl;
    zelk::WEXLA_FriendsSetup friends;
    friends.clearCachedFriendsList = [control] { control->clearCachedFriendsList(); };
    friends.exitWexlaUI = [control] { control->exitWexlaUI(); };
    // Looks the promotion stack up at the time of the challenge, not now, so with none attached by
    // then the call does nothing.
    friends.initiateChallenge = [](const std::string& initiator, const std::string& target, int sellId,
                                   int productId, const std::string& source) {
        if (zelk::PromoStack* stack = Promo())
            stack->links().initiateChallenge(initiator, target, sellId, productId, source);
    };
    // The link may be unset, so it is tested at each call and an unset one sends nothing.
    friends.sendChallenge = [functions](const std::string& target) {
        if (functions->links().sendChallenge)
            functions->links().sendChallenge(target);
    };
    // A factory, not a controller: each call makes a new one from the copied setup. The profile
    // screens below work the same way.
    setup.friends = [friends] { return std::make_shared<zelk::WEXLA_FriendsViewController>(friends); };
    zelk::WEXLA_CoreProfileServices::Setup services;
    services.pictures = promo ? &promo->pictures() : nullptr;
    services.links = promo ? &promo->links() : nullptr;
    services.exitUi = [control] { control->exitWexlaUI(); };
    services.isConnectedToNetwork = [core] { return core->engine().isConnectedToNetwork(); };
    state.mpProfileServices = std::make_unique<zelk::WEXLA_CoreProfileServices>(std::move(services));
    zelk::WEXLA_ProfileServices::setShared(state.mpProfileServices.get());
    zelk::WEXLA_ProfileScreenSetup profile;
    profile.application = application;
    // The core's own bundle decides the link policy when its setup names one; otherwise the main
    // bundle does.
    profile.policy = zelk::LinkPolicy::fromBundle(core->setup().bundle ? *core->setup().bundle
                                                                       : fnd::Bundle::mainBundle());
    setup.profile = [profile] { return std::make_shared<zelk::WEXLA_ProfileViewController>(profile); };
    setup.profileFriend = [profile] {
        return std::make_shared<zelk::WEXLA_ProfileFriendViewController>(profile);
    };
    setup.profileSettings = [] { return std::make_shared<zelk::WEXLA_ProfileSettingsViewController>(); };
    state.mpSocialUi = std::make_shared<zelk::WEXLAUIMainViewController>(std::move(setup));
    // The core is told last, once the UI is complete and owned by the State.
    core->setSocialUi(state.mpSocialUi.get());
}

void ZelkAttachSocialFunctions(zelk::SocialFunctions* functions,
                               std::function<int(const std::vector<std::string>&)> isAppUser)
{
    GetState().mpFunctions = functions;
    // Null functions drop the lookup as well, so nothing it captured stays behind. Functions with
    // an empty lookup are allowed: IsAppUser is then refused while the other social requests are
    // served.
    GetState().mIsAppUser = functions != nullptr ? std::move(isAppUser) : nullptr;
}

zelk::CoreSdk* ZelkAttachedCore()
{
    return Core();
}

void ZelkAttachPromotion(zelk::PromoStack* promotion)
{
    // Waits belong to the stack they were asked of, so a different one cancels them, while
    // attaching the same stack again leaves them waiting.
    if (promotion != Promo())
        DetachPromotion();
    GetState().mpPromo = promotion;
}

zelk::PromoStack* ZelkAttachedPromotion()
{
    return Promo();
}

// Converts a core value into the game's objects, calling itself for nested lists and dictionaries.
// Numbers turn into text, so a dictionary with errorCode -21003 reaches the game with the string
// "-21003". A value of no known kind gives null.
ZelkObjectRef ZelkObjectFromValue(const fnd::Value& value)
{
    if (const std::shared_ptr<zelk::SocialUser> user = value.asObjectOf<zelk::SocialUser>())
        return GameUserOf(*user);
    if (const std::string* text = value.asString())
        return ZelkObject::MakeString(*text);
    if (value.isNumber() || value.asBool())
        return ZelkObject::MakeString(fnd::stringValue(value));
    if (const fnd::Array* items = value.asArray()) {
        ZelkObject::Array out;
        out.reserve(items->size());
        // An item that cannot be converted stays as a null entry, so positions and the list's
        // length are kept; a dictionary leaves such an entry out.
        for (const fnd::Value& item : *items)
            out.push_back(ZelkObjectFromValue(item));
        return ZelkObject::MakeArray(std::move(out));
    }
    if (const fnd::Dictionary* entries = value.asDictionary()) {
        ZelkObject::Dictionary out;
        for (const auto& [key, item] : *entries)
            if (ZelkObjectRef converted = ZelkObjectFromValue(item))
                out[key] = std::move(converted);
        return ZelkObject::MakeDictionary(std::move(out));
    }
    return nullptr;
}

int RegisterHandler(MTX_EventHandler handler)
{
    // Stored even without a core, so that ZelkAttachCore can register it later. Null unregisters
    // the game.
    GetState().mHandler = handler;
    RegisterWithCore();
    return Record("RegisterHandler");
}

int StartPelmar(bool socialLoginRequested)
{
    GetState().mbLoginSocialRequested = socialLoginRequested;
    if (zelk::CoreSdk* core = Core())
        core->checkController();
    // The social service starts and signs in again on its own when someone was signed in.
    if (zelk::SocialFunctions* functions = Functions())
        functions->startPelmar(socialLoginRequested);
    return Record("StartPelmar");
}

int StopPelmar()
{
    return Record("StopPelmar");
}

int SetGameWindow(void* window)
{
    if (zelk::SocialControl* control = GetState().mpSocialControl)
        control->setGameWindow(window);
    return Record("SetGameWindow");
}

int SetGameName(const ZelkDictionary& namesByLanguage)
{
    if (zelk::CoreSdk* core = Core()) {
        fnd::Dictionary names;
        for (const auto& [language, name] : namesByLanguage)
            names.set(language, name);
        core->setGameName(std::move(names));
    }
    return Record("SetGameName");
}

int SetPelmarUIMode(PELMAR_UI_MODE mode)
{
    // The UI lays itself out for the mode from its first showing on.
    if (zelk::SocialControl* control = GetState().mpSocialControl)
        control->setPelmarUIMode(static_cast<int>(mode));
    return Record("SetPelmarUIMode");
}

int SetLanguage(const char* languageCode)
{
    Log("SetLanguage ", languageCode ? languageCode : "");
    // Null means different things to the two receivers: the core is told that there is no
    // language, while the social functions fall back to "en".
    if (zelk::CoreSdk* core = Core())
        core->setLanguage(languageCode ? std::optional<std::string>(languageCode) : std::nullopt);
    if (zelk::SocialFunctions* functions = Functions())
        functions->setLanguage(languageCode ? languageCode : "en");
    return 1;
}

int PauseZelk()
{
    if (zelk::CoreSdk* core = Core())
        core->pause();
    return Record("PauseZelk");
}

int ResumeZelk()
{
    if (zelk::CoreSdk* core = Core())
        core->resume();
    if (zelk::PromoStack* promo = Promo())
        promo->catalogue().resume();
    if (zelk::SocialFunctions* functions = Functions())
        functions->resume();
    return Record("ResumeZelk");
}

int SendZelkIntoBackground()
{
    if (zelk::CoreSdk* core = Core())
        core->sendIntoBackground();
    // The catalogue hears of the background here and of the return in ResumeZelk;
    // BringZelkIntoForeground tells only the core and the social functions.
    if (zelk::PromoStack* promo = Promo())
        promo->catalogue().enterBackground();
    return Record("SendZelkIntoBackground");
}

int BringZelkIntoForeground()
{
    if (zelk::CoreSdk* core = Core())
        core->bringIntoForeground();
    if (zelk::SocialFunctions* functions = Functions())
        functions->bringIntoForeground();
    return Record("BringZelkIntoForeground");
}

int CleanZelk()
{
    // Nothing may reach the core after its clean-up: it is detached at once, and its promotion
    // stack with it (the catalogue saves its copy first).
    if (zelk::PromoStack* promo = Promo())
        promo->catalogue().cleanUp();
    // Has to follow the catalogue's clean-up, since afterwards the stack can no longer be reached
    // from here. Both detach steps come before the core is cleaned and forgotten.
    DetachPromotion();
    DetachSocialUi();
    if (zelk::CoreSdk* core = Core()) {
        core->clean();
        // The game's handler is kept, so a core attached after this gets it registered again
        // without a new RegisterHandler call.
        GetState().mpCore = nullptr;
        GetState().mpSocialControl = nullptr;
        GetState().mpFunctions = nullptr;
        GetState().mIsAppUser = nullptr;
    }
    return Record("CleanZelk");
}

int RegisterDeviceToken(const std::vector<std::uint8_t>& token)
{
    // The token is kept by the push registration, which sends it once someone is signed in.
    zelk::SocialFunctions* functions = Functions();
    // The link may be unset even when functions are attached; then the call is only logged.
    if (functions != nullptr && functions->links().registerDeviceToken)
        functions->links().registerDeviceToken(fnd::Bytes(token.begin(), token.end()), std::nullopt);
    return Record("RegisterDeviceToken");
}

int ZelkNotifyRemoteNotification(const ZelkDictionary&)
{
    return Record("ZelkNotifyRemoteNotification");
}

int HandleOpenURL(const char* url)
{
    // The address is not logged here: a returning login carries its token in it.
    if (zelk::PromoStack* promo = Promo())
        promo->links().handleOpenURL(url != nullptr ? url : "");
    return Record("HandleOpenURL");
}

int GameOrientationChanged(int orientation)
{
    // Remembered for the UI's next showing, and the logo button turns with the game.
    if (zelk::SocialControl* control = GetState().mpSocialControl)
        control->gameOrientationChanged(orientation);
    return Record("GameOrientationChanged");
}

int ShowPelmarUI(int position, int mode, const unsigned* textColor, bool showFull, const char* landingPage,
                 int offsetX, int offsetY)
{
    Log("ShowPelmarUI ", std::to_string(position), " ", std::to_string(mode), showFull ? " true" : " false");
    zelk::SocialControl* control = GetState().mpSocialControl;
    // 0 means that nothing was asked to show, because the control or the core is not there.
    if (control == nullptr || Core() == nullptr)
        return 0;
    // The colour and landing page are copied out of the game's pointers here, and null becomes
    // "not given", which differs from colour 0 or an empty page.
    return control->showPelmarUI(
        position, mode, textColor ? std::optional<unsigned>(*textColor) : std::nullopt, showFull,
        landingPage ? std::optional<std::string>(landingPage) : std::nullopt, offsetX, offsetY);
}

int HidePelmarUI()
{
    Record("HidePelmarUI");
    zelk::SocialControl* control = GetState().mpSocialControl;
    if (control != nullptr && Core() != nullptr)
        control->hidePelmarUI();
    return 1;
}

int TriggerPelmarMessage(const char* messageType)
{
    const std::string type = messageType != nullptr ? messageType : "";
    Log("TriggerPelmarMessage ", type);
    zelk::SocialControl* control = GetState().mpSocialControl;
    if (control != nullptr && Core() != nullptr)
        control->triggerPelmarMessage(type, std::nullopt);
    return -1;
}

std::string GetProductBuyURL(DEVICE_BUILD_TYPE buildType)
{
    Record("GetProductBuyURL");
    // An attached core answers for itself; the address from ZelkSetProductBuyURL is used only
    // without one.
    if (zelk::CoreSdk* core = Core())
        return core->getProductBuyURL(buildType);
    return GetState().mProductBuyURL;
}

ZelkObjectRef GetCurrentUser()
{
    Record("GetCurrentUser");
    // Shares its answer with ZelkPeekCurrentUser, which reads the same user without adding to the
    // call log.
    return ZelkPeekCurrentUser();
}

int IsAppUser(const std::vector<std::string>& mobileUserIds)
{
    // Returned only when there is no core. Otherwise it is dropped: a first call that the lookup
    // answers with 4321 returns 4321, while the local counter still moves from 1 to 2.
    const int neutralId = RecordRequest("IsAppUser", mobileUserIds);
    zelk::CoreSdk* core = Core();
    if (core == nullptr)
        return neutralId;
    // Refused through the core, so a failure event follows, if either the functions or the lookup
    // is missing.
    if (Functions() == nullptr || !GetState().mIsAppUser)
        return RefuseSocialRequest(*core, MTX_EVENT_IS_APP_USER_FAILED);
    return GetState().mIsAppUser(mobileUserIds);
}

int GetAvatarsByUserIds(const std::vector<std::string>& accountIds)
{
    const int neutralId = RecordRequest("GetAvatarsByUserIds", accountIds);
    zelk::CoreSdk* core = Core();
    if (core == nullptr)
        return neutralId;
    if (zelk::SocialFunctions* functions = Functions())
        return functions->getAvatarsByUserIds(accountIds);
    return RefuseSocialRequest(*core, MTX_EVENT_AVATARS_FAILED);
}

bool IsLoggedIn()
{
    // Polled every frame: the attached service says so without making its user (a signed-in
    // service always has one).
    if (zelk::SocialFunctions* functions = Functions())
        return functions->service().isLoggedIn();
    // Without an attached service the set object must really hold a user; one of another kind
    // counts as signed out.
    const ZelkObjectRef& user = GetState().mCurrentUser;
    return user != nullptr && user->GetUser() != nullptr;
}

std::string GetQuorvexAuthToken()
{
    // A secret: handed to the caller only, never logged.
    zelk::SocialFunctions* functions = Functions();
    // The login is checked before the token is asked for, so a signed-out service yields empty
    // text. A user set with ZelkSetCurrentUser has no token.
    if (functions == nullptr || !functions->service().isLoggedIn())
        return std::string();
    return functions->service().authToken().value_or(std::string());
}

int GetFriendList(bool forceRefresh)
{
    Log("GetFriendList", forceRefresh ? " true" : " false");
    zelk::CoreSdk* core = Core();
    // A local id is drawn only on this path, unlike in IsAppUser, and no event will follow it.
    if (core == nullptr)
        return GetState().miNextRequestId++;
    if (zelk::SocialFunctions* functions = Functions())
        return functions->getFriendList(forceRefresh);
    return RefuseSocialRequest(*core, MTX_EVENT_FRIEND_LIST_FAILED);
}

int InviteFriend(const char* quorvexId, int friendSource, const char* templateLabel)
{
    const std::string id = quorvexId != nullptr ? quorvexId : "";
    Log("InviteFriend ", id, " ", std::to_string(friendSource));
    zelk::CoreSdk* core = Core();
    if (core == nullptr)
        return GetState().miNextRequestId++;
    if (zelk::SocialFunctions* functions = Functions()) {
        zelk::PushTemplate push;
        // Without a label the template keeps its default one, which is not the same as setting an
        // empty label.
        if (templateLabel != nullptr)
            push.label = templateLabel;
        return functions->inviteFriend(id, friendSource, push);
    }
    return RefuseSocialRequest(*core, MTX_EVENT_INVITE_FAILED);
}

int PostStory(const char* ownerId, const char* category, const char* templateLabel)
{
    // Keeps null apart from empty text for the service, although the log line writes both as
    // nothing.
    auto optional = [](const char* text) {
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    };
    Log("PostStory ", ownerId ? ownerId : "", " ", category ? category : "", " ",
        templateLabel ? templateLabel : "");
    zelk::CoreSdk* core = Core();
    if (core == nullptr)
        return GetState().miNextRequestId++;
    if (zelk::SocialFunctions* functions = Functions())
        return functions->postStory(optional(ownerId), optional(category), optional(templateLabel), {},
                                    std::nullopt, std::nullopt, std::nullopt);
    return RefuseSocialRequest(*core, MTX_EVENT_STORY_FAILED);
}

int TriggerGlobalPelmarMessage()
{
    Record("TriggerGlobalPelmarMessage");
    zelk::SocialControl* control = GetState().mpSocialControl;
    // Without a control or a core the answer is 1; otherwise the control's own answer is passed
    // on.
    if (control == nullptr || Core() == nullptr)
        return 1;
    return control->triggerGlobalPelmarMessage();
}

int GetMessage(int kind, bool show)
{
    Log("GetMessage ", std::to_string(kind), show ? " true" : " false");
    if (zelk::PromoStack* promo = Promo())
        return promo->promotion().getMessage(kind, show);
    return 1;
}

int DismissPelmarMessage()
{
    Record("DismissPelmarMessage");
    // 1 when a logo message was showing and is closed now.
    zelk::SocialControl* control = GetState().mpSocialControl;
    return control != nullptr && Core() != nullptr && control->dismissPelmarMessage() ? 1 : 0;
}

bool GetLoggingDisable()
{
    // The core's flag answers while one is attached, and the local copy otherwise.
    if (zelk::CoreSdk* core = Core())
        return core->telemetry().getLoggingDisable();
    return GetState().mbLoggingDisabled;
}

int SetLoggingDisable(bool disable)
{
    GetState().mbLoggingDisabled = disable;
    if (zelk::CoreSdk* core = Core())
        core->telemetry().setLoggingDisable(disable);
    return Record("SetLoggingDisable");
}

int ShowMoreGames(const char* context)
{
    const std::string text = context != nullptr ? context : "";
    Log("ShowMoreGames ", text);
    if (zelk::PromoStack* promo = Promo())
        return promo->catalogue().showMoreGames(text);
    // With no promotion stack the game still gets a fresh id, but nothing is shown.
    return GetState().miNextRequestId++;
}

int GetImageFromCache(const char* url, void* target, ZelkImageLoaded selector)
{
    const std::string address = url != nullptr ? url : "";
    Log("GetImageFromCache ", address);
    zelk::PromoStack* promo = Promo();
    if (promo == nullptr || address.empty())
        return 1;
    std::shared_ptr<ImageWait> wait;
    // With neither a target nor a selector there is nobody to tell, so the wait stays empty and
    // the picture is only asked for.
    if (target != nullptr || selector != nullptr) {
        wait = std::make_shared<ImageWait>(target, selector);
        // Stored before the request because the cache holds the waiter weakly. Should the answer
        // come inside getImage, pictureReady also finds the entry to remove, where adding it
        // afterwards would leave an answered wait in the list.
        GetState().mImageWaits.push_back(wait);
    }
    promo->pictures().getImage(wait, address);
    return 1;
}

int CancelGetImageFromCache(void* target)
{
    State& state = GetState();
    // Cancels every wait of this target, however many pictures it asked for, and leaves other
    // targets alone. The cache is told first, while the waits still exist; erasing them comes
    // second. The selector is not called.
    if (zelk::PromoStack* promo = Promo())
        for (const std::shared_ptr<ImageWait>& wait : state.mImageWaits)
            if (wait->target() == target)
                promo->pictures().cancel(wait.get());
    std::erase_if(state.mImageWaits,
                  [target](const std::shared_ptr<ImageWait>& wait) { return wait->target() == target; });
    return Record("CancelGetImageFromCache");
}

bool ZelkInjectEvent(MTX_EventID event, int requestId, void* data)
{
    // Calls the game's handler directly, past the core and its conversion, so the data must
    // already be what the handler expects. False means no handler is registered.
    if (GetState().mHandler == nullptr)
        return false;
    GetState().mHandler(event, requestId, data);
    return true;
}

// Gives a reference to the live log, not a copy: further logged calls change it, so do not loop
// over it while making them.
const std::vector<std::string>& ZelkGetCallLog()
{
    return GetState().mCalls.entries();
}

void ZelkSetCurrentUser(ZelkObjectRef user)
{
    GetState().mCurrentUser = std::move(user);
}

ZelkObjectRef ZelkPeekCurrentUser()
{
    // The attached social service's signed-in user; the test's user when none is attached.
    if (zelk::SocialFunctions* functions = Functions()) {
        if (!functions->service().isLoggedIn())
            return nullptr;
        // A new object is built from the service's user at each call, so compare users by their
        // ids and not by reference.
        const std::shared_ptr<zelk::SocialUser> user = functions->control().getCurrentUser();
        return user != nullptr ? GameUserOf(*user) : nullptr;
    }
    return GetState().mCurrentUser;
}

long long ZelkPeekCurrentQuorvexId()
{
    // The attached service's own id, which its user takes; the test's user's when none is attached.
    if (zelk::SocialFunctions* functions = Functions()) {
        const zelk::SocialService& service = functions->service();
        // 0 stands for nobody signed in.
        return service.isLoggedIn() ? static_cast<long long>(service.ownQuorvexId()) : 0;
    }
    const ZelkObjectRef& current = GetState().mCurrentUser;
    const SocialUser* user = current != nullptr ? current->GetUser() : nullptr;
    // The id is text in the game's record and is read as a decimal number: "9001" gives 9001, and
    // empty text or text that starts with no number gives 0, the same as no user.
    return user != nullptr ? std::strtoll(user->quorvexId.c_str(), nullptr, 10) : 0;
}

void ZelkSetProductBuyURL(const std::string& url)
{
    GetState().mProductBuyURL = url;
}

// Puts every field back to its default: the log is empty, ids start at 1 again, and handler and
// attachments are forgotten. The borrowed core is not cleaned by this; that is CleanZelk's work.
void ZelkReset()
{
    GetState() = State{};
}
