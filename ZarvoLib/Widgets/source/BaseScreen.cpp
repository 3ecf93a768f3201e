#include "ZarvoLibWidgets/BaseScreen.h"

#include "ZarvoLibAudio/MenuSounds.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

namespace {

void DeleteAnimationSet(AnimationSetInstance*& set)
{
    if (!set)
        return;
    set->RemoveFromTreeRecursively();
    delete set;
    set = nullptr;
}

} // namespace

BaseScreen::BaseScreen()
{
    BaseScreen::Construct();
}

BaseScreen::~BaseScreen()
{
    DeleteAnimationSet(mpAnimationSet);
    // A screen deleted while on show (tests that start the game again) leaves the tree first.
    RemoveFromTree();
}

void BaseScreen::Construct()
{
    CGt2dFrame* const parent = mpParent;
    const int layer = miLayer;
    CGt2dFrame::Construct();
    mpParent = parent;
    miLayer = layer;
    maTexturePassLayers.clear();
    DeleteAnimationSet(mpAnimationSet);
    miAnimationLayer = 0;
    mbPlayMenuTransition = false;
}

void BaseScreen::SwitchAnimsets(AnimationSetInstance*& slot, AnimationDictionary::EAnimation animation)
{
    AnimationSetInstance::FollowerMap followers;
    if (slot) {
        slot->RemoveFromTreeRecursively();
        followers = slot->GetFollowerFrames();
    }
    AnimationSetInstance* instance = nullptr;
    AnimationDictionary::CreateInstance(&instance, animation);
    if (instance) {
        instance->SetFollowerFrames(followers);
        AddChild(instance, miAnimationLayer);
    }
    // The old set goes even when the new layout is missing (its file was not in the data set, which
    // the dictionary has said): the screen then shows no layout rather than a stale one.
    delete slot;
    slot = instance;
    if (HostScreen::IsLowPerformanceHardware()) {
        maTexturePassLayers.clear();
        if (instance)
            maTexturePassLayers = instance->GetAllLayersWithSourceName(K_TEXTURE_PASS_SOURCE);
    }
}

void BaseScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    if (animation == K_NO_ANIMATION)
        return;
    SwitchAnimsets(mpAnimationSet, animation);
    if (mpAnimationSet)
        mpAnimationSet->PlayOut(true);
}

void BaseScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    if (animation == K_NO_ANIMATION)
        return;
    SwitchAnimsets(mpAnimationSet, animation);
    if (mpAnimationSet)
        mpAnimationSet->Play();
}

void BaseScreen::OnEnter()
{
    if (mbPlayMenuTransition)
        MenuSounds::PlayMenuTransition();
}

void BaseScreen::OnLeave()
{
    // The texture-pass layers belong to the set deleted here.
    maTexturePassLayers.clear();
    DeleteAnimationSet(mpAnimationSet);
}

void BaseScreen::Update()
{
    for (AnimationLayer* layer : maTexturePassLayers)
        layer->setVisible(false);
}

} // namespace ZarvoLib
