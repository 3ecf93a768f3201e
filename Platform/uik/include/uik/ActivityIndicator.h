#pragma once
// A spinning activity indicator without the spinning: it is either animating or not, and hides
// itself while stopped unless told otherwise. It draws its wheel of spokes in its colour.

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
    Color color() const { return mColor; }
    void setColor(Color color)
    {
        mColor = color;
        setNeedsDisplay();
    }

protected:
    void draw(DrawRecorder& recorder) const override;

private:
    static constexpr int K_SPOKES = 12;

    Color mColor{0.5, 0.5, 0.5, 1.0};
    bool mbAnimating = false;
    bool mbHidesWhenStopped = true;
};

} // namespace uik
