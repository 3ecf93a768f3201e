#include "ZarvoLibAudioRows/AudioRows.h"

namespace ZarvoLib {
namespace AudioRows {

namespace S = StringId;

// Each row ends with its id and the name the game gives it. Rows 58 and 156, 63 and 67, and 173
// and 174 share a path; each is still a row of its own.
const Row gaRows[KI_NUM_ROWS] = {
    {u"Audio/Engine/police_siren", 1.0f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 0 E_COPS_SIREN
    {u"Audio/Impacts/watersplash", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 1 E_SPLOSH
    {u"Audio/Horns/1", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 2 E_HORN1
    {u"Audio/Horns/2", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 3 E_HORN2
    {u"Audio/Horns/3", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 4 E_HORN3
    {u"Audio/Horns/4", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 5 E_HORN4
    {u"Audio/Horns/5", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 6 E_HORN5
    {u"Audio/Horns/6", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 7 E_HORN6
    {u"Audio/Horns/7", 0.3f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 8 E_HORN7
    {u"Audio/Horns/Gas_Tanker_Horn", 1.0f, E_MIXER_HORN, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 9 E_GAS_TANKER_HORN
    {u"Audio/Alerts/warning_alarm", 0.7f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 10 E_WARNING_ALARM
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 11 E_EXCLAMATION_1
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 12 E_EXCLAMATION_2
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 13 E_EXCLAMATION_3
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 14 E_EXCLAMATION_4
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 15 E_EXCLAMATION_5
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 16 E_EXCLAMATION_6
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 17 E_EXCLAMATION_7
    {u"Audio/VO 2/Exclamations/Voice_08_hallelujah", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 18 E_EXCLAMATION_8
    {u"Audio/Explosions/Burning_loop", 0.5f, E_MIXER_EXPLOSION_MEDIUM, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 19 E_FIRE
    {u"Audio/Ambience/wind_loop", 0.3f, E_MIXER_SKID, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 20 E_AIR
    {u"Audio/Impacts/car_land", 0.5f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 21 E_LAND
    {u"Audio/Alerts/punt01", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 22 E_PUNT1
    {u"Audio/Alerts/punt02", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 23 E_PUNT2
    {u"Audio/Alerts/punt03", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 24 E_PUNT3
    {u"Audio/Alerts/dunk01", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 25 E_DUNK1
    {u"Audio/Alerts/dunk02", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 26 E_DUNK2
    {u"Audio/Alerts/dunk03", 1.0f, E_MIXER_PUNT, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 27 E_DUNK3
    {u"Audio/Alerts/TouristTrap_Light", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 28 E_LIGHT_GENERIC
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Small_1", 0.63f, E_MIXER_EXPLOSION_SMALL,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 29 E_EXPLOSION_SMALL_1
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Small_2", 0.63f, E_MIXER_EXPLOSION_SMALL,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 30 E_EXPLOSION_SMALL_2
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Small_3", 0.63f, E_MIXER_EXPLOSION_SMALL,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 31 E_EXPLOSION_SMALL_3
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Medium_1", 0.8f, E_MIXER_EXPLOSION_MEDIUM,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 32 E_EXPLOSION_MEDIUM_1
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Medium_2", 0.8f, E_MIXER_EXPLOSION_MEDIUM,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 33 E_EXPLOSION_MEDIUM_2
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Medium_3", 0.8f, E_MIXER_EXPLOSION_MEDIUM,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 34 E_EXPLOSION_MEDIUM_3
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Large_1", 0.7f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 35 E_EXPLOSION_LARGE_1
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Large_2", 0.7f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 36 E_EXPLOSION_LARGE_2
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Gas_Tanker_Explosion", 1.0f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 37 E_EXPLOSION_GAS_TANKER
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Player_1", 0.7f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 38 E_EXPLOSION_PLAYER_1
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Player_2", 0.7f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 39 E_EXPLOSION_PLAYER_2
    {u"Audio/Explosions/EXPLOSIONS Final Bounces/Explosion_Player_3", 0.7f, E_MIXER_EXPLOSION_LARGE,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 40 E_EXPLOSION_PLAYER_3
    {u"Audio/Impacts/crashimpact01", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 41 E_CARIMPACT
    {u"Audio/Rewards/Drumroll", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 42 E_DRUMROLL
    {u"Audio/Incidentals/drumroll_intro", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 43 E_DRUMROLL_START
    {u"Audio/Incidentals/drumroll_loop", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 44 E_DRUMROLL_LOOP
    {u"Audio/Rewards/HammondOrgan01", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 45 E_HAMMOND_1
    {u"Audio/Rewards/HammondOrgan02", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 46 E_HAMMOND
    {u"Audio/Rewards/crowd_children_cheer", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 47 E_CHEERING
    {u"Audio/Rewards/glint", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 48 E_GLINT
    {u"Audio/Alerts/cash_none", 0.5f, E_MIXER_REWARD, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 49 E_MONEY_NONE
    {u"Audio/Rewards/hubcap_roll", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 50 E_HUBCAP_ROLL
    {u"Audio/Alerts/medal_hiscore", 1.0f, E_MIXER_HIGH_SCORE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 51 E_MEDAL_HI
    {u"Audio/Alerts/escaped", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 52 E_ESCAPE
    {u"Audio/Engine/ambulance_siren", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 53 E_AMBULANCE_SIREN
    {u"Audio/Alerts/ambulancecrash", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 54 E_AMBULANCE_ZUDAV
    {u"Audio/Alerts/levelcomplete", 1.0f, E_MIXER_LEVEL_END, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 55 E_LEVEL_COMPLETE
    {u"Audio/Alerts/hudmessage_fanfare_positive", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 56 E_HUD_MESSAGE_POSITIVE
    {u"Audio/Alerts/hudmessage_fanfare_negative", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 57 E_HUD_MESSAGE_NEGATIVE
    {u"Audio/Alerts/hudmessage_out", 0.3f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 58 E_HUD_MESSAGE_OUT
    {u"Audio/Alerts/cash_small", 0.8f, E_MIXER_CASH, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 59 E_CASH_SMALL
    {u"Audio/Alerts/cash_large", 1.0f, E_MIXER_CASH, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 60 E_CASH_MEDIUM
    {u"Audio/Alerts/cash_large03", 1.0f, E_MIXER_CASH, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 61 E_CASH_SPECIAL
    {u"Audio/Incidentals/moneybag", 1.0f, E_MIXER_CASH, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 62 E_CASH_MONEY_BAG
    {u"Audio/Incidentals/Whoosh_Short", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 63 E_REWARDS_TEXT_WHOOSH
    {u"Audio/Rewards/star_award", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 64 E_REWARDS_STAR_HIGHLIGHT
    {u"Audio/Rewards/star_total_tally", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 65 E_REWARDS_STAR_TALLY
    {u"Audio/Incidentals/bell_ding", 1.0f, E_MIXER_BELL, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 66 E_HUD_SMASHBREAKER_READY
    {u"Audio/Incidentals/Whoosh_Short", 0.38f, E_MIXER_BELL, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 67 E_HUD_SMASHBREAKER_BOING
    {u"Audio/Features/super_feature_music", 0.8f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 68 E_SUPER_TT_MUSIC
    {u"Audio/SuperFeatures/Lobster_Monster", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 69 E_SUPER_FEATURE_LOBSTER
    {u"Audio/SuperFeatures/Plane_Crazy", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 70 E_SUPER_FEATURE_PLANE
    {u"Audio/SuperFeatures/SuperMeteor", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 71 E_SUPER_FEATURE_METEOR
    {u"Audio/SuperFeatures/Tidal_Wave", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 72 E_SUPER_FEATURE_TIDAL_WAVE
    {u"Audio/SuperFeatures/Tornado", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 73 E_SUPER_FEATURE_TORNADO
    {u"Audio/SuperFeatures/UFO", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 74 E_SUPER_FEATURE_UFO
    {u"Audio/Features/shark_bite", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 75 E_SHARK_BITE
    {u"Audio/Rewards/bonus_drop", 1.0f, E_MIXER_REWARD, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 76 E_MONEY_REMOVE
    {u"Audio/Features/BigSpender", 0.71f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 77 E_BANK_VAN_MUSIC
    {u"Audio/Features/Bad_Boys", 1.0f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 78 E_CALL_THE_COPS_MUSIC
    {u"Audio/Incidentals/recordneedlescratch", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 79 E_RECORD_SCRATCH_1
    {u"Audio/Features/Push_It", 1.0f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 80 E_BULLDOZER_MUSIC
    {u"Audio/Engine/bulldozer", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 81 E_BULLDOZER_ENGINE
    {u"Audio/Features/Sinkhole_Earthquake", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 82 E_SINK_HOLE_OPENING
    {u"Audio/Features/iceicebaby", 1.0f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 83 E_SNOWING_MUSIC
    {u"Audio/Features/Freezover", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 84 E_FREEZE_OVER
    {u"Audio/Features/raining_men", 1.0f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 85 E_RAINING_MUSIC
    {u"Audio/Features/RainStorm", 0.5f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 86 E_RAIN_STORM
    {u"Audio/Features/rain_loop", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 87 E_RAIN_LOOP
    {u"Audio/Features/Lightning_Strike", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 88 E_LIGHTNING_STRIKE
    {u"Audio/Features/limo_music", 1.0f, E_MIXER_FEATURE_MUSIC, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 89 E_LIMO_MUSIC
    {u"Audio/Features/crowd_cheer_loop", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 90 E_LIMO_CROUD_CHEER
    {u"Audio/Features/camerashutter", 0.6f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 91 E_LIMO_CAMERA
    {u"Audio/Features/manhole_blast", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 92 E_MANHOLE_BLAST
    {u"Audio/Features/Manhole_Lid1", 0.63f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 93 E_MANHOLE_CLANG_01
    {u"Audio/Features/Manhole_Lid2", 0.63f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 94 E_MANHOLE_CLANG_02
    {u"Audio/Features/Manhole_Lid3", 0.63f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 95 E_MANHOLE_CLANG_03
    {u"Audio/Features/Manhole_Lid4", 0.63f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 96 E_MANHOLE_CLANG_04
    {u"Audio/Features/manhole_loop", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 97 E_MANHOLE_LOOP
    {u"Audio/Features/Meteor_Woosh1", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 98 E_METEOR_WHOOSH_1
    {u"Audio/Features/Meteor_Woosh2", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 99 E_METEOR_WHOOSH_2
    {u"Audio/Features/Meteor_Woosh3", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 100 E_METEOR_WHOOSH_3
    {u"Audio/Features/Meteor_Explosion_1", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 101 E_METEOR_IMPACT_1
    {u"Audio/Features/Meteor_Explosion_2", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 102 E_METEOR_IMPACT_2
    {u"Audio/Features/Meteor_Explosion_3", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 103 E_METEOR_IMPACT_3
    {u"Audio/Features/supermultiplier", 1.0f, E_MIXER_CASH, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 104 E_SUPER_MULTIPLIER
    {u"Audio/Incidentals/electricshock", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 105 E_BARRIER_IMPACT
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_12", 1.0f, E_MIXER_FEATURE_EFFECT,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 106 E_BUSTED
    {u"Audio/Features/Jail_Door_Locked", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 107 E_BUSTED_JAIL_DOOR
    {u"Audio/Engine/wheelspin", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 108 E_WHEELSPIN
    {u"Audio/Alerts/gameshow_hit02", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 109 E_WHEEL_OF_FORTUNE_ACTIVATE
    {u"Audio/Incidentals/wheel_fortune_beep", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 110 E_WHEEL_OF_FORTUNE_BEEP1
    {u"Audio/Incidentals/wheel_fortune_beep2", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 111 E_WHEEL_OF_FORTUNE_BEEP2
    {u"Audio/Incidentals/Pizza_Button", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 112 E_WHEEL_OF_FORTUNE_CLICKED
    {u"Audio/Alerts/gameshow_hit", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 113 E_WHEEL_OF_FORTUNE_CHOSEN
    {u"Audio/Countdown/countout_clock", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 114 E_COUNTDOWN_TICK
    {u"Audio/VO 2/Countdown/countdown03", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 115 E_COUNTDOWN_THREE
    {u"Audio/VO 2/Countdown/countdown02", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 116 E_COUNTDOWN_TWO
    {u"Audio/VO 2/Countdown/countdown01", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 117 E_COUNTDOWN_ONE
    {u"Audio/Alerts/crashover", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 118 E_ZUDAV_OVER
    {u"../ContentMusic/Audio/Music/Aftermath/Zudav Over sfx_01", 1.0f, E_MIXER_HUD_STINGER,
     E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 119 E_ZUDAV_OVER_AFTERMATH
    {u"Audio/Alerts/crashback", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 120 E_ZUDAV_BACK
    {u"Audio/Features/Paging_Dr_Beat", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 121 E_AMBULANCE_INTRO_MUSIC
    {u"Audio/Features/Dr_Beat", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 122 E_AMBULANCE_MUSIC
    {u"Audio/Features/gold!", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 123 E_GOLD_CAR_ZUDAV
    {u"Audio/Features/gold!02", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 124 E_GOLD_CAR_EXPLODE
    {u"Audio/Features/magnet", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 125 E_MAGNET
    {u"Audio/Impacts/icesmash01", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 126 E_SHATTER_01
    {u"Audio/Impacts/icesmash02", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 127 E_SHATTER_02
    {u"Audio/Features/freezecrackle", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 128 E_FREEZE_CRACKLE
    {u"Audio/Features/missile", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 129 E_MISSILE
    {u"Audio/Features/Missile truck", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 130 E_MISSILE_TRUCK_MUSIC
    {u"Audio/Features/FOG ASSETS/Fog_Intro", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 131 E_FOG_INTRO
    {u"Audio/Features/FOG ASSETS/Eerie_Loop", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 132 E_FOG_MUSIC
    {u"Audio/Features/FOG ASSETS/Clear_Air", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 133 E_FOG_CLEARING
    {u"Audio/Features/FOG ASSETS/Fog_Outro", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 134 E_FOG_OUTRO
    {u"Audio/Features/Hud/SuperFeatureHud", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 135 E_SUPER_FEATURE_HUD_MESSAGE
    {u"Audio/Features/PowerBar/20Percent", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 136 E_POWER_BAR_TEXT_PULSE_1
    {u"Audio/Features/PowerBar/40Percent", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 137 E_POWER_BAR_TEXT_PULSE_2
    {u"Audio/Features/PowerBar/60Percent", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 138 E_POWER_BAR_TEXT_PULSE_3
    {u"Audio/Features/PowerBar/80Percent", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 139 E_POWER_BAR_TEXT_PULSE_4
    {u"Audio/Features/PowerBar/100Percent", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 140 E_POWER_BAR_TEXT_PULSE_5
    {u"Audio/Intro/car_track_1", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 141 E_INTRO_CAR_TRACK_1
    {u"Audio/Intro/car_track_2", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 142 E_INTRO_CAR_TRACK_2
    {u"Audio/Intro/train_passby", 1.0f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 143 E_INTRO_TRAIN_PASSBY
    {u"Audio/Intro/plane_passby", 0.6f, E_MIXER_FEATURE_EFFECT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 144 E_INTRO_PLANE_PASSBY
    {u"Audio/Intro/ambience_1", 1.0f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 145 E_INTRO_AMBIENCE_1
    {u"Audio/Incidentals/button_press_accept", 0.35f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 146 E_MENU_SELECT
    {u"Audio/Incidentals/button_press_cancel", 0.5f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 147 E_MENU_BACK
    {u"Audio/Incidentals/menu_up", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 148 E_MENU_MOVE_UP
    {u"Audio/Incidentals/menu_down", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 149 E_MENU_MOVE_DOWN
    {u"Audio/Incidentals/spraycan", 0.63f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 150 E_MENU_PAINT
    {u"Audio/Incidentals/transition_traffic", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 151 E_MENU_TRANSITION_1
    {u"Audio/Incidentals/transition_traffic02", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 152 E_MENU_TRANSITION_2
    {u"Audio/Incidentals/bus_trans_in", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 153 E_MENU_TRANSITION_BUS_IN
    {u"Audio/Incidentals/bus_trans_out", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 154 E_MENU_TRANSITION_BUS_OUT
    {u"Audio/Incidentals/map_transition", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 155 E_MENU_TRANSITION_MAP_IN
    {u"Audio/Alerts/hudmessage_out", 0.45f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 156 E_MENU_TRANSITION_WHOOSH
    {u"Audio/Alerts/chainreaction01", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 157 E_CHAIN_REACTION1
    {u"Audio/Alerts/chainreaction02", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 158 E_CHAIN_REACTION2
    {u"Audio/Alerts/chainreaction03", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 159 E_CHAIN_REACTION3
    {u"Audio/Alerts/chainreaction04", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 160 E_CHAIN_REACTION4
    {u"Audio/Alerts/chainreaction05", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 161 E_CHAIN_REACTION5
    {u"Audio/Alerts/chainreaction06", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 162 E_CHAIN_REACTION6
    {u"Audio/Alerts/chainreaction07", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 163 E_CHAIN_REACTION7
    {u"Audio/Alerts/chainreaction08", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 164 E_CHAIN_REACTION8
    {u"Audio/Alerts/chainreaction09", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 165 E_CHAIN_REACTION9
    {u"Audio/Alerts/Chains/Chain explosion 3a", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 166 E_EXPLOSION_CHAIN_1
    {u"Audio/Alerts/Chains/Chain explosion 3b", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 167 E_EXPLOSION_CHAIN_2
    {u"Audio/Alerts/Chains/Chain explosion 3c", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 168 E_EXPLOSION_CHAIN_3
    {u"Audio/Alerts/Chains/Chain explosion 3d", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 169 E_EXPLOSION_CHAIN_4
    {u"Audio/Alerts/Chains/Chain explosion 3e", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 170 E_EXPLOSION_CHAIN_5
    {u"Audio/Alerts/Chains/Chain explosion 3f", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 171 E_EXPLOSION_CHAIN_6
    {u"Audio/Alerts/Chains/Chain explosion 3h", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 172 E_EXPLOSION_CHAIN_7
    {u"Audio/Alerts/Chains/Chain explosion 3i", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 173 E_EXPLOSION_CHAIN_8
    {u"Audio/Alerts/Chains/Chain explosion 3i", 0.35f, E_MIXER_CHAIN_EXPLOSION, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 174 E_EXPLOSION_CHAIN_9
    {u"Audio/Ambience/Windrush", 0.06f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 175 E_AMBIENCE_WINDRUSH
    {u"Audio/Ambience/Skywing", 0.2f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 176 E_AMBIENCE_SKYWING
    {u"Audio/Ambience/Seacrest", 0.1f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 177 E_AMBIENCE_SEACREST
    {u"Audio/Ambience/Roswell", 0.08f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 178 E_AMBIENCE_ROSWELL
    {u"Audio/Ambience/Rockham", 0.09f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 179 E_AMBIENCE_ROCKHAM
    {u"Audio/Ambience/Blueclaw", 0.1f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 180 E_AMBIENCE_BLUECLAW
    {u"Audio/Ambience/Traffic", 0.071f, E_MIXER_AMBIENCE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 181 E_AMBIENCE_GENERIC_TRAFFIC
    {u"Audio/Engine/Engine4x4", 0.63f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 182 E_CAR_ENGINE_4_X_4
    {u"Audio/Engine/EngineB_Team_Van", 0.53f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 183 E_CAR_ENGINE_B_TEAM_VAN
    {u"Audio/Engine/EngineBuggy", 0.63f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 184 E_CAR_ENGINE_BUGGY
    {u"Audio/Engine/EngineP12", 0.43f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 185 E_CAR_ENGINE_P_12
    {u"Audio/Engine/EngineStrong_Box", 0.43f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 186 E_CAR_ENGINE_STRONG_BOX
    {u"Audio/Engine/EngineTrash_Master", 0.33f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 187 E_CAR_ENGINE_TRASH_MASTER
    {u"Audio/Engine/EngineVegas_Saloon", 0.53f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 188 E_CAR_ENGINE_VEGAS_SALOON
    {u"Audio/CarSelect/Select4x4", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 189 E_CAR_SELECT_4_X_4
    {u"Audio/CarSelect/SelectB_Team_Van", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 190 E_CAR_SELECT_B_TEAM_VAN
    {u"Audio/CarSelect/SelectBuggy", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 191 E_CAR_SELECT_BUGGY
    {u"Audio/CarSelect/SelectP12", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 192 E_CAR_SELECT_P_12
    {u"Audio/CarSelect/SelectStrong_Box", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 193 E_CAR_SELECT_STRONG_BOX
    {u"Audio/CarSelect/SelectTrash_Master", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 194 E_CAR_SELECT_TRASH_MASTER
    {u"Audio/CarSelect/SelectVegas_Saloon", 0.5f, E_MIXER_ENGINE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 195 E_CAR_SELECT_VEGAS_SALOON
    {u"Audio/Impacts/Vehicles/SmallImpact1", 0.5f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 196 E_IMPACT_SMALL1
    {u"Audio/Impacts/Vehicles/SmallImpact2", 0.5f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 197 E_IMPACT_SMALL2
    {u"Audio/Impacts/Vehicles/SmallImpact3", 0.5f, E_MIXER_IMPACT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 198 E_IMPACT_SMALL3
    {u"Audio/Impacts/Vehicles/SmallImpact4", 0.5f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 199 E_IMPACT_SMALL4
    {u"Audio/Impacts/Vehicles/MediumImpact1", 0.7f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 200 E_IMPACT_MEDIUM1
    {u"Audio/Impacts/Vehicles/MediumImpact2", 0.7f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 201 E_IMPACT_MEDIUM2
    {u"Audio/Impacts/Vehicles/MediumImpact3", 0.7f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 202 E_IMPACT_MEDIUM3
    {u"Audio/Impacts/Vehicles/LargeImpact1", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 203 E_IMPACT_LARGE1
    {u"Audio/Impacts/Vehicles/LargeImpact2", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 204 E_IMPACT_LARGE2
    {u"Audio/Impacts/Vehicles/LargeImpact3", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 205 E_IMPACT_LARGE3
    {u"Audio/Impacts/Vehicles/HugeImpact1", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 206 E_IMPACT_HUGE1
    {u"Audio/Impacts/prop_metal_glass_smash", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 207 E_PROP_METAL_GLASS1
    {u"Audio/Impacts/prop_metal_glass_smash02", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 208 E_PROP_METAL_GLASS2
    {u"Audio/Impacts/prop_metal_pole", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 209 E_PROP_METAL_POLE1
    {u"Audio/Impacts/prop_metal_pole02", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 210 E_PROP_METAL_POLE2
    {u"Audio/Impacts/metal_pole_impact", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 211 E_METAL_POLE_IMPACT
    {u"Audio/Impacts/prop_metal_sign01", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 212 E_PROP_METAL_SIGN1
    {u"Audio/Impacts/prop_metal_sign02", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 213 E_PROP_METAL_SIGN2
    {u"Audio/Impacts/prop_metal_container", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 214 E_PROP_METAL_CONTAINER
    {u"Audio/Impacts/prop_wood_smash", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 215 E_PROP_WOOD_SMASH1
    {u"Audio/Impacts/prop_wood_smash02", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 216 E_PROP_WOOD_SMASH2
    {u"Audio/Impacts/prop_foliage", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 217 E_PROP_FOLIAGE
    {u"Audio/Impacts/prop_metal_mesh_fence", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 218 E_PROP_METAL_MESH_FENCE
    {u"Audio/Impacts/prop_cone", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 219 E_PROP_CONE
    {u"Audio/Impacts/prop_plastic_container", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 220 E_PROP_PLASTIC_CONTAINER
    {u"Audio/Impacts/prop_cardboard_box", 1.0f, E_MIXER_IMPACT, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 221 E_PROP_CARDBOARD_BOX
    {u"Audio/Skids/SkidLoop", 1.0f, E_MIXER_SKID, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 222 E_SKID1
    {u"Audio/Skids/SkidLoop2", 1.0f, E_MIXER_SKID, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 223 E_SKID2
    {u"Audio/Skids/SkidLoop3", 1.0f, E_MIXER_SKID, E_LOAD_STAGE_LEVEL, -1, S::EMPTY_STRING}, // 224 E_SKID3
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::VEHICLE_DUST_STORM_BUGGY}, // 225 E_VO_VEHICLE_ID_DUST_STORM_BUGGY
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::VEHICLE_P12_SPORTS_CAR}, // 226 E_VO_VEHICLE_ID_P12_SPORTS_CAR
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::VEHICLE_VEGAS_SALOON}, // 227 E_VO_VEHICLE_ID_VEGAS_SALOON
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::VEHICLE_4x4_VELKRANE}, // 228 E_VO_VEHICLE_ID_4x4_SKORVEL
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::VEHICLE_B_TEAM_VAN}, // 229 E_VO_VEHICLE_ID_B_TEAM_VAN
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::VEHICLE_ARMOURED_TRUCK}, // 230 E_VO_VEHICLE_ID_ARMOURED_TRUCK
    {u"Audio/VO 2/Vehicle Names/Vehicles Names_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::VEHICLE_GARBAGE_TRUCK}, // 231 E_VO_VEHICLE_ID_GARBAGE_TRUCK
    {u"Audio/VO 2/INTRO/ZarvoIntro_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ZudavIntro_RADUV_110307_2}, // 232 E_VO_WELCOME_TO_ZARVO
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_1a", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_FEATURES_ZORI_101124_1A}, // 233 E_VO_INTRO_WELCOME_TO_ZARVO
    {u"Audio/VO 2/INTRO/ZarvoIntro_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_CRASHINTRO_RADUV_110307_3}, // 234 E_VO_INTRO_LINE_1
    {u"Audio/VO 2/INTRO/ZarvoIntro_RADUV_110307_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_CRASHINTRO_RADUV_110307_4}, // 235 E_VO_INTRO_LINE_2
    {u"Audio/VO 2/INTRO/ZarvoIntro_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_CRASHINTRO_RADUV_110307_5}, // 236 E_VO_INTRO_LINE_3
    {u"Audio/VO 2/Location Select/LocationSelectScreen_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelectScreen_ZORI_101124_1}, // 237 E_VO_LOCATION_SELECT_1
    {u"Audio/VO 2/Location Select/LocationSelectScreen_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelectScreen_ZORI_101124_2}, // 238 E_VO_LOCATION_SELECT_2
    {u"Audio/VO 2/Location Select/LocationSelectScreen_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelectScreen_ZORI_101124_3}, // 239 E_VO_LOCATION_SELECT_3
    {u"Audio/VO 2/Location Select/LocationSelectScreen_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelectScreen_ZORI_101124_4}, // 240 E_VO_LOCATION_SELECT_4
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_1}, // 241 E_VO_TITLE_WINDRUSH
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_5}, // 242 E_VO_TITLE_SKYWING
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_9}, // 243 E_VO_TITLE_SEACREST
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_13}, // 244 E_VO_TITLE_ROSWELL
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_18", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_18}, // 245 E_VO_TITLE_ROCKHAM
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_22", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_22}, // 246 E_VO_TITLE_BLUECLAW
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_2}, // 247 E_VO_LOCATION_WINDRUSH_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_3}, // 248 E_VO_LOCATION_WINDRUSH_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_4}, // 249 E_VO_LOCATION_WINDRUSH_3
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_6}, // 250 E_VO_LOCATION_SKYWING_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_7}, // 251 E_VO_LOCATION_SKYWING_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_8}, // 252 E_VO_LOCATION_SKYWING_3
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_10}, // 253 E_VO_LOCATION_SEACREST_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_11}, // 254 E_VO_LOCATION_SEACREST_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_12", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_12}, // 255 E_VO_LOCATION_SEACREST_3
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_14}, // 256 E_VO_LOCATION_ROSWELL_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_15", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_15}, // 257 E_VO_LOCATION_ROSWELL_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_16", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_16}, // 258 E_VO_LOCATION_ROSWELL_3
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_17", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_17}, // 259 E_VO_LOCATION_ROSWELL_4
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_19", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_19}, // 260 E_VO_LOCATION_ROCKHAM_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_20", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_20}, // 261 E_VO_LOCATION_ROCKHAM_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_21", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_21}, // 262 E_VO_LOCATION_ROCKHAM_3
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_23", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_23}, // 263 E_VO_LOCATION_BLUECLAW_1
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_24", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_24}, // 264 E_VO_LOCATION_BLUECLAW_2
    {u"Audio/VO 2/Location Selected/LocationSelected_ZORI_101124_25", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_LocationSelected_ZORI_101124_25}, // 265 E_VO_LOCATION_BLUECLAW_3
    {u"Audio/VO 2/Event Select/EventSelect_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_EventSelect_ZORI_101124_1}, // 266 E_VO_EVENT_SELECT_1
    {u"Audio/VO 2/Event Select/EventSelect_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_EventSelect_ZORI_101124_2}, // 267 E_VO_EVENT_SELECT_2
    {u"Audio/VO 2/Event Select/EventSelect_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_EventSelect_ZORI_101124_4}, // 268 E_VO_EVENT_SELECT_3
    {u"Audio/VO 2/Event Selected/EventSelectedScreen_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_EventSelectedScreen_ZORI_101124_1}, // 269 E_VO_EVENT_SELECTED_ZERU_REZI
    {u"Audio/VO 2/Event Selected/EventSelectedScreen_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_EventSelectedScreen_ZORI_101124_2}, // 270 E_VO_EVENT_SELECTED_ZIDI_ZUDI
    {u"Audio/VO 2/Event Selected/EventSelectedScreen_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_EventSelectedScreen_ZORI_101124_3}, // 271 E_VO_EVENT_SELECTED_VOVA_RA
    {u"Audio/VO 2/FERROBY/01 Ferroby Recommends/FerrobyReco_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYRECO_RADUV_110307_1}, // 272 E_VO_RECOMMENDS_INTRO_1
    {u"Audio/VO 2/FERROBY/01 Ferroby Recommends/FerrobyReco_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYRECO_RADUV_110307_2}, // 273 E_VO_RECOMMENDS_INTRO_2
    {u"Audio/VO 2/FERROBY/01 Ferroby Recommends/FerrobyReco_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYRECO_RADUV_110307_3}, // 274 E_VO_RECOMMENDS_PROMPT_1
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_7}, // 275 E_VO_RECOMMENDS_PROMPT_2
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_8}, // 276 E_VO_RECOMMENDS_PROMPT_3
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_10", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_10}, // 277 E_VO_RECOMMENDS_TITLE_1
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_11", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_11}, // 278 E_VO_RECOMMENDS_TITLE_2
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_2}, // 279 E_VO_RECOMMENDS_NEW_1
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_3}, // 280 E_VO_RECOMMENDS_NEW_2
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_4}, // 281 E_VO_RECOMMENDS_NEW_3
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_5}, // 282 E_VO_RECOMMENDS_NEW_4
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_6}, // 283 E_VO_RECOMMENDS_NEW_5
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYCHALLENGES_RADUV_110307_2}, // 284 E_VO_CHALLENGES_INTRO_1
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYCHALLENGES_RADUV_110307_3}, // 285 E_VO_CHALLENGES_INTRO_2
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_1}, // 286 E_VO_CHALLENGES_TITLE_1
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FERROBYCHALLENGES_RADUV_110307_2}, // 287 E_VO_CHALLENGES_TITLE_2
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_1", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_1}, // 288 E_VO_CHALLENGES_YOUR_TURN_1
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_2", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_2}, // 289 E_VO_CHALLENGES_YOUR_TURN_2
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_3", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_3}, // 290 E_VO_CHALLENGES_THEIR_TURN_1
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_8", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_8}, // 291 E_VO_CHALLENGES_THEIR_TURN_2
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_6", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_6}, // 292 E_VO_CHALLENGES_SEND_1
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_7", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_7}, // 293 E_VO_CHALLENGES_SEND_2
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_4}, // 294 E_VO_CHALLENGES_EVENT
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_5}, // 295 E_VO_CHALLENGES_NEW_1
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_7}, // 296 E_VO_CHALLENGES_NEW_2
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_8}, // 297 E_VO_CHALLENGES_NEW_3
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_4", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_4}, // 298 E_VO_CHALLENGES_SENT_1
    {u"Audio/VO 2/FERROBY/04 Ferroby Challenges Gameplay/ChallengesGameplay_RADUV_110307_5", 1.0f,
     E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_ChallengesGameplay_RADUV_110307_5}, // 299 E_VO_CHALLENGES_SENT_2
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_1}, // 300 E_VO_ALERTS_GENERIC_1
    {u"Audio/VO 2/FERROBY/02 Ferroby Alerts/FerrobyAlert_RADUV_110307_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyAlert_RADUV_110307_9}, // 301 E_VO_ALERTS_RECOMMENDS_1
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_6}, // 302 E_VO_ALERTS_CHALLENGE_1
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_9}, // 303 E_VO_ALERTS_CHALLENGE_2
    {u"Audio/VO 2/FERROBY/03 Ferroby Challenges/FerrobyChallenges_RADUV_110307_10", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_FerrobyChallenges_RADUV_110307_10}, // 304 E_VO_ALERTS_CHALLENGE_3
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_1}, // 305 E_VO_CHALLENGES_WIN_1
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_2}, // 306 E_VO_CHALLENGES_WIN_2
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_3}, // 307 E_VO_CHALLENGES_WIN_COMMENT_1
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_4}, // 308 E_VO_CHALLENGES_WIN_COMMENT_2
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_5}, // 309 E_VO_CHALLENGES_LOSE_1
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_6}, // 310 E_VO_CHALLENGES_LOSE_2
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_7}, // 311 E_VO_CHALLENGES_LOSE_3
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_15", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_15}, // 312 E_VO_CHALLENGES_THEY_FORFEIT
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_16", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_16}, // 313 E_VO_CHALLENGES_YOU_FORFEIT
    {u"Audio/VO 2/FERROBY/05 Challenge Results/ChallengeResults_RADUV_110307_17", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_ChallengeResults_RADUV_110307_17}, // 314 E_VO_CHALLENGES_YOU_DRAW
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_2}, // 315 E_VO_PROMPT_SMASHBREAKER_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_3}, // 316 E_VO_PROMPT_SMASHBREAKER_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_4}, // 317 E_VO_PROMPT_SMASHBREAKER_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_5}, // 318 E_VO_PROMPT_WAITING_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_6", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_6}, // 319 E_VO_PROMPT_WAITING_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_7}, // 320 E_VO_PROMPT_WAITING_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 0,
     S::SUBT_PROMPT_RADUV_110307_5}, // 321 E_VO_PROMPT_WAITING_MENU
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_19", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_19}, // 322 E_VO_PROMPT_NEW_ROUTE_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_20", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_20}, // 323 E_VO_PROMPT_NEW_ROUTE_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_21", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_21}, // 324 E_VO_PROMPT_NEW_ROUTE_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_22", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_22}, // 325 E_VO_PROMPT_NEW_ROUTE_4
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_8", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_8}, // 326 E_VO_PROMPT_DESTROY_BUILDINGS_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_9", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_9}, // 327 E_VO_PROMPT_DESTROY_BUILDINGS_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_10", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_10}, // 328 E_VO_PROMPT_DESTROY_BUILDINGS_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_11", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_11}, // 329 E_VO_PROMPT_DESTROY_BUILDINGS_4
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_12", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_12}, // 330 E_VO_PROMPT_DESTROY_BUILDINGS_5
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_13", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_13}, // 331 E_VO_PROMPT_GOLD_CAR_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_14", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_14}, // 332 E_VO_PROMPT_GOLD_CAR_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_15", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_15}, // 333 E_VO_PROMPT_HOLE_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_16", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_16}, // 334 E_VO_PROMPT_HOLE_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_17", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_17}, // 335 E_VO_PROMPT_HOLE_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_18", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_18}, // 336 E_VO_PROMPT_HOLE_4
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_23", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Prompt_RADUV_110307_23}, // 337 E_VO_PROMPT_ESCAPING_1
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_5}, // 338 E_VO_PROMPT_ESCAPING_2
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_6}, // 339 E_VO_PROMPT_ESCAPING_3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_26", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Prompt_RADUV_110307_26}, // 340 E_VO_PROMPT_ESCAPING_4
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_27", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_27}, // 341 E_VO_PROMPT_FORCEFIELD_1
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_28", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_28}, // 342 E_VO_PROMPT_FORCEFIELD_2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_29", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_29}, // 343 E_VO_PROMPT_FORCEFIELD_3
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_1}, // 344 E_VO_ZIDI_ZUDI_COUNTDOWN_90_1
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_2}, // 345 E_VO_ZIDI_ZUDI_COUNTDOWN_90_2
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_3}, // 346 E_VO_ZIDI_ZUDI_COUNTDOWN_60
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_4}, // 347 E_VO_ZIDI_ZUDI_COUNTDOWN_30_1
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_5}, // 348 E_VO_ZIDI_ZUDI_COUNTDOWN_30_2
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_6}, // 349 E_VO_ZIDI_ZUDI_COUNTDOWN_10
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_7}, // 350 E_VO_ZIDI_ZUDI_COUNTDOWN_9
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_8}, // 351 E_VO_ZIDI_ZUDI_COUNTDOWN_8
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_9}, // 352 E_VO_ZIDI_ZUDI_COUNTDOWN_7
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_10}, // 353 E_VO_ZIDI_ZUDI_COUNTDOWN_6
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_11}, // 354 E_VO_ZIDI_ZUDI_COUNTDOWN_5
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_12", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_12}, // 355 E_VO_ZIDI_ZUDI_COUNTDOWN_4
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_13}, // 356 E_VO_ZIDI_ZUDI_COUNTDOWN_3
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_14}, // 357 E_VO_ZIDI_ZUDI_COUNTDOWN_2
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_15", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_15}, // 358 E_VO_ZIDI_ZUDI_COUNTDOWN_1
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_16", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_16}, // 359 E_VO_ZIDI_ZUDI_COUNTDOWN_0_1
    {u"Audio/VO 2/Countdown/Final VO Countdown/Countdown_ZORI_101124_17", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_Countdown_ZORI_101124_17}, // 360 E_VO_ZIDI_ZUDI_COUNTDOWN_0_2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_118", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_118}, // 361 E_VO_AFTERMATH2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_117", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_117}, // 362 E_VO_AFTERMATH3
    {u"Audio/VO 2/Features Final VO/Inferno_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Inferno_RADUV_110307_7}, // 363 E_VO_AFTERMATH4
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_PROMPT_RADUV_110307_1}, // 364 E_VO_COUNTDOWN_AFTERMATH1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_121", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_121}, // 365 E_VO_COUNTDOWN_AFTERMATH2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_122", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_122}, // 366 E_VO_COUNTDOWN_AFTERMATH3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_127", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_127}, // 367 E_VO_PIZZA_OF_FORTUNE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_128", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_128}, // 368 E_VO_PIZZA_OF_FORTUNE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_129", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_129}, // 369 E_VO_PIZZA_OF_FORTUNE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_130", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_130}, // 370 E_VO_PIZZA_OF_FORTUNE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_131", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_131}, // 371 E_VO_PIZZA_OF_FORTUNE5
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_63", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 0,
     S::SUBT_Rewards_RADUV_110307_63}, // 372 E_VO_REWARDS_NO_NEW_EVENTS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_64", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 0,
     S::SUBT_MOTION_PARTY_PICKSUPS_124}, // 373 E_VO_REWARDS_NEW_EVENTS_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_65", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 0,
     S::SUBT_Rewards_RADUV_110307_65}, // 374 E_VO_REWARDS_NEW_EVENTS_3
    {u"Audio/VO 2/Result Screen/ResultScreen_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_ResultScreen_ZORI_101124_1}, // 375 E_VO_REWARDS_BREAKDOWN_1
    {u"Audio/VO 2/Result Screen/ResultScreen_ZORI_101124_1b", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_ResultScreen_ZORI_101124_1b}, // 376 E_VO_REWARDS_BREAKDOWN_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_28", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_28}, // 377 E_VO_REWARDS_NEW_CAR_1
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_29", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_29}, // 378 E_VO_REWARDS_NEW_CAR_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_30", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_30}, // 379 E_VO_REWARDS_NEW_CAR_3
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_31", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_31}, // 380 E_VO_REWARDS_NEW_CAR_4
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_60", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_60}, // 381 E_VO_REWARDS_NEW_CAR_5
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_53", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_53}, // 382 E_VO_REWARDS_ONE_STAR
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_54", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_54}, // 383 E_VO_REWARDS_TWO_STARS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_55", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_55}, // 384 E_VO_REWARDS_THREE_STARS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_56", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_56}, // 385 E_VO_REWARDS_FOUR_STARS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_57", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_57}, // 386 E_VO_REWARDS_FIVE_STARS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_58", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_58}, // 387 E_VO_REWARDS_ALL_STARS
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_59", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_59}, // 388 E_VO_REWARDS_NO_STARS_1
    {u"Audio/VO 2/Rewards Final VO/Rewards_RADUV_110307_52", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     0, S::SUBT_Rewards_RADUV_110307_52}, // 389 E_VO_REWARDS_NO_STARS_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_24", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_24}, // 390 E_VO_REWARDS_RANK_UP_1
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_25", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_25}, // 391 E_VO_REWARDS_RANK_UP_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_26", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_26}, // 392 E_VO_REWARDS_RANK_UP_3
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_10}, // 393 E_VO_REWARDS_CRASHWALL_TOP_1
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_11}, // 394 E_VO_REWARDS_CRASHWALL_TOP_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_12", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_12}, // 395 E_VO_REWARDS_CRASHWALL_TOP_3
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_13}, // 396 E_VO_REWARDS_CRASHWALL_TOP_4
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_14}, // 397 E_VO_REWARDS_CRASHWALL_TOP_5
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_15", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_15}, // 398 E_VO_REWARDS_CRASHWALL_TOP_6
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_16", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_16}, // 399 E_VO_REWARDS_CRASHWALL_PB_1
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_17", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_17}, // 400 E_VO_REWARDS_CRASHWALL_PB_2
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_18", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_18}, // 401 E_VO_REWARDS_CRASHWALL_PB_3
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_23", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::SUBT_Rewards_ZORI_101124_19}, // 402 E_VO_REWARDS_CRASHWALL_PB_4
    {u"Audio/VO 2/Rewards Final VO/Rewards_ZORI_101124_48", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 0,
     S::EMPTY_STRING}, // 403 E_VO_REWARDS_CRASHWALL_PB_5
    {u"Audio/VO 2/Features Final VO/Inferno_RADUV_110307_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Inferno_RADUV_110307_1}, // 404 E_VO_TITLE_AFTERMATH_FIVE_X
    {u"Audio/VO 2/Features Final VO/Inferno_RADUV_110307_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Inferno_RADUV_110307_2}, // 405 E_VO_TITLE_AFTERMATH_FOUR_X
    {u"Audio/VO 2/Features Final VO/Inferno_RADUV_110307_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Inferno_RADUV_110307_3}, // 406 E_VO_TITLE_AFTERMATH_THREE_X
    {u"Audio/VO 2/Features Final VO/Inferno_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Inferno_RADUV_110307_5}, // 407 E_VO_TITLE_AFTERMATH_TWO_X
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_1}, // 408 E_VO_TITLE_ZADER_IZOZ
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_2}, // 409 E_VO_TITLE_GOOD_COPS
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_3}, // 410 E_VO_TITLE_BAD_COPS
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_4}, // 411 E_VO_TITLE_TAXIS
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_5}, // 412 E_VO_TITLE_BULLDOZER
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_6}, // 413 E_VO_TITLE_LIMOUSINE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_7}, // 414 E_VO_TITLE_ICE_CREAM_VAN
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_8", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_8}, // 415 E_VO_TITLE_MISSILE_TRUCK
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_9}, // 416 E_VO_TITLE_GAS_TANKER
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_10}, // 417 E_VO_TITLE_THUNDERSTORM
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_11}, // 418 E_VO_TITLE_BLIZZARD
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_12", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_12}, // 419 E_VO_TITLE_SINKHOLE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_13}, // 420 E_VO_TITLE_MANHOLE_MADNESS
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_14}, // 421 E_VO_TITLE_METEOR_SHOWER
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_15", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_15}, // 422 E_VO_TITLE_DETONATOR
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_16", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_16}, // 423 E_VO_TITLE_FOG
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_17", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_17}, // 424 E_VO_TITLE_MAGNET
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_18", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_18}, // 425 E_VO_TITLE_SLOW_DOWN
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_19", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_19}, // 426 E_VO_TITLE_DRIVE_IN_AGAIN
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_20", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_20}, // 427 E_VO_TITLE_SPEED_UP
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_21", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_21}, // 428 E_VO_TITLE_TIME_BONUS
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_22", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_22}, // 429 E_VO_TITLE_MULTIPLIER
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_23", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_23}, // 430 E_VO_TITLE_TORNADO
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_24", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_24}, // 431 E_VO_TITLE_PLANE_CRAZY
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_25", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_25}, // 432 E_VO_TITLE_UFO
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_26", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_26}, // 433 E_VO_TITLE_MARTIAN_MENACE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_27", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_27}, // 434 E_VO_TITLE_TIDAL_WAVE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_28", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_28}, // 435 E_VO_TITLE_ASTEROID
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_29", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_29}, // 436 E_VO_TITLE_LOBSTER
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_30", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_30}, // 437 E_VO_TITLE_AFTERMATH
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_31", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_31}, // 438 E_VO_TITLE_PIZZA_OF_FORTUNE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_32", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_32}, // 439 E_VO_TITLE_AMBULANCE
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_34", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_34}, // 440 E_VO_TITLE_BANK_TRUCK
    {u"Audio/VO 2/Feature Titles/FeatureTitles_ZORI_101124_35", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_FeatureTitles_ZORI_101124_35}, // 441 E_VO_TITLE_PIZZA_VAN
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_132", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_132}, // 442 E_VO_AMBULANCE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_133", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_133}, // 443 E_VO_AMBULANCE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_134", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_134}, // 444 E_VO_AMBULANCE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_135", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_135}, // 445 E_VO_AMBULANCE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_9}, // 446 E_VO_BAD_COPS1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_10}, // 447 E_VO_BAD_COPS2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_11}, // 448 E_VO_BAD_COPS3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_13", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_13}, // 449 E_VO_BAD_COPS_ESCAPED
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_136", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_136}, // 450 E_VO_BANK_VAN1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_137", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_137}, // 451 E_VO_BANK_VAN2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_138", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_138}, // 452 E_VO_BANK_VAN3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_139", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_139}, // 453 E_VO_BANK_VAN4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_44", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_44}, // 454 E_VO_SNOW1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_45", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_45}, // 455 E_VO_SNOW2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_46", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_46}, // 456 E_VO_SNOW3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_47", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_47}, // 457 E_VO_SNOW4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_22", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_22}, // 458 E_VO_BULLDOZER1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_23", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_23}, // 459 E_VO_BULLDOZER2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_24", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_24}, // 460 E_VO_BULLDOZER3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_25", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_25}, // 461 E_VO_BULLDOZER4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_77", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_77}, // 462 E_VO_DRIVE_IN_AGAIN1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_78", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_78}, // 463 E_VO_DRIVE_IN_AGAIN2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_79", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_79}, // 464 E_VO_DRIVE_IN_AGAIN3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_80", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_80}, // 465 E_VO_DRIVE_IN_AGAIN4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_61", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_61}, // 466 E_VO_FOG1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_62", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_62}, // 467 E_VO_FOG2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_63", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_63}, // 468 E_VO_FOG3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_64", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_64}, // 469 E_VO_FOG_COMMENT_1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_65", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_65}, // 470 E_VO_FOG_COMMENT_2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_38", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_38}, // 471 E_VO_GAS_TANKER1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_39", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_39}, // 472 E_VO_GAS_TANKER2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_40", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_40}, // 473 E_VO_GAS_TANKER3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_5}, // 474 E_VO_GOOD_COPS1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_6", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_6}, // 475 E_VO_GOOD_COPS2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_7", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_7}, // 476 E_VO_GOOD_COPS3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_8", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_8}, // 477 E_VO_GOOD_COPS4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_31", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_31}, // 478 E_VO_ICE_CREAM_VAN1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_32", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_32}, // 479 E_VO_ICE_CREAM_VAN2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_33", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_33}, // 480 E_VO_ICE_CREAM_VAN3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_26", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_26}, // 481 E_VO_LIMOUSINE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_27", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_27}, // 482 E_VO_LIMOUSINE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_28", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_28}, // 483 E_VO_LIMOUSINE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_29", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_29}, // 484 E_VO_LIMOUSINE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_30", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_30}, // 485 E_VO_LIMOUSINE5
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_66", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_66}, // 486 E_VO_MAGNET1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_67", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_67}, // 487 E_VO_MAGNET2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_68", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_68}, // 488 E_VO_MAGNET3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_69", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_69}, // 489 E_VO_MAGNET4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_70", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_70}, // 490 E_VO_MAGNET5
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_55", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_55}, // 491 E_VO_METEOR_SHOWER1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_56", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_56}, // 492 E_VO_METEOR_SHOWER2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_57", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_57}, // 493 E_VO_METEOR_SHOWER3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_143", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_143}, // 494 E_VO_PIZZA_TRUCK1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_110307_167", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_141}, // 495 E_VO_PIZZA_TRUCK3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_110307_168", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::EMPTY_STRING}, // 496 E_VO_PIZZA_TRUCK4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_34", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_34}, // 497 E_VO_MISSILE_TRUCK1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_35", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_35}, // 498 E_VO_MISSILE_TRUCK2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_36", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_36}, // 499 E_VO_MISSILE_TRUCK3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_37", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_37}, // 500 E_VO_MISSILE_LOCK
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_48", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_48}, // 501 E_VO_SINKHOLE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_49", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_49}, // 502 E_VO_SINKHOLE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_50", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_50}, // 503 E_VO_SINKHOLE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_51", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_51}, // 504 E_VO_SINKHOLE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_73", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_73}, // 505 E_VO_SPEED_DOWN1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_74", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_74}, // 506 E_VO_SPEED_DOWN2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_75", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_75}, // 507 E_VO_SPEED_DOWN3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_76", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_76}, // 508 E_VO_SPEED_DOWN4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_81", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_81}, // 509 E_VO_SPEED_UP1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_82", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_82}, // 510 E_VO_SPEED_UP2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_83", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_83}, // 511 E_VO_SPEED_UP3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_84", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_84}, // 512 E_VO_SPEED_UP4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_89", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_89}, // 513 E_VO_SUPER_MULTIPLIER1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_90", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_90}, // 514 E_VO_SUPER_MULTIPLIER2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_91", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_91}, // 515 E_VO_SUPER_MULTIPLIER3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_92", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_92}, // 516 E_VO_SUPER_MULTIPLIER4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_14}, // 517 E_VO_TAXI_HUD_1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_15", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_15}, // 518 E_VO_TAXI_HUD_2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_16", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_16}, // 519 E_VO_TAXI_HUD_3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_17", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_17}, // 520 E_VO_TAXI_HUD_4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_18", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_18}, // 521 E_VO_TAXI_1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_19", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_19}, // 522 E_VO_TAXI_2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_20", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_20}, // 523 E_VO_TAXI_3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_150", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_150}, // 524 E_VO_TAXI_4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_151", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_151}, // 525 E_VO_TAXI_5
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_153", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_153}, // 526 E_VO_TAXI_6
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_157", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_157}, // 527 E_VO_TAXI_7
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_158", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_158}, // 528 E_VO_TAXI_8
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_159", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_159}, // 529 E_VO_TAXI_9
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_160", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_160}, // 530 E_VO_TAXI_10
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_161", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_161}, // 531 E_VO_TAXI_11
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_162", 0.85f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_162}, // 532 E_VO_TAXI_12
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_41", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_41}, // 533 E_VO_RAIN1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_42", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_42}, // 534 E_VO_RAIN2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_43", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_43}, // 535 E_VO_RAIN3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_52", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_52}, // 536 E_VO_MANHOLE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_53", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_53}, // 537 E_VO_MANHOLE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_54", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_54}, // 538 E_VO_MANHOLE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_58", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_58}, // 539 E_VO_DETONATOR1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_59", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_59}, // 540 E_VO_DETONATOR2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_60", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_60}, // 541 E_VO_DETONATOR3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_93", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_93}, // 542 E_VO_TORNADO1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_94", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_94}, // 543 E_VO_TORNADO2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_95", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_95}, // 544 E_VO_TORNADO3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_96", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_96}, // 545 E_VO_PLANE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_97", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_97}, // 546 E_VO_PLANE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_98", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_98}, // 547 E_VO_PLANE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_99", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Features_ZORI_101124_99}, // 548 E_VO_PLANE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_103", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_103}, // 549 E_VO_TIDAL_WAVE1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_104", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_104}, // 550 E_VO_TIDAL_WAVE2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_105", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_105}, // 551 E_VO_TIDAL_WAVE3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_106", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_106}, // 552 E_VO_TIDAL_WAVE4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_100", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_100}, // 553 E_VO_UFO1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_101", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_101}, // 554 E_VO_UFO2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_102", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_102}, // 555 E_VO_UFO3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_107", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_107}, // 556 E_VO_SUPER_METEOR1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_108", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_108}, // 557 E_VO_SUPER_METEOR2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_109", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_109}, // 558 E_VO_SUPER_METEOR3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_110", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_110}, // 559 E_VO_SUPER_METEOR4
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_111", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_111}, // 560 E_VO_MONSTER1
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_112", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_112}, // 561 E_VO_MONSTER2
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_113", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_113}, // 562 E_VO_MONSTER3
    {u"Audio/VO 2/Features Final VO/Features_ZORI_101124_114", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL,
     1, S::SUBT_Features_ZORI_101124_114}, // 563 E_VO_MONSTER4
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CarSelectScreen_ZORI_101124_4}, // 564 E_VO_CAR_SELECT_1
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CarSelectScreen_RADUV_110307_7}, // 565 E_VO_CAR_SELECT_2
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_RADUV_110307_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CarSelectScreen_RADUV_110307_8}, // 566 E_VO_CAR_SELECT_3
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CarSelectScreen_ZORI_101124_1}, // 567 E_VO_CAR_SELECT_4
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_RADUV_110307_6", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CARSELECTSCREEN_RADUV_110307_6}, // 568 E_VO_CAR_SELECT_5
    {u"Audio/VO 2/CarSelect Screen/CarSelectScreen_RADUV_110307_5", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_STARTUP, 0, S::SUBT_CarSelectScreen_RADUV_110307_5}, // 569 E_VO_CAR_SELECT_6
    {u"Audio/VO 2/Demolition/Demolition_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Demolition_ZORI_101124_1}, // 570 E_VO_DEMOLITION_1
    {u"Audio/VO 2/Demolition/Demolition_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Demolition_ZORI_101124_2}, // 571 E_VO_DEMOLITION_2
    {u"Audio/VO 2/Demolition/Demolition_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Demolition_ZORI_101124_3}, // 572 E_VO_DEMOLITION_3
    {u"Audio/VO 2/Demolition/Demolition_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Demolition_ZORI_101124_4}, // 573 E_VO_DEMOLITION_4
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_8", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 1,
     S::SUBT_Exclamations_ZORI_101124_8}, // 574 E_VO_EXCLAMATION_OH_MAN
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_9", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 1,
     S::SUBT_Exclamations_ZORI_101124_9}, // 575 E_VO_EXCLAMATION_OH_NO
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_10", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     1, S::SUBT_Exclamations_ZORI_101124_10}, // 576 E_VO_EXCLAMATION_WOAH
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_11", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     1, S::SUBT_Exclamations_ZORI_101124_11}, // 577 E_VO_EXCLAMATION_GNARLEY
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_12", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     1, S::SUBT_Exclamations_ZORI_101124_12}, // 578 E_VO_EXCLAMATION_SWEET
    {u"Audio/VO 2/Exclamations/Exclamations_RADUV_110307_13", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     1, S::SUBT_MOTION_PARTY_PICKSUPS_123}, // 579 E_VO_EXCLAMATION_MAX_CARNAGE
    {u"Audio/VO 2/Exclamations/Exclamations_ZORI_101124_14", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP,
     1, S::SUBT_Exclamations_ZORI_101124_14}, // 580 E_VO_EXCLAMATION_YOU_ROCK
    {u"Audio/VO 2/Sports Cars/SportsCars_ZORI_101124_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_SportsCars_ZORI_101124_1}, // 581 E_VO_SPORTS_CAR_CRASHED_1
    {u"Audio/VO 2/Sports Cars/SportsCars_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_SportsCars_ZORI_101124_2}, // 582 E_VO_SPORTS_CAR_CRASHED_2
    {u"Audio/VO 2/Sports Cars/SportsCars_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_SportsCars_ZORI_101124_3}, // 583 E_VO_SPORTS_CAR_CRASHED_3
    {u"Audio/VO 2/Sports Cars/SportsCars_ZORI_101124_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_SportsCars_ZORI_101124_4}, // 584 E_VO_SPORTS_CAR_CRASHED_4
    {u"Audio/Engine/fanfare_pizzatruck", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 585 E_PIZZA_VAN_MUSIC
    {u"Audio/Incidentals/bubble_pop", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 586 E_BUBBLE_POP
    {u"Audio/Engine/traffic_large", 0.4f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 587 E_TRAFFIC_LARGE
    {u"Audio/Engine/traffic_medium", 0.4f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 588 E_TRAFFIC_MEDIUM1
    {u"Audio/Engine/traffic_medium2", 0.4f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 589 E_TRAFFIC_MEDIUM2
    {u"Audio/Engine/traffic_small", 0.4f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 590 E_TRAFFIC_SMALL1
    {u"Audio/Engine/traffic_small2", 0.4f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 591 E_TRAFFIC_SMALL2
    {u"Audio/Engine/Bulldozer_Engine_Loop", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 592 E_TRAFFIC_BULLDOZER
    {u"Audio/Engine/Gas_Tanker_Engine_Loop", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 593 E_TRAFFIC_GAS_TANKER
    {u"Audio/Engine/Missile_Truck_Engine_Loop", 1.0f, E_MIXER_ENGINE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 594 E_TRAFFIC_MISSILE_TRUCK
    {u"Audio/Features/Ice_cream_music", 1.0f, E_MIXER_SPECIAL_VEHICLE_JINGLE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 595 E_ICE_CREAM_MUSIC
    {u"Audio/Black Hole/Black Hole Fall_2", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 596 E_VEHICLE_FALLING_DOWN_HOLE
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_ZORI_101124_2", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_2}, // 597 E_VEHICLE_ESCAPED_OFF_SCREEN1
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_ZORI_101124_3", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_3}, // 598 E_VEHICLE_ESCAPED_OFF_SCREEN2
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_24", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Prompt_RADUV_110307_24}, // 599 E_VEHICLE_ESCAPED_OFF_SCREEN3
    {u"Audio/VO 2/Prompts/Prompt_RADUV_110307_25", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_LEVEL, 1,
     S::SUBT_Prompt_RADUV_110307_25}, // 600 E_VEHICLE_ESCAPED_OFF_SCREEN4
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_RADUV_110307_7", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_7}, // 601 E_VEHICLE_ESCAPED_OFF_SCREEN5
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_RADUV_110307_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_8}, // 602 E_VEHICLE_ESCAPED_OFF_SCREEN6
    {u"Audio/VO 2/Vehicle Off Screen/VehicleOffScreen_RADUV_110307_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_LEVEL, 1, S::SUBT_VEHICLEOFFSCREEN_ZORI_101124_9}, // 603 E_VEHICLE_ESCAPED_OFF_SCREEN7
    {u"Audio/Features/End_Gong", 1.0f, E_MIXER_LEVEL_END, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 604 E_GONG
    {u"Audio/Features/PizzaOfFortune_Appearing", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 605 E_PIZZA_APPEAR
    {u"Audio/Features/Speed_Up", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 606 E_SPEED_UP
    {u"Audio/Features/Speed_Up_State", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 607 E_SPEED_UP_STATE
    {u"Audio/Features/Speed_Up_End", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 608 E_SPEED_UP_END
    {u"Audio/Features/Speed_Down", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 609 E_SLOW_DOWN
    {u"Audio/Features/Speed_Down_State", 1.0f, E_MIXER_FEATURE_LOOP, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 610 E_SLOW_DOWN_STATE
    {u"Audio/Features/Speed_Down_End", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 611 E_SLOW_DOWN_END
    {u"Audio/Features/PowerBar/bell_pinball", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 612 E_POWER_BAR_ESCAPE_POP
    {u"Audio/Features/PowerBar/whoosh", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 613 E_POWER_BAR_ESCAPE_MOVE
    {u"Audio/Features/super_feature_power_bar", 1.0f, E_MIXER_HUD_STINGER, E_LOAD_STAGE_LEVEL, -1,
     S::EMPTY_STRING}, // 614 E_POWER_BAR_FILL
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_20", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_20}, // 615 E_VO_MOTION_PARTY_RED_TEAM
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_21", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_21}, // 616 E_VO_MOTION_PARTY_BLUE_TEAM
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_22", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_22}, // 617 E_VO_MOTION_PARTY_RED_TEAM_PLAYER
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_23", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_23}, // 618 E_VO_MOTION_PARTY_BLUE_TEAM_PLAYER
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_24", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_24}, // 619 E_VO_MOTION_PARTY_RED_PLAYER
    {u"Audio/VO 2/Motion/Common/MOTION_PARTY_FRUIT_25", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_25}, // 620 E_VO_MOTION_PARTY_BLUE_PLAYER
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_1}, // 621 E_VO_MOTION_TITLE_INTRO
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_2", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_2}, // 622 E_VO_MOTION_TITLE_INTRO_SUBTITLE_1
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_3", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_3}, // 623 E_VO_MOTION_TITLE_INTRO_SUBTITLE_2
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_4", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_4}, // 624 E_VO_MOTION_TITLE_INTRO_SUBTITLE_3
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_5", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_5}, // 625 E_VO_MOTION_TITLE_INTRO_SUBTITLE_4
    {u"Audio/VO 2/Motion/TitleScreen/MOTION_PARTY_TITLE_6", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_TITLE_6}, // 626 E_VO_MOTION_TITLE_INTRO_SUBTITLE_5
    {u"Audio/VO 2/Motion/TeamSplitScreen/Motion_Party_Split_1", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY,
     0, S::SUBT_MOTION_PARTY_SPLIT_7}, // 627 E_VO_MOTION_SPLIT_INTO_2_TEAMS
    {u"Audio/VO 2/Motion/NumberRoundsScreen/MOTION_PARTY_ROUNDS_8", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_ROUNDS_8}, // 628 E_VO_MOTION_HOW_MANY_ROUNDS
    {u"Audio/VO 2/Motion/NumberRoundsScreen/MOTION_PARTY_ROUNDS_9", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_ROUNDS_9}, // 629 E_VO_MOTION_1_ROUND
    {u"Audio/VO 2/Motion/NumberRoundsScreen/MOTION_PARTY_ROUNDS_10", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_ROUNDS_10}, // 630 E_VO_MOTION_3_ROUNDS
    {u"Audio/VO 2/Motion/NumberRoundsScreen/MOTION_PARTY_ROUNDS_11", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_ROUNDS_11}, // 631 E_VO_MOTION_5_ROUNDS
    {u"Audio/VO 2/Motion/NumberRoundsScreen/MOTION_PARTY_ROUNDS_12", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_ROUNDS_12}, // 632 E_VO_MOTION_7_ROUNDS
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_13", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_13}, // 633 E_VO_MOTION_FRUIT_MACHINE_ROUND_1
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_14", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_14}, // 634 E_VO_MOTION_FRUIT_MACHINE_ROUND_2
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_15", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_15}, // 635 E_VO_MOTION_FRUIT_MACHINE_ROUND_3
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_16", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_16}, // 636 E_VO_MOTION_FRUIT_MACHINE_ROUND_4
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_17", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_17}, // 637 E_VO_MOTION_FRUIT_MACHINE_ROUND_5
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_18", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_18}, // 638 E_VO_MOTION_FRUIT_MACHINE_ROUND_8
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_19", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_19}, // 639 E_VO_MOTION_FRUIT_MACHINE_ROUND_7
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_26", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_26}, // 640 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_1
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_30", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_30}, // 641 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_2
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_31", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_31}, // 642 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_3
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_29", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_29}, // 643 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_4
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_27", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_27}, // 644 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_5
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_28", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_28}, // 645 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_6
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_32", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_32}, // 646 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_7
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_33", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_33}, // 647 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_8
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_34", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_34}, // 648 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_9
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_35", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_35}, // 649 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_10
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_36", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_36}, // 650 E_VO_MOTION_FRUIT_MACHINE_TEAM_ADDRESS_11
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_37", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_37}, // 651 E_VO_MOTION_FRUIT_MACHINE_FIRST_DIAL
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_38", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_38}, // 652 E_VO_MOTION_FRUIT_MACHINE_SECOND_DIAL
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_39", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_39}, // 653 E_VO_MOTION_FRUIT_MACHINE_THIRD_DIAL
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_40", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_40}, // 654 E_VO_MOTION_FRUIT_MACHINE_WINDRUSH_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_41", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_41}, // 655 E_VO_MOTION_FRUIT_MACHINE_WINDRUSH_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_42", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_42}, // 656 E_VO_MOTION_FRUIT_MACHINE_WINDRUSH_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_43", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_43}, // 657 E_VO_MOTION_FRUIT_MACHINE_SKYWING_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_44", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_44}, // 658 E_VO_MOTION_FRUIT_MACHINE_SKYWING_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_45", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_45}, // 659 E_VO_MOTION_FRUIT_MACHINE_SKYWING_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_46", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_46}, // 660 E_VO_MOTION_FRUIT_MACHINE_SEACREST_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_47", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_47}, // 661 E_VO_MOTION_FRUIT_MACHINE_SEACREST_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_48", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_48}, // 662 E_VO_MOTION_FRUIT_MACHINE_SEACREST_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_49", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_49}, // 663 E_VO_MOTION_FRUIT_MACHINE_ROSWELL_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_50", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_50}, // 664 E_VO_MOTION_FRUIT_MACHINE_ROSWELL_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_51", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_51}, // 665 E_VO_MOTION_FRUIT_MACHINE_ROSWELL_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_52", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_52}, // 666 E_VO_MOTION_FRUIT_MACHINE_ROCKHAM_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_53", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_53}, // 667 E_VO_MOTION_FRUIT_MACHINE_ROCKHAM_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_54", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_54}, // 668 E_VO_MOTION_FRUIT_MACHINE_ROCKHAM_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_55", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_55}, // 669 E_VO_MOTION_FRUIT_MACHINE_BLUECLAW_1ST
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_56", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_56}, // 670 E_VO_MOTION_FRUIT_MACHINE_BLUECLAW_2ND
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_57", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_57}, // 671 E_VO_MOTION_FRUIT_MACHINE_BLUECLAW_3RD
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_58", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_58}, // 672 E_VO_MOTION_FRUIT_MACHINE_GESTURE_JUMP
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_59", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_59}, // 673 E_VO_MOTION_FRUIT_MACHINE_GESTURE_FIREBALL
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_60", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_60}, // 674 E_VO_MOTION_FRUIT_MACHINE_GESTURE_CHEERLEADER
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_61", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_61}, // 675 E_VO_MOTION_FRUIT_MACHINE_GESTURE_LAY_EGG
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_62", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_FRUIT_62}, // 676 E_VO_MOTION_FRUIT_MACHINE_GESTURE_HAPPY_CLAP
    {u"Audio/VO 2/Motion/FruitMachineScreen/MOTION_PARTY_FRUIT_63", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_FRUIT_63}, // 677 E_VO_MOTION_FRUIT_MACHINE_GESTURE_KICK
    {u"Audio/Incidentals/fruit_machine_hit", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_PARTY, 0,
     S::EMPTY_STRING}, // 678 E_FRUIT_MACHINE_HIT
    {u"Audio/Incidentals/fruit_machine_lever_pull", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_PARTY, 0,
     S::EMPTY_STRING}, // 679 E_FRUIT_MACHINE_LEVER_PULL
    {u"Audio/Incidentals/fruit_machine_lever_pulled", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_PARTY, 0,
     S::EMPTY_STRING}, // 680 E_FRUIT_MACHINE_LEVER_PULLED
    {u"Audio/Incidentals/fruit_machine_spin", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_PARTY, 0,
     S::EMPTY_STRING}, // 681 E_FRUIT_MACHINE_SPIN
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_71", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_71}, // 682 E_VO_MOTION_INSTRUCTION_SCREEN_STEER
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_72", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_72}, // 683 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_GENERAL
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_73", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_73}, // 684 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_JUMP
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_74", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_74}, // 685 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_FIREBALL
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_75", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_75}, // 686 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_CHEERLEADER
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_76", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_76}, // 687 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_LAY_EGG
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_77", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_77}, // 688 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_HAPPY_CLAP
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_78", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_78}, // 689 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_KICK
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_79", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_79}, // 690 E_VO_MOTION_INSTRUCTION_SCREEN_SMASHBREAKER_MOVE
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_64", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_64}, // 691 E_VO_MOTION_INSTRUCTION_SCREEN_READY_1
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_65", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_65}, // 692 E_VO_MOTION_INSTRUCTION_SCREEN_READY_2
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_66", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_66}, // 693 E_VO_MOTION_INSTRUCTION_SCREEN_READY_3
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_67", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_67}, // 694 E_VO_MOTION_INSTRUCTION_SCREEN_READY_4
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_68", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_LOADING_68}, // 695 E_VO_MOTION_INSTRUCTION_SCREEN_READY_5
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_69", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_69}, // 696 E_VO_MOTION_INSTRUCTION_SCREEN_START_GESTURE_1
    {u"Audio/VO 2/Motion/InstructionScreen/MOTION_PARTY_LOADING_70", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0,
     S::SUBT_MOTION_PARTY_LOADING_70}, // 697 E_VO_MOTION_INSTRUCTION_SCREEN_START_GESTURE_2
    {u"Audio/VO 2/Motion/RoundResults/MOTION_PARTY_RND_RESULTS_80", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_RND_RESULTS_80}, // 698 E_VO_MOTION_ROUND_RESULTS_1
    {u"Audio/VO 2/Motion/RoundResults/MOTION_PARTY_RND_RESULTS_81", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_RND_RESULTS_81}, // 699 E_VO_MOTION_ROUND_RESULTS_2
    {u"Audio/VO 2/Motion/RoundResults/MOTION_PARTY_RND_RESULTS_82", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_RND_RESULTS_82}, // 700 E_VO_MOTION_ROUND_RESULTS_3
    {u"Audio/VO 2/Motion/RoundResults/MOTION_PARTY_RND_RESULTS_83", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_RND_RESULTS_83}, // 701 E_VO_MOTION_ROUND_RESULTS_4
    {u"Audio/VO 2/Motion/GameResults/MOTION_PARTY_GAME_RESULTS_84", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_GAME_RESULTS_84}, // 702 E_VO_MOTION_GAME_RESULTS_1
    {u"Audio/VO 2/Motion/GameResults/MOTION_PARTY_GAME_RESULTS_85", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_GAME_RESULTS_85}, // 703 E_VO_MOTION_GAME_RESULTS_2
    {u"Audio/VO 2/Motion/GameResults/MOTION_PARTY_GAME_RESULTS_86", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_GAME_RESULTS_86}, // 704 E_VO_MOTION_GAME_RESULTS_3
    {u"Audio/VO 2/Motion/GameResults/MOTION_PARTY_GAME_RESULTS_87", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_GAME_RESULTS_87}, // 705 E_VO_MOTION_GAME_RESULTS_4
    {u"Audio/VO 2/Motion/GameResults/MOTION_PARTY_GAME_RESULTS_88", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_GAME_RESULTS_88}, // 706 E_VO_MOTION_GAME_RESULTS_5
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_89", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_89}, // 707 E_VO_MOTION_POST_GAME_INTRO_1
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_90", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_90}, // 708 E_VO_MOTION_POST_GAME_INTRO_2
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_91", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_91}, // 709 E_VO_MOTION_POST_GAME_INTRO_3
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_92", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_92}, // 710 E_VO_MOTION_POST_GAME_INTRO_4
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_93", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_93}, // 711 E_VO_MOTION_POST_GAME_INTRO_5
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_127", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_127}, // 712 E_VO_MOTION_POST_GAME_INTRO_6
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_94", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_94}, // 713 E_VO_MOTION_COMMENT_POSITIVE_1
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_95", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_95}, // 714 E_VO_MOTION_COMMENT_POSITIVE_2
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_96", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_96}, // 715 E_VO_MOTION_COMMENT_POSITIVE_3
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_97", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_97}, // 716 E_VO_MOTION_COMMENT_POSITIVE_4
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_98", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_98}, // 717 E_VO_MOTION_COMMENT_POSITIVE_5
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_99", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_99}, // 718 E_VO_MOTION_COMMENT_POSITIVE_6
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_100", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_100}, // 719 E_VO_MOTION_COMMENT_POSITIVE_7
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_101", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_101}, // 720 E_VO_MOTION_COMMENT_POSITIVE_8
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_125", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_125}, // 721 E_VO_MOTION_COMMENT_POSITIVE_9
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_102", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_102}, // 722 E_VO_MOTION_COMMENT_NEGATIVE_1
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_103", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_103}, // 723 E_VO_MOTION_COMMENT_NEGATIVE_2
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_104", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_104}, // 724 E_VO_MOTION_COMMENT_NEGATIVE_3
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_105", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_105}, // 725 E_VO_MOTION_COMMENT_NEGATIVE_4
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_106", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_106}, // 726 E_VO_MOTION_COMMENT_NEGATIVE_5
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_107", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_107}, // 727 E_VO_MOTION_COMMENT_NEGATIVE_6
    {u"Audio/VO 2/Motion/PostGameAwardsScreen/MOTION_PARTY_AWARDS_108", 1.0f, E_MIXER_VOICE_OVER,
     E_LOAD_STAGE_PARTY, 0, S::SUBT_MOTION_PARTY_AWARDS_108}, // 728 E_VO_MOTION_COMMENT_NEGATIVE_7
    {u"Audio/VO 2/Exclamations/PARTY_B_ROLL_109", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_109}, // 729 E_VO_MOTION_READY
    {u"Audio/VO 2/Exclamations/PARTY_B_ROLL_110", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_110}, // 730 E_VO_MOTION_GO
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_111", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_STARTUP, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_111}, // 731 E_VO_MOTION_IN_GAME_JUMP
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_112", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_112}, // 732 E_VO_MOTION_IN_GAME_CHEERLEADER_1
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_116", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_116}, // 733 E_VO_MOTION_IN_GAME_CHEERLEADER_2
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_117", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_117}, // 734 E_VO_MOTION_IN_GAME_CHEERLEADER_3
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_113", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_113}, // 735 E_VO_MOTION_IN_GAME_FIREBALL_1
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_115", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_115}, // 736 E_VO_MOTION_IN_GAME_FIREBALL_2
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_114", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_114}, // 737 E_VO_MOTION_IN_GAME_HAPPY_CLAP_1
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_119", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_119}, // 738 E_VO_MOTION_IN_GAME_HAPPY_CLAP_2
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_120", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_120}, // 739 E_VO_MOTION_IN_GAME_HAPPY_CLAP_3
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_118", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_118}, // 740 E_VO_MOTION_IN_GAME_LAY_EGG_1
    {u"Audio/VO 2/Motion/InGame/Motion_Party_B_Roll_129", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_129}, // 741 E_VO_MOTION_IN_GAME_LAY_EGG_2
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_121", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_121}, // 742 E_VO_MOTION_IN_GAME_KICK_1
    {u"Audio/VO 2/Motion/InGame/MOTION_PARTY_B_ROLL_122", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_122}, // 743 E_VO_MOTION_IN_GAME_KICK_2
    {u"Audio/VO 2/Motion/InGame/Motion_Party_B_Roll_128", 1.0f, E_MIXER_VOICE_OVER, E_LOAD_STAGE_PARTY, 1,
     S::SUBT_MOTION_PARTY_B_ROLL_128}, // 744 E_VO_MOTION_IN_GAME_KICK_3
    {u"Audio/Incidentals/Camera", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_PARTY, -1,
     S::EMPTY_STRING}, // 745 E_MOTION_CAMERA
    {u"Audio/Motion/MainMenuLight", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 746 E_MOTION_FILLING
    {u"Audio/Motion/score_count", 1.0f, E_MIXER_INTERFACE, E_LOAD_STAGE_STARTUP, -1,
     S::EMPTY_STRING}, // 747 E_PARTY_SCORE_TICK
};

} // namespace AudioRows
} // namespace ZarvoLib
