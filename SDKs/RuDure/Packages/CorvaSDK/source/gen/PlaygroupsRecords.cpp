/*
 * Expands the member tables of the playgroup records from their field lists and runs the start-up
 * registrations from a second list.
 */
#include "CorvaSDK/gen/PlaygroupsRecords.h"

namespace Corva {
namespace Playgroups {

// A table does not register its class; only the class list below does that.
CORVA_TDF_MEMBER_TABLE(PlaygroupInfo, PLAYGROUPINFO_TDF_MEMBER_INFO, CORVA_PLAYGROUPS_PLAYGROUPINFO)
CORVA_TDF_MEMBER_TABLE(PlaygroupMemberInfo, PLAYGROUPMEMBERINFO_TDF_MEMBER_INFO,
                       CORVA_PLAYGROUPS_PLAYGROUPMEMBERINFO)
CORVA_TDF_MEMBER_TABLE(PlaygroupCensusData, PLAYGROUPCENSUSDATA_TDF_MEMBER_INFO,
                       CORVA_PLAYGROUPS_PLAYGROUPCENSUSDATA)

// The start-up registrations, in the order of the list.
#define CORVA_PLAYGROUPS_REGISTER(Family, Class) CORVA_TDF_REGISTRATION(Class, "Corva::" #Family "::" #Class)
CORVA_PLAYGROUPS_REGISTERED_CLASSES(CORVA_PLAYGROUPS_REGISTER)
#undef CORVA_PLAYGROUPS_REGISTER

} // namespace Playgroups
} // namespace Corva
