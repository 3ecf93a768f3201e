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
    // The framebuffer's size in pixels instead of the view's bounds times the content scale (a
    // program that plays without looking draws into a few pixels); the next setFramebuffer builds
    // one of that size.
    void setFramebufferSize(int width, int height)
    {
        miFramebufferWidth = width;
        miFramebufferHeight = height;
        deleteFramebuffer();
    }
    // Frames that are not captured are drawn into side x side pixels, the captured ones at their
    // full size (0: every frame at its full size). The game plays the same whatever it draws into,
    // so a long run that only keeps its captures spends almost nothing on the frames between them.
    void setSmallBetweenCaptures(int side) { miSmallSide = side; }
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
    // The number (from 0) of the run's frame now being drawn; between captures (see
    // setSmallBetweenCaptures) the framebuffer is rebuilt at once when the frame needs the other
    // size, so the game is handed the framebuffer it draws into before it updates.
    void setFrameNumber(int frame);
    int getPresentedFrames() const { return miPresented; }
    int getCapturedFrames() const { return miCaptured; }
    // Frames that were due for capture but could not be written, and why the first of them failed
    // ("cannot write '<file>': <reason>"; empty while none has).
    int getFailedCaptures() const { return miFailedCaptures; }
    const std::string& getCaptureFailure() const { return mCaptureFailure; }

private:
    void createFramebuffer();
    bool IsCaptureFrame() const { return miCaptureEvery > 0 && miFrameNumber % miCaptureEvery == 0; }
    // The size the frame now being drawn needs.
    void WantedSize(int* width, int* height) const;

    Platform::GLView mView;
    float mfWidthPoints;
    float mfHeightPoints;
    float mfScale = 1.0f;
    int miFramebufferWidth = 0;
    int miFramebufferHeight = 0;
    int miSmallSide = 0;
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
