#pragma once
// The game's own report records: how one single-player level ended. One family per kind of level
// (classic events, endless events, arcade levels), each a result record and an outer report that
// maps the player's user id to it. They are sent with their record ids but never received, so
// none is registered with the record factory.

#include "CorvaSDK/TdfRecordDefinition.h"
#include "CorvaSDK/TdfStructMap.h"

namespace Corva {
namespace GameReporting {
namespace Zarvo {

// A result record's members; the families differ only in the event member's tag.
#define CORVA_ZARVO_LEVEL_RESULT(X, C, eventTag)                                                             \
    X(C, UINT16, uint16_t, mAttempts, "ATMP", 1, 0, nullptr)                                                 \
    X(C, BOOL, bool, mFirst, "FRST", false, 0, nullptr)                                                      \
    X(C, INT32, int32_t, mList, "LIST", -1, 0, nullptr)                                                      \
    X(C, BOOL, bool, mPersonalBest, "PBST", false, 0, nullptr)                                               \
    X(C, UINT32, uint32_t, mEvent, eventTag, 0u, 0, nullptr)                                                 \
    X(C, INT32, int32_t, mScore, "SCRE", 0, 0, nullptr)                                                      \
    X(C, UINT32, uint32_t, mVehicle, "VEHI", 0u, 0, nullptr)                                                 \
    X(C, UINT8, uint8_t, mWin, "WIN", 0, 0, nullptr)

// An outer record: one result record per player, in ascending signed order of user id.
#define CORVA_ZARVO_SINGLE_PLAYER_REPORT(X, C) X(C, MAP, ResultMap, mZarvoResults, "RES", 0, 0, nullptr)

namespace VovaRa {
#define CORVA_ZARVO_VOVARA(X, C) CORVA_ZARVO_LEVEL_RESULT(X, C, "PILE")
class VovaRa : public Tdf {
    CORVA_TDF_RECORD(VovaRa, "Corva::GameReporting::Zarvo::VovaRa::VovaRa", CORVA_ZARVO_VOVARA)
    CORVA_TDF_REGISTERED(VovaRa, 0xCD749247u)
};
using ResultMap = TdfStructMap<int64_t, VovaRa>;
class SinglePlayerReport : public Tdf {
    CORVA_TDF_RECORD(SinglePlayerReport, "Corva::GameReporting::Zarvo::VovaRa::SinglePlayerReport",
                     CORVA_ZARVO_SINGLE_PLAYER_REPORT)
    CORVA_TDF_REGISTERED(SinglePlayerReport, 0xE7962FB7u)
};
} // namespace VovaRa

namespace ZeruRezi {
#define CORVA_ZARVO_ZERUREZI(X, C) CORVA_ZARVO_LEVEL_RESULT(X, C, "RTIP")
class ZeruRezi : public Tdf {
    CORVA_TDF_RECORD(ZeruRezi, "Corva::GameReporting::Zarvo::ZeruRezi::ZeruRezi", CORVA_ZARVO_ZERUREZI)
    CORVA_TDF_REGISTERED(ZeruRezi, 0x90FF0E77u)
};
using ResultMap = TdfStructMap<int64_t, ZeruRezi>;
class SinglePlayerReport : public Tdf {
    CORVA_TDF_RECORD(SinglePlayerReport, "Corva::GameReporting::Zarvo::ZeruRezi::SinglePlayerReport",
                     CORVA_ZARVO_SINGLE_PLAYER_REPORT)
    CORVA_TDF_REGISTERED(SinglePlayerReport, 0x7558246Fu)
};
} // namespace ZeruRezi

namespace ZidiZudi {
#define CORVA_ZARVO_ZIDIZUDI(X, C) CORVA_ZARVO_LEVEL_RESULT(X, C, "RUSH")
class ZidiZudi : public Tdf {
    CORVA_TDF_RECORD(ZidiZudi, "Corva::GameReporting::Zarvo::ZidiZudi::ZidiZudi", CORVA_ZARVO_ZIDIZUDI)
    CORVA_TDF_REGISTERED(ZidiZudi, 0x3927A2A5u)
};
using ResultMap = TdfStructMap<int64_t, ZidiZudi>;
class SinglePlayerReport : public Tdf {
    CORVA_TDF_RECORD(SinglePlayerReport, "Corva::GameReporting::Zarvo::ZidiZudi::SinglePlayerReport",
                     CORVA_ZARVO_SINGLE_PLAYER_REPORT)
    CORVA_TDF_REGISTERED(SinglePlayerReport, 0xB816C166u)
};
} // namespace ZidiZudi

// What the game reports of one level: its game-mode type number (100, 200 or 300) and level
// number within the mode, the score, the coloured vehicle id, the attempts pending upload and
// whether it is a new personal best.
struct LevelResult {
    int32_t miModeType = 0;
    int32_t miLevel = 0;
    int32_t miScore = 0;
    uint32_t miVehicle = 0;
    uint32_t miAttempts = 0;
    bool mbPersonalBest = false;
};

// The outer report of the level's family, in memory group 0, holding one result record under the
// user id, with the family's game-type name; null (and no name) for any other mode type or when
// memory runs out. The caller destroys the report.
Tdf* makeLevelReport(const LevelResult& result, int64_t userId, const char*& gameTypeName);

} // namespace Zarvo
} // namespace GameReporting
} // namespace Corva
