#pragma once
// The party photos: each time a player fires the smashbreaker in a party session the game copies
// the current frame into a 640 x 480 platform texture and keeps it with the party team that took
// it, together with the tables of award titles and comments for captioning them. At most
// KI_MAX_SNAPSHOTS photos are kept; a new one makes room by dropping the oldest. Main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "XnaSystem/Random.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibInput/NaturalInputState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class Texture2D;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Session;

class SnapshotManager {
public:
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    static constexpr int KI_MAX_SNAPSHOTS = 8;
    static constexpr int KI_SNAPSHOT_WIDTH = 640;
    static constexpr int KI_SNAPSHOT_HEIGHT = 480;

    struct FunnyComment {
        StringId::EStringId meTitle;
        StringId::EStringId meComment;
    };

    // One photo and the party team that took it. The session does not keep party teams yet: the
    // team fields keep their start values until it does.
    struct SnapshotEntry {
        SnapshotEntry(int handle, Session* session);
        ~SnapshotEntry();
        SnapshotEntry(const SnapshotEntry&) = delete;
        SnapshotEntry& operator=(const SnapshotEntry&) = delete;

        Color mPartyColour;
        vystl::wstring msPartyName;
        int miPartyTeam = 0;
        NaturalInputState::EGesture meGesture = NaturalInputState::E_GESTURE_NONE;
        int miHandle;
        Texture2D* mpTexture;
    };

    SnapshotManager();
    ~SnapshotManager();
    SnapshotManager(const SnapshotManager&) = delete;
    SnapshotManager& operator=(const SnapshotManager&) = delete;

    // Drops the oldest photo when KI_MAX_SNAPSHOTS are held, makes a platform texture and lets
    // the platform copy the current frame into it. Nothing is kept when the platform makes no
    // texture.
    void CreateSnapShot();

    const vystl::vector<SnapshotEntry*>& getSnapshots() const { return maSnapshots; }
    const vystl::vector<FunnyComment>& getFunnyComments() const { return maFunnyComments; }
    const vystl::vector<FunnyComment>& getOtherComments() const { return maOtherComments; }
    const vystl::map<NaturalInputState::EGesture, FunnyComment>& getGestureComments() const
    {
        return maGestureComments;
    }

private:
    void PrepareFunnyComments();
    void PrepareOtherComments();
    void PrepareGestureComments();

    System::Random mRandom;
    vystl::vector<SnapshotEntry*> maSnapshots;
    vystl::vector<FunnyComment> maFunnyComments;
    vystl::vector<FunnyComment> maOtherComments;
    vystl::map<NaturalInputState::EGesture, FunnyComment> maGestureComments;
};

} // namespace ZarvoLib
