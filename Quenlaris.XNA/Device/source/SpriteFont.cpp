/*
 * Loads a font and measures text by asking the hardware hooks. The constructor keeps the handle
 * and line spacing, and each later measurement sends that handle along with the text.
 */
#include "XnaDevice/SpriteFont.h"

#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

SpriteFont::SpriteFont(const vystl::wstring& name)
{
    miHandle = HardwareInterface::FontLoadFunction(name);
    // Needs the handle just stored, so loading comes first.
    miLineSpacing = HardwareInterface::MeasureLineSpacingFunction(miHandle);
    miUnused = 0;
}

float SpriteFont::MeasureStringWidth(const vystl::wstring& text) const
{
    return HardwareInterface::MeasureStringXFunction(miHandle, text);
}

Vector2 SpriteFont::MeasureString(const vystl::wstring& text) const
{
    return Vector2(HardwareInterface::MeasureStringXFunction(miHandle, text),
                   HardwareInterface::MeasureStringYFunction(miHandle, text));
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
