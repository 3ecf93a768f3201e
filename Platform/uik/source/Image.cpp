#include "uik/Image.h"

#include <utility>

#include "Platform/PngFile.h"
#include "uik/Window.h"

namespace uik {

namespace {

std::map<std::string, Size>& namedSizes()
{
    static std::map<std::string, Size> sizes;
    return sizes;
}

std::string& namedFolder()
{
    static std::string folder;
    return folder;
}

// The pictures read from the folder by name and preferred resolution; null for a name without a
// readable file, so that a missing one is looked for once.
std::map<std::pair<std::string, bool>, ImageRef>& loadedNamed()
{
    static std::map<std::pair<std::string, bool>, ImageRef> loaded;
    return loaded;
}

// "<stem>@2x<extension>": the marker goes before the extension, or at the end of a name without
// one.
std::string HighResolutionName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

// The file as a picture called name whose points are pixelsPerPoint pixels; null when it cannot
// be read or its size is not whole points.
ImageRef loadFile(const std::string& name, const std::string& file, int pixelsPerPoint)
{
    Platform::RgbaImage read;
    std::string error;
    if (!Platform::ReadPng(namedFolder() + "/" + file, &read, &error))
        return nullptr;
    if (read.miWidth % pixelsPerPoint != 0 || read.miHeight % pixelsPerPoint != 0)
        return nullptr;
    auto image = std::make_shared<Image>(
        name, Size{double(read.miWidth / pixelsPerPoint), double(read.miHeight / pixelsPerPoint)});
    if (!image->setPixels({read.miWidth, read.miHeight, std::move(read.maPixels)}))
        return nullptr;
    return image;
}

ImageRef loadNamed(const std::string& name, bool highResolutionFirst)
{
    if (namedFolder().empty() || name.empty() || name.find('/') != std::string::npos)
        return nullptr;
    const std::string high = HighResolutionName(name);
    ImageRef image = highResolutionFirst ? loadFile(name, high, 2) : loadFile(name, name, 1);
    if (!image)
        image = highResolutionFirst ? loadFile(name, name, 1) : loadFile(name, high, 2);
    return image;
}

} // namespace

ImageRef Image::named(const std::string& name)
{
    auto found = namedSizes().find(name);
    if (found != namedSizes().end())
        return std::make_shared<const Image>(name, found->second);
    const bool highResolutionFirst = Screen::main().scale() >= 2.0;
    const std::pair<std::string, bool> key{name, highResolutionFirst};
    auto loaded = loadedNamed().find(key);
    if (loaded == loadedNamed().end())
        loaded = loadedNamed().emplace(key, loadNamed(name, highResolutionFirst)).first;
    return loaded->second;
}

void Image::setNamedFolder(std::string folder)
{
    namedFolder() = std::move(folder);
    loadedNamed().clear();
}

void Image::registerNamed(const std::string& name, Size size)
{
    namedSizes()[name] = size;
}

void Image::clearNamed()
{
    namedSizes().clear();
    setNamedFolder(std::string());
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
