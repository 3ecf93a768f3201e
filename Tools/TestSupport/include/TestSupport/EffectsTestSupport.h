#pragma once
// Shared by the API layer's effect and model tests and the stencil manager's tests: the back end
// prepared with the full shader set over the default effects and models (in a fresh bundle), and
// a graphics device. Effects and models made by a test must be gone before TearDown, which
// releases the back end.

#include "TestSupport/BackEndTestSupport.h"
#include "XnaDevice/GraphicsDevice.h"

namespace XnaEffectsTest {

class PreparedBackEndTest : public BackEndTest::BackEndTest {
protected:
    void SetUp() override
    {
        BackEndTest::BackEndTest::SetUp();
        if (!HasFatalFailure())
            Prepare(1);
    }

    Microsoft::Xna::Framework::Graphics::GraphicsDevice mDevice{
        nullptr, Microsoft::Xna::Framework::Graphics::DeviceType::Hardware, nullptr, nullptr};
};

} // namespace XnaEffectsTest
