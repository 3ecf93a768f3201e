#pragma once
// Process-wide values of the application shell.

namespace CSGame {
class CSGame;
}

namespace ZarvoShell {

// The process arguments, kept by the entry.
extern int gArgc;
extern char** gArgv;

} // namespace ZarvoShell

// The one platform game object, null before the shell prepares it and after it was released.
extern CSGame::CSGame* gpMaingame;
