#pragma once
// Installs a GL function table for the life of the scope and puts the one before it back. As a
// fixture's member it belongs before the members made on that table (a game prepared on the null
// table), so that they are released on it, before the table changes.

#include "Platform/GLFunctions.h"

namespace TestSupport {

class ScopedGL {
public:
    explicit ScopedGL(const Platform::GLFunctions& table) : mpPrevious(Platform::InstallGL(&table)) { }
    ~ScopedGL() { Platform::InstallGL(mpPrevious); }
    ScopedGL(const ScopedGL&) = delete;
    ScopedGL& operator=(const ScopedGL&) = delete;

private:
    const Platform::GLFunctions* mpPrevious;
};

} // namespace TestSupport
