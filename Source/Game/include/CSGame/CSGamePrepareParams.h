#pragma once

namespace CSGame {

// What the application shell hands to the platform game object's Prepare: the process
// arguments, UTF-8.
struct CSGamePrepareParams {
    int miArgc = 0;
    char** mppArgv = nullptr;
};

} // namespace CSGame
