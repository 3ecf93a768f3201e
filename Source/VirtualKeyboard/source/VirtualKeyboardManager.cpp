#include "CSVirtualKeyboard/VirtualKeyboardManager.h"

namespace CS {

namespace {

// Copies up to size - 1 units and terminates.
template <int N>
void CopyCut(char16_t (&field)[N], const char16_t* text)
{
    int i = 0;
    if (text != nullptr)
        for (; i < N - 1 && text[i] != u'\0'; ++i)
            field[i] = text[i];
    field[i] = u'\0';
}

} // namespace

bool VirtualKeyboardManager::Show(int /*controller*/, const char16_t* title, const char16_t* description,
                                  bool /*firstFlag*/, bool /*secondFlag*/, int /*maximumCharacters*/)
{
    CopyCut(maTitle, title);
    CopyCut(maDescription, description);
    miStatus = KI_STATUS_SHOWING;
    return true;
}

} // namespace CS
