#pragma once
// The headless GL context of a test process (EGL on Mesa, made once) and an offscreen view of one
// size, made once per size and bound as the framebuffer on every call. Null when no GL is
// available (Platform::GLContext::GetError says why).

#include <map>
#include <memory>
#include <utility>

#include "Platform/GLContext.h"
#include "Platform/GLView.h"

namespace TestSupport {

inline Platform::GLView* GetGLView(int width, int height)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Platform::GLView>> sViews;
    if (!Platform::GLContext::Create())
        return nullptr;
    std::unique_ptr<Platform::GLView>& view = sViews[{width, height}];
    if (!view) {
        auto made = std::make_unique<Platform::GLView>();
        if (!made->CreateFramebuffer(width, height, Platform::GLView::EColourFormat::RGBA8))
            return nullptr;
        view = std::move(made);
    }
    view->SetFramebuffer();
    return view.get();
}

} // namespace TestSupport
