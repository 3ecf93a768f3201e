// The stage's debug view: its traffic splines in eight colours, the lane numbers where each
// spline enters and leaves the play area, and its danger zones. Labels of splines that come from
// a screen edge are pinned to that edge of the 1280 x 720 layout.

#include <algorithm>

#include "VyStdC/Integer.h"
#include "XnaDevice/SpriteBatch.h"
#include "ZarvoLibLevel/LineBrush.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibView/Fonts.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace Gfx = Microsoft::Xna::Framework::Graphics;

PhysicsDrawingSystem::LineBrush* Stage::mLineBrush = nullptr;

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using Vector3 = Microsoft::Xna::Framework::Vector3;

const Gfx::Color KA_SPLINE_COLOURS[] = {
    Gfx::Color(255, 238, 17), Gfx::Color(255, 138, 0),   Gfx::Color(226, 0, 0),   Gfx::Color(153, 153, 255),
    Gfx::Color(51, 153, 255), Gfx::Color(102, 204, 255), Gfx::Color(51, 204, 51), Gfx::Color(255, 102, 204),
};
constexpr int KI_SPLINE_COLOUR_COUNT =
    static_cast<int>(sizeof KA_SPLINE_COLOURS / sizeof KA_SPLINE_COLOURS[0]);

// Label positions at the layout's edges, pixels.
constexpr float KF_LEFT_EDGE = 30.0f;
constexpr float KF_RIGHT_EDGE = 1250.0f;
constexpr float KF_TOP_EDGE = 30.0f;
constexpr float KF_BOTTOM_EDGE = 690.0f;
constexpr float KF_LABEL_SCALE = 0.5f;
constexpr float KF_LABEL_DEPTH = 0.5f;
const Vector2 K_LABEL_OFFSET(-10.0f, -18.0f);

Vector2 ToScreen(Vector3 world)
{
    return WorldScreen::WorldToScreenPosition(world, true);
}

// A lane number at a spline's screen point, or at the edge its road comes from (or goes to).
void DrawLaneLabel(int lane, Vector2 point, bool west, bool east, bool south, bool north, Gfx::Color colour)
{
    char16_t text[34] = {};
    Vy::StdC::I32toa(lane, text, 10);
    const float x = west ? KF_LEFT_EDGE : (east ? KF_RIGHT_EDGE : point.X);
    const float y = south ? KF_BOTTOM_EDGE : (north ? KF_TOP_EDGE : point.Y);
    View::mSpriteBatch->DrawString(Fonts::mMenuFont, text, Vector2(x, y) + K_LABEL_OFFSET, colour, 0.0f,
                                   Vector2::mZero, KF_LABEL_SCALE, Gfx::SpriteEffects::None, KF_LABEL_DEPTH,
                                   true);
}

} // namespace

void Stage::LoadBrush()
{
    if (mLineBrush != nullptr || View::mGraphicsDevice == nullptr)
        return;
    mLineBrush = new PhysicsDrawingSystem::LineBrush(4, Gfx::Color(0, 0, 0, 150));
    mLineBrush->Load(View::mGraphicsDevice);
}

void Stage::Draw(Gfx::SpriteBatch* batch)
{
    if (mLineBrush == nullptr)
        return;

    for (size_t k = 0; k < maTrafficSplines.size(); ++k) {
        mLineBrush->setColor(KA_SPLINE_COLOURS[k % KI_SPLINE_COLOUR_COUNT]);
        const vystl::vector<SplinePoint>& points = maTrafficSplines[k].mPoints;
        for (size_t i = 1; i < points.size(); ++i)
            mLineBrush->Draw(batch, ToScreen(points[i - 1].mA), ToScreen(points[i].mA));
    }

    // Labels need the view's batch and the menu font.
    if (View::mSpriteBatch != nullptr && Fonts::mMenuFont != nullptr) {
        for (const SplineInfo& info : maSplineInfos) {
            const auto spline =
                std::find_if(maTrafficSplines.begin(), maTrafficSplines.end(),
                             [&info](const TrafficSpline& s) { return s.mName == info.mName; });
            if (spline == maTrafficSplines.end())
                continue;
            float entry = 0.0f;
            spline->GetNextInPlayAreaPoint(0.0f, true, entry);
            DrawLaneLabel(info.miFromLane, ToScreen(spline->PositionAlongSpline(entry)), info.getFromWest(),
                          info.getFromEast(), info.getFromSouth(), info.getFromNorth(),
                          Gfx::Color::getWhite());
            float exit = 0.0f;
            spline->GetNextOutOfPlayAreaPoint(entry, true, exit);
            DrawLaneLabel(info.miToLane, ToScreen(spline->PositionAlongSpline(exit)), info.getToWest(),
                          info.getToEast(), info.getToSouth(), info.getToNorth(), Gfx::Color::getLightBlue());
        }
    }

    mLineBrush->setColor(Gfx::Color::getBlack());
    for (const Vector4& zone : maDangerZones) {
        const Vector2 a = ToScreen(Vector3(zone.X, zone.Y, 0.0f));
        const Vector2 b = ToScreen(Vector3(zone.Z, zone.Y, 0.0f));
        const Vector2 c = ToScreen(Vector3(zone.Z, zone.W, 0.0f));
        const Vector2 d = ToScreen(Vector3(zone.X, zone.W, 0.0f));
        mLineBrush->Draw(batch, a, b);
        mLineBrush->Draw(batch, b, c);
        mLineBrush->Draw(batch, c, d);
        mLineBrush->Draw(batch, d, a);
    }
}

} // namespace ZarvoLib
