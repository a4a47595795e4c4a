#include "installer_messages.h"

#include "platform.h"

namespace tsy {

int showInstallerMessage(const char* text, unsigned icon)
{
    return platform().messageBox(text, "Tessaly Installer", kBoxOk | icon | kBoxTopmost | kBoxTaskModal);
}

int showInstallerWarning(const char* text)
{
    return showInstallerMessage(text, kBoxIconWarning);
}

}  // namespace tsy
