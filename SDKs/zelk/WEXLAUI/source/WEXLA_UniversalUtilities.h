#pragma once
// The social UI's device questions: phone or tablet, a high-resolution screen, the screen's size
// for the current orientation, portrait or landscape. It is the one place where the UI keeps its
// idea of the interface orientation (1 portrait, 2 upside down, 3 landscape right, 4 landscape
// left); the main controller sets it as the interface turns. The idiom and the scale are asked of
// the device once and then kept; the screen size is computed once and kept until
// updateScreenSize. One shared instance for the process; main thread only.

#include <functional>

namespace zelk {

class WEXLA_UniversalUtilities {
public:
    static constexpr int K_IDIOM_UNKNOWN = -1;
    static constexpr int K_IDIOM_PHONE = 0;
    static constexpr int K_IDIOM_TABLET = 1;

    static WEXLA_UniversalUtilities& sharedInstance();

    // What the device answers for its interface idiom (phone when no source is set); asked once.
    void setIdiomSource(std::function<int()> source) { mIdiomSource = std::move(source); }
    int getUserInterfaceIdiom();
    bool isDeviceIpad() { return getUserInterfaceIdiom() == K_IDIOM_TABLET; }
    bool isDeviceIphone() { return getUserInterfaceIdiom() == K_IDIOM_PHONE; }
    // The main screen's scale is exactly 2; asked once.
    bool hasRetinaDisplay();

    void setOrientation(int orientation) { mInterfaceOrientation = orientation; }
    int getOrientation() const { return mInterfaceOrientation; }
    bool isPortrait() const { return mInterfaceOrientation == 1 || mInterfaceOrientation == 2; }
    bool isLandscape() const { return mInterfaceOrientation == 3 || mInterfaceOrientation == 4; }

    // Points; from the main screen's bounds, swapped outside portrait.
    float getScreenWidth();
    float getScreenHeight();
    void updateScreenSize();

    // Back to the state of a fresh process (tests).
    void reset();

private:
    WEXLA_UniversalUtilities() = default;

    std::function<int()> mIdiomSource;
    int mDeviceUIIdiom = K_IDIOM_UNKNOWN;
    int mRetinaDisplay = -1;
    float mScreenWidth = 0.0f;
    float mScreenHeight = 0.0f;
    int mInterfaceOrientation = 1;
};

} // namespace zelk
