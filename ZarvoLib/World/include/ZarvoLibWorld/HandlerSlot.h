#pragma once
// Where a lower layer keeps the handler a higher one gives it for an interface, with a stand-in
// that does nothing while none is given. Reading it is one load, inline: the traffic's per-step
// code asks its handlers hundreds of times a step. Made at constant initialisation (the stand-in's
// address is all it needs), so a handler may be given while the program's statics are made.

namespace ZarvoLib {

template <typename Interface>
class HandlerSlot {
public:
    constexpr explicit HandlerSlot(Interface& standIn) : mpStandIn(&standIn), mpHandler(&standIn) { }
    HandlerSlot(const HandlerSlot&) = delete;
    HandlerSlot& operator=(const HandlerSlot&) = delete;

    // The handler from now on (null: none, the stand-in answers); returns the one it replaces,
    // null when there was none.
    Interface* Set(Interface* handler)
    {
        Interface* replaced = mpHandler == mpStandIn ? nullptr : mpHandler;
        mpHandler = handler != nullptr ? handler : mpStandIn;
        return replaced;
    }
    // The handler given, or the stand-in.
    Interface& Get() const { return *mpHandler; }

private:
    Interface* mpStandIn;
    Interface* mpHandler;
};

} // namespace ZarvoLib
