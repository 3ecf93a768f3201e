// Feeds bytes to the record reader (RecordRoundTrip.h) for the authentication component's replies
// and error records: the sign-in replies, accounts and personas, the legal documents' info and
// content (whose text has no limit), the age check and the field errors.
#include <cstddef>
#include <cstdint>

#include "CorvaSDK/gen/AuthenticationRecords.h"
#include "FuzzTarget.h"
#include "RecordRoundTrip.h"

using FuzzSupport::MakeRecord;
using FuzzSupport::RecordMaker;

namespace {

using namespace Corva::Authentication;

const RecordMaker kMakers[] = {
    &MakeRecord<PersonaDetails>,
    &MakeRecord<SessionInfo>,
    &MakeRecord<LoginResponse>,
    &MakeRecord<FullLoginResponse>,
    &MakeRecord<ConsoleLoginResponse>,
    &MakeRecord<ListDeviceAccountsResponse>,
    &MakeRecord<PasswordRulesInfo>,
    &MakeRecord<CreateAccountResponse>,
    &MakeRecord<FieldValidateErrorList>,
    &MakeRecord<UpdateAccountResponse>,
    &MakeRecord<AccountInfo>,
    &MakeRecord<ListPersonasResponse>,
    &MakeRecord<ConsoleCreateAccountRequest>,
    &MakeRecord<GetTosInfoResponse>,
    &MakeRecord<GetLegalDocsInfoResponse>,
    &MakeRecord<GetLegalDocContentResponse>,
    &MakeRecord<CheckAgeReqResponse>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::RecordRoundTrip(data, size, kMakers, sizeof(kMakers) / sizeof(kMakers[0]));
}
