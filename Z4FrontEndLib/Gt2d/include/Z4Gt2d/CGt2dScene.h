#pragma once
// The root of the 2D tree and the only place where frames are drawn. Once per drawn frame the
// game's view calls RenderAll: the scene composes the world placement of the whole tree, sorts
// every visible frame into a bucket per draw layer by a breadth-first walk, then draws the buckets
// from the lowest layer up, each between a sprite-batch begin and end, with the layer's clip
// rectangle as the scissor rectangle.
//
// Inside a layer frames nearer the root draw first, whatever their branch; siblings keep their
// order. A frame's layer is its own plus its ancestors' (getAbsoluteLayer). Hidden frames hide
// their subtree; frames on a skipped layer or outside the rendered range are not drawn but their
// children are still walked.

#include <cstddef>

#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dLayer.h"

namespace ZarvoLib {

class CGt2dScene : public CGt2dFrame {
public:
    // Frames waiting in the breadth-first walk at most; further children are dropped from that
    // render with their subtrees.
    static constexpr int K_QUEUE_CAPACITY = 2048;
    // Frames each layer's bucket (and the draw list) holds before it grows: the busiest screen,
    // the event page, puts between 257 and 512 frames on each of two layers at its first draw.
    static constexpr size_t K_RESERVED_BUCKET_SIZE = 512;

    CGt2dScene();
    ~CGt2dScene() override;
    CGt2dScene(const CGt2dScene&) = delete;
    CGt2dScene& operator=(const CGt2dScene&) = delete;

    // Creates layerCount layers (no properties, no clip frame) and a bucket each. Once per scene;
    // the game's view uses 70.
    void Construct(int layerCount);
    using CGt2dFrame::Construct;
    // Clears every layer's properties and clip frame.
    void Prepare();
    void RenderAll();
    // Syncs the whole tree, then draws the layers first .. first + count - 1 (within the layers).
    void RenderLayerRange(int first, int count);
    // The two halves of a render, once the ring holds its start and the buckets are empty.
    void TraverseTreeIntoBuckets();
    void RenderBuckets();

    int getLayerCount() const { return static_cast<int>(maLayers.size()); }
    CGt2dLayer* getSceneLayer(int layer) const { return maLayers[static_cast<size_t>(layer)]; }
    // The frames of a layer found by the last walk, in draw order.
    const vystl::vector<CGt2dFrame*>& getBucket(int layer) const
    {
        return maBuckets[static_cast<size_t>(layer)];
    }

private:
    void Enqueue(CGt2dFrame* frame);

    vystl::vector<CGt2dLayer*> maLayers;
    vystl::vector<vystl::vector<CGt2dFrame*>> maBuckets;
    vystl::vector<CGt2dFrame*> maQueue;
    int miQueueCapacity = K_QUEUE_CAPACITY;
    int miQueueCount = 0;
    int miQueueHead = 0;
    int miFirstLayer = -1;
    int miEndLayer = -1;
    // The bucket being drawn: a copy, so that drawing may change the tree. Kept for its storage.
    vystl::vector<CGt2dFrame*> maDrawList;
};

} // namespace ZarvoLib
