#include "uik/Button.h"

#include <algorithm>

namespace uik {

Button::Button() : mpTitle(make<Label>()), mpImage(make<ImageView>())
{
    mpTitle->setTextAlignment(TextAlignment::Center);
    mpTitle->setFontSize(15.0);
    mpTitle->setTextColor(Color::white());
    addSubview(mpImage);
    addSubview(mpTitle);
    refresh();
}

Button::Button(const Rect& frame) : Button()
{
    setFrame(frame);
}

template <class T>
std::optional<T> Button::lookup(const std::map<uint32_t, T>& values, uint32_t state)
{
    auto found = values.find(state);
    if (found == values.end())
        found = values.find(K_CONTROL_STATE_NORMAL);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void Button::setTitle(std::optional<std::string> title, uint32_t state)
{
    if (title)
        mTitles[state] = std::move(*title);
    else
        mTitles.erase(state);
    refresh();
}

std::optional<std::string> Button::titleForState(uint32_t state) const
{
    return lookup(mTitles, state);
}

void Button::setTitleColor(Color color, uint32_t state)
{
    mTitleColors[state] = color;
    refresh();
}

Color Button::titleColorForState(uint32_t state) const
{
    return lookup(mTitleColors, state).value_or(Color::white());
}

void Button::setImage(ImageRef image, uint32_t state)
{
    mImages[state] = std::move(image);
    refresh();
}

ImageRef Button::imageForState(uint32_t state) const
{
    return lookup(mImages, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImageRef image, uint32_t state)
{
    mBackgrounds[state] = std::move(image);
    refresh();
}

ImageRef Button::backgroundImageForState(uint32_t state) const
{
    return lookup(mBackgrounds, state).value_or(nullptr);
}

void Button::refresh()
{
    mpTitle->setText(currentTitle());
    mpTitle->setTextColor(titleColorForState(state()));
    mpImage->setImage(currentImage());
    layoutSubviews();
}

void Button::layoutSubviews()
{
    const Rect& b = bounds();
    mpTitle->setFrame(b);
    const Size picture = mpImage->sizeThatFits(Size{});
    mpImage->setFrame(
        Rect(b.midX() - picture.width / 2.0, b.midY() - picture.height / 2.0, picture.width, picture.height));
}

Size Button::sizeThatFits(Size) const
{
    const Size text = mpTitle->sizeThatFits(Size{});
    const Size picture = mpImage->sizeThatFits(Size{});
    return {std::max(text.width, picture.width), std::max(text.height, picture.height)};
}

void Button::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    if (const ImageRef background = currentBackgroundImage())
        recorder.drawImage(background, bounds());
}

} // namespace uik
