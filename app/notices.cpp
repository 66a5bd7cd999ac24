/*
 * Shows message boxes under fixed captions, passing the caller's flags unchanged.
 */
#include "app/notices.h"

void ShowNotice(const std::string &text, unsigned flags)
{
    platform::showMessageBox("알림", text, flags);
}

void ShowWarning(const std::string &text, unsigned flags)
{
    platform::showMessageBox("경고", text, flags);
}
