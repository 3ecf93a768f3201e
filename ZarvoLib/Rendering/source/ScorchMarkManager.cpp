/*
 * Keeps a capped list of scorch marks and adds their quads to the sprite batches on every update.
 * Add fixes a mark's random turn and axes once, RemoveScorchMarksWithinRadius clears an area, and
 * Update gives each image a layer of the scorch group and draws the marks in list order, oldest
 * first, with an alpha taken from their place in the list.
 */
#include "ZarvoLibRendering/ScorchMarkManager.h"

#include <algorithm>
#include <cmath>

#include "XnaGraphics/Color.h"
#include "ZarvoLibRendering/SpriteManager3d.h"

namespace ZarvoLib {

namespace {

constexpr float K_TWO_PI = 6.2831854820251465f;

} // namespace

void ScorchMarkManager::Add(Vector3 position, float size, ImageDictionary::EImage image)
{
    while (static_cast<int>(maScorchMarks.size()) >= KI_MAX_SCORCH_MARKS)
        maScorchMarks.erase(maScorchMarks.begin());
    ScorchMark mark;
    mark.mPosition = Vector3(position.X, position.Y, KF_Z_SCORCH_MARKS);
    mark.mfSize = size;
    mark.meImage = image;
    mark.mfAngle = static_cast<float>(mRandom.NextDouble()) * K_TWO_PI;
    mark.mRight = Vector3(-std::sin(mark.mfAngle), -std::cos(mark.mfAngle), 0.0f) * size;
    // Crossing with the z axis gives a second side of equal length at a right angle: angle 0 and
    // size 2 make right (0, -2, 0) and down (2, 0, 0).
    mark.mDown = Vector3::Cross(Vector3::mUnitZ, mark.mRight);
    maScorchMarks.push_back(mark);
}

void ScorchMarkManager::RemoveScorchMarksWithinRadius(Vector3 centre, float radius)
{
    maScorchMarks.erase(std::remove_if(maScorchMarks.begin(), maScorchMarks.end(),
                                       [&](const ScorchMark& mark) {
                                           // A mark goes when its size and the radius overlap; the
                                           // distance is taken in three dimensions, so the
                                           // centre's height counts too.
                                           return Vector3::Distance(mark.mPosition, centre) <
                                                  mark.mfSize + radius;
                                       }),
                        maScorchMarks.end());
}

void ScorchMarkManager::Update(SpriteManager3d& sprites)
{
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    constexpr auto group = SpriteManager3d::E_BATCH_SCORCH_MARK;
    // Layer 0 keeps the group's own image; other images take the next layers in the order they
    // first appear. A mark of a sixth image would find no layer and is not drawn.
    ImageDictionary::EImage layerImages[SpriteManager3d::KI_NUM_LAYERS] = {
        ImageDictionary::E_IMAGE_SCORCHMARK};
    int layersUsed = 1;
    const int count = static_cast<int>(maScorchMarks.size());
    for (int i = 0; i < count; ++i) {
        const ScorchMark& mark = maScorchMarks[static_cast<size_t>(i)];
        int layer = 0;
        // The layer of an image already seen this update is reused; stopping at layersUsed means
        // the image is new.
        while (layer < layersUsed && layerImages[layer] != mark.meImage)
            ++layer;
        if (layer == layersUsed) {
            if (layersUsed == SpriteManager3d::KI_NUM_LAYERS)
                continue;
            layerImages[layersUsed++] = mark.meImage;
            sprites.GetBatch(group, layer).mpTexture = ImageDictionary::GetTexture(mark.meImage);
        }
        sprites.GetBatch(group, layer)
            .AddQuad(mark.mPosition, mark.mRight, mark.mDown, Color(Color::getWhite(), GetAlpha(i, count)));
    }
}

} // namespace ZarvoLib
