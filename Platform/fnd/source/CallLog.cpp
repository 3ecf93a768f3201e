/*
 * Keeps the latest mlBound texts, oldest first, and counts those pushed out. The strings circulate
 * between mEntries and mSpare, so their grown buffers are used again instead of being allocated
 * anew. add() hands out an emptied slot for the caller to fill, and clear() returns the strings to
 * mSpare.
 */
#include "fnd/CallLog.h"

#include <algorithm>

namespace fnd {

CallLog::CallLog(size_t entries, size_t room) : mlBound(std::max<size_t>(entries, 1))
{
    mEntries.reserve(mlBound);
    mSpare.resize(mlBound);
    for (std::string& text : mSpare)
        text.reserve(room);
}

CallLog::CallLog(const CallLog& other) : CallLog(other.mlBound)
{
    *this = other;
}

CallLog& CallLog::operator=(const CallLog& other)
{
    if (this == &other)
        return *this;
    // The bound must match before the entries are copied, or a smaller log would push some of them
    // out.
    if (other.mlBound != mlBound) {
        CallLog fresh(other.mlBound);
        std::swap(mlBound, fresh.mlBound);
        mEntries.swap(fresh.mEntries);
        mSpare.swap(fresh.mSpare);
    }
    clear();
    for (const std::string& entry : other.mEntries)
        add(entry);
    // Set last, because clear() zeroes the count.
    mlDropped = other.mlDropped;
    return *this;
}

std::string& CallLog::add()
{
    if (mEntries.size() == mlBound) {
        // The oldest entry's text moves to the end (the texts swap places, nothing is freed).
        std::rotate(mEntries.begin(), mEntries.begin() + 1, mEntries.end());
        ++mlDropped;
    } else if (!mSpare.empty()) {
        mEntries.push_back(std::move(mSpare.back()));
        mSpare.pop_back();
    } else {
        mEntries.emplace_back();
    }
    std::string& entry = mEntries.back();
    entry.clear();
    return entry;
}

void CallLog::add(std::string_view text)
{
    add().append(text);
}

void CallLog::clear()
{
    while (!mEntries.empty()) {
        mSpare.push_back(std::move(mEntries.back()));
        mEntries.pop_back();
    }
    mlDropped = 0;
}

} // namespace fnd
