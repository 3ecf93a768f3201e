#pragma once
// The profile the profile screens show: a user of the service with the settings only the
// signed-in player's own profile has (privacy, discoverability by e-mail and by Facebook, the
// three automatic news switches) and three texts (a new password while it is saved, home, age).
// The data manager makes one from the user whose profile it fetches; for another user the extra
// settings keep their first values. The settings screen edits a copy (initFromOtherProfile).
//
// Privacy: 0 public, 2 private. Facebook discoverability: 2 everyone, 1 no one, 0 unknown.
// Main thread only.

#include <cstdint>
#include <memory>

#include "zelksocial/SocialUser.h"

namespace zelk {

class WEXLA_MyProfile : public SocialUser {
public:
    static constexpr int32_t K_PRIVACY_PUBLIC = 0;
    static constexpr int32_t K_PRIVACY_PRIVATE = 2;

    // Privacy 0, Facebook discoverability 0, every switch off, no texts.
    WEXLA_MyProfile() = default;
    // The user's fields as the user record's own copy takes them (the profile last, so it drives
    // the names); the extra settings keep their first values.
    static std::shared_ptr<WEXLA_MyProfile> initWithSocialUser(const SocialUser& user);
    // The user part from the other profile as above, then privacy, password, age, home, e-mail
    // discoverability, Facebook discoverability and the three news switches.
    static std::shared_ptr<WEXLA_MyProfile> initFromOtherProfile(const WEXLA_MyProfile& other);

    std::string className() const override { return "WEXLA_MyProfile"; }
    bool isEqual(const fnd::Object& other) const override;

    int32_t getPrivacy() const { return mMyPrivacy; }
    void setPrivacy(int32_t privacy) { mMyPrivacy = privacy; }

    int32_t mMyPrivacy = K_PRIVACY_PUBLIC;
    bool emailDiscoverable = false;
    int32_t facebookDiscoverable = 0;
    bool scoresNewsEnabled = false;
    bool achievementsNewsEnabled = false;
    bool gamesPlayedNewsEnabled = false;
    OptionalText mPassword;
    OptionalText home;
    OptionalText age;
};

} // namespace zelk
