#include "Platform/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Platform/GLFunctions.h"
#include "Platform/GLThread.h"
#include "Platform/GameWindow.h"

namespace Platform {
namespace {

EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLContext gContext = EGL_NO_CONTEXT;
EGLSurface gSurface = EGL_NO_SURFACE;
bool gTried = false;
bool gCreated = false;
// The context is the game window's (which owns it), not one of EGL's own.
bool gWindowed = false;
std::string gError;

// Fences (EGL_KHR_fence_sync), looked up when the display is made; the last frame's, until the
// frame after it ends.
PFNEGLCREATESYNCKHRPROC gCreateSync = nullptr;
PFNEGLCLIENTWAITSYNCKHRPROC gClientWaitSync = nullptr;
PFNEGLDESTROYSYNCKHRPROC gDestroySync = nullptr;
EGLSyncKHR gLastFrame = EGL_NO_SYNC_KHR;

void LookUpFences()
{
    const char* extensions = eglQueryString(gDisplay, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_KHR_fence_sync") == nullptr)
        return;
    gCreateSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    gClientWaitSync =
        reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    gDestroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    if (gCreateSync == nullptr || gClientWaitSync == nullptr || gDestroySync == nullptr)
        gCreateSync = nullptr;
}

bool Fail(const char* step)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", step,
                  static_cast<unsigned>(eglGetError()));
    gError = text;
    std::fprintf(stderr, "GLContext: %s\n", text);
    GLContext::Destroy();
    gTried = true;
    return false;
}

} // namespace

void GLContext::ChooseRasteriserThreads()
{
    // The rasteriser starts a thread a core by default. At the game's 30 frames a second two
    // threads draw a steady frame in about a third of the frame's time, and every thread beyond
    // them costs more CPU time in all than it saves in time to the picture: their share of the
    // work is the same, but each has its own start and end of every frame and they contend for
    // the cores' caches.
    const unsigned cores = std::thread::hardware_concurrency();
    const char* threads = cores == 1 ? "0" : "2";
    setenv("LP_NUM_THREADS", threads, 0);
}

bool GLContext::Create()
{
    if (gTried)
        return gCreated;
    gTried = true;
    ChooseRasteriserThreads();

    if (GameWindow::IsOpen()) {
        if (!GameWindow::MakeGameContextCurrent()) {
            gError = "the window's context cannot be made current";
            std::fprintf(stderr, "GLContext: %s\n", gError.c_str());
            return false;
        }
        gWindowed = true;
        gCreated = true;
        gError.clear();
        return true;
    }

    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return Fail("eglGetPlatformDisplayEXT lookup");
    gDisplay = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (gDisplay == EGL_NO_DISPLAY)
        return Fail("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(gDisplay, &major, &minor))
        return Fail("eglInitialize");
    LookUpFences();
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return Fail("eglBindAPI");

    // A small pbuffer keeps the context current on drivers without surfaceless contexts; the
    // game draws into its own framebuffer object.
    const EGLint pbufferConfig[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT, EGL_NONE};
    const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    bool pbuffer = eglChooseConfig(gDisplay, pbufferConfig, &config, 1, &count) && count > 0;
    if (!pbuffer && !(eglChooseConfig(gDisplay, anyConfig, &config, 1, &count) && count > 0))
        return Fail("eglChooseConfig");

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    gContext = eglCreateContext(gDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (gContext == EGL_NO_CONTEXT)
        return Fail("eglCreateContext (OpenGL ES 2)");
    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        gSurface = eglCreatePbufferSurface(gDisplay, config, surfaceAttributes);
    }
    if (!eglMakeCurrent(gDisplay, gSurface, gSurface, gContext))
        return Fail("eglMakeCurrent");
    gCreated = true;
    gError.clear();
    return true;
}

void GLContext::Destroy()
{
    GLThread::Stop();
    if (!gWindowed && gDisplay != EGL_NO_DISPLAY) {
        if (gLastFrame != EGL_NO_SYNC_KHR)
            gDestroySync(gDisplay, gLastFrame);
        eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (gSurface != EGL_NO_SURFACE)
            eglDestroySurface(gDisplay, gSurface);
        if (gContext != EGL_NO_CONTEXT)
            eglDestroyContext(gDisplay, gContext);
        eglTerminate(gDisplay);
    }
    gDisplay = EGL_NO_DISPLAY;
    gContext = EGL_NO_CONTEXT;
    gSurface = EGL_NO_SURFACE;
    gLastFrame = EGL_NO_SYNC_KHR;
    gCreateSync = nullptr;
    gClientWaitSync = nullptr;
    gDestroySync = nullptr;
    gCreated = false;
    gTried = false;
    gWindowed = false;
}

bool GLContext::EndOffscreenFrame()
{
    if (!gCreated || gWindowed)
        return false;
    // With a GL thread the fence is made and waited for there, and the frame's end paces this
    // thread against it instead.
    if (GLThread::IsRunning() && !GLThread::IsGLThread()) {
        GLThread::Post([](void*) { EndOffscreenFrame(); }, nullptr);
        GLThread::EndFrame();
        return true;
    }
    if (gCreateSync == nullptr) {
        GL().Finish();
        return true;
    }
    const EGLSyncKHR frame = gCreateSync(gDisplay, EGL_SYNC_FENCE_KHR, nullptr);
    if (gLastFrame != EGL_NO_SYNC_KHR) {
        gClientWaitSync(gDisplay, gLastFrame, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        gDestroySync(gDisplay, gLastFrame);
    }
    gLastFrame = frame;
    // A fence the driver could not make: this frame is waited for now instead.
    if (frame == EGL_NO_SYNC_KHR)
        GL().Finish();
    return true;
}

bool GLContext::IsCreated()
{
    return gCreated;
}

bool GLContext::MakeCurrent()
{
    if (!gCreated)
        return false;
    if (gWindowed)
        return GameWindow::MakeGameContextCurrent();
    return eglMakeCurrent(gDisplay, gSurface, gSurface, gContext) == EGL_TRUE;
}

bool GLContext::ReleaseCurrent()
{
    if (!gCreated)
        return false;
    if (gWindowed)
        return GameWindow::ReleaseGameContext();
    return eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

const std::string& GLContext::GetError()
{
    return gError;
}

} // namespace Platform
