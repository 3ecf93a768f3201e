#pragma once
// The default data set's junctions: a paths file and a props file for each of the junctions 1
// to 18, from the junction's plan (JunctionPlan.h). Every traffic path of the junction's layout
// is traced from outside the play area on the road it enters by, through the crossing and out
// again on the road it leaves by, in the lanes its row names. The ground's polygons outline the
// quake's hole at its place and the plan's water and open holes, each sink area with its walls
// ("..._sunk" for "..._sink") a little beyond it. The props are the plan's placements.

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/JunctionPlan.h"
#include "DataBuilder/PathsFileWriter.h"
#include "DataBuilder/PropsFileWriter.h"

namespace DataBuilder {

constexpr int K_DEFAULT_JUNCTION_COUNT = K_JUNCTION_COUNT;

// "Junction01" for junction 1: the stem of the junction's file names.
std::string JunctionFileStem(int junction);
// Where the game reads junction N's files ("Levels\Paths\JunctionNN.paths" and
// "Levels\Props\JunctionNN.props") under the data root: upper case, as the game's path rule maps
// its names.
std::filesystem::path JunctionPathsFilePath(const std::filesystem::path& dataRoot, int junction);
std::filesystem::path JunctionPropsFilePath(const std::filesystem::path& dataRoot, int junction);

// The paths and the props of junction 1 to 18 (none for another number), in pixels of the ground.
std::vector<PathsFilePath> MakeJunctionPaths(int junction);
std::vector<PropsFileRecord> MakeJunctionProps(int junction);

// Writes the files of the junctions 1 to 18 under the data root.
bool WriteDefaultJunctions(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
