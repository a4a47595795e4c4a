#pragma once

namespace tsy {

// A topmost, task-modal box without owner window, titled "Tessaly Installer", with the given
// icon style (0 for none).
int showInstallerMessage(const char* text, unsigned icon);
int showInstallerWarning(const char* text);

} // namespace tsy
