#pragma once
// The HUD message a feature of this package shows when it starts: the standard feature message
// (type 1, priority 3, shown 1 s, the top line "crash meter filled" or, in the timed mode, the
// wheel's line at the wheel's offset) with the feature's icon, backing, lines and sound.

#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

// A message without a sound of its own.
constexpr AudioDictionary::EAudio KE_NO_MESSAGE_SOUND = AudioDictionary::E_AUDIO_COUNT;

// The request (new; the caller hands it on). backing: good or bad.
inline HUDMessageData* FeatureMessage(ImageDictionary::EImage icon, FeatureDefinition::EType backing,
                                      StringId::EStringId mainLine, StringId::EStringId bottomLine,
                                      AudioDictionary::EAudio sound)
{
    return FeatureManager::GetHUDMessage(HUDMessageData::E_FEATURE, icon, backing, 1.0f,
                                         StringId::HUDMESSAGE_CRASHMETER_FILLED, mainLine, bottomLine, sound,
                                         false);
}

// The request handed to the feature's TriggerHUDMessage.
inline void TriggerFeatureMessage(Feature& feature, ImageDictionary::EImage icon,
                                  FeatureDefinition::EType backing, StringId::EStringId mainLine,
                                  StringId::EStringId bottomLine, AudioDictionary::EAudio sound)
{
    feature.TriggerHUDMessage(FeatureMessage(icon, backing, mainLine, bottomLine, sound));
}

// The icon of the feature's definition row (the first image while it has none).
inline ImageDictionary::EImage DefinitionIcon(const Feature& feature)
{
    return feature.mpDefinition != nullptr ? feature.mpDefinition->meImage
                                           : static_cast<ImageDictionary::EImage>(0);
}

inline ImageDictionary::EImage Image(int id)
{
    return static_cast<ImageDictionary::EImage>(id);
}

} // namespace ZarvoLib
