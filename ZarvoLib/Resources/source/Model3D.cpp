/*
 * Loads a model, keeps its placement, and composes the world matrix that drawing and the radius
 * read. Load finds every effect's parameters by name once and stores them by mesh, effect and
 * slot, so drawing needs no name look-up. Scale and rotation changes rebuild the world matrix,
 * while position changes either patch its translation or leave it for the next rebuild.
 */
#include "ZarvoLibResources/Model3D.h"

#include "XnaContent/ContentManager.h"
#include "XnaEffects/Effect.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"

namespace ZarvoLib {

// A name's place here is its slot in every ParameterRecord, and drawing picks parameters by slot,
// so inserting or reordering names would make it set the wrong ones. Slot 27 has no name and its
// record entry stays null.
const std::array<const char*, Model3D::KI_NUM_PARAMETERS> Model3D::KA_PARAMETER_NAMES = {
    "World",
    "ViewProjection",
    "Time",
    "LightDirection",
    "LightColor",
    "PointLight1Position",
    "PointLight1Range",
    "PointLight1Attenuation",
    "PointLight1Color",
    "ShowPointLight1",
    "PointLight2Position",
    "PointLight2Range",
    "PointLight2Attenuation",
    "PointLight2Color",
    "ShowPointLight2",
    "Light1Direction",
    "Light1Color",
    "Light2Direction",
    "Light2Color",
    "Light3Direction",
    "Light3Color",
    "Light4Direction",
    "Light4Color",
    "Light5Direction",
    "Light5Color",
    "AmbientColor",
    "LightViewProj",
    nullptr,
    "FlashAmount",
    "ObjectColour",
    "DepthBias",
    "ViewPosition",
};

namespace {

// The content manager keeps nothing: every load makes a new model that the caller owns.
Microsoft::Xna::Framework::Content::ContentManager& Content()
{
    static Microsoft::Xna::Framework::Content::ContentManager sContent;
    return sContent;
}

} // namespace

Model3D::~Model3D()
{
    Unload();
}

void Model3D::Load(vystl::wstring path)
{
    // Frees the model of an earlier Load, which would otherwise leak when the pointer is
    // overwritten below.
    ReleaseModel();
    mModelPath = path;
    mpXnaModel = Content().Load<XnaModel>(path);
    mbIsLoaded = true;

    mPosition = Vector3();
    mWorldMatrix.setTranslation(mPosition);
    setScaleFloat(1.0f);

    // The sphere grows from what it held, so it always holds the origin and never shrinks.
    const auto& meshes = mpXnaModel->getMeshes();
    for (const auto* mesh : meshes)
        mBoundingSphere = BoundingSphere::CreateMerged(mBoundingSphere, mesh->getBoundingSphere());

    mapMeshParameters.resize(meshes.size());
    for (size_t m = 0; m < meshes.size(); ++m) {
        const auto& effects = meshes[m]->getEffects();
        mapMeshParameters[m].resize(effects.size());
        for (size_t e = 0; e < effects.size(); ++e) {
            ParameterRecord& record = mapMeshParameters[m][e];
            for (size_t slot = 0; slot < record.size(); ++slot) {
                const char* name = KA_PARAMETER_NAMES[slot];
                record[slot] = name ? effects[e]->getParameters()[vystl::string(name)] : nullptr;
            }
        }
    }
}

void Model3D::ReleaseModel()
{
    // The records point at parameters of the model's effects, so they go before the model does.
    mapMeshParameters.clear();
    delete mpXnaModel;
    mpXnaModel = nullptr;
}

void Model3D::Unload()
{
    ReleaseModel();
    mWorldMatrix = KM_IDENTITY;
    mRotationMatrix = KM_IDENTITY;
    mScale = Vector3(1.0f);
    mPosition = Vector3();
    mColour = Color::getWhite();
    mfFlashAmount = 0.0f;
    mbIsLoaded = false;
    mbAlphaBlendEnable = false;
    meSourceBlend = Microsoft::Xna::Framework::Graphics::Blend::SourceAlpha;
    meDestinationBlend = Microsoft::Xna::Framework::Graphics::Blend::InverseSourceAlpha;
}

void Model3D::SetPosition(Vector3 position)
{
    // Stores x mirrored: (3, 4, 5) is kept as (-3, 4, 5). The world matrix is not touched here;
    // setPosition also updates it.
    mPosition = Vector3(-position.X, position.Y, position.Z);
}

void Model3D::SetPosition(float x, float y, float z)
{
    SetPosition(Vector3(x, y, z));
}

void Model3D::setPosition(Vector3 position)
{
    SetPosition(position);
    mWorldMatrix.setTranslation(mPosition);
}

void Model3D::SetPositionZ(float z)
{
    // Z is not mirrored, and the stored x, already mirrored, is left as it is.
    mPosition.Z = z;
    mWorldMatrix.setTranslation(mPosition);
}

void Model3D::setRotationMatrix(const Matrix& rotation)
{
    mRotationMatrix = rotation;
    UpdateWorldMatrix();
}

void Model3D::setScaleFloat(float scale)
{
    SetScaleFloat(scale);
    UpdateWorldMatrix();
}

void Model3D::setScale(Vector3 scale)
{
    mScale = scale;
    UpdateWorldMatrix();
}

void Model3D::UpdateWorldMatrix()
{
    // The model's x mirrored, its y to the world's z and its z to the world's y.
    Matrix axes;
    axes.M11 = -mScale.X;
    axes.M23 = mScale.Y;
    axes.M32 = mScale.Z;
    axes.M44 = 1.0f;
    // With scale (2, 3, 4) and no rotation, the model point (1, 1, 1) lands at (-2, 4, 3) from the
    // position. Axes and scale apply before the rotation, so scaling follows the model's own axes.
    mWorldMatrix = axes * mRotationMatrix;
    // Must come last, as assigning the product above overwrites the old translation.
    mWorldMatrix.setTranslation(mPosition);
}

void Model3D::setAlpha(float fraction)
{
    mColour = Color(mColour, fraction);
}

float Model3D::getModelRadius() const
{
    return mBoundingSphere.Transform(mWorldMatrix).Radius;
}

Model3D::Matrix Model3D::CreateRotationRadians(float angle)
{
    // Negated because positions have their x mirrored, which reverses the sense of a turn about z.
    return Matrix::CreateRotationZ(-angle);
}

const Model3D::ParameterRecord* Model3D::getParameterRecord(int mesh, int effect) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // no model loaded there are no records, so the answer is null.
    if (mesh < 0 || static_cast<size_t>(mesh) >= mapMeshParameters.size())
        return nullptr;
    const auto& records = mapMeshParameters[static_cast<size_t>(mesh)];
    if (effect < 0 || static_cast<size_t>(effect) >= records.size())
        return nullptr;
    return &records[static_cast<size_t>(effect)];
}

} // namespace ZarvoLib
