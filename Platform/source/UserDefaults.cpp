/*
 * Keeps string settings in memory, backed by a key=value file in the preferences folder. Reads and
 * writes first make sure the file for the current folder is loaded; each accepted change then
 * rewrites the file and calls the observers. Integers, booleans and lists are all stored as text
 * and converted on the way in and out. One mutex guards the shared state and is released before
 * observers run.
 */
#include "Platform/UserDefaults.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "Platform/AtomicFile.h"
#include "Platform/KeyValueFile.h"
#include "Platform/LogText.h"
#include "Platform/Paths.h"

namespace Platform {
namespace UserDefaults {
namespace {

struct State {
    std::mutex mutex;
    bool loaded = false;
    // The path the entries came from; a different current path triggers a reload, and writes go
    // back to this one.
    std::string loadedFrom;
    KeyValueFile::Entries entries;
    std::map<int, Observer> observers;
    int nextObserverId = 1;
};

State& GetState()
{
    static State state;
    return state;
}

// Reads the file when nothing is loaded yet or the home folder changed. Caller holds the lock.
// A file that is there but cannot be loaded would be replaced by the next write, or (when it
// cannot be replaced) make every write fail: it is moved aside, kept for whoever wants to look,
// and a fresh empty file takes its place.
void EnsureLoaded(State& state)
{
    const std::string path = GetFilePath();
    if (state.loaded && state.loadedFrom == path)
        return;
    // Marked before loading, so a file that is absent or refused is not tried again on every
    // access.
    state.loaded = true;
    state.loadedFrom = path;
    std::string reason;
    if (KeyValueFile::Load(path, &state.entries, &reason) != KeyValueFile::ELoad::Refused)
        return;
    std::string moved;
    std::string error;
    if (!AtomicFile::MoveAside(path, &moved, &error)) {
        std::fprintf(stderr, "UserDefaults: '%s' refused (%s) and kept where it is: %s\n", path.c_str(),
                     reason.c_str(), error.c_str());
        // The refused file stays in place, and loading still counts as done.
        return;
    }
    std::fprintf(stderr, "UserDefaults: '%s' refused (%s); moved aside to '%s' and started afresh\n",
                 path.c_str(), reason.c_str(), moved.c_str());
    if (!KeyValueFile::Write(path, state.entries, &error))
        std::fprintf(stderr, "UserDefaults: %s\n", error.c_str());
}

// A null value pointer asks only whether the key exists. The text is copied out under the lock,
// since another thread may change the entries afterwards.
bool FindValue(const std::string& key, std::string* value)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    EnsureLoaded(state);
    const std::string* found = KeyValueFile::Find(state.entries, key);
    if (found && value)
        *value = *found;
    return found != nullptr;
}

void Notify()
{
    // Observers are copied and called without the lock, so they may read or change settings
    // themselves; with the lock held, that would deadlock. One removed after the copy is still
    // called this time.
    std::vector<Observer> observers;
    {
        State& state = GetState();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (const auto& entry : state.observers)
            observers.push_back(entry.second);
    }
    for (const Observer& observer : observers)
        observer();
}

// Stores (or with a null value removes) the key, writes the file and notifies. An entry the file
// cannot hold is refused before anything changes: kept in memory, it would make every later
// write of the file fail.
void Store(const std::string& key, const std::string* value)
{
    if (value && !KeyValueFile::IsRepresentable(key, *value)) {
        std::fprintf(stderr, "UserDefaults: %s cannot be stored as a key=value line; not stored\n",
                     QuoteForLog(key).c_str());
        return;
    }
    {
        State& state = GetState();
        std::lock_guard<std::mutex> lock(state.mutex);
        EnsureLoaded(state);
        // A linear search that keeps the order of the entries: a known key is replaced in place
        // and a new one goes to the end.
        auto it = state.entries.begin();
        while (it != state.entries.end() && it->first != key)
            ++it;
        if (value && it != state.entries.end())
            it->second = *value;
        else if (value)
            state.entries.emplace_back(key, *value);
        else if (it != state.entries.end())
            state.entries.erase(it);
        std::string error;
        // A failed write is only printed: the change stays in memory and observers are still told.
        if (!KeyValueFile::Write(state.loadedFrom, state.entries, &error))
            std::fprintf(stderr, "UserDefaults: %s\n", error.c_str());
    }
    Notify();
}

std::string LanguageFromEnvironment()
{
    const char* lang = std::getenv("LANG");
    std::string text = lang ? lang : "";
    // Cuts the encoding and modifier: "fr_CA.UTF-8" becomes "fr_CA" and then "fr" below. "en_GB"
    // alone keeps its region, as "en-GB".
    text = text.substr(0, text.find_first_of(".@"));
    if (text.size() < 2 || text == "C" || text == "POSIX")
        return "en";
    const std::string language = text.substr(0, text.find('_'));
    if (text == "en_GB")
        return "en-GB";
    return language;
}

} // namespace

std::string GetFilePath()
{
    return Paths::GetPreferencesDirectory() + "/UserDefaults";
}

bool HasKey(const std::string& key)
{
    return FindValue(key, nullptr);
}

int GetInteger(const std::string& key)
{
    std::string value;
    if (!FindValue(key, &value))
        return 0;
    char* end = nullptr;
    // Leading digits are enough: "12ab" gives 12, while "abc" leaves end at the start and gives 0.
    // Text too large for a long is held at the long's limit by strtol, then at the int's below.
    const long number = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str())
        return 0;
    // A number beyond the int range is held at the nearest limit, never wrapped.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

void SetInteger(const std::string& key, int value)
{
    const std::string text = std::to_string(value);
    Store(key, &text);
}

bool GetBool(const std::string& key)
{
    // Goes through the integer form, so any nonzero number is true, and text without a leading
    // number, such as "yes", is false.
    return GetInteger(key) != 0;
}

void SetBool(const std::string& key, bool value)
{
    SetInteger(key, value ? 1 : 0);
}

std::string GetString(const std::string& key)
{
    std::string value;
    // A missing key leaves the text empty; HasKey tells it from a stored empty string.
    FindValue(key, &value);
    return value;
}

void SetString(const std::string& key, const std::string& value)
{
    Store(key, &value);
}

std::vector<std::string> GetStringArray(const std::string& key)
{
    std::string value;
    if (!FindValue(key, &value)) {
        // With no stored value, this one key is answered from the LANG variable; a stored value,
        // even an empty one, takes precedence.
        if (key == "AppleLanguages")
            return {LanguageFromEnvironment()};
        return {};
    }
    std::vector<std::string> values;
    size_t start = 0;
    // "a,,b" gives "a", "" and "b", and "a," gives "a" and "", because start may equal the size.
    // An empty value gives an empty list.
    while (start <= value.size() && !value.empty()) {
        const size_t comma = value.find(',', start);
        values.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

void SetStringArray(const std::string& key, const std::vector<std::string>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + values[i];
    Store(key, &text);
}

void RemoveKey(const std::string& key)
{
    // A null value means removal. The file is written and observers are called even if the key was
    // absent.
    Store(key, nullptr);
}

int AddChangeObserver(Observer observer)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Ids count up and are not reused, not even after Reset, so an old id cannot remove a newer
    // observer.
    const int id = state.nextObserverId++;
    state.observers[id] = std::move(observer);
    return id;
}

void RemoveChangeObserver(int id)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.observers.erase(id);
}

void Reset()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Forgets only the copy in memory: the file and the observers remain, and the next access
    // loads again.
    state.loaded = false;
    state.loadedFrom.clear();
    state.entries.clear();
}

} // namespace UserDefaults
} // namespace Platform
