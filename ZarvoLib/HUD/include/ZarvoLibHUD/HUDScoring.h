#pragma once
// The floating score texts at the screen positions of world events, registered with the overlay as
// "scoring". A text shows a score line (the amount in the language's currency, " x" and the
// multiplier when there is one, and a diamond bullet in the score's colour) and for most kinds a
// caption; it fades in, makes a short move toward the score corner (1150, 70), fades out and is
// removed. Three size classes, chosen by the full score (score times multiplier), set the text
// sizes, the life time and the cue sound. Building a text of most kinds books its points (to the
// player, a feature panel or the arcade meter); the handlers leave that to the text.
//
// The component owns every text handed to it and is the only one that destroys them: a text
// handed over while the component is hidden is destroyed at once (its points stay booked), and
// hiding the component destroys every live text. Main thread only.

#include <cstddef>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class BaseScore;
class MixerInstance;

// The score line of every floating text: the text (split into letters for the shimmer of a large
// score) and the diamond bullet on its first character.
class BulletPointedScore : public CGt2dFrame {
public:
    BulletPointedScore() = default;
    ~BulletPointedScore() override;
    BulletPointedScore(const BulletPointedScore&) = delete;
    BulletPointedScore& operator=(const BulletPointedScore&) = delete;

    // Builds the line: the text at size times the font-size multiplier with its outline and
    // shadow (shadow only on low-performance hardware), the bullet tinted with the colour.
    virtual void Initialize(const vystl::wstring& text, bool pulse, float size, Color colour, float outline,
                            bool lowPerformance);
    // Splits the text into one text per UTF-16 unit when pulse is asked and the hardware is not
    // low-performance; the whole text then hides but still gives the line its size. The letters
    // live in storage the pop-ups' letter pool lends.
    void SetupTextEffect(bool pulse);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The bullet's size on low-performance hardware, else the text's.
    void MeasureSizes() override;
    // The letters' shimmer of one frame.
    void UpdateShimmer();

    const CGt2dObjectText& getText() const { return mText; }
    const CGt2dObjectImage& getBulletImage() const { return mBulletImage; }
    int getLetterCount() const { return miLetterCount; }
    const CGt2dObjectText& getLetter(int i) const { return mpLetters[i]; }
    bool getPulse() const { return mbPulse; }

private:
    // SetupTextEffect on the text given (the line's own).
    void SplitLetters(bool pulse, const vystl::wstring& text);
    // The letters taken out of the tree, then destroyed and their storage given back.
    void FreeLetters();
    void DestroyLetters();

    CGt2dObjectText mText;
    CaptionLoan mTextLoan{mText};
    CGt2dObjectImage mBulletImage;
    bool mbPulse = false;
    Color mPulseColour{255, 255, 255, 255};
    Color mColour{255, 255, 255, 255};
    int miLetterCount = 0;
    bool mbLowPerformance = false;
    CGt2dObjectText* mpLetters = nullptr;
};

class HUDScoring : public HUDComponent {
public:
    // A size class of the floating texts.
    struct ScoreDefinition {
        float mfTextSize;
        float mfCaptionSize;
        float mfDuration;
        float mfTravelDistance;
        bool mbIsBig;
        AudioDictionary::EAudio meSound;
        float mfOutlineOffset;
    };
    static const ScoreDefinition mLargeScoreDefintion;
    static const ScoreDefinition mMedScoreDefinition;
    static const ScoreDefinition mSmallScoreDefinition;
    // The class of a full score: large above 999,999, medium above 99,999, else small.
    static const ScoreDefinition* ChooseDefinition(int fullScore);

    // Texts on screen at once that the list holds without growing.
    static constexpr size_t KI_RESERVED_SCORES = 32;

    HUDScoring() = default;
    // Destroys the texts still listed.
    ~HUDScoring() override;

    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    void LoadContent() override { }
    void UnloadContent() override { }
    // Destroys every text whose animation has finished; replaces the base's update, so the texts
    // do not fade under the player's vehicle.
    void Update() override;
    // Adds every listed text as a child in list order.
    void OnAddToTree() override;
    // Destroys every listed text.
    void OnRemoveFromTree() override;

    // Takes over a newly built text (see the class comment). On normal hardware the children are
    // ordered by full score, highest first; on low-performance hardware by arrival.
    void AddScore(BaseScore* text);
    static bool CompareBaseScoresByFullScore(const BaseScore* a, const BaseScore* b);

    const vystl::vector<BaseScore*>& getScores() const { return maScores; }

private:
    void DestroyAll();

    vystl::vector<BaseScore*> maScores;
};

// The animated base of every floating text: fades in over the first fifth of its life, moves 45
// pixels toward the score corner, falls back to 39.6, holds, and reaches 60 as it fades out. It
// runs on the simulation timestep, so it stands while the simulation is paused.
class BaseScore : public CGt2dFrame {
public:
    // The point every text moves toward.
    static inline const Vector2 K_SCORE_CORNER{1150.0f, 70.0f};
    static constexpr char K_PLAY_AUDIO[] = "play_audio";

    // The definition chosen by the full score; the colour is the kinds'.
    BaseScore(Color colour, int fullScore);
    ~BaseScore() override = default;
    BaseScore(const BaseScore&) = delete;
    BaseScore& operator=(const BaseScore&) = delete;

    // Pop-ups come with every hit and outgrow the small-block pools (a score line and a caption
    // or two): they live in a fixed pool of their own, as many as the list holds without growing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // One frame; true once the text has faded out.
    bool UpdateAnimation(float elapsedSeconds) override;

    // Room for the score line and its digits, made when the HUD is built, so that a pop-up made in
    // play makes no heap call for its text.
    static void ReserveScoreText();

    bool IsFinished() const { return mAnimator.IsFinished(miAlphaTimeline); }
    int getFullScore() const { return miFullScore; }
    Vector2 getStartPosition() const { return mStartPosition; }
    const HUDScoring::ScoreDefinition* getScoreDefinition() const { return mpScoreDefinition; }
    const BulletPointedScore& getBulletPointedScore() const { return mBulletPointedScore; }

protected:
    // The cue plays in the frame the text becomes fully opaque.
    bool HasJustBecomeOpaque() const { return mAnimator.HasJustReachedKey(miAlphaTimeline, K_PLAY_AUDIO); }
    // The score (not the full score) in currency, " x<multiplier>" when it is 2 or more: written
    // into a line kept for it (room made when the HUD is built), valid until the next call.
    static const vystl::wstring& ScoreText(int score, int multiplier);
    // A caption text in the caption font at the definition's caption size.
    void SetupCaption(CGt2dObjectText& caption, StringId::EStringId id, bool skillShot) const;
    // The widths of one and two spaces in the caption font at the text size.
    float SpaceWidth(const char16_t* spaces) const;
    // The position pulled inside a 40-pixel margin of a screen of the size given.
    static Vector2 ClampToScreen(Vector2 position, float width, float height);

    Animator mAnimator;
    Vector2 mStartPosition;
    const HUDScoring::ScoreDefinition* mpScoreDefinition;
    BulletPointedScore mBulletPointedScore;
    bool mbLowPerformance;
    int miAlphaTimeline = -1;
    int miMoveTimeline = -1;
    int miFullScore = 0;

private:
    // The score line a pop-up is built with, and its digits: ScoreText writes them, the pop-up's
    // own text takes a copy.
    static vystl::wstring msScoreLine;
    static vystl::wstring msScoreDigits;
};

// Nothing scored: "0" in the no-score colour, no caption, no sound.
class ZeroScore : public BaseScore {
public:
    ZeroScore(Color colour, Vector2 position);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
};

// A scoring event: books its points through the overlay's routing, shows its caption when large,
// plays the definition's cue.
class AnimatedHUDText : public BaseScore {
public:
    AnimatedHUDText(int score, int multiplier, const ObjectId* object, Vector2 position,
                    EBonusScoreType bonusType, Color colour, StringId::EStringId caption);
    ~AnimatedHUDText() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    bool UpdateAnimation(float elapsedSeconds) override;

    const CGt2dObjectText& getCaption() const { return mCaption; }
    MixerInstance* getAudio() const { return mpAudio; }
    const ObjectId& getObjectId() const { return mObjectId; }

private:
    ObjectId mObjectId;
    CGt2dObjectText mCaption;
    CaptionLoan mCaptionLoan{mCaption};
    MixerInstance* mpAudio = nullptr;
};

// A skill shot: books its points through the routing, shows its caption under "skill shot" and
// plays its own sound.
class SkillShotHUDText : public BaseScore {
public:
    SkillShotHUDText(Vector2 position, AudioDictionary::EAudio sound, EBonusScoreType bonusType,
                     StringId::EStringId caption, int score, int multiplier, Color colour);
    ~SkillShotHUDText() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    bool UpdateAnimation(float elapsedSeconds) override;

    const CGt2dObjectText& getCaption() const { return mCaption; }
    const CGt2dObjectText& getSkillShotCaption() const { return mSkillShotCaption; }
    MixerInstance* getAudio() const { return mpAudio; }

private:
    CGt2dObjectText mCaption;
    CaptionLoan mCaptionLoan{mCaption};
    CGt2dObjectText mSkillShotCaption;
    CaptionLoan mSkillShotCaptionLoan{mSkillShotCaption};
    MixerInstance* mpAudio = nullptr;
};

// An ended explosion combo: reported to the achievements, its points added to the player's score.
class ExplosionCombo : public BaseScore {
public:
    ExplosionCombo(int score, int multiplier, Vector2 position, int comboCount);
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectText& getCaption() const { return mCaption; }

private:
    CGt2dObjectText mCaption;
    CaptionLoan mCaptionLoan{mCaption};
};

// A chain bonus: its points added to the player's score; the caption names the chain from two on.
class ChainScoreBonus : public BaseScore {
public:
    ChainScoreBonus(int chainCount, int score, int multiplier, Vector2 position, Color colour,
                    StringId::EStringId caption, bool isPropChain);
    ~ChainScoreBonus() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    bool UpdateAnimation(float elapsedSeconds) override;

    const CGt2dObjectText& getCaption() const { return mCaption; }
    MixerInstance* getAudio() const { return mpAudio; }
    int getChainCount() const { return miChainCount; }

private:
    CGt2dObjectText mCaption;
    CaptionLoan mCaptionLoan{mCaption};
    MixerInstance* mpAudio = nullptr;
    int miChainCount = 0;
};

} // namespace ZarvoLib
