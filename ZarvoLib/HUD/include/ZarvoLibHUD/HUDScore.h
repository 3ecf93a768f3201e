#pragma once
// The score display with its targets and stars, registered with the overlay as "score". In its least form
// until it is built: a HUD component that the overlay shows, hides, pauses and updates by HUD set.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDScore : public HUDComponent {
public:
    int getDepthFromParent() const override { return 1; }

    struct NewStar {
        vystl::wstring mText;
        std::int32_t miIndex = 0;
    };

    // Stand-in: keeps the total it was given.
    void AddScore(int points) { miScore += points; }
    // A star award was won: the display would spawn the star with its text. Stand-in: keeps the
    // stars it is told, in order.
    void SetNewStar(const vystl::wstring& text, std::int32_t index) { maNewStars.push_back({text, index}); }
    int miScore = 0;
    vystl::vector<NewStar> maNewStars;
};

} // namespace ZarvoLib
