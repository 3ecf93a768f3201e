#pragma once
// "Bea0": a beat tracker for music. It passes its input through, delayed, and publishes the tempo
// (BPM), the time until the next beat, a beat confidence, the meter (2 binary, 3 ternary) and a
// meter confidence as read-only attributes.
//
// Method: an onset detection function (ODF), the high-frequency content of Hann-windowed FFT
// frames of 2H samples of the mono sum, one value per hop of H samples (512 at 44.1 and 48 kHz,
// 256 at 22.05 to 36 kHz, 128 at 11 to 16 kHz, 64 below). Every M = N/4 new values the last N
// (256 or 512) are thresholded by their moving mean and autocorrelated through an FFT; a comb
// over the first four multiples of each candidate period, weighted by a Rayleigh prior (general
// state) or by a Gaussian around the last period (context-dependent state), picks the period; a
// comb over the ODF itself picks the phase; the autocorrelation at 2 and 4 against 3 and 6
// periods decides the meter. The analysis runs one step per mix frame. In the non-causal mode the
// audio is delayed by one whole analysis frame more, so beats are announced before they sound.
//
// Input silence longer than "Zero Run Detect" suspends tracking (confidence 0, the meter filter
// at 2.5) until one analysis frame of signal has passed. The smoothing filters hold 25 values;
// their length from "Filters Response Time" is limited to 1 to 25.
//
// All memory is taken at creation; creation fails when it cannot be had.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

struct SampleBuffer;

class BeatDetect : public PlugIn {
public:
    enum ConstructorParam {
        CONSTRUCTORPARAM_BEATDETECTFRAMESIZE = 0,
        CONSTRUCTORPARAM_CAUSALITY,
        CONSTRUCTORPARAM_MAXIMUMBEATSPERMINUTE
    };
    enum Attribute {
        ATTRIBUTE_GETBEATSPERMINUTE = 0,
        ATTRIBUTE_GETBEATTIME,
        ATTRIBUTE_GETBEATCONFIDENCE,
        ATTRIBUTE_GETMETER,
        ATTRIBUTE_GETMETERCONFIDENCE,
        ATTRIBUTE_SETFILTERSRESPONSETIME,
        ATTRIBUTE_SETZERORUNDETECTTIME,
        K_NUM_ATTRIBUTES
    };
    enum BeatDetectFrameSize { BEATDETECTFRAMESIZE_256 = 0, BEATDETECTFRAMESIZE_512 = 1 };
    enum Causality { CAUSALITY_NONCAUSAL = 0, CAUSALITY_CAUSAL = 1 };
    enum ZeroRunState { ZERORUN_SILENT = 0, ZERORUN_RESTARTING = 1, ZERORUN_RUNNING = 2 };
    enum TrackingState { TRACKING_GENERAL = 1, TRACKING_CONTEXT = 2, TRACKING_NEW_CONTEXT = 3 };
    static constexpr int K_MAX_FRAME = 512;
    static constexpr int K_FILTER_CAPACITY = 25;
    static constexpr int K_IDLE_STEP = 10;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    // The hop in mix samples per ODF value for a mix rate.
    static int32_t HopFor(float rate);
    // The smoothing filters' length for a response time, limited to 1 to 25.
    static int32_t FilterLength(float responseTime, float odfPeriod, int32_t analysisHop);

    void ReleaseEvent() override;

    void InitializeParameters(System* system);
    bool AllocateBuffers();
    bool InitFFTs();
    void SaveMonoToFFTBuffers(const SampleBuffer* in);
    void CopyOdfSourceToOdfPreProcBuffer();
    void BeatAnalysisPreProcess();
    void DoAutoCorrelationFreqDomain();
    int32_t ApplyBeatPeriodComb(const float* weights, int elements) const;
    int32_t DetermineAlpha(int32_t period, int trackingState) const;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[K_NUM_ATTRIBUTES];
    float maConfidenceFilter[K_FILTER_CAPACITY] = {};
    int32_t mConfidenceIndex = 0;
    float maMeterFilter[K_FILTER_CAPACITY] = {};
    int32_t mMeterIndex = 0;
    int32_t mFilterLength = 1; // F
    float mTimeToNextBeat = 0.5f; // seconds
    float mBeatPeriod = 0.5f; // seconds
    float mTempo = 120.0f; // BPM
    float mSmoothedConfidence = 0.0f;
    float mSmoothedMeter = 2.5f;
    float mInstantConfidence = 0.0f;
    int32_t mInstantMeter = 2;
    float mLastResponseTime = -1.0f;
    float mLastZeroRunTime = -1.0f;
    float mSilenceMeasure = 0.0f;
    int32_t mZeroRunLength = 0; // samples
    int32_t mSilentSamples = 0;
    int32_t mRestartCountdown = 0;
    int32_t mZeroRunState = ZERORUN_RUNNING;
    bool mbSuspended = false;
    int32_t mCurrentFrame = 0;
    int32_t mHopFill = 0;
    int32_t mSubBlock = 0;
    int32_t mOdfWrite = 0;
    int32_t mNewOdf = 0;
    int32_t mStep = K_IDLE_STEP;
    bool mbStepDone = false;
    int32_t maGeneralPeriods[3] = {}; // current, previous, before previous
    int32_t mContextPeriod = 0;
    int32_t mPhaseWindowPeriod = -1;
    int32_t mFinalPeriod = 0;
    int32_t mAlpha = 0;
    int32_t mGeneralAlpha = 0;
    int32_t mNextBeat = -1;
    int32_t mTrackingState = TRACKING_GENERAL;

    // Fixed at creation.
    float mRate = 0.0f;
    int32_t mHop = 512; // H
    int32_t mChunk = 256; // U
    float mOdfPeriod = 0.0f; // T, seconds
    float mFramePeriod = 0.0f; // D, seconds
    int32_t mFrame = 512; // N
    int32_t mAnalysisHop = 128; // M
    int32_t mShortestPeriod = 14; // L
    int32_t mDelayFrames = 0; // Q
    int32_t mRestartFrames = 0; // R
    bool mbCausal = false;
    int32_t mDelayIndex = 0;

    float maRayleigh[K_MAX_FRAME / 4] = {};
    float maContext[K_MAX_FRAME / 4] = {};
    float maPhaseWindow[K_MAX_FRAME / 2] = {};
    float maNormalisation[K_MAX_FRAME] = {};

    float* mpExternal = nullptr; // "Beat Detector External Memory Buffers"
    float* mapFftFrames[2] = {};
    float* mpHann = nullptr;
    float* mpAutocorrelation = nullptr;
    float* mpPreProcess = nullptr;
    float* mpOdfRing = nullptr;
    float* mpDelayRing = nullptr;
    void* mpOdfFft = nullptr; // "FFT instance" of 2H
    void* mpAutocorrelationFft = nullptr; // "FFT instance" of 2N

private:
    void ApplyAttributeChanges();
    void DetectZeroRun();
    void RunStep();
    void GeneralPeriod();
    void Meter();
    void FinalPeriod();
    void PhaseAndConfidence();
    void BuildContextWeights();
    float PeriodScore(int32_t t, const float* weights, int elements) const;
    void PublishAttributes();
    void DelayAudio(Mixer* mixer);
    void FreeBuffers();
};

} // namespace Vy::Audio::Core
