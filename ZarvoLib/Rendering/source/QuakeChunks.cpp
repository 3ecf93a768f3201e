/*
 * Drives a fixed set of chunk models from their resting places around the sinkhole down into it.
 * LoadStage places the chunks and builds their timelines, PlayQuakeChunks starts those timelines
 * and the shared clock, and Update then moves the chunks until the clock runs out. A single
 * playing flag gates Update, Draw and Reset, so nothing is moved or drawn outside a collapse.
 * LoadStage has to come before a play, since it creates the timelines that Play starts.
 */
#include "QuakeChunks.h"

#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"

namespace ZarvoLib {

namespace {

struct ChunkPlace {
    float x, y, delay;
};

// By chunk: offset from the sinkhole (m) and start delay (s).
constexpr ChunkPlace K_PLACES[QuakeChunks::KI_NUM_CHUNKS] = {
    {-7.5f, 8.0f, 0.3f},   {-1.0f, 6.0f, -0.2f}, {-4.0f, 2.0f, 0.2f}, {2.0f, 2.0f, 0.4f},
    {-4.0f, -3.5f, -0.2f}, {7.0f, -1.5f, 0.0f},  {1.5f, -5.5f, 0.3f}, {5.5f, -7.5f, 0.0f},
};

} // namespace

// The index must be 0 to KI_NUM_CHUNKS - 1; the table is read without a check.
QuakeChunks::Vector3 QuakeChunks::GetChunkOffset(int index)
{
    return Vector3(K_PLACES[index].x, K_PLACES[index].y, 0.0f);
}

float QuakeChunks::GetChunkDelay(int index)
{
    return K_PLACES[index].delay;
}

void QuakeChunks::QuakeChunk::Initialize(int index, Vector3 position, float delay)
{
    mPosition = position;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miTimeline);
    // The named key marks the start of the fall: chunk 1, with delay -0.2, starts 0.4 s after
    // play, and chunk 3, with delay 0.4, after 1.0 s.
    mAnimator.AddKey(miTimeline, delay + KF_FALL_START, 0.0f, "anim_start");
    mAnimator.AddKey(miTimeline, delay + KF_FALL_START + 1.0f, 1.0f);
    mfVerticalVelocity = 0.0f;
    mfHeight = 0.0f;
    // The chunk models must be consecutive in EModel, in the order of the place table.
    mpModel = ModelDictionary::GetModel(
        static_cast<ModelDictionary::EModel>(ModelDictionary::E_MODEL_CHUNK_01 + index));
    if (mpModel != nullptr)
        mpModel->setPosition(position);
}

void QuakeChunks::QuakeChunk::Update(float step)
{
    mAnimator.Update(step);
    if (!getIsFalling())
        return;
    // The velocity grows before it is used: a first step of 1/30 s gives -0.327 and moves the
    // chunk by the same -0.327, as step times scale is 1.
    mfVerticalVelocity += step * KF_GRAVITY;
    // Scaled by the step, so the fall keeps its speed at any update rate and stands still while
    // the game is paused.
    mfHeight += mfVerticalVelocity * step * KF_FALL_SCALE;
    if (mpModel != nullptr)
        mpModel->SetPositionZ(mPosition.Z + mfHeight);
}

void QuakeChunks::QuakeChunk::Play()
{
    mAnimator.Reset(miTimeline);
    mAnimator.Play(miTimeline);
}

void QuakeChunks::QuakeChunk::Stop()
{
    mAnimator.Reset(miTimeline);
}

void QuakeChunks::Initialize()
{
    mbIsPlaying = false;
    mfTime = 0.0f;
}

void QuakeChunks::LoadStage(Vector3 sinkhole)
{
    for (int i = 0; i < KI_NUM_CHUNKS; ++i)
        maChunks[static_cast<size_t>(i)].Initialize(i, sinkhole + GetChunkOffset(i), GetChunkDelay(i));
}

void QuakeChunks::UnloadStage()
{
    for (QuakeChunk& chunk : maChunks)
        chunk.ClearTimelines();
}

void QuakeChunks::Reset()
{
    if (!mbIsPlaying)
        return;
    mbIsPlaying = false;
    for (QuakeChunk& chunk : maChunks)
        chunk.Stop();
}

void QuakeChunks::Update(float step)
{
    if (!mbIsPlaying)
        return;
    for (QuakeChunk& chunk : maChunks)
        chunk.Update(step);
    mfTime += step;
    if (mfTime > KF_PLAY_TIME)
        mbIsPlaying = false;
}

void QuakeChunks::Draw(Camera& camera)
{
    if (!mbIsPlaying)
        return;
    for (QuakeChunk& chunk : maChunks)
        if (Model3D* model = chunk.getModel())
            model->Draw(camera);
}

void QuakeChunks::PlayQuakeChunks()
{
    mbIsPlaying = true;
    mfTime = 0.0f;
    for (QuakeChunk& chunk : maChunks)
        chunk.Play();
}

} // namespace ZarvoLib
