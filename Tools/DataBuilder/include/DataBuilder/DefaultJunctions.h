#pragma once
// The default data set's junctions: a paths file and a props file for each of the junctions 1
// to 9, junction N laid out by junction layout N. Every traffic path of the layout is traced
// from outside the play area on the road it enters by, through the crossing and out again on the
// road it leaves by, in the lanes its row names; the quake's hole is outlined at its place. The
// props stand clear of every layout's roads: street furniture at the corners, a parked car,
// money-bag spots and manhole spots on the crossing.

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/PathsFileWriter.h"
#include "DataBuilder/PropsFileWriter.h"

namespace DataBuilder {

constexpr int K_DEFAULT_JUNCTION_COUNT = 9;

// "Junction01" for junction 1: the stem of the junction's file names.
std::string JunctionFileStem(int junction);
// Where the game reads junction N's files ("Levels\Paths\JunctionNN.paths" and
// "Levels\Props\JunctionNN.props") under the data root: upper case, as the game's path rule maps
// its names.
std::filesystem::path JunctionPathsFilePath(const std::filesystem::path& dataRoot, int junction);
std::filesystem::path JunctionPropsFilePath(const std::filesystem::path& dataRoot, int junction);

// The paths of a junction of layout 1 to 9 (none for another number), in pixels of the ground.
std::vector<PathsFilePath> MakeJunctionPaths(int layout);
std::vector<PropsFileRecord> MakeJunctionProps();

// Writes the files of the junctions 1 to 9 under the data root.
bool WriteDefaultJunctions(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
