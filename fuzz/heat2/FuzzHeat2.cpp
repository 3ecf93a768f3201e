// Feeds bytes to the record reader: the first byte picks the record (its low seven bits, modulo
// the number of records) and whether strings are taken in place, the rest is the wire form.
// Whatever the bytes, reading stays inside them; a read with no fault, written out again and read
// back, writes the same bytes a second time; an in-place read moves into the record's own table
// without touching the input again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Check.h"
#include "CorvaSDK/Heat2Decoder.h"
#include "CorvaSDK/Heat2Encoder.h"
#include "CorvaSDK/TdfCopier.h"
#include "CorvaSDK/gen/AssociationListsRecords.h"
#include "CorvaSDK/gen/FrameworkRecords.h"
#include "CorvaSDK/gen/GameManagerRecords.h"
#include "CorvaSDK/gen/GameReportRegistrations.h"
#include "CorvaSDK/gen/GameReportingRecords.h"
#include "CorvaSDK/gen/PlaygroupsRecords.h"
#include "CorvaSDK/gen/UserSessionRecords.h"
#include "FuzzTarget.h"

using FuzzSupport::Check;

namespace {

using namespace Corva;
using Maker = std::unique_ptr<Tdf> (*)();

template <class T>
std::unique_ptr<Tdf> make()
{
    return std::make_unique<T>();
}

const Maker kMakers[] = {
    &make<Association::ListMemberId>,
    &make<Association::ListMemberInfo>,
    &make<Association::ListIdentification>,
    &make<Association::ListInfo>,
    &make<Association::ListMembers>,
    &make<Association::Lists>,
    &make<Association::GetListsRequest>,
    &make<Association::UpdateListMembersRequest>,
    &make<Association::UpdateListMembersResponse>,
    &make<Association::ListMemberInfoUpdate>,
    &make<Association::UpdateListWithMembersRequest>,
    &make<IpAddress>,
    &make<HostNameAddress>,
    &make<IpPairAddress>,
    &make<XboxClientAddress>,
    &make<XboxServerAddress>,
    &make<Util::NetworkQosData>,
    &make<QosPingSiteInfo>,
    &make<QosConfigInfo>,
    &make<NetworkInfo>,
    &make<ClientInfo>,
    &make<UserIdentification>,
    &make<UserSessionExtendedData>,
    &make<UserData>,
    &make<UserDataResponse>,
    &make<LookupUsersRequest>,
    &make<UserStatus>,
    &make<UserSessionExtendedDataUpdate>,
    &make<NotifyUserAdded>,
    &make<NotifyUserRemoved>,
    &make<UserSessionDisconnectReason>,
    &make<UpdateHardwareFlagsRequest>,
    &make<ResumeSessionRequest>,
    &make<UserManagerCensusData>,
    &make<ClientMetrics>,
};
// The report envelope, then every registered report, game-manager and playgroup class (the result
// notification's variable member reaches all of these by id too).
#define CORVA_FUZZ_REPORT_MAKER(Family, Class) &make<GameReporting::Family::Class>,
#define CORVA_FUZZ_MAKER(Family, Class) &make<Family::Class>,
const Maker kReportMakers[] = {&make<GameReporting::ResultNotification>,
                               &make<GameReporting::SubmitGameReportRequest>,
                               CORVA_GAMEREPORTING_REGISTERED_CLASSES(CORVA_FUZZ_REPORT_MAKER)
                                   CORVA_GAMEMANAGER_REGISTERED_CLASSES(CORVA_FUZZ_MAKER)
                                       CORVA_PLAYGROUPS_REGISTERED_CLASSES(CORVA_FUZZ_MAKER)};
#undef CORVA_FUZZ_MAKER
#undef CORVA_FUZZ_REPORT_MAKER
constexpr size_t K_FRAMEWORK_MAKER_COUNT = sizeof(kMakers) / sizeof(kMakers[0]);
constexpr size_t K_MAKER_COUNT = K_FRAMEWORK_MAKER_COUNT + sizeof(kReportMakers) / sizeof(kReportMakers[0]);
static_assert(K_MAKER_COUNT <= 128, "the first byte picks among at most 128 records");

std::unique_ptr<Tdf> makeRecord(size_t which)
{
    return which < K_FRAMEWORK_MAKER_COUNT ? kMakers[which]()
                                           : kReportMakers[which - K_FRAMEWORK_MAKER_COUNT]();
}

std::vector<uint8_t> encode(Tdf& record)
{
    RawBuffer buffer;
    buffer.setGrowable(true);
    Heat2Encoder encoder;
    encoder.setBuffer(buffer);
    Check(encoder.visit(record, record), "a record read without fault does not write");
    return std::vector<uint8_t>(buffer.data(), buffer.tail());
}

// Reads bytes (a copy of their own, so a read past them is seen) into a new record.
std::unique_ptr<Tdf> decode(size_t which, const uint8_t* data, size_t size, bool inPlace, bool& clean,
                            std::unique_ptr<uint8_t[]>& storage)
{
    storage = std::make_unique<uint8_t[]>(size + 1);
    if (size != 0)
        std::memcpy(storage.get(), data, size);
    RawBuffer buffer(storage.get(), static_cast<uint32_t>(size));
    buffer.put(static_cast<uint32_t>(size));
    std::unique_ptr<Tdf> record = makeRecord(which);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const size_t which = (data[0] & 0x7F) % K_MAKER_COUNT;
    const bool inPlace = (data[0] & 0x80) != 0;
    bool clean = false;
    std::unique_ptr<uint8_t[]> storage;
    std::unique_ptr<Tdf> record = decode(which, data + 1, size - 1, inPlace, clean, storage);
    if (!clean)
        return 0;
    const std::vector<uint8_t> first = encode(*record);
    std::unique_ptr<uint8_t[]> again;
    std::unique_ptr<Tdf> reread = decode(which, first.data(), first.size(), inPlace, clean, again);
    Check(clean, "what was written does not read back");
    Check(encode(*reread) == first, "reading back and writing again changes the bytes");
    return 0;
}
