#pragma once
// Writes a junction's props file: what stands on the junction before play, one record a line:
//
//   <kind> <name> <x> <y> <rotation> [True|False]
//
// kind 0 a prop of a prop type, 1 a parked vehicle of a vehicle type (rotation in degrees), 2 a
// money-bag spot, 3 a manhole spot; x and y in pixels of the ground image. The sixth field is
// the prop's collision flag; without it the game takes true.
//
// Kind 4 is a special substitute of the stage's traffic: a vehicle type that replaces the first
// scheduled vehicle due once more than the lower zudav count of traffic has crashed. Its record
// holds the two zudav counts in place of x and y, and 0 for the rotation:
//
//   4 <vehicle type> <lower zudav count> <upper zudav count> 0

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder {

struct PropsFileRecord {
    enum Kind : unsigned { kProp = 0, kParkedVehicle = 1, kMoneyBag = 2, kManhole = 3, kSpecialVehicle = 4 };
    // The largest zudav count the game reads.
    static constexpr int kMaxZudavCount = 999999999;

    // A special substitute of the traffic (kind 4).
    static PropsFileRecord SpecialVehicle(std::string vehicleType, int lowerZudavCount, int upperZudavCount)
    {
        PropsFileRecord record;
        record.kind = kSpecialVehicle;
        record.name = std::move(vehicleType);
        record.lowerZudavCount = lowerZudavCount;
        record.upperZudavCount = upperZudavCount;
        return record;
    }

    unsigned kind = kProp;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    std::optional<bool> collision;
    // Kind 4 only.
    int lowerZudavCount = 0;
    int upperZudavCount = 0;
};

// Fails, saying why, for a name the format cannot hold (empty, spaces, not printable ASCII), a
// number that is not finite, or a zudav count outside 0 ... kMaxZudavCount.
bool BuildPropsText(const std::vector<PropsFileRecord>& records, std::string* text, std::string* error);
bool WritePropsFile(const std::filesystem::path& path, const std::vector<PropsFileRecord>& records,
                    std::string* error);

} // namespace DataBuilder
