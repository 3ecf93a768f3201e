#pragma once
// The lines a run that played a level prints, read back for the program tests: its points (where
// the score came from) and its summary.
#include <cstdlib>
#include <string>

namespace LevelLines {

constexpr const char* K_POINTS = "zarvo: level points: ";
constexpr const char* K_SUMMARY = "zarvo: level summary: ";

// The first line of the output that starts with start, or empty.
inline std::string Find(const std::string& out, const std::string& start)
{
    const size_t at = out.find(start);
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The number that follows the first occurrence of key in the line; -1 when the key is missing.
inline long long NumberAfter(const std::string& line, const std::string& key)
{
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + key.size());
}

// A points line taken apart: its score, what its categories add up to and what it calls other.
struct Points {
    long long mScore = -1;
    long long mSum = 0;
    long long mOther = 0;
};

inline Points ReadPoints(const std::string& line)
{
    Points points;
    points.mScore = NumberAfter(line, "score ");
    // Every category with a count is "name count = points"; features and other have no count.
    for (size_t at = line.find(" = "); at != std::string::npos; at = line.find(" = ", at + 3))
        points.mSum += std::atoll(line.c_str() + at + 3);
    points.mOther = NumberAfter(line, ", other ");
    points.mSum += NumberAfter(line, ", features ") + points.mOther;
    return points;
}

} // namespace LevelLines
