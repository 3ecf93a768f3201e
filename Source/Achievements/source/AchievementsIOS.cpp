/*
 * Tracks achievements in two bit sets, one for those earned and one for those waiting to be
 * reported, and exchanges them with the game service. Update drives the exchange: when signed in,
 * it requests the service's list if a load is needed and then sends the pending ones. The answers
 * come through callbacks that write to this object, so it must still exist when they run.
 */
#include "CSAchievements/AchievementsIOS.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/GameService.h"

namespace CSSystem {

// Leaves the bundle identifier alone, so one set earlier stays in force.
void AchievementsIOS::Construct()
{
    mbSignedIn = false;
    mEarned.Clear();
    mPending.Clear();
    miAchievementCount = -1;
    miUnused = -1;
    miLoadState = E_LOAD_NEEDED;
}

bool AchievementsIOS::HasAchievementBeenEarnt(int index) const
{
    if (!InRange(index))
        return false;
    // A pending achievement counts at once, without waiting for the service to confirm it.
    return mEarned.Test(index) || mPending.Test(index);
}

void AchievementsIOS::EarnAchievement(int index)
{
    if (!InRange(index) || mEarned.Test(index))
        return;
    mPending.Set(index);
}

bool AchievementsIOS::Prepare(void* /*unused*/)
{
    miLoadState = E_LOAD_NEEDED;
    mEarned.Clear();
    mPending.Clear();
    return true;
}

bool AchievementsIOS::Release()
{
    mEarned.Clear();
    mPending.Clear();
    return true;
}

void AchievementsIOS::Destruct()
{
    mEarned.Clear();
    mPending.Clear();
    miLoadState = E_LOAD_NEEDED;
}

// Reverses the naming used in ReportPending: after the bundle identifier, ".a1" gives 0 and
// ".a128" gives 127, while ".a0", ".a129" and ".a5x" give -1. Leading zeros are accepted, so
// ".a007" gives 6.
int AchievementsIOS::ParseAchievementIndex(const char* identifier) const
{
    if (identifier == nullptr || mpBundleId == nullptr)
        return -1;
    const size_t bundleLength = std::strlen(mpBundleId);
    if (std::strncmp(identifier, mpBundleId, bundleLength) != 0)
        return -1;
    const char* suffix = identifier + bundleLength;
    if (suffix[0] != '.' || suffix[1] != 'a')
        return -1;
    const char* digits = suffix + 2;
    if (*digits == '\0')
        return -1;
    int number = 0;
    for (const char* p = digits; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        number = number * 10 + (*p - '0');
        // Checked after each digit, so number is at most 128 before the next multiplication and
        // can't overflow, however long the text is.
        if (number > KI_MAX_ACHIEVEMENTS)
            return -1;
    }
    if (number < 1)
        return -1;
    return number - 1;
}

void AchievementsIOS::Update()
{
    if (!mbSignedIn)
        return;
    if (miLoadState == E_LOAD_NEEDED) {
        // Set before the call, so that a callback running at once is not overwritten and later
        // updates don't start a second load.
        miLoadState = E_LOAD_REQUESTED;
        Platform::GameService::LoadAchievements(
            [this](const std::vector<Platform::GameService::Achievement>* list, bool error) {
                if (error) {
                    // Going back to this state makes the next signed-in Update ask again.
                    miLoadState = E_LOAD_NEEDED;
                    return;
                }
                if (list == nullptr)
                    return;
                mEarned.Clear();
                mPending.Clear();
                for (const Platform::GameService::Achievement& achievement : *list) {
                    if (!achievement.mbCompleted)
                        continue;
                    const int index = ParseAchievementIndex(achievement.mIdentifier.c_str());
                    if (index < 0) {
                        std::fprintf(stderr, "Achievements: skipped identifier '%s'\n",
                                     achievement.mIdentifier.c_str());
                        continue;
                    }
                    mEarned.Set(index);
                }
                miLoadState = E_LOADED;
            });
    }
    ReportPending();
}

void AchievementsIOS::ReportPending()
{
    for (int i = 0; i < KI_NUM_REPORTED; ++i) {
        if (!mPending.Test(i))
            continue;
        // Cleared before the report goes out, so the next Update does not send it again while the
        // answer is awaited. A failure sets the bit again, and that also holds if the callback
        // runs inside the call.
        mPending.Reset(i);
        const std::string identifier =
            std::string(mpBundleId ? mpBundleId : "") + ".a" + std::to_string(i + 1);
        Platform::GameService::ReportAchievement(identifier, 100.0, [this, i](bool error) {
            if (error)
                mPending.Set(i);
            else
                mEarned.Set(i);
        });
    }
}

} // namespace CSSystem
