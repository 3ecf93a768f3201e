#pragma once
// The social network's login button as the agent hands it out: a view of 50 x 50 at the origin
// with a button type, a logged-in look and an image refreshed on demand. Its owner acts on the
// touch-down. There are no pixels: the refresh only counts, for tests and the UI to read.

#include <functional>

namespace zelk {

class SocialLoginButton {
public:
    static constexpr float K_SIZE = 50.0f;

    void setType(int type) { miType = type; }
    int type() const { return miType; }
    void setLoggedIn(bool loggedIn) { mbLoggedIn = loggedIn; }
    bool isLoggedIn() const { return mbLoggedIn; }
    void updateImage() { ++miImageUpdates; }
    int imageUpdates() const { return miImageUpdates; }

    void setTouchDown(std::function<void()> action) { mTouchDown = std::move(action); }
    // A touch landing on the button.
    void touchDown()
    {
        if (mTouchDown)
            mTouchDown();
    }

private:
    int miType = 0;
    bool mbLoggedIn = false;
    int miImageUpdates = 0;
    std::function<void()> mTouchDown;
};

} // namespace zelk
