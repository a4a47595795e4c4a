/*
 * Implements the message, input, file dialog, shell and print interfaces on one object whose
 * windows all take m_parent as their parent, and owns a process runner beside them. platform()
 * packs this object and that runner into the bundle the rest of the program takes.
 */
#pragma once

#include "Platform.h"
#include "QtProcessService.h"

class QWidget;

namespace tessaly {

// The real desktop: Qt's message boxes, input box, file dialogs, folder browser, print dialog and desktop
// services.
class QtDesktop : public MessageService,
                  public InputService,
                  public FileDialogService,
                  public ShellService,
                  public PrintService {
public:
    explicit QtDesktop(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    // The bundle holds references into this object, so it must not outlive it.
    Platform platform() { return Platform{*this, *this, *this, *this, m_processes, *this}; }

    MessageResult showMessage(const MessageRequest& request) override;
    InputResult askText(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    FileDialogResult browseFolder(const QString& title, const QString& initialFolder) override;
    bool openFile(const QString& path) override;
    bool openFolder(const QString& path) override;
    bool openUrl(const QString& url) override;
    PrintResult print(const PrintRequest& request) override;

private:
    // Serves the request-taking openFile and saveFile alike; saving picks the Save mode.
    FileDialogResult runFileDialog(const FileDialogRequest& request, bool saving);

    QWidget* m_parent;
    QtProcessService m_processes;
};

} // namespace tessaly
