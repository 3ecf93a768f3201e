#pragma once
// The sprite renderer's one shader program: textured, vertex-coloured, with the texel times the
// vertex colour pre-multiplied by its alpha (drawn with blend ONE, ONE_MINUS_SRC_ALPHA, which
// composites straight-alpha textures normally).

#include <GLES2/gl2.h>

#include "XnaFramework/Matrix.h"

namespace CSGraphics {

class Shader {
public:
    Shader();

    // Compiles and links the program; failures are not reported (the link log is fetched and
    // dropped). Returns true.
    bool Prepare();
    // Deletes the program and its shaders (current no longer: the device's program cache is told),
    // so that a game's release leaves no GL object behind. Prepare may run again afterwards.
    void Release();
    // Makes the program current through the back end's device, sharing its program cache.
    void Bind();
    // Sends the matrix unless it equals the last one sent.
    void SetMatrix(const Microsoft::Xna::Framework::Matrix& matrix);
    // Binds the texture on the current unit and sets alpha blending ONE, ONE_MINUS_SRC_ALPHA
    // through the device. A negative id binds no texture (object 0).
    void SetTexture(int textureId);
    // The shader always pre-multiplies: nothing to set.
    void SetPreMultiplyAlpha(float) { }

    GLuint GetProgram() const { return muProgram; }
    GLint GetPositionAttrib() const { return miPositionAttrib; }
    GLint GetColorAttrib() const { return miColorAttrib; }
    GLint GetTexCoordAttrib() const { return miTexCoordAttrib; }

private:
    GLuint muVertexShader;
    GLuint muFragmentShader;
    GLuint muProgram;
    GLint miMatrixUniform;
    GLint miTextureUniform;
    GLint miPositionAttrib;
    GLint miColorAttrib;
    GLint miTexCoordAttrib;
    bool mbMatrixValid;
    Microsoft::Xna::Framework::Matrix mMatrix;
};

} // namespace CSGraphics
