#pragma once
// Skid marks: each skid is a strip of points (a position and a width each) drawn on the ground
// in one colour. The manager makes and owns the skids; the vehicles keep pointers to the ones
// they lay. This form keeps the points and draws nothing; it drops no skid before it is destroyed
// itself, or before RemoveSkid.
//
// Storage is fixed, so play makes no heap calls: a skid keeps its newest 32 points in a ring (the
// oldest point goes when a 33rd comes), and the manager hands out skids from a pool of 300, made
// with the manager; AddSkid answers null once all 300 are in use, and later calls with a null
// skid do nothing.

#include <array>
#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

class Camera;

class Skid {
public:
    struct Point {
        Microsoft::Xna::Framework::Vector3 mPosition;
        float mfWidth = 0.0f;
    };
    static constexpr int KI_MAX_POINTS = 32;

    // The points kept, oldest first: index 0 to getPointCount() - 1.
    int getPointCount() const { return miPointCount; }
    const Point& getPoint(int index) const
    {
        return maPoints[static_cast<size_t>((miFirstPoint + index) % KI_MAX_POINTS)];
    }
    // Appends the point; when the ring is full the oldest point makes room.
    void AddPoint(const Point& point)
    {
        if (miPointCount == KI_MAX_POINTS) {
            maPoints[static_cast<size_t>(miFirstPoint)] = point;
            miFirstPoint = (miFirstPoint + 1) % KI_MAX_POINTS;
            return;
        }
        maPoints[static_cast<size_t>((miFirstPoint + miPointCount) % KI_MAX_POINTS)] = point;
        ++miPointCount;
    }

    Microsoft::Xna::Framework::Graphics::Color mColour;
    bool mbFades = false;
    float mfAlpha = 0.0f;
    bool mbStopped = false;
    bool mbHighlighted = false;

private:
    std::array<Point, KI_MAX_POINTS> maPoints{};
    int miFirstPoint = 0;
    int miPointCount = 0;
};

class SkidManager {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    static constexpr int KI_MAX_SKIDS = 300;

    SkidManager();
    SkidManager(SkidManager&&) = default;
    SkidManager& operator=(SkidManager&&) = default;

    // A new empty skid of the colour from the pool; fades: whether it fades out once stopped;
    // alpha: its opacity, 0 to 1. Null when all KI_MAX_SKIDS are in use.
    Skid* AddSkid(Color colour, bool fades, float alpha);
    // Extends the skid to the position (metres) with a strip of the width (metres).
    void AddSkidPoint(Skid* skid, Vector3 position, float width)
    {
        if (skid != nullptr)
            skid->AddPoint({position, width});
    }
    // The skid gets no more points.
    void StopSkid(Skid* skid)
    {
        if (skid != nullptr)
            skid->mbStopped = true;
    }
    // The skid goes back to the pool; the vehicles forget it first (the traffic's and the parked
    // vehicles' references are cleared by their managers).
    void RemoveSkid(Skid* skid);
    // The skid fades out at once.
    void FadeSkidQuickly(Skid* skid)
    {
        if (skid != nullptr) {
            skid->mbStopped = true;
            skid->mfAlpha = 0.0f;
        }
    }
    // Every skid fades out at once (the blizzard's end).
    void QuickFadeAllSkids()
    {
        for (Skid* skid : maSkids)
            FadeSkidQuickly(skid);
    }
    // The skid shows highlighted (white) or in the colour given.
    void HighlightSkid(Skid* skid)
    {
        if (skid != nullptr)
            skid->mbHighlighted = true;
    }
    void HighlightSkidRed(Skid* skid, Color colour)
    {
        if (skid != nullptr) {
            skid->mbHighlighted = true;
            skid->mColour = colour;
        }
    }
    // Ages the skids and drops the finished ones (this form drops none).
    void Update() { }
    // One triangle strip per skid, with the blend factors in force (this form draws none).
    void Draw(Camera& /*camera*/) { }
    // Every skid removed. This form keeps them: vehicles may still hold pointers to their skids.
    void ClearAllSkids() { }
    int getSkidCount() const { return static_cast<int>(maSkids.size()); }

private:
    std::unique_ptr<std::array<Skid, KI_MAX_SKIDS>> mpPool;
    // In use, in creation order; and free, the next to hand out last. Both have room for the
    // whole pool from the start.
    vystl::vector<Skid*> maSkids;
    vystl::vector<Skid*> maFreeSkids;
};

} // namespace ZarvoLib
