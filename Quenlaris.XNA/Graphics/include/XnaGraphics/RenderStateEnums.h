#pragma once
// The render-state enumerations of the API. Their numbers are the back end's (Quenlaris::Vdl
// PrimitiveType, eCullMode, eBlend, eStencilOp, eCompareFunction), which map them to GL.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace PrimitiveType {
enum EPrimitiveType : int {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6
};
}

namespace CullMode {
// None: culling off; the others cull GL_FRONT and GL_BACK faces.
enum ECullMode : int { None = 1, CullClockwiseFace = 2, CullCounterClockwiseFace = 3 };
} // namespace CullMode

namespace Blend {
enum EBlend : int {
    Zero = 1,
    One = 2,
    SourceColor = 3,
    InverseSourceColor = 4,
    SourceAlpha = 5,
    InverseSourceAlpha = 6,
    DestinationAlpha = 7,
    InverseDestinationAlpha = 8,
    DestinationColor = 9,
    InverseDestinationColor = 10,
    SourceAlphaSaturation = 11,
    BothSourceAlpha = 12,
    BothInverseSourceAlpha = 13,
    BlendFactor = 14,
    InverseBlendFactor = 15,
};
}

namespace StencilOperation {
// IncrementSaturation and DecrementSaturation clamp; Increment and Decrement wrap.
enum EStencilOperation : int {
    Keep = 1,
    Zero = 2,
    Replace = 3,
    IncrementSaturation = 4,
    DecrementSaturation = 5,
    Invert = 6,
    Increment = 7,
    Decrement = 8,
};
} // namespace StencilOperation

namespace CompareFunction {
enum ECompareFunction : int {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8
};
}

namespace ClearOptions {
// A bit set.
enum EClearOptions : int { Target = 1, DepthBuffer = 2, Stencil = 4 };
} // namespace ClearOptions

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
