// What the world's objects and the props ask of the features reaches the one set of answers
// given; without them play goes on as with no feature.
#include <gtest/gtest.h>

#include "ZarvoLibWorld/FeatureQuery.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::FeatureQuery;
using ZarvoLib::IFeatureQuery;
namespace ESuperFeature = ZarvoLib::ESuperFeature;

// A tornado that reaches everything, a quake and the last hurrah.
class TornadoEverywhere final : public IFeatureQuery {
public:
    // Five queries are answered here; the rest fall through to the interface's own defaults, which
    // the magnet check below relies on.
    bool getIsPlayingTornado() const override { return true; }
    bool HasHitPosition(const Vector3& /*position*/, ESuperFeature::ESuperFeature type) const override
    {
        // The position is ignored, so the kind alone decides: a tornado hits anywhere, while a UFO
        // hits nowhere even though a tornado plays.
        return type == ESuperFeature::E_TORNADO;
    }
    // The height comes back as Z, which shows that the caller's argument reaches the handler: a
    // height of 4 gives (1, 2, 4).
    Vector3 GetTornadoPosition(float height) const override { return Vector3(1.0f, 2.0f, height); }
    bool getIsQuaking() const override { return true; }
    bool getInLastHurrah() const override { return true; }
};

// Only the finale of one kind plays (none for a number that is no kind).
class OneFinale final : public IFeatureQuery {
public:
    // The kind may be a number that matches no enumerator; -1 serves as the case in which all six
    // queries answer false.
    explicit OneFinale(int kind) : miKind(kind) { }
    // Exactly the six finale queries are overridden. getIsPlayingAnyFinale is left to the
    // interface on purpose, since the test checks that it follows from these six.
    bool getIsPlayingTornado() const override { return miKind == ESuperFeature::E_TORNADO; }
    bool getIsPlayingUFO() const override { return miKind == ESuperFeature::E_UFO; }
    bool getIsPlayingPlane() const override { return miKind == ESuperFeature::E_PLANE; }
    bool getIsPlayingMeteor() const override { return miKind == ESuperFeature::E_METEOR; }
    bool getIsPlayingTidalWave() const override { return miKind == ESuperFeature::E_TIDAL_WAVE; }
    bool getIsPlayingMonster() const override { return miKind == ESuperFeature::E_MONSTER; }

private:
    int miKind;
};

// Each test gives its own answers (or none) and puts the program's back.
class FeatureQueryTest : public testing::Test {
protected:
    // SetHandler returns the handler it replaces. Keeping that pointer while installing none gives
    // each test the same start, whatever the program had set before.
    void SetUp() override { mpGiven = FeatureQuery::SetHandler(nullptr); }
    // This runs even when a fatal assertion ends a test early, so a handler living on that test's
    // stack does not stay installed.
    void TearDown() override { FeatureQuery::SetHandler(mpGiven); }

    // Borrowed, not owned. Null is a valid value and puts back the state without a handler.
    const IFeatureQuery* mpGiven = nullptr;
};

TEST_F(FeatureQueryTest, WithoutTheFeaturesNothingPlaysAndNothingIsHit)
{
    // Get returns a reference, so with no handler there must still be an object behind it that
    // answers every query below.
    const IFeatureQuery& features = FeatureQuery::Get();
    EXPECT_FALSE(features.getIsPlayingTornado());
    EXPECT_FALSE(features.getIsPlayingUFO());
    EXPECT_FALSE(features.getIsPlayingPlane());
    EXPECT_FALSE(features.getIsPlayingMeteor());
    EXPECT_FALSE(features.getIsPlayingTidalWave());
    EXPECT_FALSE(features.getIsPlayingMonster());
    EXPECT_FALSE(features.HasHitPosition(Vector3(1.0f, 1.0f, 0.0f), ESuperFeature::E_METEOR));
    EXPECT_FALSE(features.getIsUFOLanding());
    // The height asked for is 3, yet Z is expected to be 0: without a tornado the argument is not
    // passed through.
    const Vector3 tornado = features.GetTornadoPosition(3.0f);
    EXPECT_EQ(tornado.X, 0.0f);
    EXPECT_EQ(tornado.Y, 0.0f);
    EXPECT_EQ(tornado.Z, 0.0f);
    // The default answers accept null arguments here and in the detonation and taxi queries below.
    EXPECT_EQ(features.GetTornadoLayerRadius(nullptr), 0.0f);
    EXPECT_EQ(features.GetFeaturePower(), 0.0f);
    EXPECT_FALSE(features.getIsQuaking());
    EXPECT_FALSE(features.getIsManholeActive());
    EXPECT_FALSE(features.getIsMagnetActive());
    EXPECT_FALSE(features.getInLastHurrah());
    EXPECT_FALSE(features.AreScoringFeaturesActive()) << "every escape counts";
    EXPECT_EQ(features.GetAmbulanceType(), nullptr);
    EXPECT_EQ(features.GetPizzaVanType(), nullptr);
    EXPECT_EQ(features.GetBankVanType(), nullptr);
    EXPECT_FALSE(features.IsFeatureActive(u"manhole"));
    EXPECT_FALSE(features.getIsInSuperMultiplier());
    EXPECT_FALSE(features.getIsTrafficSpedUp());
    EXPECT_FALSE(features.getIsTrafficSlowed());
    EXPECT_FALSE(features.getIsRaining());
    EXPECT_FALSE(features.getIsMagnetTurnedOn());
    // An empty collection lets a caller loop over the manholes without first asking whether the
    // feature exists.
    EXPECT_TRUE(features.getManholes().empty());
    EXPECT_FALSE(features.getIsFreezingTraffic());
    EXPECT_FALSE(features.InsideFreezingRadius(Vector3()));
    const Microsoft::Xna::Framework::Vector2 push = features.GetMonsterFootForce(Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(push.X, 0.0f);
    EXPECT_EQ(push.Y, 0.0f);
    // A length of zero covers all components at once, because opposite signs cannot cancel in it.
    EXPECT_EQ(features.GetTidalWaveForce(Vector3(1.0f, 1.0f, 0.0f)).Length(), 0.0f);
    EXPECT_EQ(features.GetGasTankerType(), nullptr);
    EXPECT_EQ(features.GetMissileID(), nullptr);
    EXPECT_FALSE(features.getIsDetonatedSource(nullptr));
    EXPECT_EQ(features.GetMeteorCount(), 0);
    EXPECT_EQ(features.GetTaxiIndex(nullptr), 0);
    EXPECT_EQ(features.getTaxiVoRandomAudio(), nullptr);
}

TEST_F(FeatureQueryTest, TheAnswersGivenAreAskedUntilReplaced)
{
    const TornadoEverywhere tornado;
    // The null returned here also confirms that SetUp left no handler behind.
    EXPECT_EQ(FeatureQuery::SetHandler(&tornado), nullptr);
    const IFeatureQuery& features = FeatureQuery::Get();
    EXPECT_TRUE(features.getIsPlayingTornado());
    EXPECT_TRUE(features.HasHitPosition(Vector3(), ESuperFeature::E_TORNADO));
    // Asking for a second kind shows that the kind is handed on and not just the position.
    EXPECT_FALSE(features.HasHitPosition(Vector3(), ESuperFeature::E_UFO));
    const Vector3 foot = features.GetTornadoPosition(4.0f);
    EXPECT_EQ(foot.X, 1.0f);
    EXPECT_EQ(foot.Y, 2.0f);
    EXPECT_EQ(foot.Z, 4.0f);
    EXPECT_TRUE(features.getIsQuaking());
    EXPECT_TRUE(features.getInLastHurrah());
    EXPECT_FALSE(features.getIsMagnetActive()) << "what it does not answer keeps the default";

    // The handler is a local of this test, so it is removed before it goes out of scope.
    EXPECT_EQ(FeatureQuery::SetHandler(nullptr), &tornado) << "the replaced answers are given back";
    // Get is called afresh because the reference taken above stays bound to the object it was
    // given, whatever handler is set later.
    EXPECT_FALSE(FeatureQuery::Get().getIsPlayingTornado());
}

// The objects ask the six finales only when some finale plays: answers that give only the six
// say that one plays whichever of them it is, and that none does when none of them plays.
TEST_F(FeatureQueryTest, SomeFinalePlaysExactlyWhenOneOfTheSixPlays)
{
    struct Case {
        int kind;
        bool plays;
    };
    const Case cases[] = {{-1, false},
                          {ESuperFeature::E_TORNADO, true},
                          {ESuperFeature::E_UFO, true},
                          {ESuperFeature::E_PLANE, true},
                          {ESuperFeature::E_METEOR, true},
                          {ESuperFeature::E_TIDAL_WAVE, true},
                          {ESuperFeature::E_MONSTER, true}};
    for (const Case& c : cases) {
        // The answers live for one pass of the loop only, so the handler has to be cleared at the
        // end of each pass or it would point at a destroyed object.
        const OneFinale answers(c.kind);
        FeatureQuery::SetHandler(&answers);
        // The kind is printed on failure, since the rows carry no text of their own.
        EXPECT_EQ(FeatureQuery::Get().getIsPlayingAnyFinale(), c.plays) << c.kind;
        FeatureQuery::SetHandler(nullptr);
    }
    EXPECT_FALSE(FeatureQuery::Get().getIsPlayingAnyFinale()) << "without the features";
}

} // namespace
