#pragma once
// Which keys are down, one flag per key value's low 8 bits.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaInput/Buttons.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

class KeyboardState {
public:
    static constexpr int KI_NUM_KEY_FLAGS = 1024;
    static constexpr int KI_NUM_KEYS_USED = 256;

    // All keys up.
    KeyboardState() = default;
    // The listed keys down (each by its value's low 8 bits).
    explicit KeyboardState(const vystl::vector<Keys::EKeys>& keys);
    virtual ~KeyboardState() = default;

    bool IsKeyDown(Keys::EKeys key) const { return mau8Keys[static_cast<unsigned>(key) & 0xFF] != 0; }
    bool IsKeyUp(Keys::EKeys key) const { return !IsKeyDown(key); }
    // The raw flags, KI_NUM_KEY_FLAGS bytes.
    const std::uint8_t* getKeyFlags() const { return mau8Keys; }
    std::uint8_t* getKeyFlags() { return mau8Keys; }

    virtual bool Equals(const KeyboardState&) const { return false; }
    virtual int GetHashCode() const { return -1; }

private:
    std::uint8_t mau8Keys[KI_NUM_KEY_FLAGS] = {};
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
