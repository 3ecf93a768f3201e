/*
 * Picks the game's summary line out of a run's output and reads the level, score and stars from
 * its comma-separated fields. Find gives none when the line, one of these fields or one of its
 * numbers is missing.
 */
#include "ScriptedPlayer/LevelSummary.h"

#include <cerrno>
#include <cstdlib>

namespace ScriptedPlayer {

namespace {

constexpr const char* K_START = "zarvo: level summary: ";

// The text after "<key> " up to the next ", " (or the end), if the line names the key.
std::optional<std::string> Field(const std::string& line, const std::string& key)
{
    // The comma before and the space after make the key match as a whole word; the line's first
    // field has no comma before it and is matched right after K_START instead.
    const std::string needle = ", " + key + " ";
    size_t at = line.find(needle);
    if (at == std::string::npos) {
        const std::string first = std::string(K_START) + key + " ";
        if (line.compare(0, first.size(), first) != 0)
            return std::nullopt;
        at = first.size();
    } else {
        at += needle.size();
    }
    const size_t end = line.find(", ", at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Reads the leading number and ignores text after it. errno is cleared first because strtol sets
// it on overflow but never resets it, and the range test protects the cast where long is wider
// than int.
std::optional<int> Number(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || value < -2147483647L - 1 || value > 2147483647L)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<LevelSummary> LevelSummary::Find(const std::string& output)
{
    // Searching from the end takes the last summary when the output holds several.
    const size_t at = output.rfind(K_START);
    if (at == std::string::npos)
        return std::nullopt;
    LevelSummary summary;
    summary.line = output.substr(at, output.find('\n', at) == std::string::npos ? std::string::npos
                                                                                : output.find('\n', at) - at);
    const auto level = Field(summary.line, "level");
    const auto score = Field(summary.line, "score");
    const auto stars = Field(summary.line, "stars");
    if (!level || !score || !stars)
        return std::nullopt;
    const auto scoreValue = Number(*score);
    const auto starCount = Number(stars->substr(0, stars->find(' ')));
    if (!scoreValue || !starCount)
        return std::nullopt;
    summary.level = *level;
    summary.score = *scoreValue;
    summary.stars = *starCount;
    // "2 (1 5)": the places of the awards won, the first among them when it is "(1" or "(1 ...".
    const size_t open = stars->find('(');
    // Comparing the character after the 1 as well keeps a list such as "(12 15)" from counting as
    // the first star.
    summary.firstStar = open != std::string::npos && stars->compare(open, 3, "(1)") == 0;
    summary.firstStar =
        summary.firstStar || (open != std::string::npos && stars->compare(open, 3, "(1 ") == 0);
    return summary;
}

} // namespace ScriptedPlayer
