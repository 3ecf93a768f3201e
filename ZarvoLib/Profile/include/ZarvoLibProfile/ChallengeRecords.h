#pragma once
// The saved state of a player's head-to-head challenges with online rivals: one history row per
// rival, and the four requests that stay stored until the online layer has delivered them (a
// result to send, a completion, an abort, a cancel). Ids are the rivals' online user ids. A
// pending request has mbIsValid set; a cleared one has every field 0 and is still saved.
//
// Each record's stream is its keyed fields in the order declared here. Unlike the player
// records, a challenge record's reader ignores bytes after its last field. A failed read leaves
// the destination as it was and, when reason is not null, says why there.

#include <cstdint>
#include <string>

namespace ZarvoLib {

class SerialisationHelper;

class ChallengeHistoryData {
public:
    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, ChallengeHistoryData& destination,
                                 std::string* reason = nullptr);
    // Rows are equal when their ids and played counts are.
    bool operator==(const ChallengeHistoryData&) const = default;

    // "miCorvaId": the rival.
    std::int64_t miCorvaId = 0;
    // "miTotalPlayed": challenges played against this rival, as last recorded.
    std::int32_t miTotalPlayed = 0;
};

// A challenge's result, to be sent to the rival.
class SendChallengeData {
public:
    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, SendChallengeData& destination,
                                 std::string* reason = nullptr);

    std::int64_t miTheirCorvaId = 0;
    // The event (level) the challenge was played in.
    std::int32_t miEventId = 0;
    std::int32_t miTotalScore = 0;
    // Shares of the score, in percent.
    std::int32_t miCrashesPercentage = 0;
    std::int32_t miExplosionsPercentage = 0;
    std::int32_t miCombosPercentage = 0;
    std::int32_t miDemolitionsPercentage = 0;
    std::int32_t miSkillShotsPercentage = 0;
    std::int32_t miFeaturesPercentage = 0;
    std::int32_t miSuperFeaturesPercentage = 0;
    std::int32_t miVehicleId = 0;
    bool mbIsValid = false;
};

// The completion of a challenge received from a rival.
class CompleteChallengeData {
public:
    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, CompleteChallengeData& destination,
                                 std::string* reason = nullptr);

    std::int64_t miTheirCorvaId = 0;
    // The local player's score.
    std::int32_t miYourScore = 0;
    bool mbIsValid = false;
};

class AbortChallengeData {
public:
    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, AbortChallengeData& destination,
                                 std::string* reason = nullptr);

    std::int64_t miFriendCorvaId = 0;
    bool mbIsValid = false;
};

class CancelChallengeData {
public:
    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, CancelChallengeData& destination,
                                 std::string* reason = nullptr);

    std::int64_t miFriendCorvaId = 0;
    bool mbIsValid = false;
};

} // namespace ZarvoLib
