// The lighting statics, set once with the program's static data, before any game code runs.
#include "ZarvoLibLighting/LightingDefinition.h"
#include "ZarvoLibLighting/LightingMixer.h"

namespace ZarvoLib {

const vystl::wstring LightingDefinition::K_LIGHTING_DIRECTORY = u"Lighting/";
const vystl::wstring LightingDefinition::K_LIGHTING_FILE_EXTENSION = u".LIGHTING";

const vystl::wstring LightingMixer::K_CURRENT_STAGE = u"Current Stage";
vystl::map<vystl::wstring, LightingDefinition> LightingMixer::maLightingList;
vystl::vector<vystl::wstring> LightingMixer::maLightingTypeText;
LightingDefinition LightingMixer::mCurrentLightingDefinition;
LightingDefinition LightingMixer::mOriginalLightingDefinition;
LightingDefinition LightingMixer::mNewLightingDefinition;

} // namespace ZarvoLib
