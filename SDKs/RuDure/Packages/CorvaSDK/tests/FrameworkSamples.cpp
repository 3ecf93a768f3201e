/*
 * Builds sample records, either at their defaults or filled with telling values, and lists them in
 * one table that a test can loop over. The table pairs each type's name with an instance of
 * make(), which creates the record and, if asked, passes it to the fill() overload for its type.
 * Overloads for outer records call those for the records they hold, so one inner value shows up in
 * several samples. The values favour cases that a faulty encoding would damage: negative numbers,
 * top bits, ids beyond 32 bits and data with zero bytes.
 */
#include "FrameworkSamples.h"

#include "CorvaSDK/gen/FrameworkRecords.h"
#include "CorvaSDK/gen/UserSessionRecords.h"

namespace CorvaTest {

namespace {

using namespace Corva;

void fill(IpAddress& r)
{
    r.mIp = 0x7F000001;
    r.mPort = 42127;
}

void fill(HostNameAddress& r)
{
    r.mHostName.set("localhost");
    r.mPort = 10041;
}

void fill(IpPairAddress& r)
{
    fill(r.mExternalAddress);
    r.mInternalAddress.mIp = 0xC0A80002;
    r.mInternalAddress.mPort = 3659;
}

void fill(XboxClientAddress& r)
{
    // The zero byte in the middle shows that the blob travels by its length of 5 and does not stop
    // as a C string would.
    const uint8_t bytes[] = {0xDE, 0xAD, 0x00, 0xBE, 0xEF};
    r.mXnAddr.setData(bytes, sizeof(bytes));
    // The top and bottom bits are both set, so the value is lost if it is cut to 32 bits or
    // limited to the positive signed range.
    r.mXuid = 0x8000000000000001ull;
}

void fill(XboxServerAddress& r)
{
    r.mPort = 1;
    r.mSiteName.set("site");
    r.mServiceId = 0xFFFFFFFFu;
}

void fill(Util::NetworkQosData& r)
{
    r.mDownstreamBitsPerSecond = 1000000;
    r.mNatType = Util::NAT_TYPE_STRICT;
    r.mUpstreamBitsPerSecond = 250000;
}

void fill(QosPingSiteInfo& r)
{
    r.mAddress.set("127.0.0.1");
    r.mPort = 17502;
    r.mSiteName.set("loop");
}

void fill(QosConfigInfo& r)
{
    fill(r.mBandwidthPingSiteInfo);
    r.mNumLatencyProbes = 3;
    for (const char* alias : {"ams", "iad"}) {
        // The site comes from the record's own memory group and is handed to the map, so it is not
        // released here, unlike the key.
        auto* site = detail::createInGroup<QosPingSiteInfo>(r.getMemoryGroupId());
        fill(*site);
        // Replaces the "loop" set by the shared fill(), so that the two entries differ and a
        // mix-up between them would show.
        site->mSiteName.set(alias);
        TdfString key(alias, r.getMemoryGroupId());
        r.mPingSiteInfoByAliasMap[key] = site;
        key.release();
    }
    r.mServiceId = 7;
}

void fill(NetworkInfo& r)
{
    // The switch must come first: the getter returns null while another member, or none, is
    // active, and the next line dereferences it.
    r.mAddress.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
    fill(*r.mAddress.getIpPairAddress());
    r.mPingSiteLatencyByAliasMap["ams"] = 35;
    // A negative latency checks that the sign survives.
    r.mPingSiteLatencyByAliasMap["iad"] = -1;
    fill(r.mQosData);
}

void fill(ClientInfo& r)
{
    r.mCorvaSDKVersion.set("3.15.4.0");
    r.mCorvaSDKBuildTime.set("Dec 14 2026 08:00:00");
    r.mClientName.set("client");
    r.mClientSkuId.set("sku");
    r.mClientVersion.set("1.0");
    r.mNetworkSDKVersion.set("8.14.5.0");
    r.mEnvironment.set("stest");
    r.mClientLocale = 0x656E5553;
    r.mMacAddress.set("02:00:00:00:00:01");
    r.mPlatform.set("iPhone");
}

void fill(UserIdentification& r)
{
    // 5000000001 is above 4294967295, the largest unsigned 32-bit number, so this id needs the
    // wide form.
    r.mAccountId = 5000000001LL;
    r.mAccountLocale = 1;
    const uint8_t bytes[] = {1, 2, 3};
    r.mExternalBlob.setData(bytes, sizeof(bytes));
    r.mExternalId = 0xFFFFFFFFFFFFFFFFull;
    r.mCorvaId = 0x123456789ALL;
    r.mName.set("persona");
}

void fill(UserSessionExtendedData& r)
{
    r.mAddress.switchActiveMember(NetworkAddress::MEMBER_HOSTNAMEADDRESS);
    fill(*r.mAddress.getHostNameAddress());
    r.mBestPingSiteAlias.set("ams");
    r.mClientAttributes[1] = -5;
    r.mCountry.set("SE");
    // The variable member is empty until create() makes the record, and the cast on the next line
    // is only right for this id.
    r.mClientData.create(UserManagerCensusData::TDF_ID);
    static_cast<UserManagerCensusData*>(r.mClientData.get())->mConnectedPlayerCounts[CLIENT_TYPE_HTTP_USER] =
        12;
    // The largest 32-bit key meets the lowest 64-bit value, which has no positive counterpart and
    // so breaks an encoding that simply negates.
    r.mDataMap[0xFFFFFFFFu] = INT64_MIN;
    r.mHardwareFlags.setBits(0x5);
    r.mLatencyList.push_back(20);
    r.mLatencyList.push_back(-20);
    fill(r.mQosData);
    r.mUserAttributes = 0x8000000000000000ull;
    r.mObjectIds.push_back(CorvaObjectId{42, {4, 1}});
}

void fill(UserData& r)
{
    fill(r.mExtendedData);
    r.mStatusFlags.setBits(3);
    fill(r.mUserInfo);
}

// pull_back() appends an element and returns it as the base type. Adding i keeps the two users
// apart: their ids end up as 0x123456789A and 0x123456789B.
void fill(UserDataResponse& r)
{
    for (int i = 0; i < 2; ++i) {
        auto* user = static_cast<UserData*>(r.mUserDataList.pull_back());
        fill(*user);
        user->mUserInfo.mCorvaId += i;
    }
}

// Only the names are set in the two entries, so the list also carries records whose other members
// are still at their defaults.
void fill(LookupUsersRequest& r)
{
    r.mLookupType = PERSONA_NAME;
    static_cast<UserIdentification*>(r.mUserIdentificationList.pull_back())->mName.set("one");
    static_cast<UserIdentification*>(r.mUserIdentificationList.pull_back())->mName.set("two");
}

void fill(UserStatus& r)
{
    r.mStatusFlags.setBits(1);
    // This is 2 to the power of 32. Its low 32 bits are all zero, so a shortened id would read as
    // 0.
    r.mCorvaId = 0x100000000LL;
}

void fill(UserSessionExtendedDataUpdate& r)
{
    // get() yields the held record itself, which selects the overload for UserSessionExtendedData.
    fill(r.mExtendedData.get());
    r.mUserId = 0x100000001LL;
}

void fill(NotifyUserAdded& r)
{
    fill(r.mExtendedData.get());
    fill(r.mUserInfo);
}

void fill(NotifyUserRemoved& r)
{
    r.mCorvaId = 0x100000002LL;
}

void fill(UserSessionDisconnectReason& r)
{
    r.mDisconnectReason = 9; // a value the name map lacks travels unchanged
}

void fill(UpdateHardwareFlagsRequest& r)
{
    // Only the highest of the 32 flag bits is set, the one a signed conversion would disturb.
    r.mHardwareFlags.setBits(0x80000000u);
}

void fill(ResumeSessionRequest& r)
{
    r.mSessionKey.set("session-key");
}

void fill(UserManagerCensusData& r)
{
    r.mConnectedPlayerCounts[CLIENT_TYPE_GAMEPLAY_USER] = 100;
    // A count of 0 is still an entry. The map has to come back with two keys, not only the one
    // with a non-zero count.
    r.mConnectedPlayerCounts[CLIENT_TYPE_INVALID] = 0;
}

void fill(ClientMetrics& r)
{
    r.mFlags.setBits(2);
    r.mDeviceInfo.set("router");
    r.mUpnpFlags = 12;
    r.mLastResultCode = -7;
    r.mNatType = Util::NAT_TYPE_MODERATE;
    r.mStatus = UPNP_ENABLED;
    r.mWanAddress = 0x0A000001;
}

// The call to fill() depends on T. Argument-dependent lookup searches the records' own namespaces
// and not this one, so each overload has to be declared above this template to be found.
template <class T>
std::unique_ptr<Tdf> make(bool filled)
{
    auto record = std::make_unique<T>();
    if (filled)
        fill(*record);
    return record;
}

// The type's text becomes the sample's name, qualifier included, so a failure message shows
// Util::NetworkQosData just as it is written in the table.
#define CORVA_SAMPLE(T)                                                                                      \
    FrameworkSample                                                                                          \
    {                                                                                                        \
#T, &make < T>                                                                                       \
    }

} // namespace

const std::vector<FrameworkSample>& frameworkSamples()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new record needs both a fill() above and a line here, or the loop over the samples
    // will not reach it.
    static const std::vector<FrameworkSample> samples = {
        CORVA_SAMPLE(IpAddress),
        CORVA_SAMPLE(HostNameAddress),
        CORVA_SAMPLE(IpPairAddress),
        CORVA_SAMPLE(XboxClientAddress),
        CORVA_SAMPLE(XboxServerAddress),
        CORVA_SAMPLE(Util::NetworkQosData),
        CORVA_SAMPLE(QosPingSiteInfo),
        CORVA_SAMPLE(QosConfigInfo),
        CORVA_SAMPLE(NetworkInfo),
        CORVA_SAMPLE(ClientInfo),
        CORVA_SAMPLE(UserIdentification),
        CORVA_SAMPLE(UserSessionExtendedData),
        CORVA_SAMPLE(UserData),
        CORVA_SAMPLE(UserDataResponse),
        CORVA_SAMPLE(LookupUsersRequest),
        CORVA_SAMPLE(UserStatus),
        CORVA_SAMPLE(UserSessionExtendedDataUpdate),
        CORVA_SAMPLE(NotifyUserAdded),
        CORVA_SAMPLE(NotifyUserRemoved),
        CORVA_SAMPLE(UserSessionDisconnectReason),
        CORVA_SAMPLE(UpdateHardwareFlagsRequest),
        CORVA_SAMPLE(ResumeSessionRequest),
        CORVA_SAMPLE(UserManagerCensusData),
        CORVA_SAMPLE(ClientMetrics),
    };
    return samples;
}

} // namespace CorvaTest
