#pragma once
// The round trip the record fuzz targets share: the first byte picks the record (its low seven
// bits, modulo the number of records) and whether strings are taken in place, the rest is the
// wire form. Whatever the bytes, reading stays inside them; a read with no fault, written out
// again and read back, writes the same bytes a second time; an in-place read moves into the
// record's own table without touching the input again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Check.h"
#include "Heat2Decoder.h"
#include "Heat2Encoder.h"
#include "TdfCopier.h"

namespace FuzzSupport {

using RecordMaker = std::unique_ptr<Corva::Tdf> (*)();

template <class T>
std::unique_ptr<Corva::Tdf> MakeRecord()
{
    return std::make_unique<T>();
}

namespace detail {

using namespace Corva;

inline std::vector<uint8_t> encode(Tdf& record)
{
    RawBuffer buffer;
    buffer.setGrowable(true);
    Heat2Encoder encoder;
    encoder.setBuffer(buffer);
    Check(encoder.visit(record, record), "a record read without fault does not write");
    return std::vector<uint8_t>(buffer.data(), buffer.tail());
}

// Reads bytes (a copy of their own, so a read past them is seen) into a new record.
inline std::unique_ptr<Tdf> decode(RecordMaker maker, const uint8_t* data, size_t size, bool inPlace,
                                   bool& clean, std::unique_ptr<uint8_t[]>& storage)
{
    storage = std::make_unique<uint8_t[]>(size + 1);
    if (size != 0)
        std::memcpy(storage.get(), data, size);
    RawBuffer buffer(storage.get(), static_cast<uint32_t>(size));
    buffer.put(static_cast<uint32_t>(size));
    std::unique_ptr<Tdf> record = maker();
    Heat2Decoder decoder(inPlace);
    decoder.setBuffer(buffer);
    clean = decoder.visit(*record, *record);
    Check(clean == (decoder.getErrorCount() == 0), "visit disagrees with the error count");
    if (inPlace && decoder.getTotalInPlaceDecodeBytes() != 0) {
        TdfInPlaceToBufferTableCopier mover(decoder.getTotalInPlaceDecodeBytes());
        mover.visit(*record, *record);
        std::memset(storage.get(), 0xEE, size);
    }
    return record;
}

} // namespace detail

// Runs one input against the records makers[0..count).
inline int RecordRoundTrip(const uint8_t* data, size_t size, const RecordMaker* makers, size_t count)
{
    using namespace Corva;
    if (size == 0 || size > (1u << 20) || count == 0)
        return 0;
    const RecordMaker maker = makers[(data[0] & 0x7F) % count];
    const bool inPlace = (data[0] & 0x80) != 0;
    bool clean = false;
    std::unique_ptr<uint8_t[]> storage;
    std::unique_ptr<Tdf> record = detail::decode(maker, data + 1, size - 1, inPlace, clean, storage);
    if (!clean)
        return 0;
    const std::vector<uint8_t> first = detail::encode(*record);
    std::unique_ptr<uint8_t[]> again;
    std::unique_ptr<Tdf> reread = detail::decode(maker, first.data(), first.size(), inPlace, clean, again);
    Check(clean, "what was written does not read back");
    Check(detail::encode(*reread) == first, "reading back and writing again changes the bytes");
    return 0;
}

} // namespace FuzzSupport
