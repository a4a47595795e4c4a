/*
 * Shows installer message boxes through the platform, always with one OK button and the same
 * title.
 */
#include "installer_messages.h"

#include "platform.h"

namespace tsy {

int showInstallerMessage(const char* text, unsigned icon)
{
    return platform().messageBox(text, "Tessaly Installer", boxOk | icon | boxTopmost | boxTaskModal);
}

int showInstallerWarning(const char* text)
{
    return showInstallerMessage(text, boxIconWarning);
}

} // namespace tsy
