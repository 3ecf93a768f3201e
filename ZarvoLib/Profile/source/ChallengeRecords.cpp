/*
 * Turns the five challenge records into bytes and back through RecordStream. For each kind of
 * record a generic lambda lists its keys and members once, and both WriteFields and
 * TryReadFromBytes hand over that same list, so writing and reading cannot drift apart. The abort
 * and cancel records share one list because their fields are alike.
 */
#include "ZarvoLibProfile/ChallengeRecords.h"

#include "RecordStream.h"

namespace ZarvoLib {

namespace {

using RecordStream::ETrailingBytes;

// The auto& parameter takes a const record when writing and a changeable one when reading, which
// lets one list serve both ways. The visits happen in the order of the lines.
const auto kHistoryFields = [](auto& record, auto& visit) {
    visit.Field(u"miCorvaId", record.miCorvaId);
    visit.Field(u"miTotalPlayed", record.miTotalPlayed);
};

// The keys are plain literals, so renaming a member leaves the stream as it is, while changing a
// key or moving a line changes what is written and what is expected on reading. A new member is
// neither saved nor loaded until it is listed here.
const auto kSendFields = [](auto& record, auto& visit) {
    visit.Field(u"miTheirCorvaId", record.miTheirCorvaId);
    visit.Field(u"miEventId", record.miEventId);
    visit.Field(u"miTotalScore", record.miTotalScore);
    visit.Field(u"miCrashesPercentage", record.miCrashesPercentage);
    visit.Field(u"miExplosionsPercentage", record.miExplosionsPercentage);
    visit.Field(u"miCombosPercentage", record.miCombosPercentage);
    visit.Field(u"miDemolitionsPercentage", record.miDemolitionsPercentage);
    visit.Field(u"miSkillShotsPercentage", record.miSkillShotsPercentage);
    visit.Field(u"miFeaturesPercentage", record.miFeaturesPercentage);
    visit.Field(u"miSuperFeaturesPercentage", record.miSuperFeaturesPercentage);
    visit.Field(u"miVehicleId", record.miVehicleId);
    visit.Field(u"mbIsValid", record.mbIsValid);
};

const auto kCompleteFields = [](auto& record, auto& visit) {
    visit.Field(u"miTheirCorvaId", record.miTheirCorvaId);
    visit.Field(u"miYourScore", record.miYourScore);
    visit.Field(u"mbIsValid", record.mbIsValid);
};

// The abort and the cancel request.
const auto kFriendFields = [](auto& record, auto& visit) {
    visit.Field(u"miFriendCorvaId", record.miFriendCorvaId);
    visit.Field(u"mbIsValid", record.mbIsValid);
};

} // namespace

std::uint8_t* ChallengeHistoryData::GetBytes(int& size) const
{
    // The length comes back through size, as the returned pointer alone does not tell how many
    // bytes there are.
    return RecordStream::Write(*this, size);
}

void ChallengeHistoryData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kHistoryFields);
}

bool ChallengeHistoryData::TryReadFromBytes(const std::uint8_t* bytes, int size,
                                            ChallengeHistoryData& destination, std::string* reason)
{
    // Bytes after the last listed field are ignored, here and in the other four records, so a
    // longer block does not fail for its length alone.
    return RecordStream::Read(bytes, size, destination, reason, ETrailingBytes::Ignored, kHistoryFields);
}

std::uint8_t* SendChallengeData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void SendChallengeData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kSendFields);
}

bool SendChallengeData::TryReadFromBytes(const std::uint8_t* bytes, int size, SendChallengeData& destination,
                                         std::string* reason)
{
    // Must use the same list as WriteFields above; with another record's list the keys would not
    // match.
    return RecordStream::Read(bytes, size, destination, reason, ETrailingBytes::Ignored, kSendFields);
}

std::uint8_t* CompleteChallengeData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void CompleteChallengeData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kCompleteFields);
}

bool CompleteChallengeData::TryReadFromBytes(const std::uint8_t* bytes, int size,
                                             CompleteChallengeData& destination, std::string* reason)
{
    return RecordStream::Read(bytes, size, destination, reason, ETrailingBytes::Ignored, kCompleteFields);
}

std::uint8_t* AbortChallengeData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void AbortChallengeData::WriteFields(SerialisationHelper& out) const
{
    // The same list serves CancelChallengeData, so a change made for one request changes the other
    // too.
    RecordStream::WriteFields(*this, out, kFriendFields);
}

bool AbortChallengeData::TryReadFromBytes(const std::uint8_t* bytes, int size,
                                          AbortChallengeData& destination, std::string* reason)
{
    return RecordStream::Read(bytes, size, destination, reason, ETrailingBytes::Ignored, kFriendFields);
}

std::uint8_t* CancelChallengeData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void CancelChallengeData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kFriendFields);
}

bool CancelChallengeData::TryReadFromBytes(const std::uint8_t* bytes, int size,
                                           CancelChallengeData& destination, std::string* reason)
{
    return RecordStream::Read(bytes, size, destination, reason, ETrailingBytes::Ignored, kFriendFields);
}

} // namespace ZarvoLib
