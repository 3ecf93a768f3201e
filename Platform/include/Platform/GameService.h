#pragma once
// The platform's game service, standing in for the real one: a local player who can
// authenticate, and the player's achievements kept in a file (one "identifier percent" line
// each) under the run's home folder. Every completion handler is delivered on the run loop
// (Platform::RunLoop), as the real service delivers them on the main thread later. Tests can
// switch the service off, refuse the log-in, and make loads or reports fail.
// The achievements view is not shown: opening it is logged and it closes itself on the next
// run-loop turn.

#include <functional>
#include <string>
#include <vector>

namespace Platform {
namespace GameService {

struct Achievement {
    std::string mIdentifier;
    double mdPercentComplete = 0.0;
    // 100 percent reported.
    bool mbCompleted = false;
};

// Whether the service exists on this device (on by default).
bool IsAvailable();
void SetAvailable(bool available);

// Asks the local player to log in; the completion gets whether the player is authenticated.
void AuthenticateLocalPlayer(std::function<void(bool authenticated)> completion);
bool IsLocalPlayerAuthenticated();
// Whether a log-in succeeds (true by default).
void SetAuthenticationAllowed(bool allowed);

// Loads the player's achievements. The completion gets the list (null when the service returned
// none) and whether an error happened.
void LoadAchievements(
    std::function<void(const std::vector<Achievement>* achievements, bool error)> completion);
// Records percent for identifier (kept when higher than before) and writes the file.
void ReportAchievement(const std::string& identifier, double percent,
                       std::function<void(bool error)> completion);

// Logs that the view opens; didFinish runs when it has closed.
void ShowAchievementsView(std::function<void()> didFinish);

// Where the achievements are kept; default <home>/GameService/achievements.txt.
void SetAchievementsFile(const std::string& path);
std::string GetAchievementsFile();

// Failure injection: the next n loads (or reports) end with an error; a load may instead
// return no list at all.
void FailNextLoads(int count);
void FailNextReports(int count);
void ReturnNoListOnNextLoad(bool noList);

// Back to the defaults, logged out, with no failures queued (tests).
void Reset();

} // namespace GameService
} // namespace Platform
