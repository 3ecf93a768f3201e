#pragma once
// The user defaults, standing in for the platform's: values kept per key in the key=value file
// <preferences folder>/UserDefaults (see KeyValueFile and Paths), read on first use and written
// through on every change, so they persist across starts. Integers and booleans are stored as
// decimal text ("1"/"0" for booleans); string lists as comma-separated text.
// Keys the game uses: "AppRunCount", "AppRunCount_<message key>", "AppleLanguages" and the
// preferences "skipmenus_preference", "showfps_preference", "drawshadows_preference".
// A key or value that the file cannot hold (KeyValueFile::IsRepresentable) is refused with a
// message and changes nothing. A file that is there but that KeyValueFile::Load refuses (it
// cannot be read, or is not text of the format) is moved aside ("<file>.unloaded") with a
// message, and a fresh empty file is written in its place.
// Every change posts the "defaults changed" notification to the observers, synchronously on the
// changing thread, as the platform's notification centre does.

#include <functional>
#include <string>
#include <vector>

namespace Platform {
namespace UserDefaults {

std::string GetFilePath();

bool HasKey(const std::string& key);

// 0 when absent or not a number; a number beyond the int range gives the nearest limit.
int GetInteger(const std::string& key);
void SetInteger(const std::string& key, int value);

// False when absent; any non-zero integer is true.
bool GetBool(const std::string& key);
void SetBool(const std::string& key, bool value);

// Empty when absent.
std::string GetString(const std::string& key);
void SetString(const std::string& key, const std::string& value);

// "AppleLanguages" when absent from the file is the user's language from the environment
// (LANG: "fr_FR.UTF-8" gives "fr", "en_GB" gives "en-GB" as the platform lists it; "en" when
// unset or "C").
std::vector<std::string> GetStringArray(const std::string& key);
void SetStringArray(const std::string& key, const std::vector<std::string>& values);

void RemoveKey(const std::string& key);

using Observer = std::function<void()>;
// Returns an id for RemoveChangeObserver.
int AddChangeObserver(Observer observer);
void RemoveChangeObserver(int id);

// Forgets what was read, as a new process would; the next call reads the file again (tests).
void Reset();

} // namespace UserDefaults
} // namespace Platform
