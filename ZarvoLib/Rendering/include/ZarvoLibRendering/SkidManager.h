#pragma once
// The skid marks of one kind (tyre marks, or tracks in snow): the manager makes and owns the
// skids, ages them, removes the faded ones, keeps the total length of those not yet fading near
// 300 m by picking the oldest to fade, and draws them. The vehicles keep
// pointers to the skids they lay; a skid is removed only after every vehicle has forgotten it
// (WorldScreen::RemoveSkidReference).
//
// Storage is fixed, so play makes no heap calls: the manager hands out skids from a pool of 300,
// made with the manager; AddSkid answers null once all 300 are in use, and every operation given
// a null skid does nothing.
//
// Drawing has two forms that give the same pixels (the render test shows it): one call per skid,
// which play uses, and every strip copied, in creation order, into one client-memory strip, each
// joined to the next by two repeated vertices (triangles of no area that draw nothing; every strip
// has an even count, so each keeps its winding), drawn with one call. bench/skids times both: on
// the software renderer the joined strip was about 11 % slower (its copy and the 4 empty
// triangles per join cost more than 299 calls save), so it is kept only for that comparison.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibRendering/Skid.h"

namespace Microsoft::Xna::Framework::Graphics {
class GraphicsDevice;
} // namespace Microsoft::Xna::Framework::Graphics

namespace ZarvoLib {

class SkidManager {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    static constexpr int KI_MAX_SKIDS = 300;
    // Above this total length of skids not yet fading, the oldest starts to fade (m).
    static constexpr float KF_MAX_TOTAL_LENGTH = 300.0f;
    // How Draw sends the strips: one call per skid, or all as one strip in one call.
    enum EDrawForm : int { E_DRAW_ONE_CALL_EACH = 0, E_DRAW_AS_ONE = 1 };
    // The joined strip: every skid full, and two joining vertices before each but the first.
    static constexpr int KI_MAX_JOINED_VERTICES = KI_MAX_SKIDS * (Skid::KI_MAX_VERTICES + 2) - 2;

    SkidManager();
    SkidManager(SkidManager&&) = default;
    SkidManager& operator=(SkidManager&&) = default;

    // A new empty skid of the colour; fades: whether it fades with age once picked; alpha: its
    // opacity, 0 to 1. Null when all KI_MAX_SKIDS are in use.
    Skid* AddSkid(Color colour, bool fades, float alpha);
    // A cross-section of the width (m) at the position (m).
    void AddSkidPoint(Skid* skid, Vector3 position, float width)
    {
        if (skid != nullptr)
            skid->AddPoint(position, width);
    }
    // The skid gets no more points.
    void StopSkid(Skid* skid)
    {
        if (skid != nullptr)
            skid->mbStopped = true;
    }
    // The skid fades out over 1 s of game time and is then removed.
    void FadeSkidQuickly(Skid* skid)
    {
        if (skid != nullptr)
            skid->FadeQuickly();
    }
    // Every skid fades out quickly (the blizzard's end).
    void QuickFadeAllSkids()
    {
        for (Skid* skid : maSkids)
            FadeSkidQuickly(skid);
    }
    // The skid flashes (to alpha 1 and back).
    void HighlightSkid(Skid* skid)
    {
        if (skid != nullptr)
            skid->Highlight();
    }
    // The skid runs through dark red and the colour given (a skill shot).
    void HighlightSkidRed(Skid* skid, Color colour)
    {
        if (skid != nullptr)
            skid->HighlightRed(colour);
    }
    // The vehicles forget the skid, then it goes back to the pool; a skid not in use is ignored.
    void RemoveSkid(Skid* skid);
    // Ages the skids, removes the faded ones and picks one to fade when the total is too long.
    void Update();
    // The strip of every skid of at least two cross-sections, in creation order, with the effect
    // and blend state in force; on low-performance hardware only highlighted skids. In the form
    // set: by default all joined into one strip and one call, so a frame of play makes one draw
    // for its skids however many there are (one call per skid made 48 of a steady frame's 83 draws
    // in the first classic level and 115 of 150 in the first endless one).
    void Draw(Microsoft::Xna::Framework::Graphics::GraphicsDevice& device);
    void setDrawForm(EDrawForm form) { meDrawForm = form; }
    EDrawForm getDrawForm() const { return meDrawForm; }
    // Every skid stopped and removed.
    void ClearAllSkids();
    int getSkidCount() const { return static_cast<int>(maSkids.size()); }
    Skid* getSkid(int index) const { return maSkids[static_cast<size_t>(index)]; }
    // Of the skids not fading with age, at the last update (m).
    float getTotalLength() const { return mfTotalLength; }

private:
    // Whether the skid is drawn this frame.
    static bool IsDrawn(const Skid& skid, bool lowPerformance);
    // The drawn skids joined into maJoined; answers the vertex count.
    int Join(bool lowPerformance);

    std::unique_ptr<Skid[]> mpPool;
    // Room for the joined strip, made with the manager.
    std::unique_ptr<Skid::Vertex[]> maJoined;
    EDrawForm meDrawForm = E_DRAW_AS_ONE;
    // In use, in creation order; and free, the next to hand out last. Both have room for the
    // whole pool from the start.
    vystl::vector<Skid*> maSkids;
    vystl::vector<Skid*> maFreeSkids;
    float mfTotalLength = 0.0f;
    int miNextId = 1;
};

} // namespace ZarvoLib
