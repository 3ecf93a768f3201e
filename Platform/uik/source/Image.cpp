#include "uik/Image.h"

#include "uik/Window.h"

namespace uik {

namespace {

std::map<std::string, Size>& namedSizes()
{
    static std::map<std::string, Size> sizes;
    return sizes;
}

} // namespace

ImageRef Image::named(const std::string& name)
{
    auto found = namedSizes().find(name);
    if (found == namedSizes().end())
        return nullptr;
    return std::make_shared<const Image>(name, found->second);
}

void Image::registerNamed(const std::string& name, Size size)
{
    namedSizes()[name] = size;
}

void Image::clearNamed()
{
    namedSizes().clear();
}

bool Image::setPixels(Pixels pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
        return false;
    mPixels = std::move(pixels);
    // Views that show the picture draw it now.
    Screen::main().setNeedsDisplay();
    return true;
}

ImageRef Image::fromView(const View& view, std::string name)
{
    DrawRecorder recorder;
    // The recording starts at the bounds' corner, whatever the bounds' origin.
    recorder.setTransform(AffineTransform::translation(-view.bounds().minX(), -view.bounds().minY()));
    view.drawHierarchy(recorder);
    auto image = std::make_shared<Image>(std::move(name), view.bounds().size);
    image->mRecording = recorder.commands();
    return image;
}

ImageView::ImageView(ImageRef image) : mpImage(std::move(image))
{
    setUserInteractionEnabled(false);
    if (mpImage)
        setFrame(Rect(0.0, 0.0, mpImage->size().width, mpImage->size().height));
}

void ImageView::setAnimationImages(std::vector<ImageRef> images)
{
    mAnimationImages = std::move(images);
    if (mAnimationImages.empty())
        mbAnimating = false;
    setNeedsDisplay();
}

void ImageView::draw(DrawRecorder& recorder) const
{
    View::draw(recorder);
    if (mpImage)
        recorder.drawImage(mpImage, bounds());
}

} // namespace uik
