#pragma once
// A spinning activity indicator without the spinning: it is either animating or not, and hides
// itself while stopped unless told otherwise.

#include "uik/View.h"

namespace uik {

class ActivityIndicator : public View {
public:
    ActivityIndicator();
    explicit ActivityIndicator(const Rect& frame);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return mbAnimating; }
    bool hidesWhenStopped() const { return mbHidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

private:
    bool mbAnimating = false;
    bool mbHidesWhenStopped = true;
};

} // namespace uik
