#pragma once
// The graphics device's render state: each setter keeps the value and hands it unchanged to the
// 3D back end's device, which filters repeats. The scissor-test switch goes to the platform's
// scissor hook instead, and only when its value changes.

#include "XnaGraphics/RenderStateEnums.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class RenderState {
public:
    void setCullMode(CullMode::ECullMode value);
    void setDepthBufferEnable(bool value);
    void setDepthBufferWriteEnable(bool value);
    void setScissorTestEnable(bool value);
    void setAlphaTestEnable(bool value);
    void setAlphaFunction(CompareFunction::ECompareFunction value);
    void setAlphaBlendEnable(bool value);
    void setDestinationBlend(Blend::EBlend value);
    void setSourceBlend(Blend::EBlend value);
    void setReferenceStencil(int value);
    void setStencilEnable(bool value);
    void setStencilFunction(CompareFunction::ECompareFunction value);
    void setStencilPass(StencilOperation::EStencilOperation value);

    Blend::EBlend getDestinationBlend() const { return meDestinationBlend; }
    Blend::EBlend getSourceBlend() const { return meSourceBlend; }
    bool getStencilEnable() const { return mbStencilEnable; }
    bool getDepthBufferEnable() const { return mbDepthBufferEnable; }

    // The platform's scissor switch (the hook table's EnableScissorRectangleFunction), bound by
    // the host; null until then.
    static void (*mpEnableScissorRectangleFunction)(bool enable);

private:
    CullMode::ECullMode meCullMode = CullMode::ECullMode(0);
    bool mbDepthBufferEnable = false;
    bool mbDepthBufferWriteEnable = false;
    bool mbScissorTestEnable = false;
    bool mbAlphaTestEnable = false;
    CompareFunction::ECompareFunction meAlphaFunction = CompareFunction::ECompareFunction(0);
    bool mbAlphaBlendEnable = false;
    Blend::EBlend meDestinationBlend = Blend::EBlend(0);
    Blend::EBlend meSourceBlend = Blend::EBlend(0);
    int miReferenceStencil = 0;
    bool mbStencilEnable = false;
    CompareFunction::ECompareFunction meStencilFunction = CompareFunction::ECompareFunction(0);
    StencilOperation::EStencilOperation meStencilPass = StencilOperation::EStencilOperation(0);
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
