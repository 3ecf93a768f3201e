#pragma once
// What the features that each call one vehicle (gas tanker, bulldozer, ice-cream van, limousine,
// missile truck, taxis) share about their call records: a fresh record, the spawn with the
// camera's zoom onto the new vehicle and, for some, its health bubble, and the looping call music
// that starts silent for a fade to bring it up.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

// Hands the record's sounds back, then starts it over (playing its call cues with cues).
void RenewCallRecord(SpecialVehicleInfo& record, bool cues);

// When the record's delay ran out in its last update: puts the vehicle on the road, zooms the
// camera onto it and, with healthBubble, shows its health bubble. True at that spawn.
bool SpawnWhenDue(SpecialVehicleInfo& record, bool healthBubble);

// The record's call sound becomes the looping music, following the vehicles' proximity rule,
// playing at volume 0.
void StartSilentCallMusic(SpecialVehicleInfo& record, AudioDictionary::EAudio music);

// The called vehicle's health bubble goes (it exploded or crashed).
void HideHealthBubble(const SpecialVehicleInfo& record);

} // namespace ZarvoLib
