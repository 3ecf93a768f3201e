#pragma once
// A HUD message request: the kind of banner, its priority, icon and backing, three lines of text
// (the bottom one with parameters), a sound and a screen offset. A requester makes one with new,
// may append text parameters, and hands it to the HUD message queue, which owns it from then on
// and deletes it once the message has copied what it needs. Requests come from the small-block
// pools, so a message asked for during play makes no heap call for its request.

#include "VySTL/small_block.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

class HUDMessageData : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The kind of message; it picks the message class the queue creates.
    enum EType : int {
        E_TRY_AGAIN = 0,
        E_FEATURE = 1,
        E_DRIVE_DOWN_HOLE = 2,
        E_AFTERMATH = 3,
        E_ZUDAV_OVER = 4,
        E_AMBULANCE = 5,
        // 6 has no name and no requester.
        E_SUPER_FEATURE_POWER = 7,
        E_ZERU_REZI_COMPLETE = 8,
        E_BANK_VAN = 9,
        E_WHEEL_OF_FORTUNE = 10,
        E_SPECIAL_VEHICLE = 11,
        E_LAST_HURRAH = 12,
        // No message: the type of a message object before it shows, and the queue's answer when
        // nothing is on screen.
        E_NONE = 13,
    };

    // The position comes before the sound here, unlike the fields. No text parameters.
    HUDMessageData(EType type, int priority, ImageDictionary::EImage image,
                   ImageDictionary::EImage backingImage, float imageScale, StringId::EStringId topLine,
                   StringId::EStringId mainLine, StringId::EStringId bottomLine, Vector2 position,
                   AudioDictionary::EAudio sound)
        : meType(type), miPriority(priority), meImage(image), meBackingImage(backingImage),
          mfImageScale(imageScale), meTopLine(topLine), meMainLine(mainLine), meBottomLine(bottomLine),
          meSound(sound), mPosition(position)
    {
    }

    EType meType;
    // A queued request replaces the message on screen when its priority is at least that
    // message's. Every requester passes 3.
    int miPriority;
    // The icon over the backing.
    ImageDictionary::EImage meImage;
    // The backing behind the icon (images 5 to 8).
    ImageDictionary::EImage meBackingImage;
    // A factor on the icon's rest scale.
    float mfImageScale;
    // EMPTY_STRING (255) for no top line.
    StringId::EStringId meTopLine;
    StringId::EStringId meMainLine;
    // The only line that takes parameters.
    StringId::EStringId meBottomLine;
    // 748 (no sound) plays nothing.
    AudioDictionary::EAudio meSound;
    // Added to the message frame's position, pixels.
    Vector2 mPosition;
    // Parameter N of the bottom line, N from 0.
    vystl::vector<vystl::wstring> maTextParameters;
};

} // namespace ZarvoLib
