#pragma once
// Whether the current context's driver offers an OpenGL ES extension, by its whole name (as
// "GL_OES_packed_depth_stencil"). Needs a current context; false without one.

namespace Platform {

bool HasGLExtension(const char* name);

} // namespace Platform
