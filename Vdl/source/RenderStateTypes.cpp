/*
 * Translates the renderer's own state values into GL constants and primitive counts into vertex
 * counts. The tables are indexed directly by the state value without a range check, so their order
 * has to follow the enumerations. Entry 0 of each table repeats another entry and so still gives a
 * usable constant.
 */
#include "Vdl/RenderStateTypes.h"

namespace Quenlaris {
namespace Vdl {

const GLenum sPrimitiveTypeMap[7] = {GL_POINTS,    GL_POINTS,         GL_LINES,       GL_LINE_STRIP,
                                     GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

// GL_NONE is not a face that glCullFace accepts, so value 1 has to be handled by switching culling
// off.
const GLenum sCullMap[4] = {GL_BACK, GL_NONE, GL_FRONT, GL_BACK};

// Entries 12 and 13 give the same factors as 5 and 6.
const GLenum sBlendMap[16] = {GL_ZERO,
                              GL_ZERO,
                              GL_ONE,
                              GL_SRC_COLOR,
                              GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA,
                              GL_DST_ALPHA,
                              GL_ONE_MINUS_DST_ALPHA,
                              GL_DST_COLOR,
                              GL_ONE_MINUS_DST_COLOR,
                              GL_SRC_ALPHA_SATURATE,
                              GL_SRC_ALPHA,
                              GL_ONE_MINUS_SRC_ALPHA,
                              GL_CONSTANT_COLOR,
                              GL_ONE_MINUS_CONSTANT_COLOR};

const GLenum sStencilOpMap[9] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

const GLenum sCompareFunctionMap[9] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// Ten triangles take 30 vertices as a list but 12 as a strip or fan, where each one after the
// first adds a single vertex. Zero primitives still give 1 for a line strip and 2 for a triangle
// strip or fan.
int GetVertexCount(PrimitiveType type, int primitiveCount)
{
    switch (type) {
    case PRIMITIVE_LINE_LIST:
        return 2 * primitiveCount;
    case PRIMITIVE_LINE_STRIP:
        return primitiveCount + 1;
    case PRIMITIVE_TRIANGLE_LIST:
        return 3 * primitiveCount;
    case PRIMITIVE_TRIANGLE_STRIP:
    case PRIMITIVE_TRIANGLE_FAN:
        return primitiveCount + 2;
    default:
        return primitiveCount;
    }
}

} // namespace Vdl
} // namespace Quenlaris
