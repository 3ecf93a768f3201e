#pragma once
// What every 3D draw of the world shares: the global shader parameters of the four model effects
// ("DrawModel", "DrawWater", "DrawSpecular", "DrawIlluminance"), written once per drawn frame
// (the camera's view-projection and eye, the simulation time, the lights of the lighting in
// force, the point lights and the shadow light's view-projection); the technique the models draw
// with while the world is drawn from the camera; and the camera's frustum, against which models
// are culled. Static; main thread only.
//
// Each drawn frame of the world: the camera's UpdateRenderProperties, CreateDrawModelGlobalParameters
// (only while mbEffectCacheValid is false, so once), UpdateGlobalParameters(camera),
// StartDrawingFromCamera, the world's draws, StopDrawingFromCamera.
//
// A global value is uploaded to a program when the program is made current. So that the values
// of a new frame (or a draw with another projection) reach programs that stay current, writing
// them leaves no program current: the next draw makes its program current and uploads them.
//
// The world is drawn in the render space, whose x is the world's mirrored (the models' world
// matrices and the camera's view mirror it); the light direction is in that space.

#include <array>
#include <cstddef>

#include "VySTL/string.h"
#include "XnaFramework/BoundingFrustum.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/ModelDrawState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class EffectParameter;
}
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Camera;

// The technique, the camera's frustum and the light direction every model's draw reads live in
// ModelDrawState, beside the models; the renderer sets them.
class Rendering : public ModelDrawState {
public:
    using BoundingFrustum = Microsoft::Xna::Framework::BoundingFrustum;
    using EffectParameter = Microsoft::Xna::Framework::Graphics::EffectParameter;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_NUM_EFFECTS = 4;
    static constexpr int KI_NUM_GLOBAL_PARAMETERS = 32;
    // The slots of a row, named as the effects' uniforms (Model3D::KA_PARAMETER_NAMES).
    enum EGlobalParameter : int {
        E_WORLD = 0,
        E_VIEW_PROJECTION = 1,
        E_TIME = 2,
        E_LIGHT_DIRECTION = 3,
        E_LIGHT_COLOR = 4,
        E_POINT_LIGHT1_POSITION = 5,
        E_POINT_LIGHT1_RANGE = 6,
        E_POINT_LIGHT1_ATTENUATION = 7,
        E_POINT_LIGHT1_COLOR = 8,
        E_SHOW_POINT_LIGHT1 = 9,
        E_POINT_LIGHT2_POSITION = 10,
        E_POINT_LIGHT2_RANGE = 11,
        E_POINT_LIGHT2_ATTENUATION = 12,
        E_POINT_LIGHT2_COLOR = 13,
        E_SHOW_POINT_LIGHT2 = 14,
        E_LIGHT1_DIRECTION = 15,
        E_LIGHT1_COLOR = 16,
        E_LIGHT2_DIRECTION = 17,
        E_LIGHT2_COLOR = 18,
        E_LIGHT3_DIRECTION = 19,
        E_LIGHT3_COLOR = 20,
        E_LIGHT4_DIRECTION = 21,
        E_LIGHT4_COLOR = 22,
        E_LIGHT5_DIRECTION = 23,
        E_LIGHT5_COLOR = 24,
        E_AMBIENT_COLOR = 25,
        E_LIGHT_VIEW_PROJ = 26,
        E_UNNAMED = 27,
        E_FLASH_AMOUNT = 28,
        E_OBJECT_COLOUR = 29,
        E_DEPTH_BIAS = 30,
        E_VIEW_POSITION = 31,
    };
    static constexpr float KF_DEPTH_BIAS = 0.001f;
    // The technique named between StartDrawingFromCamera and StopDrawingFromCamera.
    static constexpr const char* K_CAMERA_TECHNIQUE = "DrawWithShadowMap";

    // Rebuilds the table from the back end's effects: for each of the four effects (a row stays
    // empty when the back end has no effect of the name), every parameter its techniques declare,
    // the first of each name kept, as a parameter over the effect's global value memory; each
    // slot gets the parameter of its name (null when the effect declares none). Then the cache is
    // valid.
    static void CreateDrawModelGlobalParameters();
    // The most bytes the table's values can hold, read from the back end's effects without making
    // the table (every parameter each technique declares, 4 x rows x columns bytes each): room
    // given at a load for what the first frame's table holds.
    static std::size_t GetGlobalValueBytesBound();
    // The frame's shadow matrix and light directions, then the values of every row that has a
    // view-projection, from the camera (in the game the world camera) and the lighting in force.
    static void UpdateGlobalParameters(Camera& camera);
    // The shadow light's view-projection over what the camera (the world camera when none is
    // given) sees, from the lighting in force; refreshes the light direction.
    static Matrix CreateLightViewProjectionMatrix();
    static Matrix CreateLightViewProjectionMatrix(const Camera& camera);
    // The technique becomes "DrawWithShadowMap" and the frustum the world camera's (the
    // camera's, when given).
    static void StartDrawingFromCamera();
    static void StartDrawingFromCamera(const Camera& camera);
    // The technique becomes empty.
    static void StopDrawingFromCamera();
    // Writes the view-projection of every row and makes the frustum its, for draws seen through
    // another projection (the backdrop's); drawing from the camera again takes the camera's back.
    static void DrawFromViewProjection(const Matrix& viewProjection);

    // Read-only views of the statics (every model draw reads them, so nothing is copied).
    static Matrix getLightsViewProjectionMatrix() { return mLightsViewProjectionMatrix; }
    // The slot of a row; null outside the table or where the effect has no such parameter.
    static EffectParameter* GetGlobalParameter(int effect, int slot);

    // Frees every parameter, empties the table and makes the cache invalid, so the next world
    // frame builds it again (the back end's effects were prepared again).
    static void ReleaseGlobalParameters();

    // The four effects' names, in the table's row order: "DrawModel", "DrawWater", "DrawSpecular",
    // "DrawIlluminance".
    static const std::array<vystl::string, KI_NUM_EFFECTS> mEffectNames;

    static inline bool mbEffectCacheValid = false;

private:
    // Tests set the light through it (RenderingTestAccess.h, beside the sources).
    friend class RenderingTestAccess;

    // The shadow light's view-projection, zero until the first frame.
    static inline Matrix mLightsViewProjectionMatrix{};
    static void WriteRow(int effect, const Camera& camera, const Vector3 sideLights[3]);
    // Leaves no program current, so the next draw uploads the values written.
    static void ForgetCurrentProgram();

    static inline std::array<std::array<EffectParameter*, KI_NUM_GLOBAL_PARAMETERS>, KI_NUM_EFFECTS>
        mGlobalParameters{};
};

} // namespace ZarvoLib
