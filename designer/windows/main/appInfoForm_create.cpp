#include "appInfoForm.h"

#include "BuildPipeline.h"
#include "CreateTessaly.h"
#include "Guid.h"
#include "ProgramTitle.h"
#include "UserFolders.h"
#include "WineFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>

#include <optional>

// Create: the handheld database from the reviewed project; and the folder picker of step 3.

namespace tessaly {

QString appInfoForm::CreateGUID() const
{
    return tessaly::CreateGUID();
}

// The build step of Create: the tools come with the program and are looked for in `folders`, beside
// the running executable first.
BuildOutcome appInfoForm::BuildPRC(const QString& formName, const QString& folder, const BuildFolders& folders)
{
    return tessaly::BuildPRC(formName, folder, folders, m_platform.processes, m_platform.messages);
}

void appInfoForm::cmdCreateForm_Click()
{
    CreateRequest request;
    request.header = headerFromFields();
    request.programFolder = m_programFolder;
    // An installed program's folder is read-only to its users: the script and the intermediate
    // file then go to a private work folder, removed when Create ends.
    std::optional<QTemporaryDir> workFolder;
    if (!QFileInfo(m_programFolder).isWritable()) {
        workFolder.emplace(QDir(temporaryFolder()).filePath(QCoreApplication::applicationName() + QStringLiteral("-XXXXXX")));
        if (workFolder->isValid())
            request.programFolder = workFolder->path();
    }
    request.toolsFolder = QCoreApplication::applicationDirPath();
    request.outputFolder = m_state.documentsFolder;
    request.guid = CreateGUID();
    request.build = [this](const QString& name, const QString& folder, const BuildFolders& folders) {
        return BuildPRC(name, folder, folders);
    };
    createTessaly(request, *m_questionStore, m_platform);
}

QString appInfoForm::browseForFolder()
{
    const FileDialogResult chosen = m_platform.files.browseFolder(QStringLiteral("Select a folder"), QString());
    return chosen.cancelled ? QString() : chosen.path;
}

// The data folder names a folder on the Windows PC that receives the data through HotSync. Where the
// designer itself runs without drive letters, only a folder of a Wine prefix has a Windows name.
void appInfoForm::cmdBrowse_Click()
{
    const QString folder = browseForFolder();
    if (folder.isEmpty())
        return;
#ifdef Q_OS_WIN
    const QString windowsFolder = QDir::toNativeSeparators(folder);
#else
    const QString windowsFolder = windowsFormOfWineFolder(folder);
    if (windowsFolder.isEmpty()) {
        m_platform.messages.inform(MessageIcon::Information, programTitle,
                                   QStringLiteral("The data folder is a folder on the Windows PC that runs HotSync. "
                                                  "Please type its path, such as C:\\Tessaly Data\\, into the box."));
        return;
    }
#endif
    recordProjectChange(QStringLiteral("Choose Data Folder"), [this, &windowsFolder] { txt3_appDir->setText(windowsFolder); });
}

} // namespace tessaly
