/*
 * Keeps one text request at a time: Show overwrites the previous title and description and opens
 * the request, and only while it is open can Finish or Cancel close it, so the first of them wins.
 */
#include "CSVirtualKeyboard/VirtualKeyboardManager.h"

namespace CS {

namespace {

// Copies up to size - 1 units (and at most limit, when it is positive) and terminates.
template <int N>
void CopyCut(char16_t (&field)[N], const char16_t* text, int limit = 0)
{
    // One unit stays free for the terminator. In a field of 512 a limit of 16 keeps 16 units,
    // while 0, a negative limit or 9999 gives 511.
    const int most = limit > 0 && limit < N - 1 ? limit : N - 1;
    int i = 0;
    if (text != nullptr)
        for (; i < most && text[i] != u'\0'; ++i)
            field[i] = text[i];
    field[i] = u'\0';
}

} // namespace

bool VirtualKeyboardManager::Show(int /*controller*/, const char16_t* title, const char16_t* description,
                                  bool /*firstFlag*/, bool /*secondFlag*/, int maximumCharacters)
{
    CopyCut(maTitle, title);
    CopyCut(maDescription, description);
    miMaximumCharacters = maximumCharacters;
    miStatus = KI_STATUS_SHOWING;
    ++muRequestNumber;
    return true;
}

bool VirtualKeyboardManager::Finish(const char16_t* text)
{
    if (miStatus != KI_STATUS_SHOWING)
        return false;
    CopyCut(maResultText, text, miMaximumCharacters);
    miStatus = KI_STATUS_FINISHED;
    return true;
}

bool VirtualKeyboardManager::Cancel()
{
    if (miStatus != KI_STATUS_SHOWING)
        return false;
    miStatus = KI_STATUS_CANCELLED;
    return true;
}

} // namespace CS
