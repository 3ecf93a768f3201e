/*
 * Gathers coloured, textured quads into fixed-size batches and draws each batch with one indexed
 * call per effect pass. LoadLevel allocates the batches from K_GROUPS, one per group and layer,
 * and has to run before any quad is accepted. The add methods turn a centre and two edge vectors
 * into vertices and indices. Draw sends the batches of one drawing stage and leaves their quads in
 * place, so Clear must be called before a new set is gathered.
 */
#include "ZarvoLibRendering/SpriteManager3d.h"

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Plane.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/HostGraphics.h"

namespace ZarvoLib {

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Plane;
using Microsoft::Xna::Framework::Vector4;

// LoadLevel leaves such a batch without a texture, and Draw skips it for as long as mpTexture
// stays null.
constexpr int K_NO_IMAGE = -1;

// The settings of one group, which LoadLevel copies into the batch of each layer. The row's
// position in K_GROUPS is its EBatch value, so the two orders must agree.
struct Group {
    int image; // an image-table row, or none
    int capacity; // quads per layer
    SpriteManager3d::EWhenToDraw when;
    bool depthTest;
};

constexpr SpriteManager3d::EWhenToDraw GROUND = SpriteManager3d::E_ON_GROUND;
constexpr SpriteManager3d::EWhenToDraw OVER = SpriteManager3d::E_OVER_OBJECTS;

// By EBatch.
constexpr Group K_GROUPS[SpriteManager3d::E_NUM_BATCHES] = {
    {ImageDictionary::E_IMAGE_SPLINE_ARROW, 1, OVER, false},
    {ImageDictionary::E_IMAGE_SHADOW_MONEYBAG, 1, OVER, false},
    {ImageDictionary::E_IMAGE_YOU, 1, OVER, false},
    {ImageDictionary::E_IMAGE_SPLINE_DASH, 1, OVER, true},
    {ImageDictionary::E_IMAGE_BLOB, 1, OVER, true},
    {ImageDictionary::E_IMAGE_GLINT, 20, OVER, true},
    {ImageDictionary::E_IMAGE_SCORCHMARK, 20, GROUND, true},
    {ImageDictionary::E_IMAGE_CAR_SHADOW, 50, GROUND, true},
    {ImageDictionary::E_IMAGE_GLOW_SMASHBREAKER, 3, GROUND, true},
    {ImageDictionary::E_IMAGE_TORNADO01, 32, GROUND, true},
    {ImageDictionary::E_IMAGE_MELTED_ICE_PUDDLE, 20, GROUND, true},
    {ImageDictionary::E_IMAGE_GLOW_MAGNET, 1, GROUND, true},
    {ImageDictionary::E_IMAGE_IMPACT_PARTICLE, 200, GROUND, true},
    {ImageDictionary::E_IMAGE_DEATHRAY, 1, OVER, false},
    {ImageDictionary::E_IMAGE_ONE_RING, 3, OVER, false},
    {ImageDictionary::E_IMAGE_UFO_SCORCH, 24, GROUND, true},
    {ImageDictionary::E_IMAGE_INDICATOR, 10, OVER, true},
    {K_NO_IMAGE, 40, OVER, true},
    {ImageDictionary::E_IMAGE_MANHOLE, 4, GROUND, true},
    {ImageDictionary::E_IMAGE_MANHOLE_COVER, 4, GROUND, true},
    {ImageDictionary::E_IMAGE_MANHOLE_COVER_SPRAY, 4, GROUND, true},
    {ImageDictionary::E_IMAGE_MANHOLE_COVER, 4, OVER, false},
    {ImageDictionary::E_IMAGE_MANHOLE_COVER_SPRAY, 4, OVER, false},
    {ImageDictionary::E_IMAGE_MANHOLE_SPRAY, 4, OVER, false},
    {ImageDictionary::E_IMAGE_MANHOLE_WAVE, 8, GROUND, true},
    {ImageDictionary::E_IMAGE_BLOB, 40, OVER, true},
};

// Guards the batch lookup: both numbers go into an array index, and one out of range would reach
// another batch or leave the array.
bool IsBatch(int batch, int layer)
{
    return batch >= 0 && batch < SpriteManager3d::E_NUM_BATCHES && layer >= 0 &&
           layer < SpriteManager3d::KI_NUM_LAYERS;
}

} // namespace

// The corners come in strip order: a takes the low U and high V, b the low U and low V, c the high
// U and high V, d the high U and low V. When the batch is full or has no arrays, the quad is
// dropped without notice.
void SpriteManager3d::Batch::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 lowUV,
                                     Vector2 highUV, Color colour)
{
    if (miQuadCount >= miCapacity || !mpVertices || !mpIndices)
        return;
    const Vector4 vertexColour = colour.ToVector4();
    const int n = miVertexCount;
    const Vector3 corners[4] = {a, b, c, d};
    const Vector2 uvs[4] = {Vector2(lowUV.X, highUV.Y), lowUV, highUV, Vector2(highUV.X, lowUV.Y)};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = mpVertices[n + i];
        vertex.Position = corners[i];
        vertex.Color = vertexColour;
        vertex.TextureCoordinate = uvs[i];
    }
    // The two triangles share the edge from b to c. The second quad starts at vertex 4 and gets
    // the indices 4, 5, 6 and 6, 5, 7. The largest capacity in K_GROUPS is 200 quads, or 800
    // vertices, well within 16 bits.
    const uint16_t base = static_cast<uint16_t>(n);
    const uint16_t indices[6] = {base,
                                 static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 1),
                                 static_cast<uint16_t>(base + 3)};
    for (int i = 0; i < 6; ++i)
        mpIndices[miIndexCount + i] = indices[i];
    ++miQuadCount;
    miVertexCount += 4;
    miIndexCount += 6;
}

// Right and down are full edge lengths, hence the halves. With centre 0, right (2, 0, 0) and down
// (0, -4, 0), a is (-1, -2, 0), b (-1, 2, 0), c (1, -2, 0) and d (1, 2, 0).
void SpriteManager3d::Batch::AddQuad(Vector3 centre, Vector3 right, Vector3 down, Color colour)
{
    const Vector3 a = centre + (down - right) * 0.5f;
    const Vector3 b = centre - (right + down) * 0.5f;
    const Vector3 c = centre + (right + down) * 0.5f;
    const Vector3 d = centre + (right - down) * 0.5f;
    // The UVs are read when the quad is added, so the texture must be set by then; a later change
    // does not alter quads already stored.
    const Vector2 low = mpTexture ? mpTexture->GetLowUVs() : Vector2();
    const Vector2 high = mpTexture ? mpTexture->GetHighUVs() : Vector2();
    AddQuad(a, b, c, d, low, high, colour);
}

SpriteManager3d::~SpriteManager3d()
{
    UnloadLevel();
}

void SpriteManager3d::LoadLevel()
{
    for (int layer = 0; layer < KI_NUM_LAYERS; ++layer) {
        for (int group = 0; group < E_NUM_BATCHES; ++group) {
            const Group& row = K_GROUPS[group];
            // The layers of a group lie side by side. Draw walks the array in order, so groups are
            // drawn in table order and, within a group, from layer 0 up.
            Batch& batch = maBatches[group * KI_NUM_LAYERS + layer];
            // Frees what an earlier load left, so loading twice without an unload does not leak.
            // Deleting a null pointer does nothing.
            delete[] batch.mpVertices;
            delete[] batch.mpIndices;
            batch.mpTexture = row.image == K_NO_IMAGE ? nullptr : ImageDictionary::GetTexture(row.image);
            // Each quad needs four vertices and six indices, so a capacity of 50 allocates 200 and
            // 300.
            batch.mpVertices = new Vertex[static_cast<size_t>(row.capacity) * 4];
            batch.mpIndices = new uint16_t[static_cast<size_t>(row.capacity) * 6];
            batch.miQuadCount = batch.miVertexCount = batch.miIndexCount = 0;
            batch.miCapacity = row.capacity;
            batch.meWhenToDraw = row.when;
            batch.mbDepthTest = row.depthTest;
        }
    }
}

void SpriteManager3d::UnloadLevel()
{
    // The textures are cells of the level's sheets, which may go once the level has: the batches
    // let go of them too, and the next load finds them again.
    for (Batch& batch : maBatches) {
        // With the pointers nulled after the delete, AddQuad refuses new quads and a second
        // unload, such as the destructor's, has nothing to free twice.
        delete[] batch.mpVertices;
        delete[] batch.mpIndices;
        batch.mpVertices = nullptr;
        batch.mpIndices = nullptr;
        batch.mpTexture = nullptr;
        batch.miQuadCount = batch.miVertexCount = batch.miIndexCount = 0;
    }
}

// Only the counts go back to zero. The arrays and textures stay, so the batches can be filled
// again at once.
void SpriteManager3d::Clear()
{
    for (Batch& batch : maBatches)
        batch.miQuadCount = batch.miVertexCount = batch.miIndexCount = 0;
}

void SpriteManager3d::AddSprite(EBatch batch, Vector3 centre, Vector3 right, Vector3 down, Color colour)
{
    if (IsBatch(batch, 0))
        GetBatch(batch, 0).AddQuad(centre, right, down, colour);
}

void SpriteManager3d::AddCameraSprite(EBatch batch, int layer, Vector3 position, Vector2 size, float angle,
                                      Color colour)
{
    if (!IsBatch(batch, layer))
        return;
    // Both edges are turned about the camera's forward axis, so the quad stays square to the view
    // at any angle. Size holds the full width and height.
    const Matrix& camera = WorldScreenCamera::mCamera.mPosition.mWorldMatrix;
    const Matrix turn = Matrix::CreateFromAxisAngle(camera.getForward(), angle);
    const Vector3 right = Vector3::TransformNormal(camera.getRight() * size.X, turn);
    const Vector3 down = Vector3::TransformNormal(camera.getDown() * size.Y, turn);
    GetBatch(batch, layer).AddQuad(position, right, down, colour);
}

void SpriteManager3d::AddCameraSprite(EBatch batch, Vector3 position, Vector2 size, float angle, Color colour)
{
    AddCameraSprite(batch, 0, position, size, angle, colour);
}

void SpriteManager3d::Draw(EWhenToDraw when)
{
    Gfx::GraphicsDevice* device = HostGraphics::getDevice();
    Gfx::BasicEffect* effect = HostGraphics::getTexturedEffect();
    if (!device || !effect)
        return;
    device->setVertexDeclaration(HostGraphics::getTexturedColouredVertexDeclaration());
    Gfx::RenderState& state = device->getRenderState();
    // The quads are blended, so they leave the depth buffer alone and cannot hide each other.
    // Batches that ask for the depth test are still hidden by nearer objects already in it.
    state.setDepthBufferWriteEnable(false);
    state.setDepthBufferEnable(true);
    state.setAlphaBlendEnable(true);
    // The source is added as it is and the target is scaled by 1 - alpha, so colours must already
    // be multiplied by alpha. A source of 0.3 with alpha 0.5 over 0.8 gives 0.3 + 0.4 = 0.7.
    state.setSourceBlend(Gfx::Blend::One);
    state.setDestinationBlend(Gfx::Blend::InverseSourceAlpha);
    // The world's x is mirrored, as the models draw it.
    const Matrix world = Matrix::CreateReflection(Plane(Vector3(1.0f, 0.0f, 0.0f), 0.0f));
    for (Batch& batch : maBatches) {
        if (!batch.mpTexture || batch.meWhenToDraw != when || batch.miQuadCount < 1)
            continue;
        // Switched off for this batch alone and back on after it, so the next batch can rely on
        // the test being on.
        if (!batch.mbDepthTest)
            state.setDepthBufferEnable(false);
        effect->setAlpha(1.0f);
        effect->setTexture(CGtTextureArray::GetTexture(batch.mpTexture->getTextureIndex()));
        effect->setWorld(world);
        effect->setView(WorldScreenCamera::mCamera.getViewMatrix());
        effect->setProjection(WorldScreenCamera::mCamera.getProjectionMatrix());
        effect->Begin();
        if (effect->getCurrentTechnique()) {
            for (Gfx::EffectPass* pass : effect->getCurrentTechnique()->getPasses()) {
                pass->Begin();
                // The primitive count is in triangles, two to a quad.
                device->DrawUserIndexedPrimitives(Gfx::PrimitiveType::TriangleList, batch.mpVertices, 0,
                                                  batch.miVertexCount, batch.mpIndices, 0,
                                                  batch.miQuadCount * 2);
                pass->End();
            }
        }
        effect->End();
        // The shared effect is handed back with the dot texture, so it does not go on holding this
        // batch's sheet.
        effect->setTexture(HostGraphics::getDot());
        if (!batch.mbDepthTest)
            state.setDepthBufferEnable(true);
    }
    // Depth writes are restored for whatever draws next, while the blend settings stay as set
    // above.
    state.setDepthBufferWriteEnable(true);
}

} // namespace ZarvoLib
