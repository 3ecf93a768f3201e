#pragma once
// The engine's two-dimensional pan law. The listener sits at the centre of a circle of radius 1
// on which the speakers stand; each input channel of a sound is an emitter inside or on the
// circle. An emitter on the circle is panned between the two speakers around its direction, one
// inside is spread over all speakers by its distance from each, and in between the two are
// cross-faded by the emitter's squared distance from the centre, then normalised. The kernel
// touches no samples: it fills a level matrix [input][output] that the panners apply.
//
// Angles inside are radians counter-clockwise (positive to the left); the callers' pan angles
// are degrees clockwise from straight ahead. Layouts cover 2, 4, 6 and 8 outputs (6: L C R Ls Rs
// LFE; 8: L C R Ls Rs SL SR LFE). Sources of 1 to 8 channels are laid out as the engine's channel
// conversions lay them out: 2 is L R, 4 adds Ls Rs; 3 is L C R, 5 adds Ls Rs, 7 adds SL SR; 6
// and 8 are 5 and 7 with an LFE channel last, which is never panned.

namespace Vy::Audio::Core {

struct Pan2DKernel {
    struct Emitter {
        float x = 0.0f, y = 0.0f;
        float q = 0.0f; // x^2 + y^2, exactly 1 above 0.999
        float angle = 0.0f; // radians
    };
    using Levels = float[8][8];

    // Builds the layout for 2, 4, 6 or 8 outputs; angles in degrees.
    void SpeakerConfig(int outputs, float frontAngle, float rearAngle, float farRearAngle);
    // Places the emitters of `inputs` input channels (1 to 8; other counts place nothing). Pan
    // angle and twist in degrees clockwise, distance and size in circle radii, source angles in
    // degrees.
    void EmitterConfig(Emitter* emitters, int inputs, float panAngle, float distance, float size, float twist,
                       float sourceFront, float sourceRear, float sourceFarRear) const;
    // Fills the rows of the panned inputs and, for 6 and 8 outputs, the LFE column.
    void ComputeLevels(const Emitter* emitters, int inputs, float mainLevel, float centreLevel,
                       float lfeLevel, float lfePassLevel, float normalization, Levels* levels) const;

    void ComputeInteriorTerm(const Emitter& emitter, float centreLevel, float* row) const;
    void ComputePerimeterTerm(const Emitter& emitter, float centreLevel, float* row) const;
    void ComputePerimeterTermStereo(const Emitter& emitter, float* row) const;
    void NormalizeLevels(float mainLevel, float normalization, float* row, float q) const;

    // Whether a source of this many channels ends with an LFE channel (6 and 8).
    static bool HasLfeInput(int inputs);
    // The channels of a source that get an emitter: all but the LFE; 0 outside 1 to 8.
    static int PannedInputs(int inputs);

    float mDirections[7][2] = {};
    int mOutputs = 0;
    float mFront = 0.0f, mRear = 0.0f, mFarRear = 0.0f;
    float mTwoCosFront = 0.0f;
    // Pair matrices: front (FL, FR), left (RL, FL), right (FR, RR), back (RR, RL) for 4 and 6,
    // and for 8 left far (SL, RL), back (SR, SL), right far (RR, SR).
    float mPairs[6][4] = {};
    int mFL = 0, mFR = 1, mRL = 2, mRR = 3;

private:
    enum Pair { PAIR_FRONT, PAIR_LEFT, PAIR_RIGHT, PAIR_BACK, PAIR_LEFT_FAR, PAIR_RIGHT_FAR };
    void SetPair(Pair pair, int p, int q);
    // Slots of the speakers of this layout, in the order their levels are normalised.
    int SpeakerSlots(int* slots) const;
};

} // namespace Vy::Audio::Core
