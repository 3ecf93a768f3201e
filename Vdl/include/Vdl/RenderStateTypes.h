#pragma once
// The render-state enumerations of the back end. Their numbers are those of the API layer's
// enumerations (PrimitiveType, CullMode, Blend, StencilOperation, CompareFunction), which pass
// them through unchanged; the tables below turn them into GL constants. A value outside a table
// uses the table's entry 0.

#include <GLES2/gl2.h>

namespace Quenlaris {
namespace Vdl {

enum PrimitiveType : int {
    PRIMITIVE_POINT_LIST = 1,
    PRIMITIVE_LINE_LIST = 2,
    PRIMITIVE_LINE_STRIP = 3,
    PRIMITIVE_TRIANGLE_LIST = 4,
    PRIMITIVE_TRIANGLE_STRIP = 5,
    PRIMITIVE_TRIANGLE_FAN = 6,
};

enum eCullMode : int { CULL_NONE = 1, CULL_FRONT = 2, CULL_BACK = 3 };

enum eBlend : int {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRC_COLOR = 3,
    BLEND_ONE_MINUS_SRC_COLOR = 4,
    BLEND_SRC_ALPHA = 5,
    BLEND_ONE_MINUS_SRC_ALPHA = 6,
    BLEND_DST_ALPHA = 7,
    BLEND_ONE_MINUS_DST_ALPHA = 8,
    BLEND_DST_COLOR = 9,
    BLEND_ONE_MINUS_DST_COLOR = 10,
    BLEND_SRC_ALPHA_SATURATE = 11,
    BLEND_BOTH_SRC_ALPHA = 12,
    BLEND_BOTH_ONE_MINUS_SRC_ALPHA = 13,
    BLEND_CONSTANT_COLOR = 14,
    BLEND_ONE_MINUS_CONSTANT_COLOR = 15,
};

enum eStencilOp : int {
    STENCIL_KEEP = 1,
    STENCIL_ZERO = 2,
    STENCIL_REPLACE = 3,
    STENCIL_INCR_CLAMP = 4,
    STENCIL_DECR_CLAMP = 5,
    STENCIL_INVERT = 6,
    STENCIL_INCR_WRAP = 7,
    STENCIL_DECR_WRAP = 8,
};

enum eCompareFunction : int {
    COMPARE_NEVER = 1,
    COMPARE_LESS = 2,
    COMPARE_EQUAL = 3,
    COMPARE_LEQUAL = 4,
    COMPARE_GREATER = 5,
    COMPARE_NOTEQUAL = 6,
    COMPARE_GEQUAL = 7,
    COMPARE_ALWAYS = 8,
};

// The vertex layouts of user-primitive draws. Attribute locations: 0 position, 1 the second
// field (normal or colour), 2 texture coordinate.
enum eVertexType : int {
    VERTEX_MODEL = 0, // 32 bytes: position, normal, texture coordinate
    VERTEX_POSITION_COLOR_TEXTURE = 1, // 36 bytes: position, colour (4 floats), texture coordinate
    VERTEX_POSITION_COLOR = 2, // 16 bytes: position, colour (4 bytes A, R, G, B)
};

extern const GLenum sPrimitiveTypeMap[7];
extern const GLenum sCullMap[4];
extern const GLenum sBlendMap[16];
extern const GLenum sStencilOpMap[9];
extern const GLenum sCompareFunctionMap[9];

// The table's entry for the value, entry 0 when the value is outside the table.
template <unsigned N>
GLenum MapRenderState(const GLenum (&table)[N], int value)
{
    return (value >= 0 && static_cast<unsigned>(value) < N) ? table[value] : table[0];
}

// Vertices drawn for a primitive count.
int GetVertexCount(PrimitiveType type, int primitiveCount);

} // namespace Vdl
} // namespace Quenlaris
