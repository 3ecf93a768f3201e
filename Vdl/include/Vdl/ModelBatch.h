#pragma once
// Merges the draws of model parts. The world draws its models one at a time, each part with a
// draw of its own; most of them share an effect, a texture and their material values (every
// vehicle, every prop of a folder). While a batch scope is open, ModelMesh::Draw queues its parts
// instead of drawing them, with the part's instance values (world matrix, object colour, flash)
// as they are now; the queue is drawn when the scope ends or, before that, as soon as anything
// else calls GL (a render-state change, a sprite, a clear): a table installed over the GL table
// while parts wait draws them first, so every GL call still sees the frame as drawn so far.
//
// The simple shader set queues its model passes alike (QueueSimple): the program, the frame's and
// the model's values, the part's texture and emission take the place of the effect's values.
//
// Drawing the queue: parts whose effect, technique, material values and instance values other
// than the world matrix are equal are drawn together, their vertices moved into the world on the
// CPU (the world matrix becomes the identity for the draw) and their triangles listed one after
// another in a stream buffer. While the render state draws opaque, depth-tested and depth-written
// (no blending), such parts are gathered from the whole queue; otherwise only neighbours in the
// queue merge, so the drawing order stays. A part with no equal draws alone, as ModelMesh::Draw
// would draw it. Each material is bound once per merged draw. A part queued inside a back-face
// scope keeps the face culling chose for it then (ModelMesh::BackFaceScope), and merges only with
// parts that cull the same face; a merged draw that culls leaves out of its list the triangles
// clearly turned that way, told from their moved corners, so that the driver neither shades their
// corners nor sets them up (those nearly edge on stay for the device to cull).
//
// The moved copies stay in the stream from one flush to the next: a mesh queued again with the
// same world matrix (the scenery, props at rest, parked traffic) draws from the copy made for it
// before, so only meshes that moved, or are new, are moved and uploaded. New copies go after the
// others; when the stream is full it starts again empty.
// A culled draw's list of each part's triangles stays with its copy too, for as long as the eye
// the draw sees from does not move: a still camera's frames then copy each part's list rather
// than reading its corners again.
//
// The first part queued makes the room that drawing the queue uses: the whole stream a run can
// fill, and the queue, passes, groups and triangle lists of a busy frame, so that drawing later
// frames makes no heap call (past that room the lists still grow).
//
// Meshes of more than K_MAX_MERGED_VERTICES vertices keep no copy on the CPU and draw at once.
// Main thread only, as GL is.

#include <cstdint>

namespace Quenlaris {
namespace Vdl {

class ModelMesh;
struct SimplePass;

class ModelBatch {
public:
    // Meshes up to this many vertices can merge; larger ones draw at once.
    static constexpr unsigned K_MAX_MERGED_VERTICES = 4096;

    // Opens a batch for its lifetime; scopes nest, and the outermost one draws what waits.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsOpen();
    // Queues the mesh's parts that have a program; false (nothing queued) when no scope is open
    // or the mesh cannot merge, and the caller draws it at once.
    static bool Queue(ModelMesh* mesh);
    // The simple shader set's form: queues the mesh's parts that the pass draws (the model and
    // water parts, or the illuminance parts) with the pass's values; false (nothing queued) when
    // no scope is open or the mesh cannot merge, and the caller binds the pass and draws at once.
    static bool QueueSimple(ModelMesh* mesh, const SimplePass& pass);
    // Draws every queued part now.
    static void Flush();

    // Draws issued for queued parts since the counts were reset, and parts they drew (tests and
    // benchmarks).
    static unsigned GetDrawCount();
    static unsigned GetPartCount();
    static void ResetCounts();
    // Gives back the stream buffers and the staging memory (the registry's release).
    static void Release();
};

} // namespace Vdl
} // namespace Quenlaris
