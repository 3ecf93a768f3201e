#pragma once
// A GL program built from the text of a vertex and a fragment shader, for the few fixed programs
// that Platform and the back end make of their own (not the data set's effects), and the unit
// square they draw over the viewport. Attributes are bound to the locations given before linking.
// Needs a current context.

namespace Platform {

struct GLAttributeLocation {
    unsigned muLocation;
    const char* mpName;
};

// The linked program, or 0 (with what failed on stderr, after "owner: ") when a shader does not
// compile or the program does not link; the shaders are deleted either way.
unsigned BuildGLProgram(const char* owner, const char* vertexSource, const char* fragmentSource,
                        const GLAttributeLocation* attributes, int attributeCount);

// The unit square (0, 0) to (1, 1) as a strip of four two-float positions at the attribute
// location, in a vertex array and a buffer of its own, so that drawing it changes no array of
// anyone else's. Leaves no vertex array and no array buffer bound.
struct GLUnitSquare {
    unsigned muVertexArray = 0;
    unsigned muBuffer = 0;
};
GLUnitSquare MakeGLUnitSquare(unsigned location);

// A new texture with edge clamping, no mipmaps and the given filter (GL_NEAREST or GL_LINEAR) for
// both minifying and magnifying, complete at any size once its image is given. Left bound to
// GL_TEXTURE_2D of the active unit.
unsigned MakeGLClampedTexture(int filter);

} // namespace Platform
