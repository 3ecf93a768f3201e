#pragma once
// The on-screen keyboard manager held by the platform game object. No keyboard is shown yet.

namespace CS {

class VirtualKeyboardManager {};

} // namespace CS
