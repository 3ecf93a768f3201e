#pragma once
// The rows of the game's sound table, in id order: the id of a sound is its row's position, and
// saved data and the game's tables keep these numbers, so the order never changes. The rows and
// the sound dictionary's ids are both made from one list, AudioList.inc. A row names
// one sound resource (a path under the content root, "/" as separator, no extension) with the
// volume and mixer category it plays at, the loading screen that loads it and, for speech, its
// voice-over group and subtitle.

#include <cstdint>

#include "Z4Strings/StringId.h"

namespace ZarvoLib {
namespace AudioRows {

// The mixer category of a sound: each has its own volume, and the ducking rules lower groups of
// them. The speech categories 6 and 7 follow the player's voice-over volume, the music categories
// 24 and 26 no user volume, every other one the effects volume. Categories 1, 7, 23, 24 and 26
// have no rows; the music players give 24 and 26 to the instances they make.
enum EMixerType : int32_t {
    E_MIXER_HUD_STINGER = 0,
    E_MIXER_SPARE_1 = 1,
    E_MIXER_FEATURE_EFFECT = 2,
    E_MIXER_FEATURE_MUSIC = 3,
    E_MIXER_SPECIAL_VEHICLE_JINGLE = 4,
    E_MIXER_FEATURE_LOOP = 5,
    E_MIXER_VOICE_OVER = 6,
    E_MIXER_RADIO_VOICE_OVER = 7,
    E_MIXER_CHAIN_EXPLOSION = 8,
    E_MIXER_CASH = 9,
    E_MIXER_PUNT = 10,
    E_MIXER_HIGH_SCORE = 11,
    E_MIXER_BELL = 12,
    E_MIXER_INTERFACE = 13,
    E_MIXER_REWARD = 14,
    E_MIXER_LEVEL_END = 15,
    E_MIXER_IMPACT = 16,
    E_MIXER_EXPLOSION_LARGE = 17,
    E_MIXER_EXPLOSION_MEDIUM = 18,
    E_MIXER_EXPLOSION_SMALL = 19,
    E_MIXER_SKID = 20,
    E_MIXER_ENGINE = 21,
    E_MIXER_HORN = 22,
    E_MIXER_SPARE_23 = 23,
    E_MIXER_PLAYLIST_MUSIC = 24,
    E_MIXER_AMBIENCE = 25,
    E_MIXER_DYNAMIC_MUSIC = 26,
};
constexpr int KI_NUM_MIXER_TYPES = 27;

// Which loading screen loads a row: the start-load screen (front-end sounds and speech), nobody
// (the party mode's rows), or the level load screen at the first level load.
enum ELoadStage : int32_t {
    E_LOAD_STAGE_STARTUP = 0,
    E_LOAD_STAGE_PARTY = 1,
    E_LOAD_STAGE_LEVEL = 2,
};

struct Row {
    // The resource name: speech lies under "Audio/VO 2/"; row 119 names a file of the music
    // folder, under "../ContentMusic/".
    const char16_t* mpPath;
    // The row's own volume, 0.06 to 1: every instance of the row is scaled by it.
    float mfVolume;
    EMixerType meMixerType;
    ELoadStage meLoadStage;
    // 0 front-end speech, 1 in-game speech, -1 none.
    int32_t miVoiceOverGroup;
    // Shown while the row plays as a queued speech line; EMPTY_STRING for none.
    StringId::EStringId meSubtitle;
};

constexpr int KI_NUM_ROWS = 748;

// Row i is the sound with id i.
extern const Row gaRows[KI_NUM_ROWS];

} // namespace AudioRows
} // namespace ZarvoLib
