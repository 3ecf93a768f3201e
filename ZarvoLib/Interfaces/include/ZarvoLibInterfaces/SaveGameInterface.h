#pragma once
// The game's way to its save file. On this platform every operation has finished when its
// delegate returns: Load reads the whole file of the documents folder (at most the given size)
// and, inside the call, hands the deserialiser a new copy of the bytes (which it then owns) and
// their count, 0 when nothing could be read; Save replaces the file.

#include <cstdint>

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {

#define ZARVO_SAVE_GAME_INTERFACE_DELEGATES(X)                                                               \
    X(void, Initialise,                                                                                      \
      (int32_t playerIndex, vystl::wstring localeFileName, vystl::wstring title, vystl::wstring description, \
       vystl::wstring extra))                                                                                \
    X(void, Load, (vystl::wstring fileName, uint32_t maximumSize, DeserialiseFunction deserialise))          \
    X(void, Save, (vystl::wstring fileName, uint8_t * data, uint32_t size))                                  \
    X(void, SaveCheck, (vystl::wstring fileName, uint32_t size))                                             \
    X(void, ShowDeviceSelector, (bool force))                                                                \
    X(void, FindEntry, (vystl::wstring fileName))                                                            \
    X(void, SetAutosave, (bool enabled))                                                                     \
    X(bool, IsBusy, ())                                                                                      \
    X(bool, FoundEntry, ())                                                                                  \
    X(bool, IsDeviceAttached, ())                                                                            \
    X(bool, IsEnoughSpaceForSaveGame, ())                                                                    \
    X(bool, IsSaveFileCorrupt, ())                                                                           \
    X(bool, IsSaveFileOwnedByAnotherUser, ())                                                                \
    X(bool, HasDeviceJustBeenRemoved, ())                                                                    \
    X(bool, WantsToShowMessage, ())                                                                          \
    X(vystl::wstring, GetMessage, ())                                                                        \
    X(int32_t, GetMessageOptionCount, ())                                                                    \
    X(vystl::wstring, GetMessageOption, (int32_t option))                                                    \
    X(void, SetMessageResponse, (int32_t option))

class SaveGameInterface {
public:
    // Receives the loaded bytes (the callee owns them: delete[]) and their count.
    using DeserialiseFunction = bool (*)(uint8_t* data, int32_t size);

    ZARVO_SAVE_GAME_INTERFACE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 19;
};

} // namespace ZarvoLib
