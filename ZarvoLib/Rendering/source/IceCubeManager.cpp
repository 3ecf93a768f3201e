/*
 * Encases objects in ice cubes that melt with time or burst when shattered. A cube stores only its
 * object's id and asks the shared object query for position and rotation at each update and draw,
 * so it follows the object without pointing to it. Two pairs of alpha and scale timelines, one for
 * melting and one for shattering, drive its look, and the manager drops the cube once an alpha
 * timeline has finished. An object query has to be set before cubes can be drawn.
 */
#include "ZarvoLibRendering/IceCubeManager.h"

#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector3;

// Hands back the previous query so that the caller can restore it. The query is borrowed and must
// outlive its use here; null is allowed and makes every lookup fail.
const IIceCubeObjectQuery* IceCubeManager::SetObjectQuery(const IIceCubeObjectQuery* query)
{
    const IIceCubeObjectQuery* replaced = mpObjectQuery;
    mpObjectQuery = query;
    return replaced;
}

bool IceCubeManager::FindObject(const ObjectId& id, IIceCubeObjectQuery::Frame& frame)
{
    return mpObjectQuery != nullptr && mpObjectQuery->Find(id, frame);
}

IceCubeManager::IceCube::IceCube(const ObjectId& id, Vector3 dimensions)
    : mpModel(ModelDictionary::GetModel(ModelDictionary::E_MODEL_ICECUBE)), mId(id)
{
    // One sparkle of 0.3 to 0.6 s, first glinting 0.6 to 1 s after the freeze.
    System::Random& random = GameRandom::Get();
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open, and the random sequence should not depend on it.
    const auto u1 = static_cast<float>(random.NextDouble());
    const auto u2 = static_cast<float>(random.NextDouble());
    const auto u3 = static_cast<float>(random.NextDouble());
    mpTwinkles = std::make_unique<Twinkles>(0.3f + 0.3f * u1, 1, 0.6f + 0.4f * u2, 0.6f + 0.4f * u3);

    const Vector3 s = dimensions * KF_CUBE_SCALE;
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miAlphaTimeline, KF_FROZEN_TIME, 1.0f);
    mAnimator.AddKey(miAlphaTimeline, KF_MELT_END, 0.0f);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, s);
    mAnimator.AddKey(miScaleTimeline, KF_FROZEN_TIME, s);
    // Melting flattens the cube to nothing in Y while it spreads to one and a half times its size
    // in X and Z, like a puddle.
    mAnimator.AddKey(miScaleTimeline, KF_MELT_FLAT, s * Vector3(1.5f, 0.0f, 1.5f));
    mAnimator.CreateTimeline(miShatterAlphaTimeline);
    mAnimator.AddKey(miShatterAlphaTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miShatterAlphaTimeline, KF_SHATTER_FADE, 1.0f);
    mAnimator.AddKey(miShatterAlphaTimeline, KF_SHATTER_END, 0.0f);
    mAnimator.CreateTimeline(miShatterScaleTimeline);
    mAnimator.AddKey(miShatterScaleTimeline, 0.0f, s);
    mAnimator.AddKey(miShatterScaleTimeline, KF_SHATTER_END, s * 2.0f);
    mAnimator.Play(miAlphaTimeline);
    mAnimator.Play(miScaleTimeline);
}

// Swaps the melting pair of timelines for the shattering pair. The flag has to change with them,
// since GetAlpha and GetScale use it to choose which pair to read.
void IceCubeManager::IceCube::Shatter()
{
    mbIsShattered = true;
    mAnimator.Stop(miAlphaTimeline);
    mAnimator.Stop(miScaleTimeline);
    mAnimator.Play(miShatterAlphaTimeline);
    mAnimator.Play(miShatterScaleTimeline);
    mpModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_ICECUBE_SMASHED);
}

bool IceCubeManager::IceCube::IsDone() const
{
    return mAnimator.IsFinished(miAlphaTimeline) || mAnimator.IsFinished(miShatterAlphaTimeline);
}

float IceCubeManager::IceCube::GetAlpha()
{
    return mAnimator.GetFloat(mbIsShattered ? miShatterAlphaTimeline : miAlphaTimeline);
}

Vector3 IceCubeManager::IceCube::GetScale()
{
    return mAnimator.GetVector3(mbIsShattered ? miShatterScaleTimeline : miScaleTimeline);
}

void IceCubeManager::IceCube::Update()
{
    // Time advances even if the object can't be found, so a cube whose object is gone still runs
    // out and is removed.
    mAnimator.Update(FrameClock::GetTimestep());
    IIceCubeObjectQuery::Frame frame;
    if (FindObject(mId, frame))
        mpTwinkles->Update(frame.mPosition, frame.mDimensions, frame.mForward, frame.mRight, 0.0f);
}

void IceCubeManager::IceCube::Draw(Camera& camera)
{
    IIceCubeObjectQuery::Frame frame;
    if (mpModel == nullptr || !FindObject(mId, frame))
        return;
    // The model was fetched from the dictionary by key, so this cube's whole state is written to
    // it again before each draw.
    mpModel->setAlpha(GetAlpha());
    mpModel->setScale(GetScale());
    mpModel->SetRotationMatrix(Model3D::CreateRotationRadians(frame.mfRotation));
    mpModel->SetPosition(frame.mPosition);
    mpModel->UpdateWorldMatrix();
    mpModel->Draw(camera);
}

void IceCubeManager::AddIceCube(const ObjectId* id, Vector3 dimensions)
{
    maIceCubes.push_back(std::make_unique<IceCube>(*id, dimensions));
}

void IceCubeManager::ShatterIceCube(const ObjectId* id)
{
    // No early exit: if an object was given several cubes, all of them shatter.
    for (const auto& cube : maIceCubes)
        if (cube->mId.CompareTo(*id) == 0)
            cube->Shatter();
}

void IceCubeManager::Update()
{
    for (size_t i = 0; i < maIceCubes.size();) {
        maIceCubes[i]->Update();
        // After an erase the next cube slides into slot i, so i stays put. With cube 1 of three
        // removed, the former cube 2 is the next one visited at index 1.
        if (maIceCubes[i]->IsDone())
            maIceCubes.erase(maIceCubes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void IceCubeManager::Draw(Camera& camera)
{
    for (const auto& cube : maIceCubes)
        cube->Draw(camera);
}

} // namespace ZarvoLib
