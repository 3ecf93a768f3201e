/*
 * Draws a tree of frames layer by layer. Each pass syncs the tree, walks it breadth first through
 * a ring queue, sorts the visible frames into one bucket per layer, and then renders the buckets
 * in rising layer order. Within a layer a parent is therefore drawn before its children. Construct
 * has to create the layers first, and Prepare resets their properties between uses.
 */
#include "Z4Gt2d/CGt2dScene.h"

#include <algorithm>

#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Stencil/Gt2dStencilManager.h"

namespace ZarvoLib {

CGt2dScene::CGt2dScene() : maQueue(K_QUEUE_CAPACITY, nullptr) { }

// The scene owns its layers; the frames in the buckets are only pointed to.
CGt2dScene::~CGt2dScene()
{
    for (CGt2dLayer* layer : maLayers)
        delete layer;
}

void CGt2dScene::Construct(int layerCount)
{
    for (CGt2dLayer* layer : maLayers)
        delete layer;
    maLayers.clear();
    for (int i = 0; i < layerCount; ++i)
        maLayers.push_back(new CGt2dLayer());
    // A negative count creates no layers, and the clamp keeps it from becoming a huge size in the
    // cast.
    maBuckets.assign(static_cast<size_t>(std::max(layerCount, 0)), {});
    // Room for a busy screen in every layer up front: a pop-up that lands on a layer with more
    // frames than it held before does not grow its bucket during play.
    for (vystl::vector<CGt2dFrame*>& bucket : maBuckets)
        bucket.reserve(K_RESERVED_BUCKET_SIZE);
    maDrawList.reserve(K_RESERVED_BUCKET_SIZE);
}

void CGt2dScene::Prepare()
{
    for (CGt2dLayer* layer : maLayers) {
        layer->muProperties = 0;
        layer->mpClipFrame = nullptr;
    }
}

void CGt2dScene::RenderAll()
{
    RenderLayerRange(0, getLayerCount());
}

// The second argument is a count: first 2 and count 3 render layers 2, 3 and 4. Syncing comes
// first so that the walk sorts by current layers and visibility.
void CGt2dScene::RenderLayerRange(int first, int count)
{
    Sync();
    miFirstLayer = first;
    miEndLayer = first + count;
    for (size_t i = 0; i < maLayers.size(); ++i) {
        maLayers[i]->mpClipFrame = nullptr;
        maBuckets[i].clear();
    }
    std::fill(maQueue.begin(), maQueue.end(), nullptr);
    miQueueCount = 0;
    miQueueHead = 0;
    Enqueue(this);
    TraverseTreeIntoBuckets();
    RenderBuckets();
}

// The slot wraps round the ring: with capacity 8, head 6 and 3 queued, the next frame goes to slot
// 1. When the ring is full the frame is left out, and its children with it.
void CGt2dScene::Enqueue(CGt2dFrame* frame)
{
    if (miQueueCount >= miQueueCapacity)
        return;
    maQueue[static_cast<size_t>((miQueueHead + miQueueCount) % miQueueCapacity)] = frame;
    ++miQueueCount;
}

void CGt2dScene::TraverseTreeIntoBuckets()
{
    while (miQueueCount > 0) {
        CGt2dFrame* frame = maQueue[static_cast<size_t>(miQueueHead)];
        maQueue[static_cast<size_t>(miQueueHead)] = nullptr;
        miQueueHead = (miQueueHead + 1) % miQueueCapacity;
        --miQueueCount;

        const bool visible = frame->getVisible();
        const int layer = frame->getAbsoluteLayer();
        if (layer >= miFirstLayer && layer < miEndLayer && layer < getLayerCount() && layer >= 0) {
            CGt2dLayer* settings = maLayers[static_cast<size_t>(layer)];
            // A skipped layer, like one out of range, drops only the frame itself. Its children
            // are still visited, as they may be on another layer.
            if ((settings->muProperties & CGt2dLayer::K_SKIP) == 0) {
                // A clip frame clips its layer even while hidden; the last one found wins.
                if (frame->getIsClipFrame())
                    settings->mpClipFrame = frame;
                if (visible)
                    maBuckets[static_cast<size_t>(layer)].push_back(frame);
            }
        }
        // A hidden frame hides its whole subtree, whatever layers the children are on.
        if (visible)
            for (CGt2dFrame* child : frame->getChildren())
                Enqueue(child);
    }
}

void CGt2dScene::RenderBuckets()
{
    // The properties and clip frame of the last layer drawn are passed on to the next, and empty
    // layers leave them untouched.
    uint32_t previousProperties = CGt2dLayer::K_NOTHING_APPLIED;
    CGt2dFrame* clipFrame = nullptr;
    const int end = std::min(miEndLayer, getLayerCount());
    for (int layer = std::max(miFirstLayer, 0); layer < end; ++layer) {
        const vystl::vector<CGt2dFrame*>& bucket = maBuckets[static_cast<size_t>(layer)];
        if (!bucket.empty()) {
            const CGt2dLayer* settings = maLayers[static_cast<size_t>(layer)];
            previousProperties = settings->UpdateProperties(previousProperties);
            clipFrame = settings->UpdateClipFrame(clipFrame);
            Gt2dStencilManager::Begin(layer);
            CGt2dRenderer::Begin();
            // The loop runs over a copy, so a change to the bucket while a frame renders does not
            // disturb it.
            maDrawList.assign(bucket.begin(), bucket.end());
            for (CGt2dFrame* frame : maDrawList)
                frame->Render();
            CGt2dRenderer::End();
        }
        Gt2dStencilManager::End(layer);
    }
    // Clipping is device state, so the last layer's region would otherwise also cut whatever is
    // drawn next.
    CGt2dRenderer::ResetClipRegion();
}

} // namespace ZarvoLib
