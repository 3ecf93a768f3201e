#pragma once
// One model's pass with the simple shader set (the model program for the model and water parts,
// the illuminance program for the illuminance parts): the program, where its uniforms are, the
// values every model of the frame shares (sent when the program becomes current) and the model's
// own. Drawn at once (Bind, then ModelMesh::DrawSimple or DrawSimpleIlluminance) or queued in a
// model batch (ModelBatch::QueueSimple), which binds it for the parts it draws.

namespace Quenlaris {
namespace Vdl {

class Shader;

struct SimplePass {
    // The frame's values: the camera's view-projection and the lights.
    struct Frame {
        float mafViewProjection[16];
        float mafLightDirection[3];
        float mafLightColour[4];
        float mafLight1Direction[3];
        float mafLight1Colour[4];
        float mafAmbientColour[4];
    };

    const Shader* mpShader = nullptr;
    // Registry::gSimpleDrawModelParams, or gSimpleDrawIlluminanceParams with mbIlluminance.
    const int* mpParams = nullptr;
    bool mbIlluminance = false;
    Frame mFrame{};
    float mafWorld[16] = {};
    float mafObjectColour[4] = {};
    float mfFlashAmount = 0.0f;

    // Makes the program current, sending the frame's values when it became so, then the model's
    // colour, flash and the world matrix given, and makes the sampler's unit active.
    void Bind(const float* world) const;
    // The frame's values to the program's uniforms (the program is current).
    static void UploadFrame(const int* params, const Frame& frame);
};

} // namespace Vdl
} // namespace Quenlaris
