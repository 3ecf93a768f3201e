#pragma once
// A capped log of call texts kept for tests: the newest entries, oldest first, up to a bound given
// when the log is made; once full, each new entry drops the oldest. Every entry's text is made
// once, with room for a usual call, when the log is made, and reused as the log turns: an entry
// written into the text add() hands out makes no heap call unless it is longer than any text
// that slot held before (it then grows once and keeps the room). So a log that records calls for
// a whole session holds a fixed amount of memory. Not thread-safe.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fnd {

class CallLog {
public:
    static constexpr size_t K_DEFAULT_ENTRIES = 512;
    // Bytes of room each entry's text is made with.
    static constexpr size_t K_ENTRY_ROOM = 64;

    CallLog() : CallLog(K_DEFAULT_ENTRIES) { }
    explicit CallLog(size_t entries, size_t room = K_ENTRY_ROOM);
    // A copy is a log of the same bound with the same entries.
    CallLog(const CallLog& other);
    CallLog& operator=(const CallLog& other);

    // A new, empty entry at the end to write the call into (the oldest one dropped when full).
    std::string& add();
    // A new entry of this text.
    void add(std::string_view text);
    // The entries, oldest first.
    const std::vector<std::string>& entries() const { return mEntries; }
    size_t bound() const { return mlBound; }
    // The entries dropped to make room since the log was made or cleared.
    size_t dropped() const { return mlDropped; }
    // Forgets the entries; their texts are kept for the next ones.
    void clear();

private:
    size_t mlBound;
    size_t mlDropped = 0;
    std::vector<std::string> mEntries;
    // Entry texts not in use, with their room.
    std::vector<std::string> mSpare;
};

} // namespace fnd
