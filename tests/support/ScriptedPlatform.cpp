/*
 * Implements the scripted desktop services. Each call first appends its request to the matching
 * public record list, then answers from the queue the test filled, and falls back to a fixed
 * default once that queue is empty. Message boxes fall back to defaultAnswer. Input boxes and file
 * dialogs fall back to a default-constructed result, and shell opens to the success flag.
 * Processes fall back to a real run unless a handler is set. Printing is accepted only when a file
 * or a device was named.
 */
#include "ScriptedPlatform.h"

#include "MessageButtonsLayout.h"
#include "QtProcessService.h"

namespace tessaly {

// Empties only the records. Queued answers, the open flag, the process handler and the print
// targets stay as scripted.
void ScriptedPlatform::clearRecords()
{
    messages.clear();
    inputs.clear();
    fileDialogs.clear();
    opened.clear();
    processes.clear();
    prints.clear();
}

MessageResult ScriptedPlatform::showMessage(const MessageRequest& request)
{
    messages.append(request);
    // Scripted answers are used first, in the order they were queued. Only once the queue runs dry
    // does the request's own default decide.
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.dequeue();
    return defaultAnswer(request);
}

InputResult ScriptedPlatform::askText(const QString& prompt, const QString& title, const QString& defaultText)
{
    inputs.append({prompt, title, defaultText});
    if (!m_inputAnswers.isEmpty())
        return m_inputAnswers.dequeue();
    return {};
}

// Shared by all three dialog kinds, so one queue feeds open, save and folder answers in the order
// the dialogs appear.
FileDialogResult ScriptedPlatform::nextFileAnswer()
{
    if (!m_fileAnswers.isEmpty())
        return m_fileAnswers.dequeue();
    return {};
}

FileDialogResult ScriptedPlatform::openFile(const FileDialogRequest& request)
{
    fileDialogs.append({FileDialogCall::Open, request});
    return nextFileAnswer();
}

FileDialogResult ScriptedPlatform::saveFile(const FileDialogRequest& request)
{
    fileDialogs.append({FileDialogCall::Save, request});
    return nextFileAnswer();
}

FileDialogResult ScriptedPlatform::browseFolder(const QString& title, const QString& initialFolder)
{
    // A folder dialog has no request of its own, so one is built holding only the title and start
    // folder, to be recorded like the others.
    FileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    fileDialogs.append({FileDialogCall::Folder, request});
    return nextFileAnswer();
}

bool ScriptedPlatform::openFile(const QString& path)
{
    opened.append({OpenCall::File, path});
    return m_openSucceeds;
}

bool ScriptedPlatform::openFolder(const QString& path)
{
    opened.append({OpenCall::Folder, path});
    return m_openSucceeds;
}

bool ScriptedPlatform::openUrl(const QString& url)
{
    opened.append({OpenCall::Url, url});
    return m_openSucceeds;
}

ProcessOutcome ScriptedPlatform::runAndWait(const ProcessRequest& request)
{
    processes.append(request);
    if (processHandler)
        return processHandler(request);
    return QtProcessService().runAndWait(request);
}

// A file target wins over a device. With printFile set and a writeFile callback, the document is
// written on a 595 by 842 point page. Otherwise both a device and a paint callback are needed, or
// the default-constructed result comes back untouched.
PrintResult ScriptedPlatform::print(const PrintRequest& request)
{
    prints.append(request);
    PrintResult result;
    if (!printFile.isEmpty() && request.writeFile) {
        result.cancelled = false;
        result.ok = request.writeFile(printFile, QSizeF(595, 842), &result.errorDescription);
        return result;
    }
    if (!printDevice || !request.paint)
        return result;
    result.cancelled = false;
    result.ok = request.paint(*printDevice, &result.errorDescription);
    return result;
}

} // namespace tessaly
