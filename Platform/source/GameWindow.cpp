/*
 * Shows finished game frames in an SDL window and turns SDL events into the game's own. Two OpenGL
 * ES contexts share their objects: the game renders a texture in one, then Present switches to the
 * other, draws that texture letterboxed, swaps and switches back. Open publishes the WindowState
 * only once every step has succeeded; without it, the calls that need a window do nothing or
 * return false or an empty result. Present remembers its texture so that PollEvents can redraw it,
 * so ForgetFrame has to be called before that texture is deleted.
 */
#include "Platform/GameWindow.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#include "Platform/GLContext.h"
#include "Platform/GLThread.h"
#include "Platform/GamePad.h"
#include "WindowEvents.h"

namespace Platform {
namespace GameWindow {
namespace {

// SDL counts the users of each subsystem, so Open and Destroy must pass the same set to keep the
// counts balanced.
constexpr Uint32 K_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// The showing context's program: one textured quad over the viewport.
constexpr const char* K_VERTEX_SHADER = "attribute vec2 aPosition;\n"
                                        "attribute vec2 aTexCoord;\n"
                                        "varying vec2 vTexCoord;\n"
                                        "void main() {\n"
                                        "    vTexCoord = aTexCoord;\n"
                                        "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                                        "}\n";
constexpr const char* K_FRAGMENT_SHADER = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                          "precision highp float;\n"
                                          "#else\n"
                                          "precision mediump float;\n"
                                          "#endif\n"
                                          "uniform sampler2D uFrame;\n"
                                          "varying vec2 vTexCoord;\n"
                                          "void main() {\n"
                                          "    gl_FragColor = texture2D(uFrame, vTexCoord);\n"
                                          "}\n";
// These locations are fixed before linking, which lets ShowFrame set up its arrays without asking
// the program for them.
constexpr GLuint K_POSITION = 0;
constexpr GLuint K_TEXCOORD = 1;

// Owns what Open creates. A null or zero handle marks a step that was not reached, which is how
// Destroy can take apart a window that was only partly built.
struct WindowState {
    SDL_Window* mpWindow = nullptr;
    SDL_GLContext mGameContext = nullptr;
    SDL_GLContext mShowContext = nullptr;
    GLuint muProgram = 0;
    int miPictureWidth = 0;
    int miPictureHeight = 0;
    // The last frame shown, redrawn when the window is uncovered or resized.
    unsigned muFrame = 0;
    int miFrameWidth = 0;
    int miFrameHeight = 0;
    WindowEventTranslator mTranslator;
};

// Returns a reference to the pointer itself, so that Open can publish a window through it and
// Close can clear it. Null means no window is open.
WindowState*& GetWindow()
{
    static WindowState* window = nullptr;
    return window;
}

// Returns 0 on failure and writes the compiler's log, cut to 511 characters, to error, which must
// not be null here. The caller owns the shader it gets.
GLuint CompileShader(GLenum type, const char* source, std::string* error)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = std::string("the window's shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

// Builds the showing context's program; that context is current.
GLuint MakeShowProgram(std::string* error)
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, K_VERTEX_SHADER, error);
    // The second shader is not tried after the first has failed, so error keeps the first reason.
    const GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, K_FRAGMENT_SHADER, error) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // A bound location takes effect at the next link, so both bindings have to come before
        // glLinkProgram.
        glBindAttribLocation(program, K_POSITION, "aPosition");
        glBindAttribLocation(program, K_TEXCOORD, "aTexCoord");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            *error = "the window's shaders do not link";
            glDeleteProgram(program);
            program = 0;
        }
    }
    // An attached shader is only marked for deletion and lives as long as the program needs it, so
    // the shaders can be let go on success and on failure alike.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    if (program) {
        // glUniform1i writes to the program in use, hence the order. The value 0 is the texture
        // unit, matching GL_TEXTURE0 in ShowFrame.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uFrame"), 0);
    }
    return program;
}

// Draws the frame letterboxed into the window's back buffer and swaps; the showing context is
// current.
void ShowFrame(const WindowState& window, unsigned texture, int width, int height)
{
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window.mpWindow, &drawableWidth, &drawableHeight);
    // Clearing is not limited by the viewport, so the whole back buffer turns black, including the
    // bars beside the picture.
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Letterbox box = FitPicture(width, height, drawableWidth, drawableHeight);
    // Texture 0 or an empty box leaves a plain black window, which is still swapped. The box's miY
    // is counted from the top: with a drawable 1000 high and a box 700 high at miY 100, the
    // viewport's lower edge is 1000 - 100 - 700 = 200.
    if (texture != 0 && box.miWidth > 0 && box.miHeight > 0) {
        // GL's viewport starts at the bottom.
        glViewport(box.miX, drawableHeight - box.miY - box.miHeight, box.miWidth, box.miHeight);
        glUseProgram(window.muProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // At its own size the frame is copied pixel for pixel; scaled, it is filtered.
        const GLint filter = box.miWidth == width && box.miHeight == height ? GL_NEAREST : GL_LINEAR;
        // The filters are stored in the texture, which the game's context shares, so they stay
        // changed after this draw. Neither choice uses mipmaps, so a texture with only its base
        // level can be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // The frame's first row is its bottom, as the quad's.
        static const GLfloat kPositions[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        static const GLfloat kTexCoords[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        // With no buffer bound in this context, the pointers refer to the arrays in client memory.
        // They must be valid when glDrawArrays reads them.
        glVertexAttribPointer(K_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
        glVertexAttribPointer(K_TEXCOORD, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
        glEnableVertexAttribArray(K_POSITION);
        glEnableVertexAttribArray(K_TEXCOORD);
        // As a strip, the four corners make two triangles: lower left, lower right, upper left,
        // then upper right to complete the quad.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    SDL_GL_SwapWindow(window.mpWindow);
}

// Takes apart whatever part of the window exists, contexts before the window they were made for.
// It does not clear the pointer behind GetWindow, so a published window has to be withdrawn first,
// as Close does.
void Destroy(WindowState* window)
{
    if (window->mShowContext) {
        // The program can only be deleted while a context that holds it is current; the context is
        // then released before it is deleted.
        SDL_GL_MakeCurrent(window->mpWindow, window->mShowContext);
        if (window->muProgram)
            glDeleteProgram(window->muProgram);
        SDL_GL_MakeCurrent(window->mpWindow, nullptr);
        SDL_GL_DeleteContext(window->mShowContext);
    }
    if (window->mGameContext)
        SDL_GL_DeleteContext(window->mGameContext);
    if (window->mpWindow)
        SDL_DestroyWindow(window->mpWindow);
    // The controller is closed while its subsystem is still running, and before the translator
    // goes with the window object.
    window->mTranslator.CloseController();
    delete window;
    SDL_QuitSubSystem(K_SUBSYSTEMS);
    // With nothing else of SDL in use (the audio output may be), SDL's own state goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
    GamePad::Reset();
}

// Ends a failed Open. The reason is a finished string by the time Destroy runs, so the text taken
// from SDL_GetError survives SDL's shutdown.
bool Fail(WindowState* window, const std::string& reason, std::string* error)
{
    if (error)
        *error = reason;
    Destroy(window);
    return false;
}

} // namespace

// Looks at the environment only and does not try to connect, so true does not mean that a display
// answers. A variable set to an empty value counts as not set.
bool IsDisplayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Refuses a second window and sizes that are not positive before touching SDL. On failure nothing
// stays allocated and error, when given, holds the reason.
bool Open(const std::string& title, int width, int height, std::string* error)
{
    if (GetWindow()) {
        if (error)
            *error = "the window is open already";
        return false;
    }
    if (width <= 0 || height <= 0) {
        if (error)
            *error = "the window needs a size";
        return false;
    }
    // The program handles SIGINT and SIGTERM itself; EGL gives the same GL entry points as the
    // offscreen context.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    GLContext::ChooseRasteriserThreads();
    if (SDL_InitSubSystem(K_SUBSYSTEMS) != 0) {
        if (error)
            *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // From here on a failure must go through Fail, which gives back both this object and the
    // subsystems just started.
    auto* window = new WindowState;
    // SDL falls back to drivers that show nothing when no display answers.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return Fail(window, "no display", error);

    window->miPictureWidth = width;
    window->miPictureHeight = height;
    SDL_Rect bounds;
    int windowWidth = width, windowHeight = height;
    // A picture that fits the first display's usable area opens at its own size, as it does when
    // the area cannot be found out. A larger one is scaled down by the same fitting that ShowFrame
    // uses.
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && (width > bounds.w || height > bounds.h)) {
        const Letterbox fitted = FitPicture(width, height, bounds.w, bounds.h);
        windowWidth = fitted.miWidth;
        windowHeight = fitted.miHeight;
    }

    // Drops attributes set earlier in the process; those that follow must be in place before the
    // window and its contexts are created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window->mpWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        windowWidth, windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window->mpWindow)
        return Fail(window, std::string("cannot open a window: ") + SDL_GetError(), error);
    window->mShowContext = SDL_GL_CreateContext(window->mpWindow);
    if (!window->mShowContext)
        return Fail(window, std::string("no OpenGL ES 2.0 context for the window: ") + SDL_GetError(), error);
    // The frame loop keeps its own pace: swapping never waits for the display.
    SDL_GL_SetSwapInterval(0);
    std::string reason;
    window->muProgram = MakeShowProgram(&reason);
    if (!window->muProgram)
        return Fail(window, reason, error);
    // Shows black at once instead of leaving the window's contents undefined until the first
    // frame.
    ShowFrame(*window, 0, width, height);

    // Sharing is with whichever context is current, and creating the showing context made it so.
    // Without sharing, the game's texture names would mean nothing to ShowFrame. The attribute is
    // then put back so that later contexts do not share by accident.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    window->mGameContext = SDL_GL_CreateContext(window->mpWindow);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!window->mGameContext)
        return Fail(window, std::string("no second OpenGL ES 2.0 context for the game: ") + SDL_GetError(),
                    error);

    int mouseWidth = 0, mouseHeight = 0;
    // SDL reports the mouse in window units, which can differ from the drawable's pixels on a
    // scaled display, so the window's size is passed here and not the drawable's.
    SDL_GetWindowSize(window->mpWindow, &mouseWidth, &mouseHeight);
    window->mTranslator.SetSizes(mouseWidth, mouseHeight, width, height);
    // SDL may start with text input on; the keyboard presses the pad until a request asks for text.
    SDL_StopTextInput();
    GamePad::Reset();
    // Published last, so IsOpen never reports a window that is still being built. The game's
    // context, created last, is the current one on this thread.
    GetWindow() = window;
    return true;
}

bool IsOpen()
{
    return GetWindow() != nullptr;
}

void Close()
{
    WindowState* window = GetWindow();
    if (!window)
        return;
    // GLContext hands the window's context back before it goes.
    GLContext::Destroy();
    // Cleared after GLContext::Destroy, because MakeGameContextCurrent and ReleaseGameContext fail
    // without the pointer, and before the object is freed, so that no caller finds a dangling one.
    GetWindow() = nullptr;
    Destroy(window);
}

bool MakeGameContextCurrent()
{
    const WindowState* window = GetWindow();
    return window && SDL_GL_MakeCurrent(window->mpWindow, window->mGameContext) == 0;
}

// A context can be current on one thread at a time, so it has to be released here before another
// thread can take it.
bool ReleaseGameContext()
{
    const WindowState* window = GetWindow();
    return window && SDL_GL_MakeCurrent(window->mpWindow, nullptr) == 0;
}

// Returns true only when the frame was shown and the game's context is current again.
bool Present(unsigned texture, int width, int height)
{
    // While a GL thread runs, the contexts are used there, so a call from elsewhere repeats itself
    // on it. The lambda captures locals by reference and so relies on Run returning after the
    // lambda has finished.
    if (GLThread::IsRunning() && !GLThread::IsGLThread()) {
        bool shown = false;
        GLThread::Run([&] { shown = Present(texture, width, height); });
        return shown;
    }
    WindowState* window = GetWindow();
    if (!window)
        return false;
    // The other context reads the frame only once the game's drawing of it is complete.
    glFinish();
    if (SDL_GL_MakeCurrent(window->mpWindow, window->mShowContext) != 0)
        return false;
    ShowFrame(*window, texture, width, height);
    // Only the texture's name is kept, not its pixels: a redraw shows whatever the texture holds
    // by then.
    window->muFrame = texture;
    window->miFrameWidth = width;
    window->miFrameHeight = height;
    return MakeGameContextCurrent();
}

// After the texture is deleted its name may be given to another one, and a redraw would show that
// instead. A texture other than the remembered one changes nothing.
void ForgetFrame(unsigned texture)
{
    WindowState* window = GetWindow();
    if (window && window->muFrame == texture) {
        window->muFrame = 0;
        window->miFrameWidth = window->miFrameHeight = 0;
    }
}

void StartTextInput(int maximumUnits)
{
    WindowState* window = GetWindow();
    if (!window)
        return;
    window->mTranslator.StartTyping(maximumUnits);
    SDL_StartTextInput();
}

void StartKeyTextInput()
{
    WindowState* window = GetWindow();
    if (!window)
        return;
    window->mTranslator.StartKeyTyping();
    SDL_StartTextInput();
}

// Leaves SDL alone when the translator is not typing, so repeated calls do no harm.
void StopTextInput()
{
    WindowState* window = GetWindow();
    if (!window || !window->mTranslator.IsTyping())
        return;
    window->mTranslator.StopTyping();
    SDL_StopTextInput();
}

bool IsTextInputOn()
{
    const WindowState* window = GetWindow();
    return window && window->mTranslator.IsTyping();
}

bool IsKeyTextInputOn()
{
    const WindowState* window = GetWindow();
    return window && window->mTranslator.IsKeyTyping();
}

// Drains SDL's queue and returns the translated events in order. It may also call Present, so it
// can draw and swap.
std::vector<Event> PollEvents()
{
    std::vector<Event> events;
    WindowState* window = GetWindow();
    if (!window)
        return events;
    bool redraw = false;
    // Taken before the loop, since translating an event can end the typing; comparing the two
    // states afterwards shows when SDL's text input has to be switched off too.
    const bool typing = window->mTranslator.IsTyping();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            redraw = true;
        window->mTranslator.Translate(event, &events);
    }
    // Return or Escape ended the typing.
    if (typing && !window->mTranslator.IsTyping())
        SDL_StopTextInput();
    // Done once after the loop, so a burst of resize events costs a single redraw.
    if (redraw && window->muFrame != 0)
        Present(window->muFrame, window->miFrameWidth, window->miFrameHeight);
    return events;
}

} // namespace GameWindow
} // namespace Platform
