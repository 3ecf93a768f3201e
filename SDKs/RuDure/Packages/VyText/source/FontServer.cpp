/*
 * Registers font faces and hands out fonts that fit a text style. Faces sit in hash buckets under
 * their lower-cased family name; a face holds sources, and a source holds a stream, a description
 * and the fonts already made from it. The AddFace calls read a description through a temporary
 * font and file it with AddFaceSource. GetFont collects the faces a style names, lets Scan choose
 * the best source of a face by score, and reuses or creates its font. Locked methods call one
 * another, so mLock has to be recursive. Options reach fonts only as these are created.
 */
#include "VyText/FontServer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EmbeddedFace.h"
#include "EngineObjects.h"
#include "VyIO/DirectoryIterator.h"
#include "VyIO/FileStream.h"
#include "VyIO/IStream.h"
#include "VyIO/Path.h"
#include "VySTL/string.h"
#include "VyText/BmpFont.h"
#include "VyText/GlyphCache.h"
#include "VyText/OutlineFont.h"
#include "VyText/PolygonFont.h"
#include "VyText/StringHelpers.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"

namespace Vy {
namespace Text {

namespace {

constexpr unsigned K_MAX_PATH = 511;
constexpr unsigned K_MAX_PREFIX = 255;
constexpr char16_t kDefaultFilters[] = u"*.tt?,*.otf,*.bmpFont,*.ffs";

char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// The family names of a style, in slot order up to the first empty slot.
template <class Visit>
void ForEachFamily(const TextStyle& style, Visit visit)
{
    for (unsigned slot = 0; slot < TextStyle::K_FAMILY_SLOTS && style.mFamilyNameArray[slot][0] != 0;
         ++slot) {
        // A slot is 32 units; a name that fills it without a terminator is cut there.
        char16_t name[K_FAMILY_NAME_CAPACITY];
        std::memcpy(name, style.mFamilyNameArray[slot], sizeof(name));
        name[K_FAMILY_NAME_CAPACITY - 1] = 0;
        visit(slot, name);
    }
}

// A polygon font opened on the stream, holding one reference; null when it cannot be made or
// the stream holds no polygon font.
Font* NewPolygonFont(Vy::Allocator::ICoreAllocator* allocator, Vy::IO::IStream* stream)
{
    auto* font = CoreNew<PolygonFont>(allocator, "VyText/PolygonFont", allocator);
    if (font == nullptr) {
        return nullptr;
    }
    // The count must be one before Open is tried, so that the Release on the failure path brings
    // it to zero and frees the font.
    font->AddRef();
    if (stream == nullptr || !font->Open(stream)) {
        font->Release();
        return nullptr;
    }
    return font;
}

} // namespace

// A copy shares the stream, the face data and the fonts with the original and takes one reference
// to each, which its destructor gives back. Copying a source therefore makes no new font.
FontServer::FaceSource::FaceSource(const FaceSource& other)
    : mpStream(other.mpStream), mFontType(other.mFontType), mFontDescription(other.mFontDescription),
      mnFaceIndex(other.mnFaceIndex), mpFaceData(other.mpFaceData), mFontList(other.mFontList)
{
    if (mpStream != nullptr) {
        mpStream->AddRef();
    }
    if (mpFaceData != nullptr) {
        mpFaceData->AddRef();
    }
    for (Font* font : mFontList) {
        font->AddRef();
    }
}

// The new object starts with the members' initial values and swaps them in, so the moved-from
// source has nothing left to release and no count changes.
FontServer::FaceSource::FaceSource(FaceSource&& other) noexcept
{
    swap(other);
}

// Taking the argument by value serves both copy and move assignment. The references held before
// end up in the parameter and are released when it is destroyed, which also makes self-assignment
// harmless.
FontServer::FaceSource& FontServer::FaceSource::operator=(FaceSource other) noexcept
{
    swap(other);
    return *this;
}

void FontServer::FaceSource::swap(FaceSource& other) noexcept
{
    std::swap(mpStream, other.mpStream);
    std::swap(mFontType, other.mFontType);
    std::swap(mFontDescription, other.mFontDescription);
    std::swap(mnFaceIndex, other.mnFaceIndex);
    std::swap(mpFaceData, other.mpFaceData);
    mFontList.swap(other.mFontList);
}

FontServer::FaceSource::~FaceSource()
{
    // The order runs from user to used: fonts first, then the face data they share, then the
    // stream both were opened on.
    for (Font* font : mFontList) {
        font->Release();
    }
    if (mpFaceData != nullptr) {
        mpFaceData->Release();
    }
    if (mpStream != nullptr) {
        mpStream->Release();
    }
}

FontServer::FontServer(Vy::Allocator::ICoreAllocator* allocator)
    : mpCoreAllocator(allocator != nullptr ? allocator : gpCoreAllocator)
{
    mCandidateList.reserve(TextStyle::K_FAMILY_SLOTS);
}

FontServer::~FontServer()
{
    // Not virtual here: the server's own shutdown, whatever a subclass made of it.
    FontServer::Shutdown();
}

bool FontServer::Init()
{
    FutexLock lock(mLock);
    if (mbInitialized) {
        return true;
    }
    // Guards against registering the built-in face twice. Shutdown clears the flag again, so an
    // Init after it puts that face back.
    mbInitialized = true;
    // Every server holds at least the built-in face: a stream reads its bytes in place and the
    // face's source keeps the stream alive for as long as the face is registered.
    auto* stream = CoreNew<Vy::IO::VyTextMemoryStream>(
        mpCoreAllocator, "VyText/MemoryStream", const_cast<unsigned char*>(kEmbeddedFaceData),
        Vy::IO::size_type(kEmbeddedFaceSize), true, false, mpCoreAllocator, nullptr, mpCoreAllocator);
    if (stream != nullptr) {
        stream->AddRef();
        AddFace(stream, K_FONT_TYPE_OUTLINE, nullptr);
        // Drops this function's own reference. If the face was registered, its source holds
        // another and the stream lives on; if not, the stream is freed here.
        stream->Release();
    }
    return true;
}

void FontServer::SetOption(int option, int value)
{
    if (option == K_OPTION_RESOLUTION) {
        mnOption2 = value & 0xFF;
    } else if (option == K_OPTION_LOAD_LAYOUT_TABLES) {
        mnOption1 = static_cast<int8_t>(value);
    } else if (option >= K_OPTION_HINTING && option <= K_OPTION_SEARCH_ALL_FACES) {
        mnOptions3To8[option - K_OPTION_HINTING] = static_cast<int8_t>(value);
    }
}

// Passes a stored option on to a font, with -1 meaning that the font keeps its own setting. There
// is no range check: an option other than the first two is used as an index counted from
// K_OPTION_HINTING, so callers must stay within the range SetOption accepts.
void FontServer::ApplyOption(Font* font, int option) const
{
    int value = -1;
    if (option == K_OPTION_LOAD_LAYOUT_TABLES) {
        value = mnOption1;
    } else if (option == K_OPTION_RESOLUTION) {
        value = mnOption2;
    } else {
        value = mnOptions3To8[option - K_OPTION_HINTING];
    }
    if (value != -1) {
        font->SetOption(option, value);
    }
}

bool FontServer::Shutdown()
{
    FutexLock lock(mLock);
    // Clearing a bucket destroys its sources and so drops their references. A font that a caller
    // still holds survives until that caller releases it.
    for (vystl::list<Face>& bucket : mFaceBuckets) {
        bucket.clear();
    }
    mEffectDefinitions.clear();
    mbInitialized = false;
    return true;
}

unsigned FontServer::GetEffectDefinition(uint32_t id, uint32_t* words, unsigned capacity) const
{
    Vy::Thread::FutexLock lock(mLock);
    for (const EffectDefinition& definition : mEffectDefinitions) {
        if (definition.mnId == id) {
            // The copy is cut to the smallest of the caller's room, the stored length and the 40
            // words an effect program may have. With 12 words stored and a capacity of 8, 8 words
            // are copied and 8 is returned; an unknown id gives 0.
            const unsigned count = std::min({capacity, definition.mnWordCount, 40u});
            std::copy(definition.mnWords, definition.mnWords + count, words);
            return count;
        }
    }
    return 0;
}

unsigned FontServer::BucketOf(const char16_t* key)
{
    // This is the FNV-1 hash taken over 16-bit units. The key must come from MakeKey: the same
    // family in another letter case would hash differently and be looked for in the wrong bucket.
    uint32_t hash = 0x811C9DC5u;
    for (const char16_t* p = key; *p != 0; ++p) {
        hash = (hash * 16777619u) ^ *p;
    }
    return hash % K_BUCKET_COUNT;
}

bool FontServer::MakeKey(const char16_t* familyName, char16_t (&key)[K_FAMILY_NAME_CAPACITY])
{
    // FindFace compares the full capacity of the key, so units left over behind the terminator
    // would make equal names differ.
    std::fill(std::begin(key), std::end(key), u'\0');
    unsigned length = 0;
    for (; familyName[length] != 0; ++length) {
        // The last unit is reserved for the terminator. With a capacity of 32, a name of 31 units
        // fits and one of 32 is refused rather than cut, since two long names could otherwise
        // share a key.
        if (length == K_FAMILY_NAME_CAPACITY - 1) {
            return false;
        }
        // The C library's lower-casing of units up to U+00FF: only A-Z change.
        key[length] = FoldAscii(familyName[length]);
    }
    return true;
}

FontServer::Face* FontServer::FindFace(const char16_t* key)
{
    for (Face& face : mFaceBuckets[BucketOf(key)]) {
        // Keys are zero-filled past their terminator.
        if (std::char_traits<char16_t>::compare(face.mFamilyName, key, K_FAMILY_NAME_CAPACITY) == 0) {
            return &face;
        }
    }
    return nullptr;
}

// Rates how well a source fits a style; higher is better, and Scan rejects results below zero. For
// example, a family named in the second slot starts at 998, a size of 12 where 14 is wanted costs
// 40, and a weight of 400 where 700 is wanted costs 75, which leaves 885 - 2 = 883 points.
int FontServer::GetFontDescriptionScore(const FontDescription& description, const TextStyle& style)
{
    int score = 900;
    bool matched = false;
    ForEachFamily(style, [&](unsigned slot, const char16_t* name) {
        if (!matched && Stricmp(description.mFamily, name) == 0) {
            // Only the first matching slot counts, and a later slot costs 2 points, so the order
            // of the names decides between otherwise equal sources. Without a match the score
            // stays at 900.
            score = 1000 - 2 * static_cast<int>(slot);
            matched = true;
        }
    });
    // A description of size 0 pays a flat 10 points, the price of being half a unit off. A source
    // of fixed size therefore beats it only when it lies closer than that to the wanted size.
    if (description.mfSize == 0.0f) {
        score -= 10;
    } else {
        score -= static_cast<int>(std::fabs(style.mfSize - description.mfSize) * 20.0f);
    }
    if (style.mStyle != description.mStyle) {
        // Styles 1 and 2 can stand in for each other at a cost of 20, where any other mismatch of
        // style costs 100.
        const bool bothSlanted =
            (style.mStyle == 1 || style.mStyle == 2) && (description.mStyle == 1 || description.mStyle == 2);
        score -= bothSlanted ? 20 : 100;
    }
    score -= static_cast<int>(std::fabs(style.mfWeight - description.mfWeight) * 0.25f);
    if (style.mfStretch != description.mfStretch) {
        // Any difference in stretch costs 20 at once and 20 more per unit: 0.75 against 1.0 costs
        // 25.
        score -= static_cast<int>(std::fabs(style.mfStretch - description.mfStretch) * 20.0f + 20.0f);
    }
    if (style.mPitch != description.mPitch) {
        score -= 150;
    }
    if (style.mVariant != description.mVariant) {
        score -= 50;
    }
    if (style.mSmooth != description.mSmooth) {
        score -= 5;
    }
    return score;
}

// Files a copy of the source under its family, making the face if needed. It returns false for a
// name MakeKey refuses and for a duplicate; in the latter case the description still receives that
// of the source already present.
bool FontServer::AddFaceSource(FaceSource& source, FontDescription* description)
{
    FutexLock lock(mLock);
    char16_t key[K_FAMILY_NAME_CAPACITY];
    if (!MakeKey(source.mFontDescription.mFamily, key)) {
        return false;
    }
    Face* face = FindFace(key);
    if (face == nullptr) {
        vystl::list<Face>& bucket = mFaceBuckets[BucketOf(key)];
        // A list keeps its elements in place as it grows, so Face pointers held in the candidate
        // list stay valid until the face itself is erased.
        bucket.emplace_front();
        face = &bucket.front();
        std::memcpy(face->mFamilyName, key, sizeof(key));
    }
    const FontDescription& added = source.mFontDescription;
    for (const FaceSource& existing : face->mSourceList) {
        const FontDescription& old = existing.mFontDescription;
        // These six properties identify a source within its face. Stretch, pitch and variant take
        // no part, so sources that differ only in those count as the same and the first one stays.
        if (old.mfSize == added.mfSize && old.mStyle == added.mStyle && old.mfWeight == added.mfWeight &&
            old.mSmooth == added.mSmooth && Stricmp(old.mFamily, added.mFamily) == 0 &&
            old.mEffect == added.mEffect) {
            if (description != nullptr) {
                *description = old;
            }
            return false;
        }
    }
    face->mSourceList.push_back(source);
    if (description != nullptr) {
        *description = added;
    }
    return true;
}

bool FontServer::AddFont(Font* font, FontDescription* description)
{
    FutexLock lock(mLock);
    FaceSource source;
    if (font == nullptr || !font->GetFontDescription(source.mFontDescription)) {
        return false;
    }
    source.mpStream = font->GetStream();
    if (source.mpStream != nullptr) {
        source.mpStream->AddRef();
    }
    source.mFontType = font->GetFontType();
    // This reference belongs to the local source, whose destructor drops it. The registered copy
    // takes its own, so a refused font leaves with the count it came with.
    font->AddRef();
    source.mFontList.push_back(font);
    return AddFaceSource(source, description);
}

unsigned FontServer::EnumerateFonts(FontDescription* descriptions, unsigned capacity)
{
    FutexLock lock(mLock);
    unsigned count = 0;
    for (const vystl::list<Face>& bucket : mFaceBuckets) {
        for (const Face& face : bucket) {
            for (const FaceSource& source : face.mSourceList) {
                // Counting goes on past the capacity, so a call with null descriptions tells how
                // much room a second call needs.
                if (descriptions != nullptr && count < capacity) {
                    descriptions[count] = source.mFontDescription;
                }
                ++count;
            }
        }
    }
    return count;
}

unsigned FontServer::FreeUnusedFonts()
{
    FutexLock lock(mLock);
    unsigned freed = 0;
    for (vystl::list<Face>& bucket : mFaceBuckets) {
        for (Face& face : bucket) {
            for (FaceSource& source : face.mSourceList) {
                vystl::vector<Font*>& fonts = source.mFontList;
                // The index advances only when a font is kept, because erase moves the next font
                // into position i.
                for (size_t i = 0; i < fonts.size();) {
                    Font* font = fonts[i];
                    // Two references after this one: the list's and ours, nobody else's.
                    if (font->AddRef() != 2) {
                        font->Release();
                        ++i;
                        continue;
                    }
                    // The glyph cache must let go of the font's entries while the pointer is still
                    // valid; the second Release below destroys the font.
                    if (mpDefaultGlyphCache != nullptr) {
                        mpDefaultGlyphCache->RemoveTextureInfo(font);
                    }
                    // The first Release undoes the AddRef used as a probe, the second gives up the
                    // list's reference.
                    font->Release();
                    font->Release();
                    fonts.erase(fonts.begin() + static_cast<ptrdiff_t>(i));
                    ++freed;
                }
            }
        }
    }
    return freed;
}

unsigned FontServer::AddFace(Vy::IO::IStream* stream, FontType type, FontDescription* description)
{
    FutexLock lock(mLock);
    if (stream == nullptr) {
        return 0;
    }
    // Holds the stream for the length of the call. A stream that arrives without references would
    // otherwise be destroyed along with the local source when nothing was registered.
    stream->AddRef();
    unsigned added = 0;
    {
        FaceSource source;
        stream->AddRef();
        source.mpStream = stream;
        source.mFontType = type;
        if (type == K_FONT_TYPE_BITMAP) {
            // A temporary font reads the file to learn what it is; it registers no glyphs.
            BmpFont font(mpCoreAllocator);
            ApplyOption(&font, K_OPTION_BMP_CREATE_TEXTURES);
            ApplyOption(&font, K_OPTION_BMP_7);
            Vy::IO::IStream* streams[] = {stream};
            if (font.Open(streams, 1) && font.GetFontDescription(source.mFontDescription)) {
                added = AddFaceSource(source, description) ? 1 : 0;
            }
        }
        if (type == K_FONT_TYPE_OUTLINE) {
            added = AddOutlineFaces(source, description);
        }
        if (type == K_FONT_TYPE_POLYGON) {
            // As with bitmap fonts, this one lives on the stack just to read the description. The
            // source records stream and type, and CreateNewFont opens the font proper on the same
            // stream when it is wanted.
            PolygonFont font(mpCoreAllocator);
            if (font.Open(stream) && font.GetFontDescription(source.mFontDescription)) {
                added = AddFaceSource(source, description) ? 1 : 0;
            }
        }
    }
    stream->Release();
    return added;
}

unsigned FontServer::AddFace(const char16_t* path, FontType type, FontDescription* description)
{
    if (path == nullptr) {
        return 0;
    }
    if (type == K_FONT_TYPE_NONE) {
        type = GetFontTypeFromFilePath(path);
    }
    // The stream is made on the heap and counted because a registered source keeps it long after
    // this call; fonts are created from it later. If opening fails or no face is added, the
    // Release at the end frees it.
    auto* stream =
        CoreNew<Vy::IO::VyTextFileStream>(mpCoreAllocator, "VyText/FileStream", path, mpCoreAllocator);
    if (stream == nullptr) {
        return 0;
    }
    stream->AddRef();
    unsigned added = 0;
    if (stream->Open(Vy::IO::E_ACCESS_FLAG_READ, Vy::IO::E_CD_DEFAULT, Vy::IO::E_SHARE_READ,
                     Vy::IO::E_USAGE_HINT_NONE)) {
        added = AddFace(stream, type, description);
    }
    stream->Release();
    return added;
}

unsigned FontServer::AddDirectory(const char16_t* directory, const char16_t* filters)
{
    FutexLock lock(mLock);
    if (directory == nullptr || directory[0] == 0) {
        return 0;
    }
    if (filters == nullptr) {
        filters = kDefaultFilters;
    }
    Vy::IO::DirectoryIterator::EntryList entries;
    Vy::IO::DirectoryIterator iterator;
    // Walks the comma-separated filters and gathers their matches in one list before any file is
    // opened. Blanks are not trimmed, so they become part of a filter. Should a file match two
    // filters and be listed twice, AddFaceSource refuses its second registration.
    for (const char16_t* filter = filters;;) {
        const char16_t* comma = filter;
        while (*comma != 0 && *comma != u',') {
            ++comma;
        }
        const vystl::wstring one(filter, std::min<size_t>(static_cast<size_t>(comma - filter), K_MAX_PATH));
        iterator.ReadRecursive(directory, entries, one.c_str(), Vy::IO::E_DIRECTORY_ENTRY_FILE, true, false,
                               0x100000);
        if (*comma == 0) {
            break;
        }
        filter = comma + 1;
    }
    const std::u16string_view base(directory);
    unsigned added = 0;
    for (const Vy::IO::DirectoryIterator::Entry& entry : entries) {
        vystl::wstring path(base);
        // Calling back() is valid because an empty directory was turned away at the top.
        if (base.back() != u'/') {
            path += u'/';
        }
        path += entry.msName;
        if (path.size() > K_MAX_PATH) {
            path.resize(K_MAX_PATH);
        }
        // A file that cannot be opened or holds no font adds 0 and does not stop the rest.
        added += AddFace(path.c_str(), K_FONT_TYPE_NONE, nullptr);
    }
    return added;
}

unsigned FontServer::RemoveFace(const char16_t* familyName)
{
    FutexLock lock(mLock);
    if (familyName == nullptr) {
        return 0;
    }
    unsigned removed = 0;
    for (vystl::list<Face>& bucket : mFaceBuckets) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (Stricmp(it->mFamilyName, familyName) != 0) {
                ++it;
                continue;
            }
            // The cache is told before the erase, which drops the sources' references and may
            // destroy the fonts. Here fonts still held by callers lose their cache entries too,
            // unlike in FreeUnusedFonts.
            if (mpDefaultGlyphCache != nullptr) {
                for (const FaceSource& source : it->mSourceList) {
                    for (Font* font : source.mFontList) {
                        mpDefaultGlyphCache->RemoveTextureInfo(font);
                    }
                }
            }
            it = bucket.erase(it);
            // Counts faces, that is families, however many sources they had.
            ++removed;
        }
    }
    return removed;
}

Font* FontServer::CreateBmpFont(FaceSource* source)
{
    auto* font = CoreNew<BmpFont>(mpCoreAllocator, "VyText/BmpFont", mpCoreAllocator);
    if (font == nullptr) {
        return nullptr;
    }
    font->AddRef();
    ApplyOption(font, K_OPTION_BMP_CREATE_TEXTURES);
    ApplyOption(font, K_OPTION_BMP_7);
    // The server's default cache is given only to a font that has none yet, and before Open.
    if (font->GetGlyphCache() == nullptr) {
        font->SetGlyphCache(mpDefaultGlyphCache);
    }
    Vy::IO::IStream* stream = source->mpStream;
    if (stream == nullptr || !font->Open(&stream, 1)) {
        font->Release();
        return nullptr;
    }
    // Sheets named without a folder lie beside a font read from a file.
    vystl::wstring prefix;
    BmpTextureInfo* first = font->GetBmpTextureInfo(0);
    // The first sheet decides for the whole font. If its name has no folder and the stream is a
    // file, the folder of that file goes in front of every sheet's name: a font at fonts/a.bmpFont
    // with a sheet a0.dds yields fonts/a0.dds.
    if (first != nullptr && stream->GetType() == Vy::IO::FileStream::K_TYPE_FILE_STREAM &&
        first->GetFileName().find(u'/') == vystl::wstring::npos) {
        if (auto* file = dynamic_cast<Vy::IO::FileStream*>(stream)) {
            char16_t path[K_MAX_PREFIX + 1] = {};
            file->GetPath(path, K_MAX_PREFIX + 1);
            // GetFileName points into path, so the difference is the length of the folder part
            // including its last slash.
            prefix.assign(path, static_cast<size_t>(Vy::IO::Path::GetFileName(path) - path));
        }
    }
    for (unsigned i = 0; i < font->GetTextureCount(); ++i) {
        if (BmpTextureInfo* sheet = font->GetBmpTextureInfo(i)) {
            if (!prefix.empty()) {
                // The full name has to be in place before ReadBmpTexture is asked for the sheet.
                sheet->SetFileName((prefix + sheet->GetFileName()).c_str());
            }
            // A sheet whose texture cannot be made does not fail the font.
            font->ReadBmpTexture(nullptr, i);
        }
    }
    return font;
}

unsigned FontServer::AddOutlineFaces(FaceSource& source, FontDescription* description)
{
    unsigned added = 0;
    if (mpCoreAllocator == nullptr) {
        return 0;
    }
    // A collection tells how many faces it holds only once its first face has been read.
    for (int index = 0; index < 32; ++index) {
        FaceData* faceData = OutlineFont::CreateFaceData(mpCoreAllocator, source.mpStream, nullptr, 0, 0);
        if (faceData == nullptr) {
            break;
        }
        bool opened = false;
        {
            // The inner block destroys this temporary font before the function gives up its own
            // reference to the face data.
            OutlineFont font(mpCoreAllocator);
            for (int option = K_OPTION_LOAD_LAYOUT_TABLES; option <= K_OPTION_5; ++option) {
                ApplyOption(&font, option);
            }
            font.SetFaceData(faceData);
            opened = font.Open(source.mpStream, index) && font.GetFontType() != K_FONT_TYPE_NONE &&
                     font.GetFontDescription(source.mFontDescription);
            if (opened) {
                FaceSource face(source);
                face.mnFaceIndex = static_cast<uint8_t>(index);
                // This reference is for the new source, whose destructor will release it. The one
                // from CreateFaceData is released below in either case, so face data that was not
                // registered is freed there.
                faceData->AddRef();
                face.mpFaceData = faceData;
                added += AddFaceSource(face, description) ? 1 : 0;
            }
        }
        faceData->Release();
        // Only collections hold more than one face; this reader opens their first.
        if (!opened || index == 0) {
            break;
        }
    }
    return added;
}

Font* FontServer::CreateOutlineFont(FaceSource* source, const TextStyle& style)
{
    auto* font = CoreNew<OutlineFont>(mpCoreAllocator, "VyText/OutlineFont", mpCoreAllocator);
    if (font == nullptr) {
        return nullptr;
    }
    font->AddRef();
    // Hands over the face data made when the source was registered, so fonts of different sizes
    // from one source share it. It is set before Open, as in AddOutlineFaces, while size,
    // smoothing and effect follow on the opened font.
    font->SetFaceData(source->mpFaceData);
    for (int option = K_OPTION_LOAD_LAYOUT_TABLES; option <= K_OPTION_5; ++option) {
        ApplyOption(font, option);
    }
    if (source->mpStream == nullptr || !font->Open(source->mpStream, source->mnFaceIndex)) {
        font->Release();
        return nullptr;
    }
    font->SetTransform(style.mfSize, 0.0f, 0.0f);
    font->SetSmoothing(static_cast<Smooth>(style.mSmooth));
    if (style.mEffect != 0) {
        font->SetEffect(style.mEffect, style.mfEffectX, style.mfEffectY, style.mEffectValue1,
                        style.mEffectValue2, style.mEffectValue3);
    }
    return font;
}

// Makes a font from the source and returns it with one reference for the caller, or null on
// failure. With keep the source's list owns a second one, so the count is 2 on return and falls to
// 1 when the caller lets go, which is the state FreeUnusedFonts looks for.
Font* FontServer::CreateNewFont(FaceSource* source, const TextStyle& style, bool keep)
{
    FutexLock lock(mLock);
    if (source == nullptr) {
        return nullptr;
    }
    // The style sizes, smooths and decorates outline fonts only; bitmap fonts are what they are.
    Font* font = nullptr;
    if (source->mFontType == K_FONT_TYPE_BITMAP) {
        font = CreateBmpFont(source);
    } else if (source->mFontType == K_FONT_TYPE_OUTLINE) {
        font = CreateOutlineFont(source, style);
    } else if (source->mFontType == K_FONT_TYPE_POLYGON) {
        font = NewPolygonFont(mpCoreAllocator, source->mpStream);
    }
    if (font == nullptr) {
        return nullptr;
    }
    font->AddRef(); // the caller's
    if (keep) {
        font->AddRef();
        source->mFontList.push_back(font);
    }
    font->Release(); // the construction reference
    return font;
}

// Goes through the candidate faces in order and adds at most one source per face, the best scoring
// one, provided the face supports the character. On equal scores the earlier source stays.
unsigned FontServer::Scan(const TextStyle& style, char16_t c, Script script, Result* results,
                          unsigned maxResults)
{
    const bool anyCharacter = c == 0xFFFF && script == K_SCRIPT_NONE;
    unsigned count = 0;
    for (Face* face : mCandidateList) {
        if (count >= maxResults) {
            break;
        }
        enum { K_UNDECIDED, K_YES, K_NO } support = K_UNDECIDED;
        FaceSource* best = nullptr;
        int bestScore = 0;
        for (FaceSource& source : face->mSourceList) {
            // The first font found in the face speaks for all its sources, which saves opening
            // another just to ask about a character.
            if (support == K_UNDECIDED && !source.mFontList.empty()) {
                support = source.mFontList.front()->IsCharSupported(c, script) ? K_YES : K_NO;
            }
            if (support == K_NO) {
                break;
            }
            const int score = GetFontDescriptionScore(source.mFontDescription, style);
            if (score > -1 && (best == nullptr || score > bestScore)) {
                best = &source;
                bestScore = score;
            }
        }
        if (support == K_NO || best == nullptr) {
            continue;
        }
        if (support == K_UNDECIDED) {
            // No font exists yet to ask. ASCII and the any-character request are taken as
            // supported, as in Font::IsCharSupportedByMap; otherwise a font has to be made. It is
            // kept even if GetFont was called without keep, so the next Scan finds an answer
            // ready. If it cannot be made, the face is passed over.
            if (anyCharacter || c < 0x80) {
                support = K_YES;
            } else if (Font* font = CreateNewFont(best, style, true)) {
                support = font->IsCharSupported(c, script) ? K_YES : K_NO;
                font->Release(); // it stays kept in the source
            }
        }
        // A style that names the same family in two slots brings the same face, and so the same
        // best source, twice.
        const bool known =
            std::any_of(results, results + count, [best](const Result& r) { return r.mpSource == best; });
        if (support == K_YES && !known) {
            results[count++] = {best, bestScore};
        }
    }
    return count;
}

Font* FontServer::GetFont(const TextStyle* style, Font** fonts, unsigned capacity, char16_t c, Script script,
                          bool keep)
{
    FutexLock lock(mLock);
    if (style == nullptr) {
        style = &mDefaultStyle;
    }
    const unsigned n = fonts != nullptr ? std::min(capacity, K_MAX_RESULTS) : 0;
    for (unsigned i = 0; i < n; ++i) {
        fonts[i] = nullptr;
    }

    // Pointers left from an earlier call may refer to faces removed since, so the list is emptied
    // before use.
    mCandidateList.clear();
    ForEachFamily(*style, [this](unsigned, const char16_t* name) {
        char16_t key[K_FAMILY_NAME_CAPACITY];
        if (MakeKey(name, key)) {
            if (Face* face = FindFace(key)) {
                mCandidateList.push_back(face);
            }
        }
    });
    Result results[K_MAX_RESULTS];
    unsigned count = Scan(*style, c, script, results, K_MAX_RESULTS);
    if (count == 0 && mnOptions3To8[K_OPTION_SEARCH_ALL_FACES - K_OPTION_HINTING] > 0) {
        mCandidateList.clear();
        for (vystl::list<Face>& bucket : mFaceBuckets) {
            for (Face& face : bucket) {
                mCandidateList.push_back(&face);
            }
        }
        // With a limit of 1 this takes the first supporting face in bucket order, not the best
        // scoring one among them.
        count = Scan(*style, c, script, results, 1);
    }
    if (count == 0) {
        // The last resort: the first face in map order that has a source.
        for (vystl::list<Face>& bucket : mFaceBuckets) {
            for (Face& face : bucket) {
                if (count == 0 && !face.mSourceList.empty()) {
                    // Neither the character nor the style is checked here, so the caller gets some
                    // font rather than null as long as one can be created.
                    results[count++] = {&face.mSourceList.front(), 0};
                }
            }
        }
    }
    // Brings the best score to the front without sorting the rest: 800, 950, 900 becomes 950, 800,
    // 900. On a tie the earlier family stays ahead.
    for (unsigned i = 1; i < count; ++i) {
        if (results[i].mnScore > results[0].mnScore) {
            std::swap(results[0], results[i]);
        }
    }

    Font* result = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        FaceSource* source = results[i].mpSource;
        Font* font = nullptr;
        if (keep) {
            // A font already made serves again if its size is within 0.05 of the wanted one and
            // smoothing and effect agree; 12.04 thus reuses a font of size 12.
            for (Font* kept : source->mFontList) {
                FontDescription description;
                if (kept->GetFontDescription(description) &&
                    std::fabs(description.mfSize - style->mfSize) <= 0.05f &&
                    description.mSmooth == style->mSmooth && description.mEffect == style->mEffect) {
                    font = kept;
                    font->AddRef();
                    break;
                }
            }
        }
        if (font == nullptr) {
            // Once there is a result and no array slot for this index, a new font would be
            // released at once, so none is made.
            if (result != nullptr && i >= n) {
                continue;
            }
            font = CreateNewFont(source, *style, keep);
            if (font == nullptr) {
                continue;
            }
        }
        if (result == nullptr) {
            result = font;
        }
        // A font stored in the array carries one reference, and a result that is also in the array
        // has no extra one. With no array the result holds its own. Slots whose font could not be
        // made stay null.
        if (i < n) {
            fonts[i] = font;
        } else if (font != result) {
            font->Release();
        }
    }
    return result;
}

Font* FontServer::GetFont(const TextStyle* style, FontSet& fonts, unsigned capacity, char16_t c,
                          Script script, bool keep)
{
    Font* local[K_MAX_RESULTS];
    const unsigned n = std::min(capacity, K_MAX_RESULTS);
    Font* result = GetFont(style, local, n, c, script, keep);
    for (unsigned i = 0; i < n; ++i) {
        if (local[i] != nullptr) {
            // The local reference is dropped after the insert, not before, so the font is alive
            // when the set receives it. With a capacity of 0 nothing is inserted and the result
            // keeps its own reference for the caller.
            fonts.insert(local[i]);
            local[i]->Release();
        }
    }
    return result;
}

FontType GetFontTypeFromFilePath(const char16_t* path)
{
    const char16_t* extension = Vy::IO::Path::GetFileExtension(path);
    if (Stricmp(extension, u".bmpFont") == 0) {
        return K_FONT_TYPE_BITMAP;
    }
    if (Stricmp(extension, u".polygonFont") == 0) {
        return K_FONT_TYPE_POLYGON;
    }
    // Any other extension, or none, is treated as an outline font; whether it really is one shows
    // when AddOutlineFaces tries to open it.
    return K_FONT_TYPE_OUTLINE;
}

} // namespace Text
} // namespace Vy
