#pragma once
// A button: a control with a title, a title colour, a picture and a background picture per state.
// For the current state the button shows the value set for exactly that state, else the one set
// for the normal state, as the platform's buttons do. The title is shown in titleLabel, centred
// over the whole button; the picture in imageView, centred (beside nothing: a button here has a
// title or a picture, as the social UI's do). Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "uik/Control.h"
#include "uik/Image.h"
#include "uik/Label.h"

namespace uik {

class Button : public Control {
public:
    Button();
    explicit Button(const Rect& frame);

    void setTitle(std::optional<std::string> title, uint32_t state);
    std::optional<std::string> titleForState(uint32_t state) const;
    void setTitleColor(Color color, uint32_t state);
    Color titleColorForState(uint32_t state) const;
    void setImage(ImageRef image, uint32_t state);
    ImageRef imageForState(uint32_t state) const;
    void setBackgroundImage(ImageRef image, uint32_t state);
    ImageRef backgroundImageForState(uint32_t state) const;

    // The values shown now.
    std::string currentTitle() const { return titleForState(state()).value_or(std::string()); }
    ImageRef currentImage() const { return imageForState(state()); }
    ImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }

    Label& titleLabel() { return *mpTitle; }
    ImageView& imageView() { return *mpImage; }

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

protected:
    void stateDidChange() override { refresh(); }
    void draw(DrawRecorder& recorder) const override;

private:
    template <class T>
    static std::optional<T> lookup(const std::map<uint32_t, T>& values, uint32_t state);
    void refresh();

    std::map<uint32_t, std::string> mTitles;
    std::map<uint32_t, Color> mTitleColors;
    std::map<uint32_t, ImageRef> mImages;
    std::map<uint32_t, ImageRef> mBackgrounds;
    std::shared_ptr<Label> mpTitle;
    std::shared_ptr<ImageView> mpImage;
};

} // namespace uik
