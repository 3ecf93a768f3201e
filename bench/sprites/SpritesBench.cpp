// The project's CPU time to batch and draw 6,500 sprites a frame (the renderer's capacity), and
// the GL calls it makes, against a reference that draws the same quads unbatched (one upload and
// one draw call per sprite). The GL calls go to a table that does nothing, so the times are the
// callers' own work, not the driver's (ratio: see bench/common/Ratio.h).

#include <benchmark/benchmark.h>

#include <vector>

#include "CSGraphics/CSGraphics.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLRecorder.h"
#include "Ratio.h"
#include "TestSupport/SpriteTestSupport.h"

namespace {

constexpr int K_SPRITES = 6500;

struct Quad {
    int texture;
    float x, y, size;
    uint8_t r, g, b, a;
};

// The frame: sprites in runs of one texture, as a sorted sprite batch hands them over.
const std::vector<Quad>& Scene(const SpriteTest::Textures& textures)
{
    static std::vector<Quad> sQuads = [&] {
        std::vector<Quad> quads;
        for (int i = 0; i < K_SPRITES; ++i) {
            const int texture = static_cast<int>((i / 500) % 2 ? textures.gradient : textures.checker);
            quads.push_back({texture, static_cast<float>((i * 37) % 620), static_cast<float>((i * 11) % 340),
                             16.0f, static_cast<uint8_t>(i), 200, 255, 255});
        }
        return quads;
    }();
    return sQuads;
}

struct Fixture {
    SpriteTest::GuardedAllocator allocator;
    CSGraphics::CSGraphics graphics;
    SpriteTest::Textures textures;
    GLuint referenceBuffer = 0, referenceArray = 0;
    bool ready = false;

    Fixture()
    {
        if (!SpriteTest::GetView())
            return;
        textures = SpriteTest::GetTextures();
        graphics.Construct();
        graphics.Prepare(&allocator);
        const Platform::GLFunctions& gl = Platform::GL();
        const CSGraphics::Shader& shader = CSGraphics::CSGraphics::mSimpleTexShader;
        gl.GenBuffers(1, &referenceBuffer);
        gl.GenVertexArraysOES(1, &referenceArray);
        gl.BindVertexArrayOES(referenceArray);
        gl.BindBuffer(GL_ARRAY_BUFFER, referenceBuffer);
        gl.VertexAttribPointer(shader.GetPositionAttrib(), 3, GL_FLOAT, GL_FALSE, 36, nullptr);
        gl.VertexAttribPointer(shader.GetTexCoordAttrib(), 2, GL_FLOAT, GL_FALSE, 36,
                               reinterpret_cast<const void*>(12));
        gl.VertexAttribPointer(shader.GetColorAttrib(), 4, GL_FLOAT, GL_FALSE, 36,
                               reinterpret_cast<const void*>(20));
        gl.EnableVertexAttribArray(shader.GetPositionAttrib());
        gl.EnableVertexAttribArray(shader.GetTexCoordAttrib());
        gl.EnableVertexAttribArray(shader.GetColorAttrib());
        gl.BindVertexArrayOES(0);
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        ready = true;
    }

    void BatchedFrame()
    {
        graphics.RenderBegin();
        for (const Quad& q : Scene(textures))
            graphics.RenderSprite(q.texture, q.r, q.g, q.b, q.a, q.x, q.y, q.x + q.size, q.y, q.x,
                                  q.y + q.size, q.x + q.size, q.y + q.size, 0, 1, 0, 1);
        graphics.RenderEnd();
    }

    void UnbatchedFrame()
    {
        const Platform::GLFunctions& gl = Platform::GL();
        graphics.RenderBegin();
        CSGraphics::Shader& shader = CSGraphics::CSGraphics::mSimpleTexShader;
        shader.Bind();
        gl.BindVertexArrayOES(referenceArray);
        gl.BindBuffer(GL_ARRAY_BUFFER, referenceBuffer);
        for (const Quad& q : Scene(textures)) {
            const float r = q.r / 255.0f, g = q.g / 255.0f, b = q.b / 255.0f, a = q.a / 255.0f;
            const CSGraphics::SpriteVertex v[4] = {{q.x, q.y, 0, 0, 0, r, g, b, a},
                                                   {q.x + q.size, q.y, 0, 1, 0, r, g, b, a},
                                                   {q.x, q.y + q.size, 0, 0, 1, r, g, b, a},
                                                   {q.x + q.size, q.y + q.size, 0, 1, 1, r, g, b, a}};
            shader.SetTexture(q.texture);
            gl.BufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
            gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        gl.BindVertexArrayOES(0);
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
};

Fixture& GetFixture()
{
    static Fixture sFixture;
    return sFixture;
}

// GL calls of one frame, counted on the table that does nothing.
template <void (Fixture::*Frame)()>
int CountCalls()
{
    Platform::GLRecorder recorder(false);
    (GetFixture().*Frame)();
    return static_cast<int>(recorder.GetCalls().size());
}

void BM_Sprites(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    const Platform::GLFunctions* previous = Platform::InstallGL(&Platform::NullGL());
    RunRatio(
        state, [&] { fixture.BatchedFrame(); }, [&] { fixture.UnbatchedFrame(); });
    state.counters["sprites"] = K_SPRITES;
    state.counters["gl_calls_per_frame"] = CountCalls<&Fixture::BatchedFrame>();
    state.counters["reference_gl_calls_per_frame"] = CountCalls<&Fixture::UnbatchedFrame>();
    Platform::InstallGL(previous);
}

BENCHMARK(BM_Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
