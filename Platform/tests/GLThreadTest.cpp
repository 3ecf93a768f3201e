#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "Platform/GLFunctions.h"
#include "Platform/GLProgram.h"
#include "Platform/GLRecorder.h"
#include "Platform/GLThread.h"
#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/GLTestView.h"

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#define GL_THREAD_COUNTS_HEAP_CALLS 1
#endif

namespace {

constexpr int K_SIDE = 32;

constexpr const char* K_VERTEX = "attribute vec2 aPosition;\n"
                                 "attribute vec2 aTexCoord;\n"
                                 "uniform mat4 uMatrix;\n"
                                 "varying vec2 vTexCoord;\n"
                                 "void main() {\n"
                                 "    vTexCoord = aTexCoord;\n"
                                 "    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);\n"
                                 "}\n";
constexpr const char* K_FRAGMENT = "precision mediump float;\n"
                                   "uniform sampler2D uTexture;\n"
                                   "uniform vec4 uTint;\n"
                                   "varying vec2 vTexCoord;\n"
                                   "void main() {\n"
                                   "    gl_FragColor = texture2D(uTexture, vTexCoord) * uTint;\n"
                                   "}\n";

// Overwrites memory the caller handed to GL, as a caller may once the call has returned.
template <class T>
void Scribble(std::vector<T>* values)
{
    std::memset(values->data(), 0x5a, values->size() * sizeof(T));
}

// Draws the quad of the bound buffers (position and texture coordinate interleaved, six short
// indices) in the tint.
void DrawBufferQuad(GLint tint, std::vector<GLfloat> colour)
{
    const Platform::GLFunctions& gl = Platform::GL();
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                           reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.Uniform4fv(tint, 1, colour.data());
    Scribble(&colour);
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

// Draws a picture through every kind of call the queue treats apart: attributes enabled before
// (EnableDefaultArrays), buffers filled and refilled, client-side
// vertices and indices, a texture of odd rows packed one byte apart and replaced in part, uniform
// arrays, and names deleted. Every block of caller memory is overwritten as soon as GL has it.
Platform::RgbaImage DrawPicture(Platform::GLView* view)
{
    const Platform::GLFunctions& gl = Platform::GL();
    const Platform::GLAttributeLocation attributes[] = {{0, "aPosition"}, {1, "aTexCoord"}};
    const GLuint program = Platform::BuildGLProgram("GLThreadTest", K_VERTEX, K_FRAGMENT, attributes, 2);
    EXPECT_NE(program, 0u);
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);
    std::vector<GLfloat> matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gl.UniformMatrix4fv(gl.GetUniformLocation(program, "uMatrix"), 1, GL_FALSE, matrix.data());
    Scribble(&matrix);
    const GLint tint = gl.GetUniformLocation(program, "uTint");

    // A 5 x 3 RGB texture, rows one byte apart, its middle row replaced afterwards.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLuint texture = Platform::MakeGLClampedTexture(GL_NEAREST);
    std::vector<uint8_t> texels(5 * 3 * 3);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(40 + i * 4);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 5, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    Scribble(&texels);
    std::vector<uint8_t> row = {250, 10, 10, 10, 250, 10, 10, 10, 250, 250, 250, 10, 10, 250, 250};
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, 5, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
    Scribble(&row);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);

    gl.ClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);

    // Third quarter first: the default vertex array's attributes, enabled before (and so
    // before the queue started), pointed at client-side vertices.
    std::vector<GLfloat> earlyQuad = {0, -1, 0, 0, 0.5f, -1, 1, 0, 0, 1, 0, 1, 0.5f, 1, 1, 1};
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), earlyQuad.data());
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), earlyQuad.data() + 2);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    Scribble(&earlyQuad);
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);

    // Left quarter: buffers in a vertex array made now, the vertices replaced after the first fill.
    GLuint vertexArray = 0, buffers[2] = {};
    gl.GenVertexArraysOES(1, &vertexArray);
    gl.BindVertexArrayOES(vertexArray);
    gl.GenBuffers(2, buffers);
    std::vector<GLfloat> quad = {-1, -1, 0, 0, -0.5f, -1, 1, 0, -1, 1, 0, 1, -0.5f, 1, 1, 1};
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(GLfloat)), nullptr,
                  GL_DYNAMIC_DRAW);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quad.size() * sizeof(GLfloat)), quad.data());
    Scribble(&quad);
    std::vector<GLushort> indices = {0, 1, 2, 2, 1, 3};
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                  indices.data(), GL_STATIC_DRAW);
    Scribble(&indices);
    DrawBufferQuad(tint, {1, 1, 1, 1});
    gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);

    // Second quarter: the default vertex array, client-side vertices and indices.
    std::vector<GLfloat> clientQuad = {-0.5f, -1, 0, 0, 0, -1, 1, 0, -0.5f, 1, 0, 1, 0, 1, 1, 1};
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), clientQuad.data());
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), clientQuad.data() + 2);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    // An attribute the program does not read, enabled and never pointed, as drawing code may
    // leave one.
    gl.EnableVertexAttribArray(5);
    std::vector<GLubyte> clientIndices = {0, 1, 2, 2, 1, 3};
    std::vector<GLfloat> red = {1, 0.5f, 0.5f, 1};
    gl.Uniform4fv(tint, 1, red.data());
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, clientIndices.data());
    Scribble(&clientIndices);
    Scribble(&clientQuad);
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.DisableVertexAttribArray(5);

    // Last quarter: the buffers again after deleting the vertex array (its buffers stay).
    gl.DeleteVertexArraysOES(1, &vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    std::vector<GLfloat> moved = {0.5f, -1, 0, 0, 1, -1, 1, 0, 0.5f, 1, 0, 1, 1, 1, 1, 1};
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(moved.size() * sizeof(GLfloat)),
                     moved.data());
    Scribble(&moved);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DrawBufferQuad(tint, {0.5f, 1, 0.5f, 1});
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    gl.DeleteBuffers(2, buffers);
    gl.DeleteTextures(1, &texture);
    gl.UseProgram(0);
    gl.DeleteProgram(program);
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    Platform::RgbaImage image;
    EXPECT_TRUE(view->ReadPixels(&image));
    return image;
}

// Enables the default vertex array's first two attributes, for the picture's first draw.
void EnableDefaultArrays()
{
    Platform::GL().EnableVertexAttribArray(0);
    Platform::GL().EnableVertexAttribArray(1);
}

class GLThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpView = TestSupport::GetGLView(K_SIDE, K_SIDE);
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
    }
    void TearDown() override { Platform::GLThread::Stop(); }

    Platform::GLView* mpView = nullptr;
};

TEST_F(GLThreadTest, DrawsThePictureDrawnWithoutIt)
{
    EnableDefaultArrays();
    const Platform::RgbaImage expected = DrawPicture(mpView);
    // Four quarters, each its own colour: the picture shows every draw.
    EXPECT_NE(std::memcmp(expected.Row(16), expected.Row(16) + 8 * 4, 4), 0);

    EnableDefaultArrays();
    ASSERT_TRUE(Platform::GLThread::Start());
    EXPECT_TRUE(Platform::GLThread::IsRunning());
    EXPECT_FALSE(Platform::GLThread::IsGLThread());
    const Platform::RgbaImage threaded = DrawPicture(mpView);
    Platform::GLThread::Stop();
    EXPECT_FALSE(Platform::GLThread::IsRunning());

    ASSERT_EQ(threaded.miWidth, expected.miWidth);
    ASSERT_EQ(threaded.miHeight, expected.miHeight);
    EXPECT_EQ(threaded.maPixels, expected.maPixels);
}

TEST_F(GLThreadTest, QueriesAnswerAfterTheCallsBeforeThem)
{
    const Platform::GLFunctions& direct = Platform::GL();
    ASSERT_TRUE(Platform::GLThread::Start());
    const Platform::GLFunctions& gl = Platform::GL();
    EXPECT_NE(&gl, &direct);
    GLuint textures[2] = {};
    gl.GenTextures(2, textures);
    EXPECT_NE(textures[0], 0u);
    EXPECT_NE(textures[1], textures[0]);
    gl.BindTexture(GL_TEXTURE_2D, textures[1]);
    GLint bound = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(textures[1]));
    gl.Enable(0x1234); // not a capability: the error is the driver's, seen after the call
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.DeleteTextures(2, textures);
    Platform::GLThread::Stop();
    // Back on this thread with the table it had.
    EXPECT_EQ(&Platform::GL(), &direct);
    GLint after = -1;
    Platform::GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Platform::GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLThreadTest, CallsAndPostsRunThereInOrder)
{
    ASSERT_TRUE(Platform::GLThread::Start());
    EXPECT_FALSE(Platform::GLThread::Start());
    struct Log {
        std::vector<int> maOrder;
        bool mbOnGLThread = true;
        std::thread::id mThread;
    } log;
    static Log* spLog;
    spLog = &log;
    auto note = [](int step) {
        spLog->maOrder.push_back(step);
        spLog->mbOnGLThread = spLog->mbOnGLThread && Platform::GLThread::IsGLThread();
        spLog->mThread = std::this_thread::get_id();
    };
    static int sSteps[3] = {1, 2, 3};
    static void (*sNote)(int);
    sNote = note;
    Platform::GLThread::Post([](void* step) { sNote(*static_cast<int*>(step)); }, &sSteps[0]);
    Platform::GL().ClearColor(0, 0, 0, 0);
    Platform::GLThread::Post([](void* step) { sNote(*static_cast<int*>(step)); }, &sSteps[1]);
    Platform::GLThread::Run([&] { note(3); });
    // Call waits: everything before it and the call itself have run.
    EXPECT_EQ(log.maOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.mbOnGLThread);
    EXPECT_NE(log.mThread, std::this_thread::get_id());
    Platform::GLThread::Stop();
    // Not running: a call runs at once, here.
    Platform::GLThread::Run([&] { note(4); });
    EXPECT_EQ(log.maOrder.back(), 4);
    EXPECT_EQ(log.mThread, std::this_thread::get_id());
}

TEST_F(GLThreadTest, AFrameEndWaitsForTheFrameBefore)
{
    ASSERT_TRUE(Platform::GLThread::Start());
    static std::atomic<int> sFramesRun{0};
    sFramesRun = 0;
    for (int frame = 1; frame <= 5; ++frame) {
        // Some work of the frame's, then its end marked on the GL thread.
        for (int i = 0; i < 200; ++i)
            Platform::GL().Viewport(0, 0, K_SIDE, K_SIDE);
        Platform::GLThread::Post([](void*) { ++sFramesRun; }, nullptr);
        Platform::GLThread::EndFrame();
        EXPECT_GE(sFramesRun.load(), frame - 1);
    }
    Platform::GLThread::Finish();
    EXPECT_EQ(sFramesRun.load(), 5);
    Platform::GLThread::Stop();
}

TEST_F(GLThreadTest, LargeDataWaitsInsteadOfBeingCopied)
{
    // Two megabytes into a buffer and back out through a framebuffer read: the data reaches the
    // driver whole, copied or not.
    ASSERT_TRUE(Platform::GLThread::Start());
    const Platform::GLFunctions& gl = Platform::GL();
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    const int side = 1024; // 4 MB of RGBA
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(gl.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<uint8_t> read(pixels.size());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, pixels);
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.DeleteTextures(1, &texture);
    mpView->SetFramebuffer();
    Platform::GLThread::Stop();
}

TEST_F(GLThreadTest, ADrawTooLargeToCopyReadsTheCallersArrays)
{
    // The right half drawn from a copy of the first four vertices; then, the array changed to the
    // left half and drawn whole (too large to copy), from the caller's memory again.
    ASSERT_TRUE(Platform::GLThread::Start());
    const Platform::GLFunctions& gl = Platform::GL();
    const Platform::GLAttributeLocation attributes[] = {{0, "aPosition"}, {1, "aTexCoord"}};
    const GLuint program = Platform::BuildGLProgram("GLThreadTest", K_VERTEX, K_FRAGMENT, attributes, 2);
    ASSERT_NE(program, 0u);
    gl.UseProgram(program);
    const GLfloat identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gl.UniformMatrix4fv(gl.GetUniformLocation(program, "uMatrix"), 1, GL_FALSE, identity);
    const GLfloat white[] = {1, 1, 1, 1};
    gl.Uniform4fv(gl.GetUniformLocation(program, "uTint"), 1, white);
    const GLuint texture = Platform::MakeGLClampedTexture(GL_NEAREST);
    const uint8_t texel[] = {255, 255, 255, 255};
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);

    // 80,000 vertices of four floats (1.25 MB); all after the fourth repeat it.
    std::vector<GLfloat> vertices(80000 * 4);
    auto quad = [&](GLfloat left, GLfloat right) {
        const GLfloat corners[] = {left, -1, 0, 0, right, -1, 0, 0, left, 1, 0, 0, right, 1, 0, 0};
        std::memcpy(vertices.data(), corners, sizeof corners);
        for (size_t v = 4; v < 80000; ++v)
            std::memcpy(&vertices[v * 4], &corners[12], 4 * sizeof(GLfloat));
    };
    quad(0, 1);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), vertices.data());
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), vertices.data() + 2);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    quad(-1, 0);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 80000);
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.DeleteTextures(1, &texture);
    gl.UseProgram(0);
    gl.DeleteProgram(program);
    Platform::RgbaImage image;
    ASSERT_TRUE(mpView->ReadPixels(&image));
    Platform::GLThread::Stop();
    for (int x : {2, 12, 20, 29})
        EXPECT_EQ(image.Row(16)[x * 4], 255) << "x " << x;
}

// The queue's answer to a query and the driver's own, asked on the GL thread.
void ExpectSameAnswer(GLenum name, int values, const char* step)
{
    GLint queued[4] = {-7, -7, -7, -7}, driver[4] = {-7, -7, -7, -7};
    Platform::GL().GetIntegerv(name, queued);
    Platform::GLThread::Run([&] { Platform::GL().GetIntegerv(name, driver); });
    for (int i = 0; i < values; ++i)
        EXPECT_EQ(queued[i], driver[i]) << step << ": 0x" << std::hex << name << " value " << i;
}

void ExpectSameAttachment(GLenum attachment, const char* step)
{
    for (GLenum name :
         {GLenum(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GLenum(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME)}) {
        GLint queued = -7, driver = -7;
        Platform::GL().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &queued);
        Platform::GLThread::Run([&] {
            Platform::GL().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &driver);
        });
        EXPECT_EQ(queued, driver) << step << ": attachment 0x" << std::hex << attachment << " 0x" << name;
    }
    while (Platform::GL().GetError() != GL_NO_ERROR) { }
}

#ifdef GL_THREAD_COUNTS_HEAP_CALLS
// A picture kept in play first reads its target's bits and attachments then: the values the queue
// keeps have room from its start, so those first queries make no heap call of the program's (the
// driver's, on the GL thread, are counted apart).
TEST_F(GLThreadTest, TheFirstQueriesOfAFramebuffersValuesMakeNoHeapCall)
{
    FrameCounters::GLCallCounter driver;
    ASSERT_TRUE(Platform::GLThread::Start());
    const Platform::GLFunctions& gl = Platform::GL();
    GLint framebuffer = -1, value = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    FrameCounters::StartCountingHeapCalls();
    for (GLenum name :
         {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS})
        gl.GetIntegerv(name, &value);
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT})
        for (GLenum name : {GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME})
            gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    FrameCounters::StopCountingHeapCalls();
    while (gl.GetError() != GL_NO_ERROR) { }
    Platform::GLThread::Stop();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_GE(framebuffer, 0);
}
#endif

TEST_F(GLThreadTest, StateAnsweredWithoutWaitingIsTheDriversState)
{
    ASSERT_TRUE(Platform::GLThread::Start());
    const Platform::GLFunctions& gl = Platform::GL();
    gl.Viewport(1, 2, 30, 20);
    ExpectSameAnswer(GL_VIEWPORT, 4, "viewport");
    gl.Viewport(0, 0, 1 << 20, 1 << 20); // beyond the largest, which the driver keeps
    ExpectSameAnswer(GL_VIEWPORT, 4, "clamped viewport");
    gl.Viewport(0, 0, -1, 5); // refused
    ExpectSameAnswer(GL_VIEWPORT, 4, "refused viewport");
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    gl.Enable(GL_SCISSOR_TEST);
    ExpectSameAnswer(GL_SCISSOR_TEST, 1, "scissor on");
    gl.Disable(GL_SCISSOR_TEST);
    ExpectSameAnswer(GL_SCISSOR_TEST, 1, "scissor off");

    // A framebuffer's attachments and bits, asked, changed and asked again.
    GLuint framebuffer = 0, renderbuffers[2] = {};
    gl.GenFramebuffers(1, &framebuffer);
    gl.GenRenderbuffers(2, renderbuffers);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, 8, 8);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 8, 8);
    ExpectSameAnswer(GL_RENDERBUFFER_BINDING, 1, "renderbuffer");
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ExpectSameAnswer(GL_FRAMEBUFFER_BINDING, 1, "framebuffer");
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    ExpectSameAttachment(GL_COLOR_ATTACHMENT0, "colour");
    ExpectSameAttachment(GL_DEPTH_ATTACHMENT, "no depth");
    ExpectSameAnswer(GL_DEPTH_BITS, 1, "no depth bits");
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    ExpectSameAttachment(GL_DEPTH_ATTACHMENT, "depth");
    ExpectSameAnswer(GL_DEPTH_BITS, 1, "depth bits");
    ExpectSameAnswer(GL_RED_BITS, 1, "red bits");
    gl.DeleteRenderbuffers(1, &renderbuffers[1]); // detached from the bound framebuffer, unbound
    ExpectSameAttachment(GL_DEPTH_ATTACHMENT, "depth deleted");
    ExpectSameAnswer(GL_RENDERBUFFER_BINDING, 1, "renderbuffer deleted");
    gl.DeleteFramebuffers(1, &framebuffer); // bound: the default framebuffer is bound again
    ExpectSameAnswer(GL_FRAMEBUFFER_BINDING, 1, "framebuffer deleted");
    gl.DeleteRenderbuffers(1, &renderbuffers[0]);

    // Textures on units other than the first, a unit the driver refuses, a texture deleted.
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.ActiveTexture(GL_TEXTURE3);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    ExpectSameAnswer(GL_ACTIVE_TEXTURE, 1, "unit 3");
    ExpectSameAnswer(GL_TEXTURE_BINDING_2D, 1, "texture on unit 3");
    gl.ActiveTexture(GL_TEXTURE0 + 100000);
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    ExpectSameAnswer(GL_ACTIVE_TEXTURE, 1, "refused unit");
    gl.ActiveTexture(GL_TEXTURE5);
    ExpectSameAnswer(GL_TEXTURE_BINDING_2D, 1, "unit 5, never bound here");
    gl.ActiveTexture(GL_TEXTURE3);
    gl.DeleteTextures(1, &texture);
    ExpectSameAnswer(GL_TEXTURE_BINDING_2D, 1, "texture deleted");
    gl.ActiveTexture(GL_TEXTURE0);
    mpView->SetFramebuffer();
    EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    Platform::GLThread::Stop();
}

} // namespace

// Frames as the game draws them, each ended with GLThread::FrameDrawn and a frame's end: a quad
// over the left half in a tint, its corners written into a buffer before it is drawn, over a
// clear of the whole picture or, without the clear, added to what the picture holds. A fence of
// the platform's own goes between the frames, as the offscreen frame's does.
class RepeatedFrames {
public:
    RepeatedFrames()
    {
        const Platform::GLFunctions& gl = Platform::GL();
        const Platform::GLAttributeLocation attributes[] = {{0, "aPosition"}, {1, "aTexCoord"}};
        muProgram = Platform::BuildGLProgram("GLThreadTest", K_VERTEX, K_FRAGMENT, attributes, 2);
        EXPECT_NE(muProgram, 0u);
        gl.UseProgram(muProgram);
        const GLfloat identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        gl.UniformMatrix4fv(gl.GetUniformLocation(muProgram, "uMatrix"), 1, GL_FALSE, identity);
        miTint = gl.GetUniformLocation(muProgram, "uTint");
        muTexture = Platform::MakeGLClampedTexture(GL_NEAREST);
        const uint8_t white[] = {255, 255, 255, 255};
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        gl.GenBuffers(1, &muBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, muBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, 16 * sizeof(GLfloat), nullptr, GL_DYNAMIC_DRAW);
    }
    ~RepeatedFrames()
    {
        const Platform::GLFunctions& gl = Platform::GL();
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        gl.DeleteBuffers(1, &muBuffer);
        gl.DeleteTextures(1, &muTexture);
        gl.UseProgram(0);
        gl.DeleteProgram(muProgram);
    }

    void Frame(const GLfloat (&tint)[4], bool clear, bool waitOnTheWay = false)
    {
        const Platform::GLFunctions& gl = Platform::GL();
        if (clear) {
            gl.ClearColor(0, 0, 0.5f, 1);
            gl.Clear(GL_COLOR_BUFFER_BIT);
        } else {
            gl.Enable(GL_BLEND);
            gl.BlendFunc(GL_ONE, GL_ONE);
        }
        if (waitOnTheWay) {
            EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        const GLfloat corners[] = {-1, -1, 0, 0, 0, -1, 1, 0, -1, 1, 0, 1, 0, 1, 1, 1};
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                               reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.Uniform4fv(miTint, 1, tint);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl.DisableVertexAttribArray(0);
        gl.DisableVertexAttribArray(1);
        gl.Disable(GL_BLEND);
        Platform::GLThread::FrameDrawn();
        Platform::GLThread::Post([](void* fences) { ++*static_cast<int*>(fences); }, &miFences);
        Platform::GLThread::EndFrame();
    }

    // The picture's left and right halves, red, green and blue, once every frame has run.
    std::vector<int> Halves(Platform::GLView* view)
    {
        Platform::RgbaImage image;
        EXPECT_TRUE(view->ReadPixels(&image));
        const uint8_t* row = image.Row(K_SIDE / 2);
        const uint8_t* right = row + (K_SIDE - 4) * 4;
        return {row[4], row[5], row[6], right[0], right[1], right[2]};
    }

    int Fences() const { return miFences; }

private:
    GLuint muProgram = 0, muTexture = 0, muBuffer = 0;
    GLint miTint = -1;
    int miFences = 0; // written on the GL thread, read once it has run them
};

TEST_F(GLThreadTest, AFrameRepeatingTheTwoBeforeRunsNothing)
{
    // Every call the GL thread runs goes through the recorder.
    Platform::GLRecorder recorder;
    ASSERT_TRUE(Platform::GLThread::Start());
    {
        RepeatedFrames frames;
        const GLfloat red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
        // The first frame's calls begin with the scene's setup; the second and third are the same
        // calls, and run; the fourth and fifth, the calls of the two frames before them, do not.
        // The platform's fences between them all run.
        for (int i = 0; i < 5; ++i)
            frames.Frame(red, true);
        EXPECT_EQ(frames.Halves(mpView), (std::vector<int>{255, 0, 0, 0, 0, 128}));
        EXPECT_EQ(recorder.Count("DrawArrays"), 3);
        EXPECT_EQ(recorder.Count("Clear"), 3);
        EXPECT_EQ(Platform::GLThread::RepeatedFrames(), 2u);
        EXPECT_EQ(frames.Fences(), 5);

        // Another picture, its first frame's calls after the read that waited: three frames run
        // and the fourth is dropped.
        for (int i = 0; i < 4; ++i)
            frames.Frame(green, true);
        EXPECT_EQ(frames.Halves(mpView), (std::vector<int>{0, 255, 0, 0, 0, 128}));
        EXPECT_EQ(recorder.Count("DrawArrays"), 6);
        EXPECT_EQ(Platform::GLThread::RepeatedFrames(), 3u);
        EXPECT_EQ(frames.Fences(), 9);
    }
    Platform::GLThread::Stop();
}

TEST_F(GLThreadTest, AFrameAddingToThePictureItFoundAlwaysRuns)
{
    // No clear: each frame adds its quarter of red to the one before, with the same calls.
    Platform::GLRecorder recorder;
    ASSERT_TRUE(Platform::GLThread::Start());
    {
        RepeatedFrames frames;
        const GLfloat black[4] = {0, 0, 0, 1}, quarterRed[4] = {0.25f, 0, 0, 0};
        frames.Frame(black, true);
        for (int i = 0; i < 4; ++i)
            frames.Frame(quarterRed, false);
        const std::vector<int> halves = frames.Halves(mpView);
        EXPECT_GE(halves[0], 254);
        EXPECT_EQ(halves[5], 128);
        EXPECT_EQ(recorder.Count("DrawArrays"), 5);
        EXPECT_EQ(Platform::GLThread::RepeatedFrames(), 0u);
    }
    Platform::GLThread::Stop();
}

TEST_F(GLThreadTest, AFrameThatWaitsOnTheWayRuns)
{
    // The fourth frame asks the driver for its error before it draws: what it queued so far
    // runs then, and so does the rest of the frame.
    Platform::GLRecorder recorder;
    ASSERT_TRUE(Platform::GLThread::Start());
    {
        RepeatedFrames frames;
        const GLfloat red[4] = {1, 0, 0, 1};
        for (int i = 0; i < 3; ++i)
            frames.Frame(red, true);
        frames.Frame(red, true, true);
        EXPECT_EQ(frames.Halves(mpView), (std::vector<int>{255, 0, 0, 0, 0, 128}));
        EXPECT_EQ(recorder.Count("DrawArrays"), 4);
        EXPECT_EQ(Platform::GLThread::RepeatedFrames(), 0u);
    }
    Platform::GLThread::Stop();
}
