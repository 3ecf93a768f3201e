#include "uik/ActivityIndicator.h"

namespace uik {

ActivityIndicator::ActivityIndicator()
{
    setHidden(true);
}

ActivityIndicator::ActivityIndicator(const Rect& frame) : View(frame)
{
    setHidden(true);
}

void ActivityIndicator::startAnimating()
{
    mbAnimating = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating()
{
    mbAnimating = false;
    if (mbHidesWhenStopped)
        setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    mbHidesWhenStopped = hides;
    if (!mbAnimating)
        setHidden(hides);
}

} // namespace uik
