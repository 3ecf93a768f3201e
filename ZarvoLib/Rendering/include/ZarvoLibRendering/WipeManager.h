#pragma once
// The screen wipe the ground draws among its effects, in the least form the ground needs until it
// is built: nothing activates a wipe, so nothing is drawn. The tornado sets its shape (the black
// area right of the funnel); the shape is only stored.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class Camera;

class WipeManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    static constexpr int KI_MAX_SHAPE_VERTICES = 5;

    // The masked draw while a wipe is active (never yet).
    void Draw(Camera& /*camera*/) { }
    // The shape's vertex count, held to 0 ... 5.
    void SetVertexCount(int count)
    {
        miShapeVertexCount = count < 0 ? 0 : (count > KI_MAX_SHAPE_VERTICES ? KI_MAX_SHAPE_VERTICES : count);
    }
    // Shape vertex index (0 ... 4; any other index is ignored) at p, screen pixels.
    void SetWipeVertex(int index, Vector2 p)
    {
        if (index >= 0 && index < KI_MAX_SHAPE_VERTICES)
            maShapeVertices[index] = p;
    }
    int getVertexCount() const { return miShapeVertexCount; }
    Vector2 getWipeVertex(int index) const { return maShapeVertices[index]; }

private:
    Vector2 maShapeVertices[KI_MAX_SHAPE_VERTICES];
    int miShapeVertexCount = KI_MAX_SHAPE_VERTICES;
};

} // namespace ZarvoLib
