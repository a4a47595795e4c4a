#pragma once

#include "Platform.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace tessaly {

// Test double for every desktop service: records each request and answers what the test scripted.
// Unscripted answers: a message box answers its default button (as if Enter were pressed), input boxes
// and file dialogs are cancelled, opening succeeds, and processes really run (so tests can use small
// tools they write themselves) unless `processHandler` is set.
class ScriptedPlatform : public MessageService,
                         public InputService,
                         public FileDialogService,
                         public ShellService,
                         public ProcessService,
                         public PrintService {
public:
    struct FileDialogCall {
        enum Kind { Open, Save, Folder } kind;
        FileDialogRequest request;
    };
    struct InputCall {
        QString prompt, title, defaultText;
    };
    struct OpenCall {
        enum Kind { File, Folder, Url } kind;
        QString target;
    };

    Platform platform() { return Platform{*this, *this, *this, *this, *this, *this}; }

    void answerNextMessage(MessageResult answer) { m_messageAnswers.enqueue(answer); }
    void answerNextInput(InputResult answer) { m_inputAnswers.enqueue(std::move(answer)); }
    void answerNextFileDialog(FileDialogResult answer) { m_fileAnswers.enqueue(std::move(answer)); }
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    std::function<ProcessOutcome(const ProcessRequest&)> processHandler;
    // The print dialog: unscripted it is cancelled. Once the test names a device (a QPdfWriter, say),
    // the dialog is accepted and the document is drawn onto that device.
    QPagedPaintDevice* printDevice = nullptr;
    // Or, when set, the dialog prints to this file on A4 paper.
    QString printFile;

    QList<MessageRequest> messages;
    QList<InputCall> inputs;
    QList<FileDialogCall> fileDialogs;
    QList<OpenCall> opened;
    QList<ProcessRequest> processes;
    QList<PrintRequest> prints;

    void clearRecords();

    MessageResult showMessage(const MessageRequest& request) override;
    InputResult askText(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    FileDialogResult browseFolder(const QString& title, const QString& initialFolder) override;
    bool openFile(const QString& path) override;
    bool openFolder(const QString& path) override;
    bool openUrl(const QString& url) override;
    ProcessOutcome runAndWait(const ProcessRequest& request) override;
    PrintResult print(const PrintRequest& request) override;

private:
    FileDialogResult nextFileAnswer();

    QQueue<MessageResult> m_messageAnswers;
    QQueue<InputResult> m_inputAnswers;
    QQueue<FileDialogResult> m_fileAnswers;
    bool m_openSucceeds = true;
};

} // namespace tessaly
