/*
 * Turns JPEG or PNG bytes into plain RGB pixels, writes such pixels as JPEG, and combines both
 * into an image for the UI. decodePicture chooses the decoder by the leading bytes, and
 * makePicture decodes, encodes again and attaches both the JPEG bytes and the opaque pixels. Both
 * libjpeg paths share one error scheme: a failing call jumps back to the setjmp at the top of the
 * function, which releases the libjpeg object. Failure comes back as an empty optional, vector or
 * image reference, with a reason written where the caller passed a string for it.
 */
#include "zelkpromo/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "Platform/PngFile.h"

namespace zelk {

namespace {

// libjpeg's error exit returns here instead of ending the process; the pixels live in this
// struct, reached through a pointer, so they stay valid across the jump.
struct JpegError {
    // Has to stay the first member: JpegErrorExit gets a pointer to this field and casts it to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The text is formatted before the jump, while the libjpeg object still exists. This function must
// not return, since libjpeg does not expect to go on after an error exit.
void JpegErrorExit(j_common_ptr info)
{
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a damaged but readable stream) are not failures and are not printed.
void JpegSilentMessage(j_common_ptr, int) { }

jpeg_error_mgr* InstallErrorManager(JpegError& error)
{
    // jpeg_std_error fills in the whole manager, so the two replacements have to come after it.
    jpeg_error_mgr* manager = jpeg_std_error(&error.manager);
    manager->error_exit = JpegErrorExit;
    manager->emit_message = JpegSilentMessage;
    return manager;
}

struct JpegDecode {
    jpeg_decompress_struct info;
    JpegError error;
    PixelPicture picture;
    // Tells the side limit set here from an error of libjpeg's own, as both arrive through the
    // same jump.
    bool tooLarge = false;
};

bool DecodeJpeg(const std::vector<uint8_t>& bytes, JpegDecode* state, std::string* reason)
{
    // Zeroed so that jpeg_destroy_decompress finds a null memory manager, and does nothing, if the
    // error comes before the object is created.
    std::memset(&state->info, 0, sizeof(state->info));
    state->info.err = InstallErrorManager(state->error);
    // setjmp gives 0 on the first pass and 1 after a longjmp. It has to come before the first
    // libjpeg call that can fail.
    if (setjmp(state->error.jump)) {
        jpeg_destroy_decompress(&state->info);
        if (reason)
            *reason = state->tooLarge ? "the picture is too large"
                                      : std::string("not a JPEG: ") + state->error.message;
        return false;
    }
    jpeg_create_decompress(&state->info);
    // libjpeg reads straight from this memory, so bytes must stay unchanged until decoding ends.
    jpeg_mem_src(&state->info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&state->info, TRUE);
    // The header gives the sides before any pixel memory is reserved, so an oversized picture is
    // refused here.
    if (state->info.image_width > unsigned(K_MAX_PICTURE_SIDE) ||
        state->info.image_height > unsigned(K_MAX_PICTURE_SIDE)) {
        state->tooLarge = true;
        std::longjmp(state->error.jump, 1);
    }
    // Takes effect only between reading the header and starting to decompress. Greyscale is
    // widened to three samples, which the stride below relies on; a colour space libjpeg cannot
    // convert to RGB, such as CMYK, ends in the error branch.
    state->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&state->info);
    const size_t stride = size_t(state->info.output_width) * 3;
    state->picture.width = int(state->info.output_width);
    state->picture.height = int(state->info.output_height);
    state->picture.rgb.assign(stride * state->info.output_height, 0);
    // jpeg_read_scanlines advances output_scanline itself, so the loop has no counter of its own.
    while (state->info.output_scanline < state->info.output_height) {
        JSAMPROW row = state->picture.rgb.data() + stride * state->info.output_scanline;
        jpeg_read_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_decompress(&state->info);
    jpeg_destroy_decompress(&state->info);
    return true;
}

// The platform's PNG reader (every colour type, depth and interlace; stored samples, no gamma);
// the side is checked first, from the header, so that no large picture is decoded at all.
std::optional<PixelPicture> DecodePng(const std::vector<uint8_t>& bytes, std::string* reason)
{
    // The header chunk comes first: its length and name, then width and height (big-endian).
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // Reads four bytes with the highest first: 00 00 02 80 gives 2 * 256 + 128 = 640.
        const auto side = [&bytes](size_t at) {
            return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                   bytes[at + 3];
        };
        if (side(16) > unsigned(K_MAX_PICTURE_SIDE) || side(20) > unsigned(K_MAX_PICTURE_SIDE)) {
            if (reason)
                *reason = "the picture is too large";
            return std::nullopt;
        }
    }
    Platform::RgbaImage image;
    std::string error;
    if (!Platform::DecodePng(bytes.data(), bytes.size(), &image, &error)) {
        if (reason)
            *reason = "not a PNG: " + error;
        return std::nullopt;
    }
    // Transparent pixels are laid over white, as a JPEG has no alpha.
    PixelPicture picture;
    picture.width = image.miWidth;
    picture.height = image.miHeight;
    picture.rgb.reserve(size_t(image.miWidth) * size_t(image.miHeight) * 3);
    // Four bytes per pixel. Adding 127 before the division rounds to the nearest value: a sample
    // of 100 with alpha 128 gives (12800 + 32385 + 127) / 255 = 177. Alpha 255 keeps the sample
    // and alpha 0 gives 255.
    for (size_t i = 0; i < image.maPixels.size(); i += 4) {
        const unsigned alpha = image.maPixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            picture.rgb.push_back(uint8_t((image.maPixels[i + c] * alpha + 255 * (255 - alpha) + 127) / 255));
    }
    return picture;
}

struct JpegEncode {
    jpeg_compress_struct info;
    JpegError error;
    // Null with size 0 makes jpeg_mem_dest allocate the buffer itself; the caller then has to
    // release it with free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

} // namespace

std::optional<PixelPicture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error)
{
    if (bytes.size() > K_MAX_PICTURE_BYTES) {
        if (error)
            *error = "the picture is too large";
        return std::nullopt;
    }
    // The format is told by content, not by name or address. The bytes are the JPEG start marker
    // and the first byte of the next marker.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        auto state = std::make_unique<JpegDecode>();
        if (!DecodeJpeg(bytes, state.get(), error))
            return std::nullopt;
        // The picture is a member of the state, not a local, so without std::move its pixels would
        // be copied.
        return std::move(state->picture);
    }
    static const uint8_t K_PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), K_PNG_SIGNATURE, 8) == 0)
        return DecodePng(bytes, error);
    if (error)
        *error = "neither a JPEG nor a PNG image";
    return std::nullopt;
}

std::vector<uint8_t> encodeJpeg(const PixelPicture& picture, int quality)
{
    // The loop below reads width * height * 3 bytes, so a shorter buffer is refused with an empty
    // result.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() < size_t(picture.width) * size_t(picture.height) * 3)
        return {};
    auto state = std::make_unique<JpegEncode>();
    std::memset(&state->info, 0, sizeof(state->info));
    state->info.err = InstallErrorManager(state->error);
    if (setjmp(state->error.jump)) {
        jpeg_destroy_compress(&state->info);
        std::free(state->buffer);
        return {};
    }
    jpeg_create_compress(&state->info);
    jpeg_mem_dest(&state->info, &state->buffer, &state->size);
    state->info.image_width = JDIMENSION(picture.width);
    state->info.image_height = JDIMENSION(picture.height);
    state->info.input_components = 3;
    state->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state->info);
    jpeg_set_quality(&state->info, quality, TRUE);
    jpeg_start_compress(&state->info, TRUE);
    const size_t stride = size_t(picture.width) * 3;
    while (state->info.next_scanline < state->info.image_height) {
        // libjpeg's row type is not const, but the compressor does not write to its input rows.
        JSAMPROW row = const_cast<uint8_t*>(picture.rgb.data() + stride * state->info.next_scanline);
        jpeg_write_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_compress(&state->info);
    // The buffer and size are final once jpeg_finish_compress has run, so the copy comes after it.
    std::vector<uint8_t> out(state->buffer, state->buffer + state->size);
    jpeg_destroy_compress(&state->info);
    std::free(state->buffer);
    return out;
}

uik::ImageRef makePicture(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error)
{
    const std::optional<PixelPicture> pixels = decodePicture(bytes, error);
    if (!pixels)
        return nullptr;
    // A JPEG is encoded again as well, so the image's bytes are JPEG whatever came in, which fits
    // the .jpg files PictureCache writes from them.
    std::vector<uint8_t> jpeg = encodeJpeg(*pixels);
    if (jpeg.empty()) {
        if (error)
            *error = "the picture cannot be written as JPEG";
        return nullptr;
    }
    auto image = std::make_shared<uik::Image>(name, uik::Size{double(pixels->width), double(pixels->height)});
    image->setBytes(std::move(jpeg));
    // The pixels the UI layer paints: the decoded picture, opaque.
    uik::Image::Pixels rgba;
    rgba.width = pixels->width;
    rgba.height = pixels->height;
    rgba.rgba.reserve(size_t(pixels->width) * size_t(pixels->height) * 4);
    for (size_t i = 0; i + 2 < pixels->rgb.size(); i += 3)
        rgba.rgba.insert(rgba.rgba.end(), {pixels->rgb[i], pixels->rgb[i + 1], pixels->rgb[i + 2], 255});
    image->setPixels(std::move(rgba));
    return image;
}

} // namespace zelk
