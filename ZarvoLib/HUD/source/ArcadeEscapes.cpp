#include "ZarvoLibHUD/ArcadeEscapes.h"

#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

void ArcadeEscapes::OnAddToTree()
{
    SetEscapes();
    HUDComponent::OnAddToTree();
}

void ArcadeEscapes::OnRemoveFromTree()
{
    DeleteSegments();
}

void ArcadeEscapes::DeleteSegments()
{
    for (ArcadeEscapedSegment*& segment : maSegments) {
        segment->RemoveFromTree();
        delete segment;
        segment = nullptr;
    }
    maSegments.clear();
}

void ArcadeEscapes::SetEscapes()
{
    DeleteSegments();
    float x = 0.0f;
    // The allowed count is asked again before every slot.
    for (int i = 0; i < WorldScreen::getMaxEscapingVehicles(); ++i) {
        auto* segment = new ArcadeEscapedSegment(Vector2(x, 0.0f), Vector2(0.5f, 0.5f));
        maSegments.push_back(segment);
        if (i < WorldScreen::getNumEscaped())
            segment->mbEscaped = true;
        AddChild(segment, KI_SEGMENT_LAYER);
        x += KF_SEGMENT_SPACING;
    }
    const Vector2 size(KF_SEGMENT_SPACING * static_cast<float>(maSegments.size()), KF_HEIGHT);
    setInnerSize(size);
    setOriginalSize(size);
    SetApplyGlobalScale(false);
}

} // namespace ZarvoLib
