#pragma once
// The screen the game draws on and the device it runs on, as the view knows them: the console area
// the game lays out in, the device screen's size in pixels, and whether the device is one of the
// slow ones or an iPhone. The effects, the HUD, the props and the world's touch steering, which sit
// below the view, read them here; the view gives its own once, when the program starts (SetScreen,
// through PulseUpCalls). Without one every size is 0 and the device is neither. Main thread only.

namespace ZarvoLib {

class HostScreen {
public:
    struct Screen {
        int (*mConsoleWidth)();
        int (*mConsoleHeight)();
        int (*mScreenWidth)();
        int (*mScreenHeight)();
        bool (*mIsLowPerformanceHardware)();
        bool (*mIsAniPhone)();
    };

    // The screen every reader below the view reads from now on; returns the one it replaces.
    static Screen SetScreen(const Screen& screen)
    {
        const Screen replaced = mScreen;
        mScreen = screen;
        return replaced;
    }

    static int getConsoleWidth() { return Read(mScreen.mConsoleWidth); }
    static int getConsoleHeight() { return Read(mScreen.mConsoleHeight); }
    static int getScreenWidth() { return Read(mScreen.mScreenWidth); }
    static int getScreenHeight() { return Read(mScreen.mScreenHeight); }
    static bool IsLowPerformanceHardware() { return Ask(mScreen.mIsLowPerformanceHardware); }
    static bool IsAniPhone() { return Ask(mScreen.mIsAniPhone); }

private:
    static inline Screen mScreen{};

    static int Read(int (*size)()) { return size != nullptr ? size() : 0; }
    static bool Ask(bool (*answer)()) { return answer != nullptr && answer(); }
};

} // namespace ZarvoLib
