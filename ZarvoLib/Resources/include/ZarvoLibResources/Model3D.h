#pragma once
// One drawable 3D model in the world: the API-layer model it owns (loaded by path through the
// content manager), the transform that places it, the colour, fade and flash it is drawn with,
// the blend settings its owner chooses, and for every effect of every mesh the handles of the
// named shader parameters drawing sets, looked up once per load.
//
// Positions are stored with x negated. The setters come in two forms: the upper-case ones only
// store (an owner that sets the whole transform each frame calls UpdateWorldMatrix once), the
// lower-case ones keep the world matrix current (setPosition and SetPositionZ replace only its
// translation). The world matrix mirrors the model's x axis, makes its y axis the world's z axis
// and its z axis the world's y axis, each with its own scale, then turns and moves it.
//
// Two states: not loaded (after construction and Unload) and loaded (after Load). Unload may be
// called any number of times. Main thread only.
//
// Drawing (ModelDrawing.cpp), during the world's drawing from the camera: a model whose colour's
// alpha is 0, that is not loaded, or whose sphere lies wholly outside the camera's frustum draws
// nothing and changes no state. Otherwise the device gets the model's blend settings, the depth
// test and depth writes asked for, and the alpha test (pass when greater) on, which stay set;
// then either the back end's simple programs draw it (the model was loaded with the simple
// shader set: the frame's light and camera values are uploaded only when the bind switched
// programs) or each of its effects takes the technique the world pass names and the model's
// world matrix, colour and flash. Models mirror x, so their faces come out clockwise on screen:
// draw them with culling off (the world's objects pass still culls the faces of solid parts that
// cannot show, see Quenlaris::Vdl::ModelMesh::BackFaceScope).

#include <array>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/BoundingSphere.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/RenderStateEnums.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class EffectParameter;
class Model;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class ModelCamera;

class Model3D {
public:
    using BoundingSphere = Microsoft::Xna::Framework::BoundingSphere;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using EffectParameter = Microsoft::Xna::Framework::Graphics::EffectParameter;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using XnaModel = Microsoft::Xna::Framework::Graphics::Model;
    using EBlend = Microsoft::Xna::Framework::Graphics::Blend::EBlend;

    // The parameter slots of a record, in this order; slot 27 has no name and stays empty.
    static constexpr int KI_NUM_PARAMETERS = 32;
    static constexpr int KI_WORLD_PARAMETER = 0;
    static constexpr int KI_UNNAMED_PARAMETER = 27;
    static constexpr int KI_FLASH_AMOUNT_PARAMETER = 28;
    static constexpr int KI_OBJECT_COLOUR_PARAMETER = 29;
    static const std::array<const char*, KI_NUM_PARAMETERS> KA_PARAMETER_NAMES;
    // The world's heights against the ground's metres: 1, so a model's height is its z as it
    // stands. Owners that bring a model's height back to the ground's scale divide by it.
    static constexpr float KF_HEIGHT_SCALE = 1.0f;
    // One effect's handles by slot, null where the effect has no parameter of the slot's name.
    using ParameterRecord = std::array<EffectParameter*, KI_NUM_PARAMETERS>;

    Model3D() = default;
    ~Model3D();
    Model3D(const Model3D&) = delete;
    Model3D& operator=(const Model3D&) = delete;

    // Loads the model of the path (a new API-layer model, owned from now on), puts it at the
    // origin with scale 1, grows the model sphere by every mesh's sphere and looks the parameter
    // handles up. A model the archive lacks still loads (empty, with nothing to draw). On an
    // object already loaded the old model and its handles are released first.
    void Load(vystl::wstring path);
    // Releases the model and its handles and resets the drawing state (transform, colour, flash,
    // blending). The path and both spheres stay.
    void Unload();
    bool getIsLoaded() const { return mbIsLoaded; }

    void SetPosition(Vector3 position);
    void SetPosition(float x, float y, float z);
    void setPosition(Vector3 position);
    void SetPositionZ(float z);
    // As stored: x is the negation of the x the setters were given.
    Vector3 getPosition() const { return mPosition; }
    void SetRotationMatrix(const Matrix& rotation) { mRotationMatrix = rotation; }
    void setRotationMatrix(const Matrix& rotation);
    Matrix getRotationMatrix() const { return mRotationMatrix; }
    void SetScaleFloat(float scale) { mScale = Vector3(scale); }
    void setScaleFloat(float scale);
    void setScale(Vector3 scale);
    Vector3 getScale() const { return mScale; }
    void UpdateWorldMatrix();
    Matrix getWorldMatrix() const { return mWorldMatrix; }
    // The whole world matrix, for an owner that builds its own (a body whose parts it places
    // itself). Position, rotation and scale stay as stored: the next rebuild replaces the matrix,
    // and setPosition and SetPositionZ replace only its translation.
    void setWorldMatrix(const Matrix& world) { mWorldMatrix = world; }

    void setColour(Color colour) { mColour = colour; }
    Color getColour() const { return mColour; }
    // The fade: alpha = fraction x 255 truncated and held to 0 ... 255; the colour stays.
    void setAlpha(float fraction);
    // The fade on setAlpha's scale, 0 ... 1.
    float getAlpha() const { return static_cast<float>(mColour.A) / 255.0f; }
    void setFlashAmount(float amount) { mfFlashAmount = amount; }
    float getFlashAmount() const { return mfFlashAmount; }

    // Draws the model (see the top); depthTest and depthWrites switch the depth test and depth
    // writes for this draw.
    void Draw(ModelCamera& camera, bool depthTest, bool depthWrites);
    // Depth test and writes on.
    void Draw(ModelCamera& camera);
    // The simple shader set's passes: the model and water parts, and the illuminance parts.
    // Only these read the camera (its view-projection).
    void DrawSimple(ModelCamera& camera);
    void DrawSimpleIlluminance(ModelCamera& camera);
    // The model sphere in the world as the last draw worked it out.
    const BoundingSphere& getTransformedBoundingSphere() const { return mTransformedBoundingSphere; }

    // The radius of the model sphere in the world (scaled by the world matrix), in metres.
    float getModelRadius() const;
    // The turn about z by -angle radians; sets nothing.
    static Matrix CreateRotationRadians(float angle);

    // The model-space sphere around every mesh and the model's origin.
    const BoundingSphere& getBoundingSphere() const { return mBoundingSphere; }
    const vystl::wstring& getModelPath() const { return mModelPath; }
    // Null while not loaded.
    XnaModel* getXnaModel() const { return mpXnaModel; }
    // The handles of mesh mesh's effect effect; null outside the model's meshes and effects.
    const ParameterRecord* getParameterRecord(int mesh, int effect) const;

    // Owners write these directly (there are no setters): blending on or off, and its factors.
    bool mbAlphaBlendEnable = false;
    EBlend meSourceBlend = Microsoft::Xna::Framework::Graphics::Blend::SourceAlpha;
    EBlend meDestinationBlend = Microsoft::Xna::Framework::Graphics::Blend::InverseSourceAlpha;

private:
    static constexpr Matrix KM_IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void ReleaseModel();

    XnaModel* mpXnaModel = nullptr;
    BoundingSphere mBoundingSphere;
    BoundingSphere mTransformedBoundingSphere;
    vystl::wstring mModelPath;
    Matrix mWorldMatrix = KM_IDENTITY;
    Matrix mRotationMatrix = KM_IDENTITY;
    Vector3 mScale = Vector3(1.0f);
    Vector3 mPosition;
    Color mColour = Color::getWhite();
    bool mbIsLoaded = false;
    float mfFlashAmount = 0.0f;
    // By mesh, then by the mesh's effect (one per part); empty while not loaded.
    vystl::vector<vystl::vector<ParameterRecord>> mapMeshParameters;
};

} // namespace ZarvoLib
