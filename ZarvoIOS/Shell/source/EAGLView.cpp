#include "ZarvoShell/EAGLView.h"

#include <cstdio>
#include <filesystem>

#include "Platform/Device.h"

namespace ZarvoShell {

const char* EAGLView::HardwareStringFor(const std::string& p)
{
    // Later rules override earlier ones; the generation digit follows the family name.
    const char* result = "unknown";
    auto digit = [&](size_t index) { return index < p.size() ? p[index] : '\0'; };
    if (p.find("iPhone") != std::string::npos) {
        const char generation = digit(6);
        result = generation < '3' ? "iPhone" : generation == '3' ? "iPhone4" : "iPhone4S+";
    }
    if (p.find("iPod") != std::string::npos) {
        const char generation = digit(4);
        result = generation < '4' ? "iPhone" : generation == '4' ? "iPhone4" : "iPhone4S+";
    }
    if (p.find("iPad") != std::string::npos) {
        const char generation = digit(4);
        result = generation == '1' ? "iPad1" : generation == '2' ? "iPad2" : "iPad3+";
    }
    return result;
}

bool EAGLView::IsKnownMachineIdentifier(const std::string& p)
{
    for (const char* family : {"iPhone", "iPod", "iPad"}) {
        const std::string prefix = family;
        if (p.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = p.substr(prefix.size());
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const bool twoDigitModel = rest.size() == 4 && isDigit(rest[2]) && isDigit(rest[3]);
        const bool oneDigitModel = rest.size() == 3 && isDigit(rest[2]);
        return rest.size() >= 3 && rest[0] >= '1' && rest[0] <= '9' && rest[1] == ',' &&
               (oneDigitModel || twoDigitModel);
    }
    return false;
}

EAGLView::EAGLView(float widthPoints, float heightPoints)
    : mfWidthPoints(widthPoints), mfHeightPoints(heightPoints)
{
}

std::string EAGLView::GetPlatform() const
{
    return Platform::Device::GetMachineIdentifier();
}

void EAGLView::setContext(bool hasContext)
{
    if (hasContext == mbHasContext)
        return;
    deleteFramebuffer();
    mbHasContext = hasContext;
}

void EAGLView::createFramebuffer()
{
    if (!mbHasContext || mView.getDefaultFrameBuffer() != 0)
        return;
    mfScale = Platform::Device::GetScreenScale();
    const std::string hardware = GetHardwareString();
    // The oldest devices draw into a 16-bit colour buffer.
    const bool oldDevice = hardware == "iPhone4" || hardware == "iPhone" || hardware == "iPad1";
    int width = 0, height = 0;
    WantedSize(&width, &height);
    if (!mView.CreateFramebuffer(width, height,
                                 oldDevice ? Platform::GLView::EColourFormat::RGB565
                                           : Platform::GLView::EColourFormat::RGBA8))
        std::fprintf(stderr, "zarvo: cannot create a %dx%d framebuffer\n", width, height);
}

void EAGLView::WantedSize(int* width, int* height) const
{
    if (miSmallSide > 0 && !IsCaptureFrame()) {
        *width = *height = miSmallSide;
    } else if (miFramebufferWidth > 0 && miFramebufferHeight > 0) {
        *width = miFramebufferWidth;
        *height = miFramebufferHeight;
    } else {
        *width = static_cast<int>(mfWidthPoints * mfScale);
        *height = static_cast<int>(mfHeightPoints * mfScale);
    }
}

void EAGLView::setFrameNumber(int frame)
{
    miFrameNumber = frame;
    if (miSmallSide <= 0 || !mbHasContext || mView.getDefaultFrameBuffer() == 0)
        return;
    int width = 0, height = 0;
    WantedSize(&width, &height);
    if (width == mView.getFramebufferWidth() && height == mView.getFramebufferHeight())
        return;
    deleteFramebuffer();
    setFramebuffer();
}

void EAGLView::setFramebuffer()
{
    if (!mbHasContext)
        return;
    createFramebuffer();
    mView.SetFramebuffer();
}

bool EAGLView::presentFramebuffer()
{
    if (!mbHasContext)
        return false;
    ++miPresented;
    std::string path;
    if (IsCaptureFrame()) {
        char name[32];
        std::snprintf(name, sizeof(name), "frame_%08d.png", miFrameNumber);
        path = (std::filesystem::path(mCaptureDirectory) / name).string();
    }
    mView.SetCapturePath(path);
    const bool presented = mView.PresentFramebuffer();
    if (!path.empty()) {
        if (!mView.getCaptureError().empty()) {
            if (miFailedCaptures++ == 0)
                mCaptureFailure = mView.getCaptureError();
        } else {
            ++miCaptured;
        }
    }
    return presented;
}

void EAGLView::deleteFramebuffer()
{
    if (mbHasContext)
        mView.DeleteFramebuffer();
}

bool EAGLView::SetCapture(const std::string& directory, int every, std::string* error)
{
    mCaptureDirectory = directory;
    miCaptureEvery = every;
    if (every <= 0)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        if (error)
            *error = "cannot make the capture folder '" + directory + "': " + ec.message();
        return false;
    }
    return true;
}

} // namespace ZarvoShell
