#pragma once
// The profile and settings screens' texts by key, and a key's text with one placeholder replaced.

#include <optional>
#include <string>

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

inline std::string ProfileText(int key)
{
    return WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

inline std::string ProfileTextWith(int key, const std::string& placeholder,
                                   const std::optional<std::string>& value)
{
    return WEXLA_StringManager::getSharedInstance()
        .getStringWithKeyAndData(key, placeholder, value)
        .value_or("");
}

} // namespace zelk
