#include "ZarvoLibWorld/PlayerSession.h"

namespace ZarvoLib {

namespace {

// One player with no vehicle chosen: the questions' defaults.
class NoPlayerSession final : public IPlayerSession { };

const NoPlayerSession gNoPlayerSession;
const IPlayerSession* gpPlayerSession = nullptr;

} // namespace

const IPlayerSession* PlayerSession::SetHandler(const IPlayerSession* handler)
{
    const IPlayerSession* replaced = gpPlayerSession;
    gpPlayerSession = handler;
    return replaced;
}

const IPlayerSession& PlayerSession::Get()
{
    return gpPlayerSession != nullptr ? *gpPlayerSession : gNoPlayerSession;
}

} // namespace ZarvoLib
