/*
 * Builds the default models in memory and writes them below the data root, with the cube's texture
 * and the palettes as separate files. WriteDefaultModels gathers the cube and the other builders'
 * lists into one ordered list and hands it to WriteModelArchive, which encodes each model, notes
 * which folders need a palette, and writes MODELS.BIG last. Order matters, as the first model to
 * claim an entry name keeps it. A failing step ends the run with false, and files written before
 * it stay on disk.
 */
#include "DataBuilder/DefaultModels.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/JunctionModels.h"
#include "DataBuilder/ModelKit.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/PropModels.h"
#include "DataBuilder/PvrWriter.h"
#include "DataBuilder/SceneryModels.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "DataBuilder/VehicleModels.h"

namespace DataBuilder {
namespace {

// A corner is n ± u ± v, so the cube spans -1 to 1 on each axis. Swapping u and v, or negating
// just one of them, would turn the face's triangles inside out.
struct Face {
    float n[3], u[3], v[3]; // normal and two axes with u x v = n, so corners run anticlockwise
};

// Five faces of the list part, then the top face of the strip part.
const Face K_FACES[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
};

} // namespace

// Corners aren't shared between faces: each face adds four vertices, 24 in all, because normals
// and texture coordinates differ from face to face.
CxmModel BuildCubeModel()
{
    CxmModel model;
    // Corner signs along u and v, anticlockwise seen from outside, and their texture
    // coordinates (v = 0 is the top of the image).
    const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    const float tu[4] = {0, 1, 1, 0}, tv[4] = {1, 1, 0, 0};
    for (const Face& face : K_FACES) {
        for (int c = 0; c < 4; ++c) {
            CxmVertex vertex;
            for (int k = 0; k < 3; ++k) {
                // For the first face, corner 0 is (1, 0, 0) - (0, 0, -1) - (0, 1, 0) = (1, -1, 1).
                vertex.position[k] = face.n[k] + su[c] * face.u[k] + sv[c] * face.v[k];
                vertex.normal[k] = face.n[k];
            }
            vertex.texCoord = {tu[c], tv[c]};
            model.vertices.push_back(vertex);
        }
    }
    // Two triangles for each of the first five faces, 30 indices. Face 2 starts at vertex 8 and
    // gives 8, 9, 10, 8, 10, 11.
    for (uint16_t f = 0; f < 5; ++f) {
        const uint16_t base = static_cast<uint16_t>(4 * f);
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            model.indices.push_back(static_cast<uint16_t>(base + i));
    }
    // The strip 0, 1, 3, 2 makes the triangles (0, 1, 3) and (1, 2, 3).
    for (uint16_t i : {20, 21, 23, 22})
        model.indices.push_back(i);

    CxmMaterial specular;
    specular.effectName = "DrawSpecular";
    specular.textureName = "cube.png";
    specular.specular = {0.6f, 0.6f, 0.6f};
    specular.shininess = 24.0f;
    CxmMaterial glow;
    glow.effectName = "DrawIlluminance";
    glow.textureName = "cube.png";
    glow.emissive = {0.9f, 0.75f, 0.3f, 0.6f};
    model.materials = {specular, glow};

    // The index ranges must match the order of the pushes above: 30 list indices, then the strip's
    // 4 for vertices 20 to 23, the last face in K_FACES.
    CxmPart list;
    list.layout = 0;
    list.material = 0;
    list.firstIndex = 0;
    list.indexCount = 30;
    CxmPart strip;
    strip.layout = 1;
    strip.material = 1;
    strip.firstIndex = 30;
    strip.indexCount = 4;
    model.parts = {list, strip};
    // A corner such as (1, 1, 1) lies the square root of 3 from the centre, so the sphere just
    // encloses the cube.
    model.boundingSphere = {0, 0, 0, std::sqrt(3.0f)};
    return model;
}

// Four bytes a pixel, rows from the top down, matching the cube's texture coordinates.
std::vector<uint8_t> BuildCubeTexturePixels()
{
    const int size = K_CUBE_TEXTURE_SIZE;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // The half moves the measurement to pixel centres: for an even size the two middle
            // columns give -0.5 and 0.5, so the disc is symmetrical.
            const float dx = x - size / 2 + 0.5f, dy = y - size / 2 + 0.5f;
            const bool border = x < 6 || y < 6 || x >= size - 6 || y >= size - 6;
            const bool disc = dx * dx + dy * dy < 14.0f * 14.0f;
            // A mark in the top-left corner shows the texture's orientation.
            const bool mark = x >= 10 && x < 20 && y >= 10 && y < 20;
            // The border is tested first, so it wins wherever the shapes overlap.
            if (border)
                p[0] = 40, p[1] = 50, p[2] = 110;
            else if (disc || mark)
                p[0] = 245, p[1] = 245, p[2] = 235;
            else
                p[0] = 230, p[1] = 140, p[2] = 40;
            p[3] = 255;
        }
    }
    return rgba;
}

bool WriteDefaultModels(const std::filesystem::path& dataRoot, std::string* error)
{
    const std::vector<uint8_t> pixels = BuildCubeTexturePixels();
    const std::filesystem::path texture = dataRoot / "MODELS" / "CUBE.PVR";
    if (!WritePvr(texture, pixels.data(), K_CUBE_TEXTURE_SIZE, K_CUBE_TEXTURE_SIZE, error) ||
        !WriteTextureSize(texture, K_CUBE_TEXTURE_SIZE, K_CUBE_TEXTURE_SIZE, error))
        return false;
    std::vector<NamedModel> models = BuildFeatureModels();
    // The cube goes in front, so it keeps its entry name if a later list repeats it.
    models.insert(models.begin(), NamedModel{K_CUBE_MODEL_NAME, BuildCubeModel()});
    std::vector<std::vector<NamedModel>> more = {BuildVehicleModels(), BuildBuildingModels(),
                                                 BuildPropModels(), BuildBackdropModels(),
                                                 BuildSceneryModels()};
    // Junctions are numbered from 1, and their models come last in the order.
    for (int junction = 1; junction <= K_JUNCTION_COUNT; ++junction)
        more.push_back(BuildJunctionModels(MakeJunctionPlan(junction)));
    for (std::vector<NamedModel>& list : more)
        models.insert(models.end(), std::make_move_iterator(list.begin()),
                      std::make_move_iterator(list.end()));
    return WriteModelArchive(dataRoot, models, error);
}

bool WriteModelArchive(const std::filesystem::path& dataRoot, const std::vector<NamedModel>& models,
                       std::string* error)
{
    BigFileWriter archive;
    std::set<std::string> entries;
    // The palettes the models' materials name, written once into each folder holding a model
    // that uses them.
    struct PaletteFile {
        const char* textureName;
        const char* fileName;
        std::vector<uint8_t> (*build)();
        std::set<std::filesystem::path> folders;
    };
    PaletteFile palettes[] = {
        {K_PALETTE_TEXTURE_NAME, K_PALETTE_FILE_NAME, &BuildPalettePixels, {}},
        {K_SHADED_PALETTE_TEXTURE_NAME, K_SHADED_PALETTE_FILE_NAME, &BuildShadedPalettePixels, {}}};
    for (const NamedModel& named : models) {
        const std::string entry = ModelEntryName(named.path);
        // A repeated entry name is skipped without an error, and the skipped model's materials add
        // no palette folders.
        if (!entries.insert(entry).second)
            continue;
        std::vector<uint8_t> bytes;
        if (!BuildCxm(named.model, &bytes, error) || !archive.AddEntry(entry, bytes, error)) {
            // The message is extended only when the caller passed a string to hold it.
            if (error)
                *error = entry + ": " + *error;
            return false;
        }
        for (const CxmMaterial& material : named.model.materials)
            for (PaletteFile& palette : palettes)
                if (material.textureName == palette.textureName)
                    palette.folders.insert(std::filesystem::path(entry).parent_path());
    }
    for (PaletteFile& palette : palettes) {
        // A palette that no archived model names is neither built nor written.
        if (palette.folders.empty())
            continue;
        const std::vector<uint8_t> pixels = palette.build();
        // Encoded once, then the same bytes go into each folder.
        const std::vector<uint8_t> bytes = BuildPvr(pixels.data(), K_PALETTE_SIZE, K_PALETTE_SIZE);
        for (const std::filesystem::path& folder : palette.folders) {
            const std::filesystem::path file = dataRoot / folder / palette.fileName;
            if (!WriteFileBytes(file, bytes, error) ||
                !WriteTextureSize(file, K_PALETTE_SIZE, K_PALETTE_SIZE, error))
                return false;
        }
    }
    return archive.Write(dataRoot / "MODELS.BIG", error);
}

} // namespace DataBuilder
