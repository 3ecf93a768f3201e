// The data manager's texts and links: full names, last-sign-in texts, dates, store links and
// what a game tile's button does.

#include <cmath>

#include "fnd/DateFormatter.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

constexpr double K_SECONDS_PER_DAY = 86400.0;

// Whole calendar days from the date to now in the zone (negative when the date is later).
int64_t wholeDays(const fnd::Date& from, const fnd::Date& to, const fnd::TimeZone& zone)
{
    const double local =
        (to.secondsSince1970 + zone.secondsFromGMT(to)) - (from.secondsSince1970 + zone.secondsFromGMT(from));
    return int64_t(std::trunc(local / K_SECONDS_PER_DAY));
}

} // namespace

std::string WEXLA_DataManager::getProductLink(int productId)
{
    std::string link =
        mSwitchboard.storeAddress() + "?ep=mg&p=%prodid%&mc=PELMAR_CH_NowPlaying&u1=Pelmar_NowPlaying";
    const std::string placeholder = "%prodid%";
    link.replace(link.find(placeholder), placeholder.size(), std::to_string(productId));
    return link;
}

std::string WEXLA_DataManager::getMoreGamesLink()
{
    return mSwitchboard.storeAddress() + "?p=40722&mc=PELMAR-CH-P1";
}

int WEXLA_DataManager::getGameActionType(int sellId, int productId, int context)
{
    const bool launchable = mSwitchboard.isAppLaunchableOnDevice(sellId, productId);
    const std::shared_ptr<GameInfo> info = mSwitchboard.getGameInfoImmediate(sellId).asObjectOf<GameInfo>();
    const bool challengeable = info && info->m_isChallengeable;
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    const bool owned = current && current->ownsSellId(sellId) == K_FLAG_YES;
    if (launchable) {
        if (context != 0 && challengeable)
            return K_ACTION_CHALLENGE;
        return mSwitchboard.isCurrentApp(sellId, productId) ? K_ACTION_NONE : K_ACTION_LAUNCH;
    }
    if (context == 0)
        return K_ACTION_NONE;
    if (!owned)
        return K_ACTION_BUY;
    return context != 1 ? K_ACTION_OWNED_NOT_INSTALLED : K_ACTION_NONE;
}

std::string WEXLA_DataManager::getFullnameString(const SocialUser* user)
{
    if (!user || (!user->first_name && !user->last_name))
        return std::string();
    if (user->first_name && user->last_name)
        return *user->first_name + " " + *user->last_name;
    return user->first_name ? *user->first_name : *user->last_name;
}

std::string WEXLA_DataManager::getLastLoginString(const std::optional<fnd::Date>& date)
{
    if (!date)
        return std::string();
    const fnd::TimeZone zone = fnd::TimeZone::system();
    const int64_t days = wholeDays(*date, mSwitchboard.now(), zone);
    if (days < 0)
        return std::string();
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    auto with = [&strings](int key, const char* placeholder, const std::string& value) {
        return strings.getStringWithKeyAndData(key, placeholder, value).value_or(std::string());
    };
    if (days == 0) {
        // The language's own time pattern from the text table; the platform's English short time
        // when the table has none.
        const std::string pattern = strings.getStringWithKey(WEXLA_FRIENDS_LAST_LOGIN_TIME_FORMAT_STR);
        const fnd::DateFormatter format =
            pattern.empty() ? fnd::DateFormatter::shortTime(zone) : fnd::DateFormatter(pattern, zone);
        return with(WEXLA_STRING_TODAY_WITH_DATE_STR, "%DATE%", format.stringFromDate(*date));
    }
    if (days == 1)
        return strings.getStringWithKey(WEXLA_STRING_ONE_DAY_AGO_STR);
    if (days < 7)
        return with(WEXLA_STRING_DAYS_AGO_STR, "%DAYS%", std::to_string(days));
    if (days < 14)
        return strings.getStringWithKey(WEXLA_STRING_ONE_WEEK_AGO_STR);
    if (days < 28)
        return with(WEXLA_STRING_WEEKS_AGO_STR, "%WEEKS%", std::to_string(days / 7));
    if (days < 60)
        return strings.getStringWithKey(WEXLA_STRING_ONE_MONTH_AGO_STR);
    return with(WEXLA_STRING_MONTHS_AGO_STR, "%MONTHS%", std::to_string(days / 30));
}

std::string WEXLA_DataManager::getStringFromDate(const std::optional<fnd::Date>& date)
{
    if (!date)
        return std::string();
    return fnd::DateFormatter::shortDateAndTime().stringFromDate(*date);
}

} // namespace zelk
