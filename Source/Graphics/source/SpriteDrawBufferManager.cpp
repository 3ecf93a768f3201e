#include "CSGraphics/SpriteDrawBufferManager.h"

#include <cstdio>
#include <cstring>

#include "CSGraphics/CSGraphics.h"
#include "CSGraphics/Shader.h"
#include "Platform/GLFunctions.h"
#include "QxMalloc/ICoreAllocator.h"
#include "Vdl/FrameTracker.h"

namespace CSGraphics {

void SpriteDrawBufferManager::Construct()
{
    FreeBatches();
    mpAllocator = nullptr;
    mpVertices = nullptr;
    muVertexBuffer = muVertexArray = muIndexBuffer = 0;
    mpIndices = nullptr;
    muVertexCount = 0;
    miCurrentBatch = 0;
    mbScissorPending = mbPendingScissorEnable = false;
    miPendingScissorX = miPendingScissorY = miPendingScissorWidth = miPendingScissorHeight = 0;
    mbOverflowWarned = false;
}

void SpriteDrawBufferManager::FreeBatches()
{
    for (SpriteBatch& batch : maBatches)
        batch = SpriteBatch{0, 0, -1, 0.0f, false, false, 0, 0, 0, 0};
}

bool SpriteDrawBufferManager::Prepare(Vy::Allocator::ICoreAllocator* allocator, Shader* shader)
{
    mpAllocator = allocator;
    mpVertices =
        static_cast<SpriteVertex*>(allocator->Alloc(K_VERTEX_BUFFER_BYTES, "SpriteDrawVertexBuffer", 0));
    mpIndices = static_cast<uint16_t*>(allocator->Alloc(K_INDEX_BUFFER_BYTES, "SpriteDrawIndexBuffer", 0));

    // Quads as one strip: each vertex in turn, and after the last vertex of each quad that
    // vertex and the next quad's first again (two degenerate triangles), while room remains.
    int position = 0;
    for (int vertex = 0; position < K_INDEX_COUNT; ++vertex) {
        mpIndices[position++] = static_cast<uint16_t>(vertex);
        if (vertex % 4 == 3 && position + 2 <= K_INDEX_COUNT) {
            mpIndices[position++] = static_cast<uint16_t>(vertex);
            mpIndices[position++] = static_cast<uint16_t>(vertex + 1);
        }
    }

    const Platform::GLFunctions& gl = Platform::GL();
    gl.GenBuffers(1, &muVertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, muVertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, K_VERTEX_BUFFER_BYTES, mpVertices, GL_STREAM_DRAW);

    gl.GenVertexArraysOES(1, &muVertexArray);
    gl.BindVertexArrayOES(muVertexArray);
    const GLuint position3 = static_cast<GLuint>(shader->GetPositionAttrib());
    const GLuint texCoord = static_cast<GLuint>(shader->GetTexCoordAttrib());
    const GLuint colour = static_cast<GLuint>(shader->GetColorAttrib());
    gl.VertexAttribPointer(position3, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    gl.VertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                           reinterpret_cast<const void*>(12));
    gl.VertexAttribPointer(colour, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                           reinterpret_cast<const void*>(20));
    gl.EnableVertexAttribArray(position3);
    gl.EnableVertexAttribArray(texCoord);
    gl.EnableVertexAttribArray(colour);
    gl.BindVertexArrayOES(0);

    gl.GenBuffers(1, &muIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, muIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, K_INDEX_BUFFER_BYTES, mpIndices, GL_STATIC_DRAW);
    // Nothing stays bound on the default vertex array: the back end's draws from client arrays
    // would take their pointers for offsets into these buffers. The frame binds the index buffer
    // into the renderer's own vertex array.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    allocator->Free(mpIndices, K_INDEX_BUFFER_BYTES);
    mpIndices = nullptr;

    muVertexCount = 0;
    miCurrentBatch = 0;
    FreeBatches();
    mbScissorPending = false;
    return true;
}

void SpriteDrawBufferManager::RenderBegin()
{
    muVertexCount = 0;
    miCurrentBatch = 0;
}

SpriteVertex* SpriteDrawBufferManager::LockVertexBuffer(uint16_t count, uint16_t* firstVertex)
{
    if (count > K_MAX_VERTICES) {
        if (!mbOverflowWarned)
            std::fprintf(stderr, "Sprites: %u vertices can never fit a frame; dropped\n", count);
        mbOverflowWarned = true;
        return nullptr;
    }
    // Full: draw what the frame holds so far, and go on in the emptied buffers. The batch table
    // is full when its last entry is taken, since the next quad may need a new entry.
    if (muVertexCount + count > K_MAX_VERTICES ||
        (miCurrentBatch == K_MAX_BATCHES - 1 && maBatches[miCurrentBatch].miTextureId != -1))
        Flush();
    SpriteVertex* vertices = mpVertices + muVertexCount;
    if (firstVertex)
        *firstVertex = muVertexCount;
    muVertexCount = static_cast<uint16_t>(muVertexCount + count);
    return vertices;
}

void SpriteDrawBufferManager::GenerateIndices(int textureId, uint16_t /*firstVertex*/, uint16_t count,
                                              float preMultiply)
{
    // No quads, nothing to add: taking the first quad's "minus 2" would wrap the 16-bit count of
    // an empty batch, and an empty batch would shift where the next one starts.
    if (count == 0)
        return;
    SpriteBatch* batch = &maBatches[miCurrentBatch];
    if (batch->miTextureId != -1 && (batch->miTextureId != textureId || mbScissorPending))
        batch = &maBatches[++miCurrentBatch];
    const bool opened = batch->miTextureId == -1;
    if (opened) {
        batch->miTextureId = textureId;
        if (miCurrentBatch == 0) {
            batch->muFirstIndex = 0;
        } else {
            const SpriteBatch& previous = maBatches[miCurrentBatch - 1];
            batch->muFirstIndex = static_cast<uint16_t>(previous.muFirstIndex + previous.muIndexCount + 2);
        }
        batch->muIndexCount = 0;
        batch->mfPreMultiply = preMultiply;
        if (mbScissorPending) {
            batch->mbScissorChange = true;
            batch->mbScissorEnable = mbPendingScissorEnable;
            batch->miScissorX = miPendingScissorX;
            batch->miScissorY = miPendingScissorY;
            batch->miScissorWidth = miPendingScissorWidth;
            batch->miScissorHeight = miPendingScissorHeight;
            mbScissorPending = false;
        }
    }
    // Four indices for a batch's first quad, six (with the two joining ones) for each further.
    int added = count + (count / 4 * 4) / 2;
    if (batch->muIndexCount == 0)
        added -= 2;
    batch->muIndexCount = static_cast<uint16_t>(batch->muIndexCount + added);
}

void SpriteDrawBufferManager::EnableScissorRectangle(bool enable)
{
    mbScissorPending = true;
    mbPendingScissorEnable = enable;
}

void SpriteDrawBufferManager::SetScissorRectangle(int x, int y, int width, int height)
{
    mbScissorPending = true;
    miPendingScissorX = x;
    miPendingScissorY = y;
    miPendingScissorWidth = width;
    miPendingScissorHeight = height;
}

void SpriteDrawBufferManager::Flush()
{
    const SpriteBatch& current = maBatches[miCurrentBatch];
    // The frame's held clear goes first, before any scissor it must not be clipped by.
    if ((current.miTextureId != -1 && current.muIndexCount != 0) || mbScissorPending)
        Quenlaris::Vdl::FrameTracker::BeforeDraw();
    if (current.miTextureId != -1 && current.muIndexCount != 0) {
        CSGraphics::CopyTriStripData(mpVertices, muVertexBuffer, muVertexArray, muIndexBuffer, muVertexCount,
                                     current.muFirstIndex + current.muIndexCount, mpIndices);
        for (int i = 0; i <= miCurrentBatch; ++i) {
            SpriteBatch& batch = maBatches[i];
            if (batch.miTextureId != -1 && batch.muIndexCount != 0) {
                if (batch.mbScissorChange) {
                    CSGraphics::ActualSetScissorRectangle(batch.miScissorX, batch.miScissorY,
                                                          batch.miScissorWidth, batch.miScissorHeight);
                    CSGraphics::ActualEnableScissorRectangle(batch.mbScissorEnable);
                }
                CSGraphics::RenderTriStrip(batch.miTextureId, 0, 0, batch.muFirstIndex, batch.muIndexCount,
                                           batch.mfPreMultiply);
            }
        }
        CSGraphics::FinishRenderTriStrip(muVertexCount, current.muFirstIndex + current.muIndexCount);
    }
    // A scissor change asked after the last sprite (a clip frame closing at the end of the 2D
    // pass) reaches GL now: left pending, the test would stay on into the next frame and clip its
    // clear and its world to the last clip rectangle.
    DiscardFrame();
}

void SpriteDrawBufferManager::RenderEnd()
{
    Flush();
}

void SpriteDrawBufferManager::DiscardFrame()
{
    if (mbScissorPending) {
        CSGraphics::ActualSetScissorRectangle(miPendingScissorX, miPendingScissorY, miPendingScissorWidth,
                                              miPendingScissorHeight);
        CSGraphics::ActualEnableScissorRectangle(mbPendingScissorEnable);
        mbScissorPending = false;
    }
    FreeBatches();
    muVertexCount = 0;
    miCurrentBatch = 0;
}

bool SpriteDrawBufferManager::Release()
{
    miCurrentBatch = 0;
    FreeBatches();
    if (mpAllocator && mpIndices)
        mpAllocator->Free(mpIndices, K_INDEX_BUFFER_BYTES);
    mpIndices = nullptr;
    muVertexCount = 0;
    if (mpAllocator && mpVertices)
        mpAllocator->Free(mpVertices, K_VERTEX_BUFFER_BYTES);
    mpVertices = nullptr;
    mpAllocator = nullptr;
    return true;
}

} // namespace CSGraphics
