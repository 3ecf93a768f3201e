/*
 * Plays one copy of an animation set as a group of layers, each with its own animator. The
 * constructor builds the layers from the records that AnimationSet decoded, and the instance owns
 * them until its destructor. The play, stop and loop calls set a state or flag on every layer and,
 * where needed, start or move its timelines; Update then advances the layers. The idle times split
 * a set into a part that plays in, a held part and a part that plays out, and -1 for either means
 * that it is absent. The search methods and the follower frames work on the same layer list.
 */
#include "ZarvoLibAnimation/AnimationSetInstance.h"

#include <algorithm>

namespace ZarvoLib {

namespace {

// Compared with == and !=, which works because -1 is stored exactly in a float.
constexpr float KF_NONE = -1.0f;

} // namespace

// Reads each record and its definition while building, so both must be alive during the call. The
// records themselves stay with the caller, and every layer gets the same idle times.
AnimationSetInstance::AnimationSetInstance(const vystl::vector<InitialAnimatorData*>& records, float idleIn,
                                           float idleOut)
    : mIdleIn(idleIn), mIdleOut(idleOut)
{
    for (InitialAnimatorData* record : records) {
        const AnimationLayerDefinition& definition = *record->mpDefinition;
        maLayers.push_back(new AnimationLayer(definition.mName, definition.mSource, definition.mStartTime,
                                              definition.mEndTime, idleIn, idleOut, record));
    }
    // The last layer of the layout becomes the first here: A, B, C turns into C, B, A. Every loop
    // below, the order of AddChild and the first match in a search follow this order.
    std::reverse(maLayers.begin(), maLayers.end());
}

AnimationSetInstance::~AnimationSetInstance()
{
    for (AnimationLayer* layer : maLayers)
        delete layer;
}

void AnimationSetInstance::OnAddToTree()
{
    for (AnimationLayer* layer : maLayers)
        AddChild(layer, 0);
    MeasureSizes();
}

// Only detaches the layers. They stay owned by maLayers, so the instance can be added to a tree
// again.
void AnimationSetInstance::OnRemoveFromTree()
{
    for (AnimationLayer* layer : maLayers)
        layer->RemoveFromTree();
}

void AnimationSetInstance::Play()
{
    // Both times are needed to hold an idle. With 1 and 3 the layers start as E_LAYER_PLAYING_IN;
    // with -1 for either they start as E_LAYER_PLAYING.
    const bool idles = mIdleIn != KF_NONE && mIdleOut != KF_NONE;
    for (AnimationLayer* layer : maLayers) {
        layer->setState(idles ? AnimationLayer::E_LAYER_PLAYING_IN : AnimationLayer::E_LAYER_PLAYING);
        layer->getAnimator()->PlayAll();
    }
}

// Starts like Play but leaves the idle times out of the choice of state, so even a set that has
// them gets E_LAYER_PLAYING.
void AnimationSetInstance::PlayThrough()
{
    for (AnimationLayer* layer : maLayers) {
        layer->setState(AnimationLayer::E_LAYER_PLAYING);
        layer->getAnimator()->PlayAll();
    }
}

// Without an idle-out time this does nothing at all, and the layers keep their state. With jump
// the timelines are moved to that time after PlayAll, so it is the last position set.
void AnimationSetInstance::PlayOut(bool jump)
{
    if (mIdleOut == KF_NONE)
        return;
    for (AnimationLayer* layer : maLayers) {
        layer->setState(AnimationLayer::E_LAYER_PLAYING);
        layer->getAnimator()->PlayAll();
        if (jump)
            layer->getAnimator()->SetCurrentTimeForAll(layer->getIdleOut());
    }
}

// Also undoes Loop, but a time given to SetTimeToStopAt is not touched here.
void AnimationSetInstance::Reset()
{
    for (AnimationLayer* layer : maLayers) {
        layer->setLoop(false);
        layer->setVisibleAtEnd(false);
        layer->setState(AnimationLayer::E_LAYER_STOPPED);
        layer->getAnimator()->ResetAll();
    }
}

// Changes the state alone; unlike Reset it leaves the timelines and the flags as they are.
void AnimationSetInstance::Stop()
{
    for (AnimationLayer* layer : maLayers)
        layer->setState(AnimationLayer::E_LAYER_STOPPED);
}

void AnimationSetInstance::Loop()
{
    for (AnimationLayer* layer : maLayers)
        layer->setLoop(true);
}

void AnimationSetInstance::SetTimeToStopAt(float t)
{
    for (AnimationLayer* layer : maLayers)
        layer->setTimeToStopAt(t);
}

// Moves the timelines only. The state stays as it was, so this neither starts nor idles a layer.
void AnimationSetInstance::SetToStartOfIdle()
{
    for (AnimationLayer* layer : maLayers)
        if (layer->getIdleIn() != KF_NONE)
            layer->getAnimator()->SetCurrentTimeForAll(layer->getIdleIn());
}

// One idling layer is enough, whereas IsStopped needs all of them. Between the two, some layers
// may have stopped while others still play.
bool AnimationSetInstance::IsIdling() const
{
    return std::any_of(maLayers.begin(), maLayers.end(), [](const AnimationLayer* layer) {
        return layer->getState() == AnimationLayer::E_LAYER_IDLING;
    });
}

bool AnimationSetInstance::IsStopped() const
{
    // True for an instance without layers, so one made from a refused set counts as stopped from
    // the start.
    return std::all_of(maLayers.begin(), maLayers.end(), [](const AnimationLayer* layer) {
        return layer->getState() == AnimationLayer::E_LAYER_STOPPED;
    });
}

void AnimationSetInstance::Update()
{
    for (AnimationLayer* layer : maLayers)
        layer->Update();
}

void AnimationSetInstance::HideOffscreenLayersThenUpdate(int width, int height)
{
    const Vector4 screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    for (AnimationLayer* layer : maLayers) {
        // The rectangle test comes after Update here, so it judges the state this Update has just
        // left.
        layer->Update();
        layer->setVisible(layer->IsInRect(screen));
    }
}

void AnimationSetInstance::UpdateThenHideOffscreenLayers(int width, int height)
{
    const Vector4 screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    for (AnimationLayer* layer : maLayers) {
        // The rectangle test comes first here, so it judges the layer as it was before this
        // Update.
        layer->setVisible(layer->IsInRect(screen));
        layer->Update();
    }
}

// Needs an exact match, including case, and gives null if there is none. If several layers share
// the source, the one latest in the layout wins because the list is reversed.
AnimationLayer* AnimationSetInstance::GetLayerBySourceName(std::u16string_view source) const
{
    for (AnimationLayer* layer : maLayers)
        if (std::u16string_view(layer->getSource()) == source)
            return layer;
    return nullptr;
}

vystl::vector<AnimationLayer*>
AnimationSetInstance::GetAllLayersWithSourceName(const vystl::wstring& source) const
{
    vystl::vector<AnimationLayer*> found;
    AddLayersWithSourceName(source, &found);
    return found;
}

vystl::vector<AnimationLayer*>
AnimationSetInstance::GetAllLayersWithSourceNameContaining(const vystl::wstring& text) const
{
    vystl::vector<AnimationLayer*> found;
    AddLayersWithSourceNameContaining(text, &found);
    return found;
}

// Appends without clearing found, so a caller can gather the layers of several sources in one
// vector.
void AnimationSetInstance::AddLayersWithSourceName(std::u16string_view source,
                                                   vystl::vector<AnimationLayer*>* found) const
{
    for (AnimationLayer* layer : maLayers)
        if (std::u16string_view(layer->getSource()) == source)
            found->push_back(layer);
}

void AnimationSetInstance::AddLayersWithSourceNameContaining(std::u16string_view text,
                                                             vystl::vector<AnimationLayer*>* found) const
{
    // An empty text is found at position 0 of every name, so it adds all the layers.
    for (AnimationLayer* layer : maLayers)
        if (std::u16string_view(layer->getSource()).find(text) != std::u16string_view::npos)
            found->push_back(layer);
}

// The map holds pointers into the layers, not copies of the frames, so it must not be used after
// this instance is deleted.
AnimationSetInstance::FollowerMap AnimationSetInstance::GetFollowerFrames() const
{
    FollowerMap followers;
    for (AnimationLayer* layer : maLayers)
        if (!layer->getFollowerFrames().empty())
            followers.insert({layer->getName(), &layer->getFollowerFrames()});
    return followers;
}

void AnimationSetInstance::SetFollowerFrames(const FollowerMap& followers)
{
    for (AnimationLayer* layer : maLayers) {
        const auto found = followers.find(layer->getName());
        // A layer whose name is not in the map, or is there with a null pointer, keeps the frames
        // it has.
        if (found != followers.end() && found->second != nullptr)
            layer->setFollowerFrames(*found->second);
    }
}

} // namespace ZarvoLib
