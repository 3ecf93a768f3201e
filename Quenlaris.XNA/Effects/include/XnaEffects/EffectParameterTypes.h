#pragma once
// The shape and kind of an effect parameter. The numbers are the 3D back end's: a parameter's
// class is the back end's kind of value and its type is the back end's class of value
// (Quenlaris::Vdl::ParameterDesc::miKind and miClass).

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace EffectParameterClass {
// The back end uses Scalar, Vector, MatrixRows (4 x 4 matrices) and Object (samplers).
enum EEffectParameterClass : int {
    Scalar = 0,
    Vector = 1,
    MatrixRows = 2,
    MatrixColumns = 3,
    Object = 4,
    Struct = 5
};
} // namespace EffectParameterClass

namespace EffectParameterType {
// The back end uses Single (every number, vector and matrix) and Sampler2D.
enum EEffectParameterType : int {
    Void = 0,
    Bool = 1,
    Int32 = 2,
    Single = 3,
    String = 4,
    Texture = 5,
    Texture1D = 6,
    Texture2D = 7,
    Texture3D = 8,
    TextureCube = 9,
    Sampler = 10,
    Sampler1D = 11,
    Sampler2D = 12,
    Sampler3D = 13,
    SamplerCube = 14,
};
} // namespace EffectParameterType

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
