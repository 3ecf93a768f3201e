/*
 * Keeps a score table sorted from highest to lowest. AddHighScore relies on that order to find a
 * place and never gives a listed name a second row, while AddScoreDirectlyToList appends
 * unchecked, so rows added that way have to arrive already sorted. PadOutScores fills the rest
 * with placeholder rows, and the counting methods take the first placeholder as the end of the
 * real scores.
 */
#include "ZarvoLibProfile/HighScoreList.h"

#include <algorithm>

namespace ZarvoLib {

const vystl::wstring HighScoreList::K_EMPTY_NAME = u"-";

void HighScoreList::AddHighScore(const vystl::wstring& name, std::int32_t score, std::int32_t vehicle,
                                 std::int32_t attempts)
{
    // The place is the first row with a strictly lower score, so a tie goes below the earlier row.
    // When no row is lower, insertAt stays at the size, and a full table is then left untouched,
    // attempts included.
    std::size_t insertAt = maEntries.size();
    for (std::size_t i = 0; i < maEntries.size(); ++i)
        if (maEntries[i]->miScore < score) {
            insertAt = i;
            break;
        }
    if (insertAt == maEntries.size() && maEntries.size() >= static_cast<std::size_t>(KI_FULL_SIZE))
        return;
    // The entries are reused, not made anew: a player already listed keeps theirs (moved up to
    // the new place), and a new player takes the last one's when the table is full.
    const std::int32_t existing = FindPlayer(name);
    if (existing >= 0) {
        const auto at = static_cast<std::size_t>(existing);
        HighScore& entry = *maEntries[at];
        entry.miAttempts = attempts;
        // A row above the new place already holds an equal or better score, so only its attempts
        // change.
        if (at < insertAt)
            return;
        // With scores 900, 700 and 500, the player in the last row scoring 800 has insertAt 1 and
        // at 2; the rotation then gives 900, 800, 700.
        entry.miScore = score;
        entry.miVehicle = vehicle;
        // As SetPlayerHiScore: in at insertAt, the old place gone, the ones between one down.
        std::rotate(maEntries.begin() + static_cast<std::ptrdiff_t>(insertAt),
                    maEntries.begin() + static_cast<std::ptrdiff_t>(at),
                    maEntries.begin() + static_cast<std::ptrdiff_t>(at + 1));
        return;
    }
    std::unique_ptr<HighScore> entry;
    if (maEntries.size() >= static_cast<std::size_t>(KI_FULL_SIZE)) {
        entry = std::move(maEntries.back());
        maEntries.pop_back();
        entry->mName = name;
        entry->miScore = score;
        entry->miVehicle = vehicle;
        entry->miAttempts = attempts;
    } else {
        entry = std::make_unique<HighScore>(name, score, vehicle, attempts);
    }
    if (insertAt > maEntries.size())
        insertAt = maEntries.size();
    maEntries.insert(maEntries.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
}

void HighScoreList::SetPlayerHiScore(std::size_t insertAt, std::size_t existing,
                                     std::unique_ptr<HighScore> newEntry)
{
    if (existing < insertAt) {
        maEntries[existing]->miAttempts = newEntry->miAttempts;
        return;
    }
    // The old place is at or below the new one: it moves down by one when the new entry goes in.
    maEntries.insert(maEntries.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(newEntry));
    // With insertAt 1 and existing 3, the insertion pushes the old row to index 4, the one erased
    // here.
    maEntries.erase(maEntries.begin() + static_cast<std::ptrdiff_t>(existing + 1));
}

void HighScoreList::AddScoreDirectlyToList(const vystl::wstring& name, std::int32_t score,
                                           std::int32_t vehicle, std::int32_t attempts)
{
    maEntries.push_back(std::make_unique<HighScore>(name, score, vehicle, attempts));
}

void HighScoreList::PadOutScores()
{
    while (maEntries.size() < static_cast<std::size_t>(KI_FULL_SIZE))
        AddScoreDirectlyToList(K_EMPTY_NAME, 0, 0, 0);
}

std::int32_t HighScoreList::GetHighScore(const vystl::wstring& name) const
{
    const std::int32_t found = FindPlayer(name);
    // A player who is not listed gets 0, the same answer as a listed one with 0 points.
    return found < 0 ? 0 : maEntries[static_cast<std::size_t>(found)]->miScore;
}

bool HighScoreList::IsEntryEmpty(std::int32_t index) const
{
    const HighScore& entry = GetEntry(index);
    return entry.mName == K_EMPTY_NAME && entry.miScore == 0;
}

std::int32_t HighScoreList::getFullCount() const
{
    for (std::int32_t i = 0; i < size(); ++i)
        if (IsEntryEmpty(i))
            return i;
    return size();
}

bool HighScoreList::IsLastInTheTable(const vystl::wstring& name) const
{
    const std::int32_t found = FindPlayer(name);
    // Placeholders do not count: with three real rows ahead of them the count is 3, so the player
    // at index 2 is last.
    return found >= 0 && found + 1 == getFullCount();
}

std::int32_t HighScoreList::FindPlayer(const vystl::wstring& name) const
{
    for (std::size_t i = 0; i < maEntries.size(); ++i)
        if (maEntries[i]->mName == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace ZarvoLib
