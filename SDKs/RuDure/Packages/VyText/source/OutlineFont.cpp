/*
 * Opens a TrueType-style font from a stream or a memory block through the T2K rasterizer and
 * answers requests for names, metrics, glyph ids, kerning and bitmaps. FaceData holds the input
 * stream and the lock, is reference counted and can be shared by several fonts, while each font
 * keeps its own scaler objects on top of it. Open builds the scaler and reads the names,
 * SetTransform then fixes the size and fills the font metrics, and glyph requests follow. A bitmap
 * request that succeeds leaves the face locked until DoneGlyphBitmap. When the rasterizer reports
 * an error, the font forgets its scaler pointers, and later calls that test them return failure.
 */
#include "VyText/OutlineFont.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "EffectsBitmaps.h"
#include "EffectsProcessor.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T2K.h"
#include "VyIO/IStream.h"
#include "VyIO/MemoryStream.h"
#include "VyText/FontServer.h"
#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

namespace {

constexpr int kFontHandlerBlocks = 96;
constexpr int kFaceHandlerBlocks = 16;
constexpr uint16_t kLanguageEnglishUS = 0x409;
constexpr unsigned kMaxNameLength = 255;

// Installed as the rasterizer's allocation hook by EnsureRasterizerMemory, together with
// std::free, so all three hooks must stay on the same C heap.
void* RasterizerAlloc(unsigned long size)
{
    return std::malloc(size);
}

void* RasterizerRealloc(void* block, int size)
{
    return std::realloc(block, static_cast<size_t>(size));
}

// The rasterizer takes its memory from hooks the host sets once; a host that set none gets the
// C heap.
void EnsureRasterizerMemory()
{
    // Hooks that are already set are left alone, because blocks obtained from one allocator must
    // not be freed by another.
    if (Fontara::gAllocCallback == nullptr)
        FontaraMemObject::SetAllocatorCallbacks(RasterizerAlloc, std::free, RasterizerRealloc);
}

// The rasterizer's read callback: id is the IStream given to New_NonRamInputStream, and the result
// is 0 on success and -1 on failure. A short read counts as a failure, so the rasterizer does not
// go on with a partly filled buffer. Each call moves the stream's position.
int FFStreamReadFunction(void* id, uint8_t* dst, uint32_t offset, int32_t count)
{
    auto* stream = static_cast<Vy::IO::IStream*>(id);
    if (count < 0 || !stream->SetPosition(static_cast<Vy::IO::off_type>(offset)))
        return -1;
    return stream->Read(dst, static_cast<Vy::IO::size_type>(count)) == static_cast<Vy::IO::size_type>(count)
               ? 0
               : -1;
}

char16_t Lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Whether text contains word, ASCII case ignored.
bool Contains(const char16_t* text, const char* word)
{
    for (const char16_t* start = text; *start; ++start) {
        const char16_t* t = start;
        const char* w = word;
        // Only the text is lowered, so word must be given in lower case: "bold" matches "Arial
        // Bold", while "Bold" as the word would match nothing.
        while (*w && *t && Lower(*t) == static_cast<char16_t>(*w)) {
            ++t;
            ++w;
        }
        if (!*w)
            return true;
    }
    return false;
}

// The scaler's current name string as UTF-16, at most capacity - 1 units; 8-bit names are widened
// and, with truncate8, 16-bit ones cut to their low 8 bits. False when the font has no such name.
bool CopyName(const Fontara::T2K* t, char16_t* out, unsigned capacity, bool truncate8 = false)
{
    unsigned n = 0;
    if (t->nameString16) {
        // One unit is kept back for the terminator: with a capacity of 4, "Arial" is stored as
        // "Ari" and a zero.
        for (; t->nameString16[n] && n + 1 < capacity; ++n)
            out[n] = truncate8 ? static_cast<char16_t>(t->nameString16[n] & 0xFF)
                               : static_cast<char16_t>(t->nameString16[n]);
    } else if (t->nameString8) {
        for (; t->nameString8[n] && n + 1 < capacity; ++n)
            out[n] = static_cast<char16_t>(t->nameString8[n]);
    } else {
        return false;
    }
    out[n] = 0;
    return true;
}

// Converts 16.16 fixed point to float, so 98304 gives 1.5.
float FromFixed(int32_t v)
{
    return static_cast<float>(v) / 65536.0f;
}

} // namespace

// Drops one reference and returns the number left; the last one destroys the object. The
// rasterizer's stream goes before the memory handler it was made on, and the IStream goes last
// because the rasterizer's stream reads through it.
int FaceData::Release()
{
    // fetch_sub returns the old value, hence the further subtraction. The acquire and release
    // ordering lets the thread that destroys the face see what other threads wrote before giving
    // up their references.
    const int32_t count = mnRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count != 0)
        return count;
    int err = 0;
    if (mpInputStream)
        Fontara::Delete_InputStream(mpInputStream, &err);
    // An error while deleting the stream has already taken the handler with it, so the handler is
    // deleted only when there was none.
    if (mpMemhandler && err == 0)
        Fontara::tsi_DeleteMemhandler(mpMemhandler);
    if (mpStream)
        mpStream->Release();
    // The allocator is copied out first, since the member cannot be read once the destructor has
    // run.
    Vy::Allocator::ICoreAllocator* allocator = mpCoreAllocator;
    this->~FaceData();
    allocator->Free(this, sizeof(FaceData));
    return 0;
}

OutlineFont::OutlineFont(Vy::Allocator::ICoreAllocator* allocator) : Font(allocator) { }

OutlineFont::~OutlineFont()
{
    Close();
}

// Builds the shared face over a stream if one is given, otherwise over the memory block. The
// caller owns the reference that comes with the new object; null means that nothing was kept,
// including no reference to the stream.
FaceData* OutlineFont::CreateFaceData(Vy::Allocator::ICoreAllocator* allocator, Vy::IO::IStream* stream,
                                      const void* data, unsigned size, int)
{
    if (allocator == nullptr)
        return nullptr;
    // The hooks must be in place before the first rasterizer object is made, which is the memory
    // handler below.
    EnsureRasterizerMemory();
    void* block = allocator->Alloc(sizeof(FaceData), "VyText/FaceData", 0);
    if (block == nullptr)
        return nullptr;
    auto* face = new (block) FaceData;
    face->mpCoreAllocator = allocator;
    int err = 0;
    face->mpMemhandler = Fontara::tsi_NewCustomSizeMemhandler(&err, kFaceHandlerBlocks);
    if (face->mpMemhandler) {
        if (stream) {
            const auto length = static_cast<uint32_t>(stream->GetSize());
            face->mpInputStream = Fontara::New_NonRamInputStream(face->mpMemhandler, stream,
                                                                 FFStreamReadFunction, length, &err);
            // The stream is referenced only once the rasterizer has accepted it, so the failure
            // path below has no stream reference to give back.
            if (err == 0) {
                face->mpStream = stream;
                stream->AddRef();
            }
        } else {
            face->mpInputStream =
                Fontara::New_InputStream3(face->mpMemhandler, static_cast<const uint8_t*>(data), size, &err);
        }
    }
    if (face->mpMemhandler == nullptr || err != 0) {
        // An error has already freed the handler and what was made on it.
        face->mpMemhandler = nullptr;
        face->mpInputStream = nullptr;
        face->Release();
        return nullptr;
    }
    return face;
}

void OutlineFont::SetFaceData(FaceData* faceData)
{
    // The new face is referenced before the old one is released, so setting the face that is
    // already held cannot destroy it in between.
    if (faceData)
        faceData->AddRef();
    if (mpFaceData)
        mpFaceData->Release();
    mpFaceData = faceData;
}

bool OutlineFont::Open(Vy::IO::IStream* stream, int faceIndex)
{
    // Opening an open font succeeds without looking at the arguments; Close must come first to
    // switch to another source.
    if (mbOpen)
        return true;
    if (stream == nullptr || stream->GetAccessFlags() == 0)
        return false;
    return OpenWith(nullptr, stream, nullptr, 0, faceIndex);
}

bool OutlineFont::Open(const void* data, unsigned size, int faceIndex)
{
    if (mbOpen)
        return true;
    if (data == nullptr)
        return false;
    // A face set earlier through SetFaceData is used as it is. One made here passes its first
    // reference to the font, so there is no AddRef.
    if (mpFaceData == nullptr) {
        FaceData* face = CreateFaceData(mpCoreAllocator, nullptr, data, size, 0);
        if (face == nullptr)
            return false;
        mpFaceData = face;
    }
    return OpenWith(mpFaceData, nullptr, data, size, faceIndex);
}

bool OutlineFont::OpenWith(FaceData* faceData, Vy::IO::IStream* stream, const void* data, unsigned size,
                           int faceIndex)
{
    // Only the stream path can arrive without a face, because the memory overload of Open makes
    // its own first. That is why no data pointer is passed on.
    if (mpFaceData == nullptr) {
        faceData = CreateFaceData(mpCoreAllocator, stream, nullptr, 0, 0);
        if (faceData == nullptr)
            return false;
        mpFaceData = faceData;
    }
    bool ok;
    {
        // Detecting the type and reading tables go through the face's input stream, which other
        // fonts may share, so all of it runs under the face's lock.
        Vy::Thread::FutexLock lock(mpFaceData->mFutex);
        ok = OpenInternal(faceIndex);
        // The layout tables are read only when the option was set before Open, and not again if an
        // earlier Open loaded them.
        if (ok && mbLoadOpenTypeTables && !mOTF.IsLoaded()) {
            LoadLayoutTables(stream, data, size);
        }
    }
    // Close runs after the lock's scope has ended, because it may release the last reference to
    // the face and destroy the mutex with it.
    if (!ok) {
        Close();
        return false;
    }
    if (stream) {
        mpStream = stream;
        mpStream->AddRef();
    }
    mbOpen = true;
    return true;
}

void OutlineFont::LoadLayoutTables(Vy::IO::IStream* stream, const void* data, unsigned size)
{
    // Bad tables load empty or in part; the font opens either way.
    if (stream != nullptr) {
        // The caller's position is put back after loading, since the table reader moves it.
        const Vy::IO::off_type position = stream->GetPosition();
        mOTF.Load(stream);
        stream->SetPosition(position);
    } else if (data != nullptr) {
        Vy::IO::MemoryStream memory(const_cast<void*>(data), size, true, false, mpCoreAllocator);
        mOTF.Load(&memory);
    }
}

// Makes the scaler in layers: memory handler, sfnt class, then T2K, each built on the one before.
// The caller holds the face's lock and calls Close when this fails, which deletes whatever layers
// are still set.
bool OutlineFont::OpenInternal(int faceIndex)
{
    using namespace Fontara;
    if (mpFaceData->mpInputStream == nullptr)
        return false;
    int& err = mnScalerError;
    if (mpMemhandler == nullptr) {
        mpMemhandler = tsi_NewCustomSizeMemhandler(&err, kFontHandlerBlocks);
        if (mpMemhandler == nullptr)
            return false;
    }
    if (mpSfntClass == nullptr) {
        const int type = FF_FontTypeFromStream(mpFaceData->mpInputStream, &err);
        if (err) {
            // The detection's error freed the face's handler and its stream.
            mpFaceData->mpInputStream = nullptr;
            mpFaceData->mpMemhandler = nullptr;
            return false;
        }
        if (type == kFontTypeNone || type == 0xFFFF)
            return false;
        // faceIndex picks the font inside a collection file that holds several.
        mpSfntClass = FF_New_sfntClass(mpMemhandler, type, faceIndex, mpFaceData->mpInputStream, nullptr,
                                       nullptr, &err);
        if (mpSfntClass == nullptr) {
            DropScaler();
            return false;
        }
    }
    if (mpSfntClass->head)
        mpSfntClass->head->lowestRecPPEM = 0;
    mpT2K = NewT2K(mpMemhandler, mpSfntClass, &err);
    if (mpT2K == nullptr) {
        DropScaler();
        return false;
    }
    // ReadNames either drops the scaler itself after a rasterizer error or leaves it intact for
    // Close to delete, so nothing is cleared here.
    if (!ReadNames())
        return false;
    mpT2K->eightBitGrey = 1;
    SetupSupportedScriptSet();
    // Underscore is the glyph drawn in place of characters the font lacks, if the caller asks for
    // a replacement.
    mReplacementGlyphId = T2K_GetGlyphIndex(mpT2K, u'_', &err);
    if (err) {
        DropScaler();
        return false;
    }
    // Zero metrics are stored in advance, so GetGlyphMetrics finds the invisible glyph in the map
    // and never renders it; RenderGlyphBitmap reads the same entry.
    mGlyphMetricsMap[K_GLYPH_ID_INVISIBLE] = GlyphMetrics();
    return true;
}

// Fills the font description from the name and head tables and decides whether hinting is allowed.
// A missing full name fails the open, while a missing family name falls back to the full name.
bool OutlineFont::ReadNames()
{
    using namespace Fontara;
    int& err = mnScalerError;
    // Windows-platform names are asked for in the Unicode encoding first; the symbol encoding is
    // tried only if that gave no name and no error.
    mpSfntClass->preferedPlatformID = 3;
    mpSfntClass->preferedPlatformSpecificID = 1;
    T2K_SetNameString(mpT2K, kLanguageEnglishUS, 4, &err);
    if (err == 0 && !mpT2K->nameString16 && !mpT2K->nameString8) {
        mpSfntClass->preferedPlatformSpecificID = 0;
        T2K_SetNameString(mpT2K, kLanguageEnglishUS, 4, &err);
    }
    if (err) {
        DropScaler();
        return false;
    }
    if (!CopyName(mpT2K, mFullName, kMaxNameLength + 1))
        return false;
    // Each T2K_SetNameString replaces the scaler's current name, so the full name has to be copied
    // out before the family is requested.
    T2K_SetNameString(mpT2K, kLanguageEnglishUS, 1, &err);
    if (err) {
        DropScaler();
        return false;
    }
    FontDescription& d = mFontDescription;
    if (!CopyName(mpT2K, d.mFamily, K_FAMILY_NAME_CAPACITY)) {
        unsigned n = 0;
        for (; mFullName[n] && n + 1 < K_FAMILY_NAME_CAPACITY; ++n)
            d.mFamily[n] = mFullName[n];
        d.mFamily[n] = 0;
    }
    d.mfSize = 0.0f;
    // The head table's style bits come first, with bit 0 for bold and bit 1 for italic; the words
    // in the full name decide when a bit is not set. A font named "Foo Bold Oblique" with macStyle
    // 0 gets weight 700 and style 1.
    const uint16_t macStyle = mpSfntClass->head ? mpSfntClass->head->macStyle : 0;
    if (macStyle != 0 && (macStyle & 2))
        d.mStyle = 2;
    else
        d.mStyle = Contains(mFullName, "italic") ? 2 : (Contains(mFullName, "oblique") ? 1 : 0);
    d.mfWeight = ((macStyle & 1) || Contains(mFullName, "bold")) ? 700.0f : 400.0f;
    d.mfStretch = 1.0f;
    d.mPitch = mpT2K->isFixedPitch ? 1 : 0;
    d.mVariant = Contains(mFullName, "smallcaps") ? 1 : 0;
    d.mSmooth = K_SMOOTH_OFF;
    // Fonts whose notice or maker names these foundries render without their hints.
    mbHintingAllowed = true;
    // The loop stops at the first match, so the second name is read only if the first left hinting
    // allowed. A font without one of these names simply skips that test.
    for (const uint16_t id : {0, 8}) {
        if (!mbHintingAllowed)
            break;
        T2K_SetNameString(mpT2K, kLanguageEnglishUS, id, &err);
        if (err) {
            DropScaler();
            return false;
        }
        char16_t name[kMaxNameLength + 1] = {};
        if (CopyName(mpT2K, name, kMaxNameLength + 1, true) &&
            (Contains(name, "adobe") || Contains(name, "monotype")))
            mbHintingAllowed = false;
    }
    return true;
}

// Forgets the scaler objects without deleting them. It is meant for use after a rasterizer error,
// which has already freed them, or after Close has deleted them; a later delete would free them
// twice.
void OutlineFont::DropScaler()
{
    mpT2K = nullptr;
    mpSfntClass = nullptr;
    mpMemhandler = nullptr;
}

// Takes the font down in the reverse order of opening and can be called on a font that is partly
// open or already closed, since every step tests its pointer.
bool OutlineFont::Close()
{
    if (mpEffectsProcessor != nullptr) {
        // The last processor of the process frees the shared effect images.
        Vy::Allocator::ICoreAllocator* allocator = mpEffectsProcessor->GetAllocator();
        mpEffectsProcessor->~EffectsProcessor();
        allocator->Free(mpEffectsProcessor, sizeof(EffectsProcessor));
        mpEffectsProcessor = nullptr;
        mbEffectsProcessorReady = false;
    }
    int err = 0;
    // Each deletion runs only if the one before reported no error, because an error frees the
    // memory handler and everything made on it.
    if (mpT2K)
        Fontara::DeleteT2K(mpT2K, &err);
    if (mpSfntClass && err == 0)
        Fontara::FF_Delete_sfntClass(mpSfntClass, &err);
    if (mpMemhandler && err == 0)
        Fontara::tsi_DeleteMemhandler(mpMemhandler);
    DropScaler();
    // The face goes after the scaler, whose sfnt class reads through the face's input stream.
    if (mpFaceData) {
        mpFaceData->Release();
        mpFaceData = nullptr;
    }
    if (mpStream) {
        mpStream->Release();
        mpStream = nullptr;
    }
    // A closed font is closed: a later Open reads the face again.
    mbOpen = false;
    return true;
}

void OutlineFont::SetOption(int option, int value)
{
    switch (option) {
    // Read only while opening, so it must be set before Open.
    case K_OPTION_LOAD_OPENTYPE_TABLES:
        mbLoadOpenTypeTables = value != 0;
        break;
    // The value is used by SetTransform, so a change shows only after the next transform.
    case K_OPTION_DPI:
        mnDPI = static_cast<int16_t>(value);
        break;
    case K_OPTION_USE_HINTING:
        mbUseHinting = value != 0;
        break;
    case K_OPTION_4:
        mbOption4 = value != 0;
        break;
    case K_OPTION_5:
        mbOption5 = value != 0;
        break;
    default:
        break;
    }
}

BitmapFormat OutlineFont::GetBitmapFormat() const
{
    if (HasEffect()) {
        return K_BITMAP_FORMAT_32BIT;
    }
    return mFontDescription.mSmooth == K_SMOOTH_ON ? K_BITMAP_FORMAT_8BIT : K_BITMAP_FORMAT_MONOCHROME;
}

FontType OutlineFont::GetFontType()
{
    return mbOpen ? K_FONT_TYPE_OUTLINE : K_FONT_TYPE_NONE;
}

bool OutlineFont::GetFontDescription(FontDescription& description)
{
    if (GetFontType() == K_FONT_TYPE_NONE)
        return false;
    description = mFontDescription;
    return true;
}

bool OutlineFont::GetFontMetrics(FontMetrics& metrics)
{
    if (!mbOpen)
        return false;
    // The effect changes the stored metrics in place, so the flag makes sure that happens once for
    // each SetTransform and does not add up over repeated calls.
    if (HasEffect() && !mbMetricsAdjusted && mpFaceData != nullptr) {
        Vy::Thread::FutexLock lock(mpFaceData->mFutex);
        InitEffectsProcessor();
        mpEffectsProcessor->AdjustFontMetrics(mFontMetrics);
        mbMetricsAdjusted = true;
    }
    metrics = mFontMetrics;
    return true;
}

int OutlineFont::GetRenderCommand() const
{
    return (mbUseHinting && mbHintingAllowed) ? K_COMMAND_HINTED : K_COMMAND_UNHINTED;
}

// Sets the scaler's 2x2 matrix and derives the font metrics from the transformed values. The
// matrix goes over in 16.16 fixed point, so a size of 12 becomes 786432.
bool OutlineFont::SetTransform(float xx, float xy, float yx, float yy)
{
    if (mpFaceData == nullptr)
        return false;
    Vy::Thread::FutexLock lock(mpFaceData->mFutex);
    if (mpT2K == nullptr)
        return false;
    const Fontara::Fix16Dot16 matrix[4] = {
        static_cast<Fontara::Fix16Dot16>(xx * 65536.0f), static_cast<Fontara::Fix16Dot16>(xy * 65536.0f),
        static_cast<Fontara::Fix16Dot16>(yx * 65536.0f), static_cast<Fontara::Fix16Dot16>(yy * 65536.0f)};
    Fontara::T2K_NewTransformation(mpT2K, true, mnDPI, mnDPI, matrix, true, &mnScalerError);
    if (mnScalerError) {
        DropScaler();
        return false;
    }
    const Fontara::T2K* t = mpT2K;
    FontMetrics& m = mFontMetrics;
    const float a = FromFixed(t->hori.ascender.y);
    float d = FromFixed(t->hori.descender.y);
    // The descent is kept at or below zero whichever sign the font uses, because the line height
    // subtracts it.
    if (d > 0)
        d = -d;
    const float g = FromFixed(t->hori.lineGap.y);
    m.mfSize = 0.0f;
    m.mPitch = mFontDescription.mPitch;
    m.mfHAdvanceXMax = FromFixed(t->hori.maxAdvance.x);
    m.mfAscent = a;
    m.mfDescent = d;
    m.mfLeading = g;
    m.mfBaseline = a + g;
    m.mfLineHeight = a + g - d;
    // A fractional extent gets one more pixel of line height: ascent 10.5, gap 1 and descent -3
    // give 14.5, and since 11.5 is not whole the result is 15.5.
    if (std::floor(a + g) != a + g || std::floor(d) != d)
        m.mfLineHeight += 1.0f;
    m.mfXHeight = a * 0.5f;
    m.mfCapsHeight = a;
    m.mfUnderlinePosition = FromFixed(t->hori.underlinePosition.y);
    // The thickness is a length along y: its y part (the x part of an upright one is 0).
    const float u = FromFixed(t->hori.underlineThickness.y);
    m.mfUnderlineThickness = u;
    m.mfLinethroughPosition = a * 0.5f;
    m.mfLinethroughThickness = u;
    m.mfOverlinePosition = a + 1.0f + u * 0.5f;
    m.mfOverlineThickness = u;
    // Lines thinner than a pixel are raised to 1. The overline position above was already computed
    // from the unraised thickness.
    if (u < 1.0f)
        m.mfUnderlineThickness = m.mfLinethroughThickness = m.mfOverlineThickness = 1.0f;
    const float vMax = FromFixed(t->vert.maxAdvance.y);
    m.mfVAdvanceYMax = (t->hori.isValid && vMax > 0) ? vMax : m.mfLineHeight;
    // The metrics are fresh here, so with an effect set GetFontMetrics must adjust them again.
    mbMetricsAdjusted = mFontDescription.mEffect == 0;
    return true;
}

bool OutlineFont::SetTransform(float size, float, float)
{
    if (mpFaceData == nullptr)
        return false;
    Vy::Thread::FutexLock lock(mpFaceData->mFutex);
    // The call takes the face's lock a second time on the same thread, so the mutex must allow
    // nesting.
    if (!SetTransform(size, 0.0f, 0.0f, size))
        return false;
    mFontDescription.mfSize = size;
    // The matrix overload resets the size to 0, since a general matrix has no single size, so it
    // is written after that call.
    mFontMetrics.mfSize = size;
    return true;
}

void OutlineFont::SetEffect(unsigned effect, float x, float y, unsigned baseColor, unsigned effectColor,
                            unsigned highlightColor)
{
    FontDescription& d = mFontDescription;
    d.mEffect = effect;
    d.mfEffectX = x;
    d.mfEffectY = y;
    d.mEffectBaseColor = baseColor;
    d.mEffectColor = effectColor;
    d.mHighlightColor = highlightColor;
    // The processor is made on the first non-zero effect and then kept until Close, even if the
    // effect is set back to 0.
    if (effect != 0 && mpEffectsProcessor == nullptr) {
        Vy::Allocator::ICoreAllocator* allocator =
            mpCoreAllocator != nullptr ? mpCoreAllocator : Vy::Text::gpCoreAllocator;
        void* block = allocator != nullptr
                          ? allocator->Alloc(sizeof(EffectsProcessor), "VyText/EffectsProcessor", 0)
                          : nullptr;
        if (block != nullptr) {
            mpEffectsProcessor = new (block) EffectsProcessor(allocator);
            mbMetricsAdjusted = false;
        }
    }
}

// Gives the processor its program on first use. The flag is set before the work, as the
// instructions are appended and a second run would add them twice. Effects 1 and 2 use built-in
// programs, 3 and 4 add nothing, and other numbers are looked up at the font server.
void OutlineFont::InitEffectsProcessor()
{
    if (mbEffectsProcessorReady || mpEffectsProcessor == nullptr)
        return;
    mbEffectsProcessorReady = true;
    const FontDescription& d = mFontDescription;
    if (d.mEffect == 1 || d.mEffect == 2) {
        mpEffectsProcessor->AppendBuiltInProgram(d.mEffect, d.mfEffectX, d.mfEffectY, d.mEffectBaseColor,
                                                 d.mEffectColor);
    } else if (d.mEffect != 3 && d.mEffect != 4) {
        if (const FontServer* server = GetFontServer()) {
            uint32_t words[EffectsProcessor::K_MAX_INSTRUCTIONS];
            const unsigned n =
                server->GetEffectDefinition(d.mEffect, words, EffectsProcessor::K_MAX_INSTRUCTIONS);
            mpEffectsProcessor->AppendInstructions(words, n);
        }
    }
}

// Runs the effect program for one glyph and records its metrics unless the map already has an
// entry. The caller holds the face's lock and has begun use of the shared images, which hold the
// result.
bool OutlineFont::RunEffect(uint16_t glyphId)
{
    InitEffectsProcessor();
    if (!mpEffectsProcessor->Execute(this, glyphId))
        return false;
    mGlyphMetricsMap.try_emplace(glyphId, mpEffectsProcessor->GetResultMetrics());
    return true;
}

// Renders one glyph and reads its measurements. The bitmap stays in the scaler until
// T2K_PurgeMemory, so the caller must purge after a success.
bool OutlineFont::RenderAndMeasure(uint16_t glyphId, int8_t xf, int8_t yf, GlyphMetrics& metrics)
{
    const uint8_t level = mFontDescription.mSmooth == K_SMOOTH_ON ? 3 : 0;
    Fontara::T2K_RenderGlyph(mpT2K, glyphId, xf, yf, level, GetRenderCommand(), &mnScalerError);
    if (mnScalerError) {
        DropScaler();
        return false;
    }
    const Fontara::T2K* t = mpT2K;
    if (!t->horizontalMetricsAreValid)
        return false;
    metrics.mfSizeX = static_cast<float>(t->width);
    metrics.mfSizeY = static_cast<float>(t->height);
    // Bearings come in 26.6 fixed point, so 96 gives 1.5; the advance is 16.16 and goes through
    // FromFixed.
    metrics.mfHBearingX = static_cast<float>(t->fLeft26Dot6) / 64.0f;
    metrics.mfHBearingY = static_cast<float>(t->fTop26Dot6) / 64.0f;
    metrics.mfHAdvanceX = FromFixed(t->advance.x);
    return true;
}

bool OutlineFont::GetGlyphMetrics(uint16_t glyphId, GlyphMetrics& metrics)
{
    if (mpFaceData == nullptr)
        return false;
    Vy::Thread::FutexLock lock(mpFaceData->mFutex);
    const auto found = mGlyphMetricsMap.find(glyphId);
    if (found != mGlyphMetricsMap.end()) {
        metrics = found->second;
        return true;
    }
    if (mpT2K == nullptr)
        return false;
    if (HasEffect()) {
        EffectsBitmaps& images = EffectsState::mEffectsBitmaps;
        images.BeginUse(this, mpEffectsProcessor->GetAllocator());
        const bool ok = RunEffect(glyphId);
        // The images are given back whether or not the effect ran; the metrics read next live in
        // the processor, not in the images.
        images.EndUse();
        if (ok)
            metrics = mpEffectsProcessor->GetResultMetrics();
        return ok;
    }
    GlyphMetrics measured;
    // A monochrome glyph is rendered once before the rendering whose values count, so that the
    // second runs with what the first learnt about its dropout passes.
    if (mFontDescription.mSmooth != K_SMOOTH_ON) {
        if (!RenderAndMeasure(glyphId, 0, 0, measured))
            return false;
        Fontara::T2K_PurgeMemory(mpT2K, 1, &mnScalerError);
    }
    if (!RenderAndMeasure(glyphId, 0, 0, measured))
        return false;
    mGlyphMetricsMap[glyphId] = measured;
    metrics = measured;
    Fontara::T2K_PurgeMemory(mpT2K, 1, &mnScalerError);
    return true;
}

// Renders a glyph and returns a pointer to the font's single bitmap record, which the next call
// overwrites. On success the face stays locked, so each one needs a DoneGlyphBitmap call; every
// failure after locking unlocks before returning.
bool OutlineFont::RenderGlyphBitmap(const GlyphBitmap** bitmap, uint16_t glyphId, unsigned, float x, float y)
{
    if (mpFaceData == nullptr)
        return false;
    mpFaceData->mFutex.Lock();
    if (mpT2K == nullptr) {
        mpFaceData->mFutex.Unlock();
        return false;
    }
    GlyphBitmap& b = mGlyphBitmap;
    if (glyphId == K_GLYPH_ID_INVISIBLE) {
        b.mnWidth = b.mnHeight = b.mnStride = 0;
        b.mpData = nullptr;
        // The invisible glyph keeps the coverage format even with an effect.
        b.mBitmapFormat =
            mFontDescription.mSmooth == K_SMOOTH_ON ? K_BITMAP_FORMAT_8BIT : K_BITMAP_FORMAT_MONOCHROME;
        b.mGlyphMetrics = mGlyphMetricsMap[K_GLYPH_ID_INVISIBLE];
        *bitmap = &b;
        return true;
    }
    if (HasEffect()) {
        // The shared images stay held, with the face lock, until DoneGlyphBitmap.
        EffectsBitmaps& images = EffectsState::mEffectsBitmaps;
        images.BeginUse(this, mpEffectsProcessor->GetAllocator());
        if (!RunEffect(glyphId)) {
            images.EndUse();
            mpFaceData->mFutex.Unlock();
            return false;
        }
        const EffectsProcessor::Bounds& r = mpEffectsProcessor->GetBounds();
        const EffectsImage& image = images.mImage;
        b.mnWidth = static_cast<uint32_t>(r.mnRight - r.mnLeft);
        b.mnHeight = static_cast<uint32_t>(r.mnBottom - r.mnTop);
        b.mnStride = static_cast<uint32_t>(image.mnStride);
        // Points at the top left pixel of the result inside the larger shared image, counted in
        // 32-bit pixels: left 2 and top 3 in an image 100 wide start at pixel 302.
        b.mpData = image.mpPixels == nullptr
                       ? nullptr
                       : static_cast<const uint32_t*>(image.mpPixels) + r.mnLeft +
                             static_cast<size_t>(r.mnTop) * static_cast<size_t>(image.mnWidth);
        b.mBitmapFormat = K_BITMAP_FORMAT_32BIT;
        b.mGlyphMetrics = mpEffectsProcessor->GetResultMetrics();
        *bitmap = &b;
        return true;
    }
    // The subpixel offset is passed in 64ths, so 0.25 becomes 16. It must fit a signed byte, which
    // means offsets from -2 to just under 2.
    const auto xf = static_cast<int8_t>(x == 0.0f ? 0 : static_cast<int>(x * 64.0f));
    const auto yf = static_cast<int8_t>(y == 0.0f ? 0 : static_cast<int>(y * 64.0f));
    GlyphMetrics measured;
    if (!RenderAndMeasure(glyphId, xf, yf, measured)) {
        mpFaceData->mFutex.Unlock();
        return false;
    }
    b.mnWidth = static_cast<uint32_t>(mpT2K->width);
    b.mnHeight = static_cast<uint32_t>(mpT2K->height);
    b.mnStride = static_cast<uint32_t>(mpT2K->rowBytes);
    // The pixels belong to the scaler and are not copied, so they are valid only until
    // DoneGlyphBitmap purges them.
    b.mpData = mpT2K->baseAddr;
    b.mBitmapFormat = GetBitmapFormat();
    b.mGlyphMetrics = measured;
    mGlyphMetricsMap.try_emplace(glyphId, measured);
    *bitmap = &b;
    return true;
}

// Ends what a successful RenderGlyphBitmap began: it gives back the shared images, purges the
// scaler's bitmap and unlocks the face last, so no other user of the face gets in before the
// cleanup is done.
void OutlineFont::DoneGlyphBitmap(const GlyphBitmap*)
{
    if (mpFaceData == nullptr)
        return;
    // The invisible glyph returns before the images are taken, so even with an effect set the use
    // has to be checked.
    if (HasEffect() && EffectsState::mEffectsBitmaps.IsInUse(this))
        EffectsState::mEffectsBitmaps.EndUse();
    if (mpT2K) {
        Fontara::T2K_PurgeMemory(mpT2K, 1, &mnScalerError);
        if (mnScalerError)
            DropScaler();
    }
    mpFaceData->mFutex.Unlock();
}

bool OutlineFont::LookupGlyph(char16_t c, uint16_t& glyphId)
{
    int err = 0;
    glyphId = Fontara::T2K_GetGlyphIndex(mpT2K, c, &err);
    // Glyph 0 normally stands for a missing character, so it counts as found only if the
    // rasterizer confirms that the font maps the character to it.
    return err == 0 && (glyphId != 0 || Fontara::FF_GlyphExists(mpT2K, c, 0, &err) != 0);
}

unsigned OutlineFont::GetGlyphIds(const char16_t* text, unsigned length, uint16_t* glyphIds,
                                  bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs)
{
    if (mpFaceData == nullptr)
        return 0;
    Vy::Thread::FutexLock lock(mpFaceData->mFutex);
    if (mpT2K == nullptr)
        return 0;
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& id) { return LookupGlyph(c, id); });
}

unsigned OutlineFont::GetGlyphIds(const char* text, unsigned length, uint16_t* glyphIds,
                                  bool useReplacementGlyph, unsigned strideBytes, bool writeInvalidGlyphs)
{
    if (mpT2K == nullptr)
        return 0;
    return WriteGlyphIds(text, length, glyphIds, useReplacementGlyph, strideBytes, writeInvalidGlyphs,
                         [this](char16_t c, uint16_t& id) { return LookupGlyph(c, id); });
}

bool OutlineFont::IsCharSupported(char16_t c, Script script)
{
    // ASCII is reported as supported without asking the font.
    if (c < 128)
        return true;
    auto exists = [&] {
        int err = 0;
        return mpT2K != nullptr && Fontara::FF_GlyphExists(mpT2K, c, 0, &err) != 0 && err == 0;
    };
    if (script == K_SCRIPT_NONE)
        return c == 0xFFFF || exists();
    if (script == K_SCRIPT_COMMON || script == K_SCRIPT_HAN || script == K_SCRIPT_LATIN)
        return exists();
    // For these scripts the answer is for the script as a whole, from the set built at opening,
    // and the single character is not looked up.
    if (script >= 1 && script <= 63)
        return IsScriptSupported(script);
    return false;
}

bool OutlineFont::GetKerning(uint16_t firstGlyphId, uint16_t secondGlyphId, Kerning& kerning, int direction,
                             bool)
{
    if (mpFaceData == nullptr)
        return false;
    Vy::Thread::FutexLock lock(mpFaceData->mFutex);
    if (mpT2K == nullptr)
        return false;
    // Fixed-pitch fonts are not kerned, as that would break their equal advances. The pitch is
    // read from the metrics, which SetTransform fills.
    if (mpSfntClass->kern && mFontMetrics.mPitch != 1) {
        // An odd direction reverses the pair, since the kern table lists glyphs in one order only.
        const bool swap = direction & 1;
        int16_t x = 0;
        int16_t y = 0;
        Fontara::GetSfntClassKernValue(mpSfntClass, swap ? secondGlyphId : firstGlyphId,
                                       swap ? firstGlyphId : secondGlyphId, &x, &y);
        if (x != 0) {
            Fontara::Fix16Dot16 kx = 0;
            Fontara::Fix16Dot16 ky = 0;
            // The table's value is in font units and is scaled by the current transform, so the
            // result follows the last SetTransform.
            Fontara::T2K_TransformXFunits(mpT2K, x, &kx, &ky);
            kerning.mfKernX = FromFixed(kx);
            kerning.mfKernY = FromFixed(ky);
            return true;
        }
    }
    // A pair without kerning gets a cleared result as well as false, so a caller that ignores the
    // return value adds nothing.
    kerning = Kerning();
    return false;
}

} // namespace Text
} // namespace Vy
