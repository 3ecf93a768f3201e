#pragma once
// The game's GL view: the offscreen framebuffer the game draws into, sized by the screen's
// landscape frame in points times the content scale, with a colour format chosen by the device
// class. Presenting can write the frame to a PNG file.

#include <string>

#include "Platform/GLView.h"

namespace ZarvoShell {

class EAGLView {
public:
    // The device class used throughout the system, from a machine identifier such as
    // "iPhone4,1": "iPhone", "iPhone4", "iPhone4S+", "iPad1", "iPad2", "iPad3+" or "unknown".
    static const char* HardwareStringFor(const std::string& machineIdentifier);
    // Whether the identifier names a device of the families the classes know: "iPhone", "iPod"
    // or "iPad", a generation from 1 to 9, "," and a model number of one or two digits
    // ("iPad2,5").
    static bool IsKnownMachineIdentifier(const std::string& machineIdentifier);

    // widthPoints x heightPoints: the view's bounds (landscape).
    EAGLView(float widthPoints, float heightPoints);

    // The device's machine identifier.
    std::string GetPlatform() const;
    const char* GetHardwareString() const { return HardwareStringFor(GetPlatform()); }

    // Makes the context the view's (null: none). A different context drops the framebuffer.
    void setContext(bool hasContext);
    bool hasContext() const { return mbHasContext; }
    // Builds the framebuffer when there is none; binds it.
    void setFramebuffer();
    // False without a context or framebuffer, or when a capture could not be written.
    bool presentFramebuffer();
    void deleteFramebuffer();
    // The layout changed: the next setFramebuffer builds a new framebuffer.
    void layoutSubviews() { deleteFramebuffer(); }

    unsigned getDefaultFrameBuffer() const { return mView.getDefaultFrameBuffer(); }
    float getScale() const { return mfScale; }
    int getFramebufferWidth() const { return mView.getFramebufferWidth(); }
    int getFramebufferHeight() const { return mView.getFramebufferHeight(); }
    const Platform::GLView& getGLView() const { return mView; }

    // Frames are written to <directory>/frame_<number>.png, numbered by the run's frame (set
    // with setFrameNumber) in 8 digits, so that the names sort in frame order: a frame is
    // written when it is presented and its number is a multiple of every; every 0 writes none.
    // Makes the folder when missing; false with the system's reason in error when it cannot.
    bool SetCapture(const std::string& directory, int every, std::string* error);
    // The number (from 0) of the run's frame now being drawn.
    void setFrameNumber(int frame) { miFrameNumber = frame; }
    int getPresentedFrames() const { return miPresented; }
    int getCapturedFrames() const { return miCaptured; }
    // Frames that were due for capture but could not be written, and why the first of them failed
    // ("cannot write '<file>': <reason>"; empty while none has).
    int getFailedCaptures() const { return miFailedCaptures; }
    const std::string& getCaptureFailure() const { return mCaptureFailure; }

private:
    void createFramebuffer();

    Platform::GLView mView;
    float mfWidthPoints;
    float mfHeightPoints;
    float mfScale = 1.0f;
    bool mbHasContext = false;
    std::string mCaptureDirectory;
    int miCaptureEvery = 0;
    int miFrameNumber = 0;
    int miPresented = 0;
    int miCaptured = 0;
    int miFailedCaptures = 0;
    std::string mCaptureFailure;
};

} // namespace ZarvoShell
