#pragma once
// Writes a junction's paths file: named paths traced over the ground image, in pixels.
//
//   [path] <name>
//   x1 y1 x2 y2 x3 y3        one line per point
//
// The game takes the first pair as a traffic spline's point (the other two travel with it) and
// the second pair as a ground polygon's or forcefield's vertex. The file ends with a line end
// and holds no empty line (the game stops reading at one).

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

struct PathsFilePoint {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;

    // A point whose three pairs are all (x, y).
    static PathsFilePoint At(float x, float y) { return {x, y, x, y, x, y}; }
};

struct PathsFilePath {
    std::string name;
    std::vector<PathsFilePoint> points;
};

// Fails, saying why, for a name the format cannot hold (empty, spaces, not printable ASCII) or
// a number that is not finite.
bool BuildPathsText(const std::vector<PathsFilePath>& paths, std::string* text, std::string* error);
bool WritePathsFile(const std::filesystem::path& path, const std::vector<PathsFilePath>& paths,
                    std::string* error);

} // namespace DataBuilder
