#pragma once
// Writes a junction's props file: what stands on the junction before play, one record a line:
//
//   <kind> <name> <x> <y> <rotation> [True|False]
//
// kind 0 a prop of a prop type, 1 a parked vehicle of a vehicle type (rotation in degrees), 2 a
// money-bag spot, 3 a manhole spot; x and y in pixels of the ground image. The sixth field is
// the prop's collision flag; without it the game takes true.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DataBuilder {

struct PropsFileRecord {
    enum Kind : unsigned { kProp = 0, kParkedVehicle = 1, kMoneyBag = 2, kManhole = 3 };

    unsigned kind = kProp;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    std::optional<bool> collision;
};

// Fails, saying why, for a name the format cannot hold (empty, spaces, not printable ASCII) or
// a number that is not finite.
bool BuildPropsText(const std::vector<PropsFileRecord>& records, std::string* text, std::string* error);
bool WritePropsFile(const std::filesystem::path& path, const std::vector<PropsFileRecord>& records,
                    std::string* error);

} // namespace DataBuilder
