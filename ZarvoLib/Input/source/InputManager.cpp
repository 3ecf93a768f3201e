#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

TouchInputState InputManager::mTouchInputState;
NaturalInputState InputManager::mNaturalInputState;
bool InputManager::mbShowUnFilteredInput = false;

} // namespace ZarvoLib
