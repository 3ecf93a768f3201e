#pragma once
// Skid marks: each skid is a strip of points (a position and a width each) drawn on the ground
// in one colour. The manager makes and owns the skids; the vehicles keep pointers to the ones
// they lay. This form keeps the points and draws nothing; it drops no skid before it is destroyed
// itself.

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

    Microsoft::Xna::Framework::Graphics::Color mColour;
    bool mbFades = false;
    float mfAlpha = 0.0f;
    bool mbStopped = false;
    bool mbHighlighted = false;
    vystl::vector<Point> maPoints;
};

class SkidManager {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // A new empty skid of the colour; fades: whether it fades out once stopped; alpha: its
    // opacity, 0 to 1.
    Skid* AddSkid(Color colour, bool fades, float alpha)
    {
        maSkids.push_back(std::make_unique<Skid>());
        Skid* skid = maSkids.back().get();
        skid->mColour = colour;
        skid->mbFades = fades;
        skid->mfAlpha = alpha;
        return skid;
    }
    // Extends the skid to the position (metres) with a strip of the width (metres).
    void AddSkidPoint(Skid* skid, Vector3 position, float width)
    {
        if (skid != nullptr)
            skid->maPoints.push_back({position, width});
    }
    // The skid gets no more points.
    void StopSkid(Skid* skid)
    {
        if (skid != nullptr)
            skid->mbStopped = true;
    }
    // The skid is deleted; the vehicles forget it first (the traffic's and the parked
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
        for (auto& skid : maSkids)
            FadeSkidQuickly(skid.get());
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

    vystl::vector<std::unique_ptr<Skid>> maSkids;
};

} // namespace ZarvoLib
