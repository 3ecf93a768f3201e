/*
 * Saves and restores a player's record of one level through a single field list, kFields, which
 * the writing and reading methods share so that both sides keep the same fields in the same order.
 * It also counts attempts on the level.
 */
#include "ZarvoLibProfile/PlayerLevelData.h"

#include <limits>
#include <type_traits>

#include "RecordStream.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

// The vehicle and its colour travel as one number (-1 for none, else colour x 7 + vehicle).
const auto kFields = [](auto& record, auto& visit) {
    visit.Flags(u"maStarsWon", record.maStarsWon);
    visit.Field(u"mName", record.mName);
    visit.Field(u"miHighScore", record.miHighScore);
    visit.Field(u"meLevelState", record.meLevelState);
    visit.Field(u"meScoreSyncState", record.meScoreSyncState);
    // A const record is being written, any other is being read. The choice has to be made at
    // compile time, because the reading branch assigns to the record and would not compile for a
    // const one. Vehicle 3 in colour 2 travels as 2 x 7 + 3 = 17.
    if constexpr (std::is_const_v<std::remove_reference_t<decltype(record)>>) {
        visit.Field(u"meVehicleID", View::PackColouredVehicleId(record.meVehicleID, record.miVehicleColour));
    } else {
        std::int32_t packed = 0;
        visit.Field(u"meVehicleID", packed);
        int vehicle = VehicleTypes::E_VEHICLE_NONE;
        View::UnpackColouredVehicleId(packed, vehicle, record.miVehicleColour);
        record.meVehicleID = static_cast<VehicleTypes::eVehicleID>(vehicle);
    }
    visit.Field(u"miAttemptsTotal", record.miAttemptsTotal);
    visit.Field(u"miAttemptsPendingUpload", record.miAttemptsPendingUpload);
};

} // namespace

void PlayerLevelData::CountAttempt()
{
    // Each counter stops at the largest value by itself, since going past it would be signed
    // overflow; one at its limit does not hold back the other.
    for (std::int32_t* counter : {&miAttemptsTotal, &miAttemptsPendingUpload}) {
        if (*counter < std::numeric_limits<std::int32_t>::max())
            ++*counter;
    }
}

std::uint8_t* PlayerLevelData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void PlayerLevelData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kFields);
}

bool PlayerLevelData::TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerLevelData& destination,
                                       std::string* reason)
{
    return RecordStream::Read(bytes, size, destination, reason, RecordStream::ETrailingBytes::Refused,
                              kFields);
}

} // namespace ZarvoLib
