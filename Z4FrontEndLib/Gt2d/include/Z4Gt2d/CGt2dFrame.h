#pragma once
// The node of the retained 2D tree. Every screen, HUD element, menu, button, pop-up, floating text,
// image and animation layer is a frame or derives from one. A frame holds a local placement
// relative to its parent (position of its pivot handle, size, margins, rotation, colour); once per
// drawn frame the scene composes every frame's world placement from its parent's (Sync), buckets
// the visible frames by draw layer and calls their Render. The same composed placement serves the
// hit tests for touches.
//
// Units are pixels of the 1280 x 720 virtual screen; rotations are set and read in degrees and
// kept in radians. Screen conversion happens only in drawing and hit testing, through the
// global-scale hook, for frames whose apply-global-scale flag is set.
//
// The tree never owns or deletes a frame: owners create frames with new, keep the pointers, and
// detach a frame (RemoveFromTree or RemoveFromTreeRecursively) before deleting it. Main thread only.
// Frames are made in small-block storage (VySTL/small_block.h), and so are their child lists: the
// pop-ups, glows and meter segments that play makes, fills and drops cost no heap call.

#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dFrameSpace.h"

namespace ZarvoLib {

class CGt2dFrame : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector4 = Microsoft::Xna::Framework::Vector4;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using ChildList = vystl::small_block_vector<CGt2dFrame*>;

    CGt2dFrame();
    // Copies every member, children and parent link included; the copy is not added to the
    // parent's child list.
    CGt2dFrame(const CGt2dFrame&) = default;
    CGt2dFrame& operator=(const CGt2dFrame&) = default;
    // Releases only the child list: neither detaches the frame nor deletes its children.
    virtual ~CGt2dFrame();

    // Resets the frame for reuse (no parent, layer 0, position and handle 0, visible, no
    // background, no clipping, no press feedback, global scale applied). The three placements and
    // the children are kept. For frames out of the tree.
    virtual void Construct();
    virtual void setVisible(bool visible) { mbVisible = visible; }
    // The local colour.
    virtual Color getColour() const { return mLocalSpace.mColour; }
    virtual void setColour(Color colour) { mLocalSpace.mColour = colour; }
    // Called after the frame became a child, and before it stops being one.
    virtual void OnAddToTree() { }
    virtual void OnRemoveFromTree() { }
    // Arranges the children in order.
    virtual void Arrange();
    // Pop-ups answer true: their subtree always sees the real touches while it is synced.
    virtual bool IsPopup() const { return false; }
    // Measures the children, then takes the size of their bounding box (the original size
    // without children).
    virtual void MeasureSizes();
    // Advances the children by elapsed seconds; the children that report themselves finished are
    // detached (not deleted) afterwards. True when this frame has finished (never, here).
    virtual bool UpdateAnimation(float elapsedSeconds);
    // Draws the background as a rounded quad when its alpha is not 0.
    virtual void Render();
    virtual void DEBUG_NotifyLanguageChanged();

    // Tree. AddChild does not detach the child from an earlier parent.
    void AddChild(CGt2dFrame* child, int layer);
    // Notifies the child, clears its parent link and erases its first occurrence.
    void RemoveChild(CGt2dFrame* child);
    void RemoveFromTree();
    // Detaches every descendant (each after its own descendants), then this frame.
    void RemoveFromTreeRecursively();
    CGt2dFrame* getParentFrame() const { return mpParent; }
    bool IsInTree() const { return mpParent != nullptr; }
    int getLayer() const { return miLayer; }
    void setLayer(int layer) { miLayer = layer; }
    // This frame's layer plus every ancestor's.
    int getAbsoluteLayer() const;
    bool getIsClipFrame() const { return mbIsClipFrame; }
    void setIsClipFrame(bool clip) { mbIsClipFrame = clip; }
    // True when this frame and every ancestor are visible.
    bool getVisible() const;
    const ChildList& getChildren() const { return maChildren; }

    // Placement. Size, margin, scale and rotation setters recompute the local bounding box; none
    // touches the world placement, which changes only in Sync.
    // Position and handle only move the box (exact for unrotated frames).
    void setPosition(Vector2 position);
    void setHandle(Vector2 handle);
    Vector2 getPosition() const { return mPosition; }
    Vector2 getHandle() const { return mHandle; }
    Vector2 getTopLeft() const { return mLocalSpace.mTopLeft; }
    Vector2 getBoundingBoxSize() const { return mLocalSpace.mBoundingBoxSize; }
    Vector2 getInnerSize() const { return mLocalSpace.mInnerSize; }
    Vector2 getOriginalSize() const { return mLocalSpace.mOriginalSize; }
    Vector2 getWorldTopLeft() const { return mWorldSpace.mTopLeft; }
    Vector2 getWorldBoundingBoxPosition() const { return mWorldSpace.mTopLeft; }
    Vector2 getWorldBoundingBoxSize() const { return mWorldSpace.mBoundingBoxSize; }
    // (left, top, right, bottom) of the local bounding box.
    Vector4 getBoundingBox() const;
    void setInnerSize(Vector2 size);
    void setTopLeftMargin(Vector2 margin);
    void setBottomRightMargin(Vector2 margin);
    Vector2 getTopLeftMargin() const { return mLocalSpace.mTopLeftMargin; }
    Vector2 getBottomRightMargin() const { return mLocalSpace.mBottomRightMargin; }
    // Stores only.
    void setOriginalSize(Vector2 size) { mLocalSpace.mOriginalSize = size; }
    Vector2 getScale() const { return mLocalSpace.getScale(); }
    // Inner size = scale times the original size.
    void setScale(Vector2 scale);
    void setScaleFloat(float scale) { setScale({scale, scale}); }
    // Scales while the point at fraction pivot of the full rectangle stays where it is.
    void ScaleWithHandle(Vector2 scale, Vector2 pivot);
    void ScaleWithHandle(float scale, Vector2 pivot) { ScaleWithHandle(Vector2(scale, scale), pivot); }
    // Degrees.
    void setRotation(float degrees);
    float getRotation() const;
    // (min left, min top, max right, max bottom) over the children's local boxes; zero without
    // children.
    Vector4 getBoundingBoxOfChildren() const;
    void MeasureChildren();

    // Colour. Alphas are 0 to 1.
    float getAlpha() const;
    void setAlpha(float alpha);
    Color getBackgroundColour() const { return mBackgroundColour; }
    // Nothing is drawn while the background's alpha is 0.
    void setBackgroundColour(Color colour) { mBackgroundColour = colour; }
    void setBackgroundAlpha(float alpha);

    bool getPressFeedback() const { return mbPressFeedback; }
    // Shrink the drawn frame to 0.95 about its centre while a finger holds it; while a pop-up has
    // the touches (real input hidden) the press is released until the next touch-down.
    void setPressFeedback(bool on) { mbPressFeedback = on; }

    // Refused (nothing changes) when switching off on a screen other than 960 x 640 or
    // 1024 x 768. Applies to the children too.
    void SetApplyGlobalScale(bool apply);
    bool getApplyGlobalScale() const { return mbApplyGlobalScale; }

    // Hit tests in screen pixels, on the last synced placement. Edges are outside.
    bool IsPointInsideBounds(Vector2 point) const;
    // Overlap of the unrotated world rectangle with (left, top, right, bottom); true for a frame
    // of zero world width or height.
    bool IsInRect(Vector4 rect) const;

    // World composition from the parent's world space.
    void CalculateWorldSpace(const CGt2dFrameSpace& parent, CGt2dFrameSpace* out) const;
    // Composes this frame's world and hit placements, then its children's.
    void Sync(const CGt2dFrameSpace& parent);
    // Sync from the root placement (origin, scale 1, white, no rotation).
    void Sync();

    const CGt2dFrameSpace& getLocalSpace() const { return mLocalSpace; }
    const CGt2dFrameSpace& getWorldSpace() const { return mWorldSpace; }
    const CGt2dFrameSpace& getHitSpace() const { return mHitSpace; }

protected:
    // Recomputes the local bounding box from the position and handle.
    void RecalculateBoundingBox() { mLocalSpace.CalculateBoundingBox(mPosition, mHandle); }

    CGt2dFrameSpace mLocalSpace;
    CGt2dFrameSpace mWorldSpace;
    CGt2dFrameSpace mHitSpace;
    Vector2 mPosition;
    Vector2 mHandle;
    bool mbVisible = true;
    bool mbPressFeedback = false;
    Vector2 mTouchDownPoint{-1.0f, -1.0f};
    bool mbPressArmed = true;
    bool mbApplyGlobalScale = true;
    Color mBackgroundColour{0, 0, 0, 0};
    ChildList maChildren;
    CGt2dFrame* mpParent = nullptr;
    int miLayer = 0;
    bool mbIsClipFrame = false;
};

} // namespace ZarvoLib
