#pragma once
// One playable event of the catalogue. A level class's constructor declares the level's star
// awards and creates its stage; its two operations give its number within its mode (1 to 18) and
// its mode's type id (100 Vova Ra, 200 Zidi Zudi, 300 Zeru Rezi), whose sum is the level's
// complete id. The catalogue gives it its internal name ("arcade7"), its display name
// ("SEACREST & 1ST ZERU REZI") and its intersection number (1 to 3) when it registers it.
//
// The level owns its awards and its stages; catalogue levels live for the process.

#include <cstdint>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProgression/EStarAwardType.h"
#include "ZarvoLibProgression/StarAward.h"
#include "ZarvoLibProgression/StarAwardParam.h"

namespace ZarvoLib {

class Stage;

// Each mode has levels 1 to 18.
inline constexpr std::int32_t KI_LEVELS_PER_MODE = 18;

class Level {
public:
    static constexpr std::int32_t KI_CLASSIC_TYPE_ID = 100;
    static constexpr std::int32_t KI_ENDLESS_TYPE_ID = 200;
    static constexpr std::int32_t KI_ARCADE_TYPE_ID = 300;

    // A stage deleted as the class it was made as (stage classes have no virtual destructor).
    using StagePointer = std::unique_ptr<Stage, void (*)(Stage*)>;

    // Empty names, intersection number 0, no awards and no stages.
    Level() = default;
    virtual ~Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    virtual std::int32_t getGameModeLevelID() const = 0;
    virtual std::int32_t getGameModeTypeID() const = 0;

    std::int32_t getNumStages() const { return static_cast<std::int32_t>(maStages.size()); }
    vystl::wstring getName() const { return mName; }
    vystl::wstring getDisplayName() const { return mDisplayName; }

    // Each appends an award whose index is the number of awards the level held before, with its
    // own copy of the parameters (one, or none).
    void AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text,
                      const vystl::vector<StarAwardParam>& params);
    void AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text, StarAwardParam param);
    void AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text);

    // In declaration order.
    vystl::vector<std::unique_ptr<StarAward>> maStarAwards;
    vystl::wstring mName;
    std::int32_t miIntersectionNumber = 0;
    vystl::wstring mDisplayName;
    // In play order.
    vystl::vector<StagePointer> maStages;

protected:
    // Creates the level's next stage as a StageClass and appends it.
    template <class StageClass>
    void AddStage()
    {
        StagePointer stage(new StageClass(), &DeleteStage<StageClass>);
        maStages.push_back(std::move(stage));
    }

public:
    // The deleter of a stage made as a StageClass (tests tell a stage's class by it).
    template <class StageClass>
    static void DeleteStage(Stage* stage)
    {
        delete static_cast<StageClass*>(stage);
    }
};

} // namespace ZarvoLib
