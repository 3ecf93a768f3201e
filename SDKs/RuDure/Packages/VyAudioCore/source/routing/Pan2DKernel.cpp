/*
 * Computes how strongly each input channel of a source feeds each loudspeaker on a circle around
 * the listener. SpeakerConfig must run first, as it stores the speaker directions and the pair
 * matrices that the rest reads. EmitterConfig then places one point per panned input inside the
 * unit circle, and ComputeLevels turns the points into rows of gains. For each row an interior
 * term spreads sound over all speakers, a perimeter term aims it at the two nearest in angle, and
 * a final scaling sets the level.
 */
#include "VyAudioCore/routing/Pan2DKernel.h"

#include <cmath>

namespace Vy::Audio::Core {
namespace {

constexpr float K_DEGREES = 0.017453292f;
constexpr float K_PAN2_D_KERNEL_PI = 3.1415927f;
constexpr float K_PAN2_D_KERNEL_TWO_PI = 6.2831855f;
constexpr float K_INV_TWO_PI = 0.15915494f;
constexpr float K_STEREO_LINEAR_FRONT = 1.3089970f; // 75 degrees

bool IsLaidOut(int channels)
{
    return channels >= 1 && channels <= 8;
}

// Pulls a point outside the unit circle back onto it and stores the squared radius in q. The point
// (3, 4) has q = 25 and becomes (0.6, 0.8) with q = 1. Values just below 1 are snapped to exactly
// 1, because ComputeInteriorTerm tests for equality.
void Finish(Pan2DKernel::Emitter& emitter)
{
    float q = emitter.x * emitter.x + emitter.y * emitter.y;
    if (q > 1.0f) {
        const float r = std::sqrt(q);
        emitter.x /= r;
        emitter.y /= r;
        q = 1.0f;
    } else if (q > 0.999f) {
        q = 1.0f;
    }
    emitter.q = q;
}

// The pair's gains for direction t: gP, gQ.
void PairGains(const float* m, float t, float* gP, float* gQ)
{
    // Solves gP * P + gQ * Q = (cos t, sin t) with the inverse matrix from SetPair. When t points
    // straight at speaker P, the gains are 1 and 0.
    const float s = std::sin(t);
    const float c = std::cos(t);
    *gP = m[2] * s + m[3] * c;
    *gQ = m[0] * s + m[1] * c;
}

// Brings an angle into the range from -front up to 2 pi - front, so the sectors can be tested in
// rising order. With front at 30 degrees, -90 becomes 270 while -20 stays -20.
float Wrap(float angle, float front)
{
    const float turns = (angle + front) * K_INV_TWO_PI;
    return K_PAN2_D_KERNEL_TWO_PI * (turns - std::floor(turns)) - front;
}

} // namespace

bool Pan2DKernel::HasLfeInput(int inputs)
{
    return inputs == 6 || inputs == 8;
}

int Pan2DKernel::PannedInputs(int inputs)
{
    if (!IsLaidOut(inputs))
        return 0;
    return HasLfeInput(inputs) ? inputs - 1 : inputs;
}

// Stores the inverse of the matrix whose columns are the two speaker directions. The directions
// must not coincide or be opposite, since the determinant is then zero. PairGains depends on this
// element order.
void Pan2DKernel::SetPair(Pair pair, int p, int q)
{
    const float px = mDirections[p][0], py = mDirections[p][1];
    const float qx = mDirections[q][0], qy = mDirections[q][1];
    const float det = px * qy - py * qx;
    float* m = mPairs[pair];
    m[0] = px / det;
    m[1] = -py / det;
    m[2] = -qx / det;
    m[3] = qy / det;
}

void Pan2DKernel::SpeakerConfig(int outputs, float frontAngle, float rearAngle, float farRearAngle)
{
    mFL = 0;
    // Up to four outputs are numbered FL, FR, RL, RR. Larger layouts give slot 1 to the centre,
    // which moves the others up by one.
    if (outputs <= 4) {
        mFR = 1;
        mRL = 2;
        mRR = 3;
    } else {
        mFR = 2;
        mRL = 3;
        mRR = 4;
    }
    mOutputs = outputs;
    mFront = frontAngle * K_DEGREES;
    mRear = rearAngle * K_DEGREES;
    mFarRear = farRearAngle * K_DEGREES;
    // Equal gains g on both front speakers add up to a vector of length 2 * g * cos(front)
    // straight ahead, so this factor converts them into one centre gain.
    mTwoCosFront = 2.0f * std::cos(mFront);
    const auto set = [this](int slot, float angle) {
        mDirections[slot][0] = std::cos(angle);
        mDirections[slot][1] = std::sin(angle);
    };
    set(mFL, mFront);
    set(mFR, -mFront);
    set(mRL, mRear);
    set(mRR, -mRear);
    // Left is the positive angle, and the first speaker of each pair lies counterclockwise of the
    // second. ComputePerimeterTerm must name its p and q in the same order.
    SetPair(PAIR_FRONT, mFL, mFR);
    SetPair(PAIR_LEFT, mRL, mFL);
    SetPair(PAIR_RIGHT, mFR, mRR);
    // With 4 or 6 outputs the rear speakers close the circle. With 8 the far rear pair does so,
    // and two extra side pairs fill the gaps.
    if (outputs == 4 || outputs == 6)
        SetPair(PAIR_BACK, mRR, mRL);
    if (outputs >= 6)
        set(1, 0.0f);
    if (outputs == 8) {
        set(5, mFarRear);
        set(6, -mFarRear);
        SetPair(PAIR_LEFT_FAR, 5, mRL);
        SetPair(PAIR_BACK, 6, 5);
        SetPair(PAIR_RIGHT_FAR, mRR, 6);
    }
}

void Pan2DKernel::EmitterConfig(Emitter* emitters, int inputs, float panAngle, float distance, float size,
                                float twist, float sourceFront, float sourceRear, float sourceFarRear) const
{
    // Negated because angles here grow to the left, so a positive pan angle moves the source to
    // the right.
    const float a = -panAngle * K_DEGREES;
    if (inputs == 1) {
        Emitter& emitter = emitters[0];
        emitter.x = distance * std::cos(a);
        emitter.y = distance * std::sin(a);
        // A negative distance puts the point on the opposite side, so its angle turns by half a
        // circle. At zero the angle has no effect, because q is 0 there.
        emitter.angle = distance > 0.0f ? a : a + K_PAN2_D_KERNEL_PI;
        Finish(emitter);
        return;
    }
    if (!IsLaidOut(inputs))
        return;
    const float t = -twist * K_DEGREES;
    const float cx = distance * std::cos(a);
    const float cy = distance * std::sin(a);
    const float f = sourceFront * K_DEGREES;
    const float r = sourceRear * K_DEGREES;
    const float e = sourceFarRear * K_DEGREES;
    // Offsets of the emitters, in channel order: 3 is L C R, 5 adds Ls Rs, 7 adds Lb Rb; 6 and 8
    // are 5 and 7 with the LFE last, which gets no emitter.
    const float offsets2[] = {f, -f};
    const float offsets4[] = {f, -f, r, -r};
    const float offsetsCentre[] = {f, 0.0f, -f, r, -r, e, -e};
    const float* offsets = inputs == 2 ? offsets2 : inputs == 4 ? offsets4 : offsetsCentre;
    const int placed = PannedInputs(inputs);
    for (int k = 0; k < placed; ++k) {
        Emitter& emitter = emitters[k];
        // The emitters sit on a circle of radius `size` around the source position and turn with
        // both pan and twist. With two inputs, zero distance, size 1 and a source front of 30
        // degrees, they land at plus and minus 30 degrees.
        emitter.x = cx + size * std::cos(a + t + offsets[k]);
        emitter.y = cy + size * std::sin(a + t + offsets[k]);
        Finish(emitter);
        emitter.angle = std::atan2(emitter.y, emitter.x);
    }
}

// Lists the slots of all speakers except the LFE and returns their number: 2, 4, 5 or 7 for 2, 4,
// 6 or 8 outputs. The caller's array needs room for seven.
int Pan2DKernel::SpeakerSlots(int* slots) const
{
    int n = 0;
    slots[n++] = mFL;
    slots[n++] = mFR;
    if (mOutputs >= 4) {
        slots[n++] = mRL;
        slots[n++] = mRR;
    }
    if (mOutputs >= 6)
        slots[n++] = 1;
    if (mOutputs == 8) {
        slots[n++] = 5;
        slots[n++] = 6;
    }
    return n;
}

// Assigns the row instead of adding to it, which clears earlier values, so it has to run before
// the perimeter term.
void Pan2DKernel::ComputeInteriorTerm(const Emitter& emitter, float centreLevel, float* row) const
{
    int slots[7];
    const int count = SpeakerSlots(slots);
    if (emitter.q == 1.0f) {
        for (int k = 0; k < count; ++k)
            row[slots[k]] = 0.0f;
        return;
    }
    float weights[8] = {};
    for (int k = 0; k < count; ++k) {
        const float dx = mDirections[slots[k]][0] - emitter.x;
        const float dy = mDirections[slots[k]][1] - emitter.y;
        // Falls from 1 at the speaker to 0 at the far side of the circle. From the middle every
        // speaker gets 0.5.
        weights[slots[k]] = 1.0f - std::sqrt(dx * dx + dy * dy) / 2.0f;
    }
    // Splits the power between front and rear by position: x = 1 is all front, x = 0 half each.
    // Tiny remainders are zeroed below, which also keeps a slightly negative share out of the
    // square root.
    float front = (1.0f + emitter.x) / 2.0f;
    float rear = (1.0f - emitter.x) / 2.0f;
    if (std::fabs(front) < 0.0005f)
        front = 0.0f;
    if (std::fabs(rear) < 0.0005f)
        rear = 0.0f;

    // Scales a group so that the squares of its weights sum to `power`.
    const auto scale = [&weights](const int* group, int n, float power) {
        float sum = 0.0f;
        for (int k = 0; k < n; ++k)
            sum += weights[group[k]] * weights[group[k]];
        const float factor = sum > 0.0f ? std::sqrt(power / sum) : 0.0f;
        for (int k = 0; k < n; ++k)
            weights[group[k]] *= factor;
    };
    int frontGroup[3] = {mFL, mFR, 1};
    // Slot 1 is the centre only from six outputs on. In smaller layouts it is FR, which the group
    // already holds.
    int frontCount = 2;
    if (mOutputs >= 6) {
        // Applied before the group is scaled, so power taken from the centre goes to the front
        // left and right speakers.
        weights[1] *= centreLevel;
        frontCount = 3;
    }
    scale(frontGroup, frontCount, front);
    if (mOutputs >= 4) {
        const int rearGroup[4] = {mRL, mRR, 5, 6};
        scale(rearGroup, mOutputs == 8 ? 4 : 2, rear);
    }
    // The perimeter term has power q * q, and this factor gives the interior the rest: q = 0.6
    // leaves 0.8, and 0.36 + 0.64 = 1.
    const float spread = std::sqrt(1.0f - emitter.q * emitter.q);
    for (int k = 0; k < count; ++k)
        row[slots[k]] = weights[slots[k]] * spread;
}

void Pan2DKernel::ComputePerimeterTerm(const Emitter& emitter, float centreLevel, float* row) const
{
    const float t = Wrap(emitter.angle, mFront);
    int p = 0, q = 0;
    const float* m = nullptr;
    // The tests rely on front, rear and far rear angles that rise in this order. With 30 and 110
    // degrees and six outputs, an emitter at -120 arrives as 240, below 250, and gets the back
    // pair.
    if (t < mFront) {
        m = mPairs[PAIR_FRONT], p = mFL, q = mFR;
    } else if (t < mRear) {
        m = mPairs[PAIR_LEFT], p = mRL, q = mFL;
    } else if (mOutputs == 8) {
        if (t < mFarRear)
            m = mPairs[PAIR_LEFT_FAR], p = 5, q = mRL;
        else if (t < K_PAN2_D_KERNEL_TWO_PI - mFarRear)
            m = mPairs[PAIR_BACK], p = 6, q = 5;
        else if (t < K_PAN2_D_KERNEL_TWO_PI - mRear)
            m = mPairs[PAIR_RIGHT_FAR], p = mRR, q = 6;
        else
            m = mPairs[PAIR_RIGHT], p = mFR, q = mRR;
    } else if (t < K_PAN2_D_KERNEL_TWO_PI - mRear) {
        m = mPairs[PAIR_BACK], p = mRR, q = mRL;
    } else {
        m = mPairs[PAIR_RIGHT], p = mFR, q = mRR;
    }
    float gP = 0.0f, gQ = 0.0f, gCentre = 0.0f;
    PairGains(m, t, &gP, &gQ);
    const bool centre = m == mPairs[PAIR_FRONT] && mOutputs >= 6;
    if (centre) {
        // The front pair's phantom centre moves onto the real centre speaker.
        const float shared = std::fmin(gP, gQ) * centreLevel;
        // With front at 30 degrees, an emitter straight ahead and a centre level of 1, both gains
        // are 0.577. They drop to 0 and the centre receives 1.732 * 0.577 = 1, so the direction is
        // kept.
        gP -= shared;
        gQ -= shared;
        gCentre = mTwoCosFront * shared;
    }
    const float power = gP * gP + gQ * gQ + gCentre * gCentre;
    // Scales the speakers used to a combined power of q * q.
    const float s = power > 0.0f ? emitter.q / std::sqrt(power) : 0.0f;
    row[p] += gP * s;
    row[q] += gQ * s;
    if (centre)
        row[1] += gCentre * s;
}

void Pan2DKernel::ComputePerimeterTermStereo(const Emitter& emitter, float* row) const
{
    // For a wide pair the row follows the sideways position linearly, replacing the interior term:
    // y = 1 is left only, y = 0 gives 0.5 each.
    if (mFront > K_STEREO_LINEAR_FRONT) {
        row[mFL] = (1.0f + emitter.y) / 2.0f;
        row[mFR] = (1.0f - emitter.y) / 2.0f;
        return;
    }
    // Directions behind the front pair are mirrored forward. With front at 30 degrees, 105 maps to
    // 15, 180 to 0 and 330 to -30.
    float t = Wrap(emitter.angle, mFront);
    if (t > mFront)
        t = mFront * (1.0f - (t - mFront) / (K_PAN2_D_KERNEL_PI - mFront)); // folded onto the front arc
    float gL = 0.0f, gR = 0.0f;
    PairGains(mPairs[PAIR_FRONT], t, &gL, &gR);
    const float power = gL * gL + gR * gR;
    const float s = power > 0.0f ? emitter.q / std::sqrt(power) : 0.0f;
    row[mFL] += gL * s;
    row[mFR] += gR * s;
}

void Pan2DKernel::NormalizeLevels(float mainLevel, float normalization, float* row, float q) const
{
    int slots[7];
    const int count = SpeakerSlots(slots);
    float s = mainLevel * normalization;
    // Inside the circle the two terms add as amplitudes, so their combined power has to be
    // measured and divided out. On the rim the perimeter result is kept as it is.
    if (q < 1.0f) {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum += row[slots[k]] * row[slots[k]];
        if (sum > 0.0f)
            s /= std::sqrt(sum);
    }
    for (int k = 0; k < count; ++k)
        row[slots[k]] *= s;
}

void Pan2DKernel::ComputeLevels(const Emitter* emitters, int inputs, float mainLevel, float centreLevel,
                                float lfeLevel, float lfePassLevel, float normalization, Levels* levels) const
{
    if (!IsLaidOut(inputs))
        return;
    const int panned = PannedInputs(inputs);
    for (int k = 0; k < panned; ++k) {
        float* row = (*levels)[k];
        ComputeInteriorTerm(emitters[k], centreLevel, row);
        if (mOutputs == 2)
            ComputePerimeterTermStereo(emitters[k], row);
        else
            ComputePerimeterTerm(emitters[k], centreLevel, row);
        NormalizeLevels(mainLevel, normalization, row, emitters[k].q);
    }
    // Layouts without an LFE output end here, leaving the LFE input's row as the caller passed it.
    if (mOutputs != 6 && mOutputs != 8)
        return;
    const int lfeOut = mOutputs - 1;
    // Covers all eight rows, so unused inputs get 0. The level is squared: 0.5 sends 0.25 times
    // the normalization.
    for (int i = 0; i < 8; ++i)
        (*levels)[i][lfeOut] = lfeLevel > 0.0f && i < inputs ? normalization * lfeLevel * lfeLevel : 0.0f;
    // Must follow the loop above, which also wrote a send into this row. The LFE input reaches
    // only the LFE output, at a level that ignores the normalization.
    if (HasLfeInput(inputs)) {
        const int lfeIn = inputs - 1;
        for (int o = 0; o < 8; ++o)
            (*levels)[lfeIn][o] = 0.0f;
        (*levels)[lfeIn][lfeOut] = lfePassLevel;
    }
}

} // namespace Vy::Audio::Core
