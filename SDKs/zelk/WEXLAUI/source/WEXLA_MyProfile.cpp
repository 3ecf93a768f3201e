/*
 * Builds the player's own profile from a plain social user or from another such profile, and
 * compares two of them. The copy and the comparison list the same nine own fields by hand, so a
 * new field has to be added to both.
 */
#include "zelkui/WEXLA_MyProfile.h"

namespace zelk {

std::shared_ptr<WEXLA_MyProfile> WEXLA_MyProfile::initWithSocialUser(const SocialUser& user)
{
    auto profile = std::make_shared<WEXLA_MyProfile>();
    // Assigning through the base reference replaces only the SocialUser part; the fields added by
    // this class keep their initial values.
    static_cast<SocialUser&>(*profile) = user;
    profile->setProfile(user.profile());
    return profile;
}

std::shared_ptr<WEXLA_MyProfile> WEXLA_MyProfile::initFromOtherProfile(const WEXLA_MyProfile& other)
{
    std::shared_ptr<WEXLA_MyProfile> profile = initWithSocialUser(other);
    profile->mMyPrivacy = other.mMyPrivacy;
    profile->mPassword = other.mPassword;
    profile->age = other.age;
    profile->home = other.home;
    profile->emailDiscoverable = other.emailDiscoverable;
    profile->facebookDiscoverable = other.facebookDiscoverable;
    profile->scoresNewsEnabled = other.scoresNewsEnabled;
    profile->achievementsNewsEnabled = other.achievementsNewsEnabled;
    profile->gamesPlayedNewsEnabled = other.gamesPlayedNewsEnabled;
    return profile;
}

bool WEXLA_MyProfile::isEqual(const fnd::Object& other) const
{
    // An object of another class makes the cast null and compares as unequal.
    const auto* o = dynamic_cast<const WEXLA_MyProfile*>(&other);
    return o && SocialUser::isEqual(other) && mMyPrivacy == o->mMyPrivacy &&
           emailDiscoverable == o->emailDiscoverable && facebookDiscoverable == o->facebookDiscoverable &&
           scoresNewsEnabled == o->scoresNewsEnabled &&
           achievementsNewsEnabled == o->achievementsNewsEnabled &&
           gamesPlayedNewsEnabled == o->gamesPlayedNewsEnabled && mPassword == o->mPassword &&
           home == o->home && age == o->age;
}

} // namespace zelk
