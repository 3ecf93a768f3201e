#pragma once
// The drawable geometry of a model: its vertices and indices in static GL buffers behind one
// vertex array object (the file's, with vertices equal in every bit given one place, see
// Vdl/source/SharedVertices.h: the parts' index ranges are the file's, the numbers in them may
// differ), and its parts, each a range of indices drawn with one effect instance
// (full shader set) or with the simple model or illuminance program (simple set).
// Meshes, their parts and instances come from the registry heap; see Vdl/Model.h.

#include <cstdint>

#include "VySTL/vector.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/RenderStateTypes.h"

namespace Quenlaris {
namespace Vdl {

struct BufferRecord;

class ModelMesh {
public:
    // The simple-draw class of a part.
    enum ESimpleClass : int {
        SIMPLE_NONE = 0, // full shader set
        SIMPLE_MODEL = 1,
        SIMPLE_ILLUMINANCE = 2,
        SIMPLE_WATER = 4,
    };
    static constexpr unsigned K_NO_VERTEX_ARRAY = 0xFFFFFFFFu;

    struct Part {
        unsigned muPrimitive; // GL_TRIANGLES or GL_TRIANGLE_STRIP
        unsigned muFirstIndex;
        int miPrimitiveCount; // index count / 3 for a list, index count - 2 for a strip
        uint16_t mauExtra[2];
        unsigned muTexture; // registry texture id; Registry::K_NO_TEXTURE for none
        ESimpleClass meClass;
        float mafEmissive[4]; // emissive colour and factor (illuminance parts)
        // +1 or -1 when the part's triangles close around solids, winding anticlockwise or
        // clockwise seen from outside; 0 when they do not (Vdl/source/ClosedSurface.h).
        int miClosedSide;
    };

    // While a scope is open (scopes nest), a closed part drawn with its effect (directly or through
    // a model batch) or by the simple shader set's pass through a model batch is drawn with the
    // faces turned away from the eye culled where they cannot show: the device culls nothing, draws opaque (no blending or stencil, depth tested with
    // "less" or "less or equal" and written), the part's program cannot discard
    // (Vdl/source/PartValues.h), its world and view-projection turn no axis flat, and its bounding
    // sphere, moved by the world, lies wholly in front of the eye and of the near plane. Every
    // point of such a face then lies behind one of the part's faces turned towards the eye, drawn
    // opaque and nearer, so the picture and depth stay the same, but for pixels where a face
    // turned away tied in depth with one turned towards the eye and, drawn later, won the tie
    // (along outlines, and where solids touch): there the face towards the eye shows. The driver
    // sets up and shades about half the triangles. The cull mode the device had comes back after
    // each draw. Main thread only.
    class BackFaceScope {
    public:
        BackFaceScope() { ++suBackFaceScopes; }
        ~BackFaceScope() { --suBackFaceScopes; }
        BackFaceScope(const BackFaceScope&) = delete;
        BackFaceScope& operator=(const BackFaceScope&) = delete;
    };
    // The cull mode the part is drawn with now (above), from its instance's values for the
    // technique it draws: CULL_NONE, or the face turned away from the eye.
    eCullMode GetHiddenFaceCull(unsigned part) const;
    // The same for a part drawn by the simple shader set's pass, from the pass's world,
    // view-projection and object opacity and the part's texture.
    eCullMode GetSimpleHiddenFaceCull(unsigned part, const float* world, const float* viewProjection,
                                      float opacity) const;

    // Binds the vertex array, enables attributes 0, 1 and 2, and draws each part after binding
    // its effect instance's program and material values, or, while a depth-only pass is open,
    // the pass's program where the part allows it (Vdl/DepthOnlyPass.h); with the faces turned
    // away culled where a back-face scope lets it (above).
    void Draw();
    // Draws the model and water parts with their textures only; the caller has made the simple
    // model program current and set its uniforms (Registry::gSimpleDrawModelParams).
    void DrawSimple();
    // Draws the illuminance parts, sending each one's emissive colour and factor; the caller has
    // made the simple illuminance program current.
    void DrawSimpleIlluminance();

    // A part's own values on the simple set: its emissive colour and factor (illuminance, whose
    // parameters params are) and its texture on the sampler's unit.
    void BindSimplePart(unsigned part, const int* params, bool illuminance) const;
    // Draws one part with the mesh's vertex array; the caller has bound the part's program and
    // values (ModelBatch, for a part that merges with none).
    void DrawPartWithVertexArray(unsigned part) const;
    // The vertices (K_VERTEX_SIZE bytes each, as in the file) and indices kept on the CPU for
    // merged draws, the same as in the static buffers; empty for a mesh too large to merge
    // (ModelBatch::K_MAX_MERGED_VERTICES).
    const vystl::vector<float>& GetMergeVertices() const { return maMergeVertices; }
    const vystl::vector<uint16_t>& GetMergeIndices() const { return maMergeIndices; }
    // Names the merge vertices: a number no other mesh's merge vertices had in this process, so
    // that a copy made from them is never taken for a copy of another mesh's at the same address.
    uint64_t GetMergeSerial() const { return muMergeSerial; }

    // Whether the simple illuminance pass (illuminance) or the simple model pass draws the part.
    static bool IsSimplePart(const Part& part, bool illuminance)
    {
        return illuminance ? part.meClass == SIMPLE_ILLUMINANCE
                           : part.meClass == SIMPLE_MODEL || part.meClass == SIMPLE_WATER;
    }

    // Null for a part number out of range.
    EffectInstance* GetEffectInstance(int part);
    unsigned GetPartCount() const { return muPartCount; }
    const Part* GetPart(unsigned part) const { return part < muPartCount ? &mpParts[part] : nullptr; }
    const float* GetBoundingSphere() const { return mafBoundingSphere; }
    unsigned GetVertexArray() const { return muVertexArray; }
    unsigned GetVertexBuffer() const;
    unsigned GetIndexBuffer() const;

private:
    friend class Model;

    void DrawPart(const Part& part) const;
    void DrawSimpleParts(const int* params, bool illuminance) const;
    void BindPartTexture(const Part& part, unsigned unit) const;
    // Whether a back-face scope and the device's state let the closed part be culled (above).
    bool MayCullHiddenFaces(unsigned part) const;
    // The face turned away from the eye for the part drawn through these matrices, or CULL_NONE.
    eCullMode HiddenFaceCull(unsigned part, const float* world, const float* viewProjection) const;

    BufferRecord* mpVertexBuffer;
    BufferRecord* mpIndexBuffer;
    unsigned muVertexArray;
    float mafBoundingSphere[4];
    unsigned muPartCount;
    EffectInstance* mpInstances; // one per part
    Part* mpParts;
    // Textures registered for the materials, one reference each, released with the mesh.
    unsigned muTextureCount;
    unsigned* mpTextures;
    vystl::vector<float> maMergeVertices;
    vystl::vector<uint16_t> maMergeIndices;
    uint64_t muMergeSerial;
    static inline unsigned suBackFaceScopes = 0;
};

} // namespace Vdl
} // namespace Quenlaris
