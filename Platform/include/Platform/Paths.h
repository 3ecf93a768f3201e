#pragma once
// The folders of one run of the program, standing in for the platform's home, bundle, documents
// and temporary directories:
//   <home>/<app>.app/          the application bundle (read-only data; the data root is its "IOS")
//   <home>/Documents/          the user's documents (save files), created on demand
//   $TMPDIR or /tmp            temporary files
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

std::string GetBundleDirectory();
// Creates the folder when it does not exist yet.
std::string GetDocumentsDirectory();
std::string GetTemporaryDirectory();

} // namespace Paths
} // namespace Platform
