#pragma once
// Keeps the player's achievements in step with the platform's game service: loads which ones the
// service already counts as completed, answers whether one is earned, and reports newly earned
// ones, retrying a report that failed on the next update.
//
// Achievement i (from 0) is known to the service as the bundle identifier, ".a" and i + 1 in
// decimal. Up to 128 achievements are kept; the report pass covers achievements 0 to 98.

#include <cstdint>

namespace CSSystem {

class AchievementsIOS {
public:
    static constexpr int KI_MAX_ACHIEVEMENTS = 128;
    static constexpr int KI_NUM_REPORTED = 99;

    enum ELoadState {
        E_LOAD_NEEDED = 1,
        E_LOAD_REQUESTED = 2,
        E_LOADED = 3,
    };

    void Construct();
    // Stores the pointer, not a copy: the text must outlive the service.
    void SetBundleId(const char* bundleId) { mpBundleId = bundleId; }
    void SetupAchievements(int count) { miAchievementCount = count; }
    // Earned, or earned and waiting to be reported.
    bool HasAchievementBeenEarnt(int index) const;
    // Marks a new achievement for reporting; one already earned is left alone.
    void EarnAchievement(int index);
    // Clears both sets and asks for a new load. Returns true.
    bool Prepare(void* unused);
    // While signed in: starts the load when needed and reports the pending achievements.
    void Update();
    bool Release();
    void Destruct();

    void setSignedIn(bool signedIn) { mbSignedIn = signedIn; }
    bool getSignedIn() const { return mbSignedIn; }
    ELoadState getLoadState() const { return static_cast<ELoadState>(miLoadState); }
    int getAchievementCount() const { return miAchievementCount; }

    // The achievement index an identifier of the service stands for: the identifier must be the
    // bundle identifier, ".a" and a decimal number from 1 to 128 with nothing after it. -1 for
    // any other identifier.
    int ParseAchievementIndex(const char* identifier) const;

private:
    struct BitSet {
        std::uint64_t mau64Words[2] = {0, 0};
        bool Test(int i) const { return (mau64Words[i >> 6] >> (i & 63)) & 1u; }
        void Set(int i) { mau64Words[i >> 6] |= std::uint64_t(1) << (i & 63); }
        void Reset(int i) { mau64Words[i >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
        void Clear() { mau64Words[0] = mau64Words[1] = 0; }
    };

    static bool InRange(int index) { return index >= 0 && index < KI_MAX_ACHIEVEMENTS; }
    void ReportPending();

    bool mbSignedIn = false;
    BitSet mEarned;
    BitSet mPending;
    int miAchievementCount = -1;
    int miUnused = -1;
    const char* mpBundleId = nullptr;
    int miLoadState = E_LOAD_NEEDED;
};

} // namespace CSSystem
