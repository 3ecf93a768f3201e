#pragma once
// The folders of one run of the program, standing in for the platform's home, bundle, documents
// and temporary directories:
//   <home>/<app>.app/               the application bundle (read-only data; the data root is its
//                                   "IOS"), unless the bundle is set to a folder of its own
//   <home>/Documents/               the user's documents (save files), created on demand
//   <home>/Library/Preferences/     the user defaults, unless set to a folder of their own
//   $TMPDIR or /tmp                 temporary files
// The home folder holds the run's other files too (the game service's records, the log of
// opened addresses). Tests and scripted runs keep everything under one home folder; a person's
// run puts the home folder and the preferences in the person's own data and configuration
// folders (PersonalFolders) and reads the bundle from where it was built.
// The home folder is set once at start (command line or test); until then it is $ZARVO_HOME, or
// the current folder.

#include <string>

namespace Platform {
namespace Paths {

void SetHomeDirectory(const std::string& path);
std::string GetHomeDirectory();

// The application's name, which names the bundle folder ("zarvo" by default).
void SetAppName(const std::string& name);
std::string GetAppName();

// "" (the default) for <home>/<app>.app.
void SetBundleDirectory(const std::string& path);
std::string GetBundleDirectory();
// Creates the folder when it does not exist yet.
std::string GetDocumentsDirectory();
// Makes the documents folder (and the home folder above it) when missing, readable by its owner
// only. False with the system's reason when it cannot be made or is not a folder.
bool MakeDocumentsDirectory(std::string* error);
// "" (the default) for <home>/Library/Preferences.
void SetPreferencesDirectory(const std::string& path);
std::string GetPreferencesDirectory();
std::string GetTemporaryDirectory();

// A person's own folders for the application, as the XDG base directories place them:
// <data home>/<app> and <config home>/<app>, where each home is its variable ($XDG_DATA_HOME,
// $XDG_CONFIG_HOME) when that holds an absolute path, else <user home>/.local/share and
// <user home>/.config. Null or empty texts are unset.
struct PersonalFolders {
    std::string mData;
    std::string mConfig;
};
// False (with the reason in error) when a folder has no place: its variable is unset or relative
// and there is no absolute user home.
bool FindPersonalFolders(const char* dataHome, const char* configHome, const char* userHome,
                         const std::string& app, PersonalFolders* folders, std::string* error);

// Makes the folder and the missing ones above it, each readable by its owner only. False with
// the system's reason when a part cannot be made or is not a folder.
bool MakePrivateFolders(const std::string& path, std::string* error);

} // namespace Paths
} // namespace Platform
