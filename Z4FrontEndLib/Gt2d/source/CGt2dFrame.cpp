#include "Z4Gt2d/CGt2dFrame.h"

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float K_PRESS_SCALE = 0.95f;
// A held finger that drifts this far (squared pixels) from where it went down releases the press.
constexpr float K_PRESS_DRIFT_SQUARED = 625.0f;
constexpr float K_BACKGROUND_CORNER_RADIUS = 20.0f;
// Room the animation passes' stack holds from its first use (at start-up): the copies of the
// child lists along the deepest path of a screen with its HUD, a level's meter bars included,
// with room to spare, so that a frame in which the tree grows makes no heap call.
constexpr size_t KU_PASS_STACK_ROOM = 1024;

vystl::vector<CGt2dFrame*>& PassStack()
{
    // Never destroyed: a tree kept in a static object is taken apart by that object's destructor
    // at exit, which may run after this stack's own destructor would have (the stack is made at
    // the first pass, after such an object), and taking a tree apart walks it through this stack.
    static vystl::vector<CGt2dFrame*>& sStack = *[] {
        auto* stack = new vystl::vector<CGt2dFrame*>;
        stack->reserve(KU_PASS_STACK_ROOM);
        return stack;
    }();
    return sStack;
}

unsigned char AlphaByte(float alpha)
{
    const float scaled = alpha * 255.0f;
    // Callers pass 0 to 1; anything beyond is held to a byte rather than wrapped.
    if (!(scaled > 0.0f))
        return 0;
    return static_cast<unsigned char>(std::min(scaled, 255.0f));
}

} // namespace

CGt2dFrame::CGt2dFrame()
{
    SetApplyGlobalScale(true);
}

CGt2dFrame::~CGt2dFrame() = default;

void CGt2dFrame::Construct()
{
    mpParent = nullptr;
    miLayer = 0;
    mTouchDownPoint = {-1.0f, -1.0f};
    mPosition = Vector2();
    mHandle = Vector2();
    mBackgroundColour = Color(0, 0, 0, 0);
    mbVisible = true;
    mbPressArmed = true;
    mbIsClipFrame = false;
    mbPressFeedback = false;
    SetApplyGlobalScale(true);
}

void CGt2dFrame::Arrange()
{
    for (CGt2dFrame* child : maChildren)
        child->Arrange();
}

void CGt2dFrame::MeasureSizes()
{
    MeasureChildren();
    if (maChildren.empty()) {
        mLocalSpace.mInnerSize = mLocalSpace.mOriginalSize;
    } else {
        const Vector4 box = getBoundingBoxOfChildren();
        mLocalSpace.mInnerSize = mLocalSpace.mOriginalSize = Vector2(box.Z - box.X, box.W - box.Y);
    }
    RecalculateBoundingBox();
}

bool CGt2dFrame::UpdateAnimation(float elapsedSeconds)
{
    // Children may leave the tree during the pass, so the pass walks a copy of the child list,
    // kept on a stack shared by the nested passes (each appends its copy above its parent's and
    // drops it at the end) so that a steady frame allocates nothing. The finished children are
    // gathered at the start of the copy and detached after the pass.
    vystl::vector<CGt2dFrame*>& stack = PassStack();
    const size_t base = stack.size(), count = maChildren.size();
    stack.insert(stack.end(), maChildren.begin(), maChildren.end());
    size_t finished = 0;
    for (size_t i = 0; i < count; ++i) {
        CGt2dFrame* child = stack[base + i];
        if (child->UpdateAnimation(elapsedSeconds))
            stack[base + finished++] = child;
    }
    for (size_t i = 0; i < finished; ++i)
        stack[base + i]->RemoveFromTreeRecursively();
    stack.resize(base);
    return false;
}

void CGt2dFrame::Render()
{
    if (mBackgroundColour.A == 0)
        return;
    CGt2dRenderer::DrawRoundedQuad(mWorldSpace.mTopLeft, mWorldSpace.mBoundingBoxSize, mBackgroundColour,
                                   mWorldSpace.mfRotation, K_BACKGROUND_CORNER_RADIUS, mbApplyGlobalScale);
}

void CGt2dFrame::DEBUG_NotifyLanguageChanged()
{
    for (CGt2dFrame* child : maChildren)
        child->DEBUG_NotifyLanguageChanged();
}

void CGt2dFrame::AddChild(CGt2dFrame* child, int layer)
{
    child->mpParent = this;
    child->miLayer = layer;
    maChildren.push_back(child);
    child->OnAddToTree();
}

void CGt2dFrame::RemoveChild(CGt2dFrame* child)
{
    child->OnRemoveFromTree();
    child->mpParent = nullptr;
    const auto it = std::find(maChildren.begin(), maChildren.end(), child);
    if (it != maChildren.end())
        maChildren.erase(it);
}

void CGt2dFrame::RemoveFromTree()
{
    if (mpParent)
        mpParent->RemoveChild(this);
}

void CGt2dFrame::RemoveFromTreeRecursively()
{
    // The children leave the list as they go: the walk is over a copy of it on the shared pass
    // stack (see UpdateAnimation), so removing a pop-up allocates nothing.
    vystl::vector<CGt2dFrame*>& stack = PassStack();
    const size_t base = stack.size(), count = maChildren.size();
    stack.insert(stack.end(), maChildren.begin(), maChildren.end());
    for (size_t i = 0; i < count; ++i)
        stack[base + i]->RemoveFromTreeRecursively();
    stack.resize(base);
    RemoveFromTree();
}

int CGt2dFrame::getAbsoluteLayer() const
{
    int layer = 0;
    for (const CGt2dFrame* frame = this; frame; frame = frame->mpParent)
        layer += frame->miLayer;
    return layer;
}

bool CGt2dFrame::getVisible() const
{
    for (const CGt2dFrame* frame = this; frame; frame = frame->mpParent)
        if (!frame->mbVisible)
            return false;
    return true;
}

void CGt2dFrame::setPosition(Vector2 position)
{
    mPosition = position;
    mLocalSpace.mTopLeft = mPosition - mHandle * mLocalSpace.mBoundingBoxSize;
}

void CGt2dFrame::setHandle(Vector2 handle)
{
    mHandle = handle;
    mLocalSpace.mTopLeft = mPosition - mHandle * mLocalSpace.mBoundingBoxSize;
}

Vector4 CGt2dFrame::getBoundingBox() const
{
    const Vector2 tl = mLocalSpace.mTopLeft, size = mLocalSpace.mBoundingBoxSize;
    return Vector4(tl.X, tl.Y, tl.X + size.X, tl.Y + size.Y);
}

void CGt2dFrame::setInnerSize(Vector2 size)
{
    mLocalSpace.mInnerSize = size;
    RecalculateBoundingBox();
}

void CGt2dFrame::setTopLeftMargin(Vector2 margin)
{
    mLocalSpace.mTopLeftMargin = margin;
    RecalculateBoundingBox();
}

void CGt2dFrame::setBottomRightMargin(Vector2 margin)
{
    mLocalSpace.mBottomRightMargin = margin;
    RecalculateBoundingBox();
}

void CGt2dFrame::setScale(Vector2 scale)
{
    mLocalSpace.mInnerSize = scale * mLocalSpace.mOriginalSize;
    RecalculateBoundingBox();
}

void CGt2dFrame::ScaleWithHandle(Vector2 scale, Vector2 pivot)
{
    const Vector2 before = mLocalSpace.getFullSize();
    mLocalSpace.mInnerSize = scale * mLocalSpace.mOriginalSize;
    const Vector2 after = mLocalSpace.getFullSize();
    Vector2 a, b;
    CGt2dFrameSpace::CalculateRotatedVectors(mLocalSpace.mfRotation, &a, &b);
    const Vector2 d = pivot - mHandle;
    mPosition += a * (d.X * before.X - d.X * after.X) + b * (d.Y * before.Y - d.Y * after.Y);
    setPosition(mPosition);
    RecalculateBoundingBox();
}

void CGt2dFrame::setRotation(float degrees)
{
    mLocalSpace.mfRotation = MathHelper::ToRadians(degrees);
    RecalculateBoundingBox();
}

float CGt2dFrame::getRotation() const
{
    return MathHelper::ToDegrees(mLocalSpace.mfRotation);
}

Vector4 CGt2dFrame::getBoundingBoxOfChildren() const
{
    if (maChildren.empty())
        return Vector4();
    Vector4 box = maChildren.front()->getBoundingBox();
    for (const CGt2dFrame* child : maChildren) {
        const Vector4 b = child->getBoundingBox();
        box = Vector4(std::min(box.X, b.X), std::min(box.Y, b.Y), std::max(box.Z, b.Z), std::max(box.W, b.W));
    }
    return box;
}

void CGt2dFrame::MeasureChildren()
{
    for (CGt2dFrame* child : maChildren)
        child->MeasureSizes();
}

float CGt2dFrame::getAlpha() const
{
    return mLocalSpace.mColour.A / 255.0f;
}

void CGt2dFrame::setAlpha(float alpha)
{
    mLocalSpace.mColour.A = AlphaByte(alpha);
}

void CGt2dFrame::setBackgroundAlpha(float alpha)
{
    mBackgroundColour.A = AlphaByte(alpha);
}

void CGt2dFrame::SetApplyGlobalScale(bool apply)
{
    if (!apply) {
        // Only the two screens whose layouts were made for an unscaled canvas may switch it off.
        float width = 0.0f, height = 0.0f;
        HardwareInterface::GetScreenWidthAndHeight(width, height);
        const bool known = (width == 960.0f && height == 640.0f) || (width == 1024.0f && height == 768.0f);
        if (!known)
            return;
    }
    mbApplyGlobalScale = apply;
    for (CGt2dFrame* child : maChildren)
        child->SetApplyGlobalScale(apply);
}

bool CGt2dFrame::IsPointInsideBounds(Vector2 point) const
{
    const Vector2 o = mHitSpace.mTopLeft, s = mHitSpace.mBoundingBoxSize;
    const float t = mHitSpace.mfRotation;
    if (t == 0.0f || std::isnan(t)) {
        Vector2 lo = o, hi = o + s;
        if (mbApplyGlobalScale) {
            HardwareInterface::ApplyGlobalScaleToPoint(lo.X, lo.Y);
            HardwareInterface::ApplyGlobalScaleToPoint(hi.X, hi.Y);
        }
        return lo.X < point.X && point.X < hi.X && lo.Y < point.Y && point.Y < hi.Y;
    }
    Vector2 a, b;
    CGt2dFrameSpace::CalculateRotatedVectors(t, &a, &b);
    Vector2 corners[4] = {o, o + a * s.X, o + a * s.X + b * s.Y, o + b * s.Y};
    if (mbApplyGlobalScale)
        for (Vector2& c : corners)
            HardwareInterface::ApplyGlobalScaleToPoint(c.X, c.Y);
    // Winding: the angles the edges subtend at the point add up to +-2 pi inside, 0 outside.
    const double pi = static_cast<double>(3.14159265358979f);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Vector2& from = corners[i];
        const Vector2& to = corners[(i + 1) % 4];
        const double a0 =
            std::atan2(static_cast<double>(from.Y) - point.Y, static_cast<double>(from.X) - point.X);
        const double a1 =
            std::atan2(static_cast<double>(to.Y) - point.Y, static_cast<double>(to.X) - point.X);
        double d = a1 - a0;
        while (d > pi)
            d -= 2.0 * pi;
        while (d < -pi)
            d += 2.0 * pi;
        sum += d;
    }
    return std::fabs(sum) >= pi;
}

bool CGt2dFrame::IsInRect(Vector4 rect) const
{
    const Vector2 size = mWorldSpace.mBoundingBoxSize;
    if (size.X == 0.0f || size.Y == 0.0f)
        return true;
    Vector2 lo = mWorldSpace.mTopLeft, hi = lo + size;
    if (mbApplyGlobalScale) {
        HardwareInterface::ApplyGlobalScaleToPoint(lo.X, lo.Y);
        HardwareInterface::ApplyGlobalScaleToPoint(hi.X, hi.Y);
    }
    return rect.Z > lo.X && rect.X < hi.X && rect.W > lo.Y && rect.Y < hi.Y;
}

void CGt2dFrame::CalculateWorldSpace(const CGt2dFrameSpace& parent, CGt2dFrameSpace* out) const
{
    const Vector2 s = parent.getScale();
    const float tp = parent.mfRotation;
    Vector2 a, b;
    CGt2dFrameSpace::CalculateRotatedVectors(tp, &a, &b);
    const Vector2 corner = mLocalSpace.mTopLeft + mLocalSpace.mCornerOffset;
    out->mTopLeft = parent.mTopLeft + a * (s.X * corner.X) + b * (s.Y * corner.Y);
    out->mBoundingBoxSize = s * mLocalSpace.getFullSize();
    out->mCornerOffset = Vector2();
    out->mInnerSize = s * mLocalSpace.mInnerSize;
    out->mOriginalSize = mLocalSpace.mOriginalSize;
    const float tw = tp + mLocalSpace.mfRotation;
    out->mfRotation = tw;
    const float c = std::cos(tw), sn = std::sin(tw);
    const auto rotateMargin = [&](const Vector2& m) {
        return Vector2(s.X * (m.X * c + m.Y * sn), s.Y * (m.Y * c - m.X * sn));
    };
    out->mTopLeftMargin = rotateMargin(mLocalSpace.mTopLeftMargin);
    out->mBottomRightMargin = rotateMargin(mLocalSpace.mBottomRightMargin);
    const Vector4 lc = mLocalSpace.mColour.ToVector4(), pc = parent.mColour.ToVector4();
    out->mColour = Color(lc.X * pc.X, lc.Y * pc.Y, lc.Z * pc.Z, lc.W * pc.W);
}

void CGt2dFrame::Sync(const CGt2dFrameSpace& parent)
{
    const CGt2dFrameSpace savedLocal = mLocalSpace;
    const Vector2 savedPosition = mPosition;
    const bool popup = IsPopup();
    if (popup)
        InputManager::setShowRealInput(true);

    bool shrunk = false;
    if (mbPressFeedback && !InputManager::getShowRealInput()) {
        // A pop-up has the touches: a press under it ends, and a finger still held when the pop-up
        // goes presses nothing until it goes down again.
        mbPressArmed = false;
    } else if (mbPressFeedback) {
        const TouchInputState& touch = InputManager::mTouchInputState;
        if (touch.GetNumTouchDownPoints() > 0) {
            mTouchDownPoint = touch.GetTouchDownPoint(0);
            mbPressArmed = true;
        }
        if (touch.IsHolding() && getVisible() && mbPressArmed) {
            const Vector2 hold = touch.GetHoldPoint();
            const Vector2 drift = hold - mTouchDownPoint;
            if (IsPointInsideBounds(hold) && drift.X * drift.X + drift.Y * drift.Y < K_PRESS_DRIFT_SQUARED) {
                ScaleWithHandle(getScale() * K_PRESS_SCALE, Vector2(0.5f, 0.5f));
                shrunk = true;
            } else {
                mbPressArmed = false;
            }
        }
    }

    CalculateWorldSpace(parent, &mWorldSpace);
    for (CGt2dFrame* child : maChildren)
        child->Sync(mWorldSpace);

    if (shrunk) {
        // The hit area stays the unshrunk one, so the press does not slip off under the finger.
        mLocalSpace = savedLocal;
        mPosition = savedPosition;
        CalculateWorldSpace(parent, &mHitSpace);
    } else {
        mHitSpace = mWorldSpace;
    }
    if (popup)
        InputManager::setShowRealInput(false);
}

void CGt2dFrame::Sync()
{
    Sync(CGt2dFrameSpace());
}

} // namespace ZarvoLib
