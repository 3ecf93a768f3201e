#include "ZarvoLibAudioRows/AudioRows.h"

namespace ZarvoLib {
namespace AudioRows {

namespace S = StringId;

const Row gaRows[KI_NUM_ROWS] = {
#define ZARVO_AUDIO(id, number, path, volume, mixer, stage, voiceOverGroup, subtitle)                        \
    {path, volume, mixer, stage, voiceOverGroup, S::subtitle},
#include "ZarvoLibAudioRows/AudioList.inc"
};

// Each entry's number is its position: counting the entries in a second pass checks that none
// was skipped, repeated or moved.
namespace {
enum ECheckedPosition : int {
#define ZARVO_AUDIO(id, number, path, volume, mixer, stage, voiceOverGroup, subtitle) id,
#include "ZarvoLibAudioRows/AudioList.inc"
    E_CHECKED_COUNT
};
#define ZARVO_AUDIO(id, number, path, volume, mixer, stage, voiceOverGroup, subtitle)                        \
    static_assert(id == number, #id " is not at position " #number);
#include "ZarvoLibAudioRows/AudioList.inc"
static_assert(E_CHECKED_COUNT == KI_NUM_ROWS, "the list holds every row once");
} // namespace

} // namespace AudioRows
} // namespace ZarvoLib
