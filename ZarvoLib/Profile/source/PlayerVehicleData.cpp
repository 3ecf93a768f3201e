/*
 * Saves and restores a player's record of one vehicle, its name and state, with one field list
 * serving both directions.
 */
#include "ZarvoLibProfile/PlayerVehicleData.h"

#include "RecordStream.h"

namespace ZarvoLib {

namespace {

// A field added, removed or moved here changes writing and reading together, and with them the
// layout of the saved bytes.
const auto kVehicleFields = [](auto& record, auto& visit) {
    visit.Field(u"mName", record.mName);
    visit.Field(u"meVehicleState", record.meVehicleState);
};

} // namespace

std::uint8_t* PlayerVehicleData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void PlayerVehicleData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kVehicleFields);
}

bool PlayerVehicleData::TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerVehicleData& destination,
                                         std::string* reason)
{
    return RecordStream::Read(bytes, size, destination, reason, RecordStream::ETrailingBytes::Refused,
                              kVehicleFields);
}

} // namespace ZarvoLib
