#pragma once
// A cell's outstanding picture request to the shared picture cache (the one the social records
// load from, WEXLA_SocialUserSearchResult::setSharedPictureCache): a new request cancels the one
// before it, so a reused cell never shows the picture of the row it showed last, and destruction
// cancels what is still outstanding. The answer comes on a later turn of the main run loop, never
// inside the call that asked. Without a shared cache nothing is asked and no answer comes. Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "fnd/Value.h"
#include "uik/Image.h"

namespace zelk {

class PictureWaiter;

// The picture of the cells that show a person or a story until theirs arrives, and when none does.
constexpr const char* K_CELL_DEFAULT_PICTURE = "default_avatar_40x40.png";
// Shows the answer's picture in the view (which may be null), or the default picture without one.
void ShowPictureOrDefault(uik::ImageView* view, const fnd::Dictionary& answer);

class WEXLA_CellPictureLoad {
public:
    using Answer = std::function<void(const fnd::Dictionary& answer)>;

    WEXLA_CellPictureLoad() = default;
    ~WEXLA_CellPictureLoad() { cancel(); }
    WEXLA_CellPictureLoad(const WEXLA_CellPictureLoad&) = delete;
    WEXLA_CellPictureLoad& operator=(const WEXLA_CellPictureLoad&) = delete;

    // Cancels the outstanding request, then asks for the address's picture.
    void get(const std::string& url, Answer answer);
    void cancel();
    bool isWaiting() const { return mpWaiter != nullptr; }

private:
    std::shared_ptr<PictureWaiter> mpWaiter;
};

} // namespace zelk
