#pragma once
// The engine's registry of fonts. Callers register font faces (font files given as streams, paths
// or whole directories); the server reads each file once to learn its FontDescription and files
// it under its family name. When the typesetter needs a font for a text style and a character,
// the server scores the registered faces against the style, checks that the face can show the
// character, and hands out a font of the right kind and size, made on first use and kept for
// later requests. One server is the engine's current server (SetFontServer).
//
// Every public operation but the option and glyph-cache accessors runs under the server's
// recursive lock, so a server may be shared between threads. The fonts it hands out are shared:
// their reference counts are atomic and each font kind locks its own work.
//
// Bitmap fonts (type 1), outline fonts (type 2, TrueType) and polygon fonts (type 4, meshes) are
// read.

#include <array>
#include <cstdint>

#include "QxMalloc/ICoreAllocator.h"
#include "VySTL/list.h"
#include "VySTL/vector.h"
#include "VyText/Font.h"
#include "VyText/FontSet.h"
#include "VyText/TextStyle.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

class GlyphCache;
struct FaceData;

class FontServer {
public:
    // Server option ids (SetOption). The server keeps each value (-1 = not set) and gives it, when
    // set, to the fonts it makes with the font option of the same id.
    enum Option {
        K_OPTION_LOAD_LAYOUT_TABLES = 1, // outline fonts
        K_OPTION_RESOLUTION = 2, // outline fonts; only the low 8 bits are kept
        K_OPTION_HINTING = 3, // outline fonts
        K_OPTION_4 = 4, // outline fonts, without effect
        K_OPTION_5 = 5,
        K_OPTION_BMP_CREATE_TEXTURES = 6, // bitmap fonts: sheets are created through the glyph cache
        K_OPTION_BMP_7 = 7, // bitmap fonts, without effect
        K_OPTION_SEARCH_ALL_FACES = 8, // > 0: search every face when the style's families fail
    };

    // Family names are keys in lower case (units up to U+00FF folded), at most 31 units.
    static constexpr unsigned K_BUCKET_COUNT = 7;
    static constexpr unsigned K_MAX_RESULTS = 32;

    // One registered face of a file: the stream it is read from, what it is, and the fonts made
    // from it that the server keeps. A copy takes its own references; destruction releases the
    // fonts, then the stream.
    struct FaceSource {
        FaceSource() = default;
        FaceSource(const FaceSource& other);
        FaceSource(FaceSource&& other) noexcept;
        FaceSource& operator=(FaceSource other) noexcept;
        ~FaceSource();
        void swap(FaceSource& other) noexcept;

        Vy::IO::IStream* mpStream = nullptr; // one reference held
        FontType mFontType = K_FONT_TYPE_NONE;
        FontDescription mFontDescription;
        uint8_t mnFaceIndex = 0; // the face's index inside a collection file
        FaceData* mpFaceData = nullptr; // outline faces: the parsed file all their fonts share; one reference
        vystl::vector<Font*> mFontList; // one reference held on each
    };

    // The faces registered under one family name, in the order they were added.
    struct Face {
        char16_t mFamilyName[K_FAMILY_NAME_CAPACITY] = {};
        vystl::vector<FaceSource> mSourceList;
    };

    // A null allocator takes gpCoreAllocator. Fonts, streams and records of the server come from
    // it; without one the server makes no fonts and opens no files.
    explicit FontServer(Vy::Allocator::ICoreAllocator* allocator = nullptr);
    // Shuts the server down.
    virtual ~FontServer();
    FontServer(const FontServer&) = delete;
    FontServer& operator=(const FontServer&) = delete;

    // Marks the server initialised; true.
    virtual bool Init();
    virtual void SetOption(int option, int value);
    // Drops every face with its sources, fonts and streams, and the effect definitions; the server
    // may be initialised again. True.
    virtual bool Shutdown();
    // The glyph cache given to every bitmap font the server makes; not owned.
    virtual void SetDefaultGlyphCache(GlyphCache* glyphCache) { mpDefaultGlyphCache = glyphCache; }
    virtual GlyphCache* GetDefaultGlyphCache() { return mpDefaultGlyphCache; }
    // The best font for the style (null: the server's default style) and the character in the
    // script: the faces of the style's families that can show the character, best score first,
    // with option 8 every face, and as a last resort the first face in map order. Up to
    // min(capacity, 32) fonts go into the array, each with a reference for the caller; the result
    // is the first font obtained and, when the array has no room, carries the caller's reference
    // itself. With keep the fonts made are kept in their sources and reused. Null only when the
    // server has no face.
    virtual Font* GetFont(const TextStyle* style, Font** fonts, unsigned capacity, char16_t c, Script script,
                          bool keep);
    // The same into a set, which holds its own references.
    virtual Font* GetFont(const TextStyle* style, FontSet& fonts, unsigned capacity, char16_t c,
                          Script script, bool keep);
    // Registers an open font as a source without a stream (no other font can be made from it).
    // True when a new source was added.
    virtual bool AddFont(Font* font, FontDescription* description);
    // Copies the sources' descriptions, face by face in map order, while the array has room;
    // returns the number of sources.
    virtual unsigned EnumerateFonts(FontDescription* descriptions, unsigned capacity);
    // Destroys the kept fonts that nobody else holds; returns how many.
    virtual unsigned FreeUnusedFonts();
    // Registers the faces of a font file; returns the number of sources added. The out description
    // (may be null) receives the added source's description, or that of an equal existing one.
    virtual unsigned AddFace(Vy::IO::IStream* stream, FontType type, FontDescription* description);
    // The same for a path; type 0 takes the type from the file's extension.
    virtual unsigned AddFace(const char16_t* path, FontType type, FontDescription* description);
    // Registers every file below the directory that matches one of the comma-separated wildcard
    // filters (null: "*.tt?,*.otf,*.bmpFont,*.ffs"); returns the number of sources added.
    virtual unsigned AddDirectory(const char16_t* directory, const char16_t* filters);
    // Removes every face of the family (ignoring ASCII case), dropping its fonts' glyphs from the
    // default glyph cache; returns how many faces.
    virtual unsigned RemoveFace(const char16_t* familyName);
    // Makes and opens a font from the source for the style; with keep the source keeps it. Null
    // when the font cannot be made or opened.
    virtual Font* CreateNewFont(FaceSource* source, const TextStyle& style, bool keep);
    // How well a face matches a style: 1000 for the style's first family (less 2 per later slot,
    // 900 for none), less penalties for size, slant, weight, stretch, pitch, variant and smoothing.
    virtual int GetFontDescriptionScore(const FontDescription& description, const TextStyle& style);
    // Files a copy of the source under its family; false for a duplicate (same size, style,
    // weight, smoothing, family and effect), whose existing description goes to the out one.
    virtual bool AddFaceSource(FaceSource& source, FontDescription* description);

    Vy::Allocator::ICoreAllocator* GetAllocator() const { return mpCoreAllocator; }
    // Under the lock, copies at most capacity words of the effect definition with the id; returns
    // how many (0 when the server has no such definition).
    unsigned GetEffectDefinition(uint32_t id, uint32_t* words, unsigned capacity) const;

protected:
    struct EffectDefinition {
        uint32_t mnId = 0;
        uint32_t mnWords[40] = {};
        uint32_t mnWordCount = 0;
    };
    struct Result {
        FaceSource* mpSource;
        int mnScore;
    };

    // FNV-1 over the 16-bit units of the lower-case key, modulo the bucket count.
    static unsigned BucketOf(const char16_t* key);
    // Lower-cases units up to U+00FF into key; false when the name is longer than 31 units.
    static bool MakeKey(const char16_t* familyName, char16_t (&key)[K_FAMILY_NAME_CAPACITY]);
    Face* FindFace(const char16_t* key);
    // Appends to results (at most maxResults) the best source of each candidate face that can show
    // the character.
    unsigned Scan(const TextStyle& style, char16_t c, Script script, Result* results, unsigned maxResults);
    Font* CreateBmpFont(FaceSource* source);
    Font* CreateOutlineFont(FaceSource* source, const TextStyle& style);
    // Registers the faces of an outline file, one per face of a collection; returns how many.
    unsigned AddOutlineFaces(FaceSource& source, FontDescription* description);
    void ApplyOption(Font* font, int option) const;

    bool mbInitialized = false;
    int8_t mnOption1 = -1;
    int32_t mnOption2 = -1;
    int8_t mnOptions3To8[6] = {-1, -1, -1, -1, -1, -1};
    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
    TextStyle mDefaultStyle;
    // Map order: bucket 0 to 6, each chain from front to back; a new face goes to the front.
    std::array<vystl::list<Face>, K_BUCKET_COUNT> mFaceBuckets;
    GlyphCache* mpDefaultGlyphCache = nullptr;
    vystl::vector<Face*> mCandidateList; // scratch of GetFont
    vystl::list<EffectDefinition> mEffectDefinitions; // read by outline-font effects
    mutable Vy::Thread::Futex mLock;
};

// Makes the server (null allowed) the current one and returns the previous current server.
// Giving the current server again changes nothing. A previous server that the engine made itself
// is shut down and destroyed (the returned pointer then only tells which it was).
FontServer* SetFontServer(FontServer* server);
// The current server, null when none is set.
FontServer* GetFontServer();
// The current server; when none is set, one the engine makes itself (with gpCoreAllocator, set to
// the platform default first when it is null), initialises and makes current. At program exit
// such a server is shut down and destroyed. Null only when it cannot be allocated.
FontServer* GetOrCreateFontServer();
// By the path's extension, ignoring ASCII case: ".bmpFont" 1, ".polygonFont" 4, anything else 2.
FontType GetFontTypeFromFilePath(const char16_t* path);

} // namespace Text
} // namespace Vy
