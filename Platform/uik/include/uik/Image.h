#pragma once
// Pictures: a picture has a name and a size in points, and may carry encoded bytes (a downloaded
// JPEG or PNG, kept as given) with the pixels they decode to, or the recording of a view it was
// made from; the painter draws the pixels or the recording, and nothing for a picture with
// neither. Named pictures come from a table that a test fills with sizes, or else from the PNG
// files of the bundle's picture folder that the program sets at start (read once, then kept). As
// on the platform, a high-resolution file "<name>@2x.png" holds two pixels per point: on a screen
// of scale 2 or more it is taken before "<name>.png", on another screen after it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uik/DrawRecorder.h"
#include "uik/View.h"

namespace uik {

class Image;
using ImageRef = std::shared_ptr<const Image>;

class Image {
public:
    Image(std::string name, Size size) : mName(std::move(name)), mSize(size) { }

    const std::string& name() const { return mName; }
    Size size() const { return mSize; }
    const std::vector<uint8_t>& bytes() const { return mBytes; }
    void setBytes(std::vector<uint8_t> bytes) { mBytes = std::move(bytes); }

    // Straight RGBA pixels, rows top first.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    // Null for a picture without pixels.
    const Pixels* pixels() const { return mPixels.rgba.empty() ? nullptr : &mPixels; }
    // Pixels of a size that does not match their count are refused (false).
    bool setPixels(Pixels pixels);
    // The drawing a picture made from a view holds (empty for other pictures).
    const std::vector<DrawCommand>& recording() const { return mRecording; }

    // The bundle's picture of that name, or null when there is none: a registered one, else the
    // file of that name in the picture folder with its pixels (one pixel per point) or its "@2x"
    // file (two pixels per point), the one the screen's scale prefers first.
    static ImageRef named(const std::string& name);
    static void registerNamed(const std::string& name, Size size);
    // The folder named pictures are read from (empty: none); forgets those read before.
    static void setNamedFolder(std::string folder);
    // Forgets every named picture and the folder (tests).
    static void clearNamed();

    // What the view and its visible subviews draw, in the view's bounds, as a picture of the
    // bounds' size (the platform's render of a layer into an image context).
    static ImageRef fromView(const View& view, std::string name = "rendered");

private:
    std::string mName;
    Size mSize;
    std::vector<uint8_t> mBytes;
    Pixels mPixels;
    std::vector<DrawCommand> mRecording;
};

// Shows a picture, sized to it by sizeToFit; takes no touch unless told to. A view may also be
// given a sequence of pictures to cycle through: with no clock here, the animation is a state that
// starts and stops (and draws the picture as usual); it starts only with pictures to show.
class ImageView : public View {
public:
    ImageView() { setUserInteractionEnabled(false); }
    explicit ImageView(ImageRef image);
    explicit ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

    const ImageRef& image() const { return mpImage; }
    void setImage(ImageRef image)
    {
        mpImage = std::move(image);
        setNeedsDisplay();
    }
    Size sizeThatFits(Size size) const override { return mpImage ? mpImage->size() : size; }

    const std::vector<ImageRef>& animationImages() const { return mAnimationImages; }
    void setAnimationImages(std::vector<ImageRef> images);
    // Seconds for one cycle through the pictures.
    double animationDuration() const { return mfAnimationDuration; }
    void setAnimationDuration(double seconds) { mfAnimationDuration = seconds; }
    void startAnimating() { mbAnimating = !mAnimationImages.empty(); }
    void stopAnimating() { mbAnimating = false; }
    bool isAnimating() const { return mbAnimating; }

protected:
    void draw(DrawRecorder& recorder) const override;

private:
    ImageRef mpImage;
    std::vector<ImageRef> mAnimationImages;
    double mfAnimationDuration = 0.0;
    bool mbAnimating = false;
};

} // namespace uik
