#include "SettingsFile.h"

#include "DesignerError.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "SettingsGuard.h"
#include "UserFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

constexpr int FileAccessError = 75;

void tellSettingsBug(MessageService& messages)
{
    messages.inform(MessageIcon::None, programTitle, QStringLiteral("There is a bug with setting file."));
}

// The element at /Tsdesigner/ShowOpenForm, or a null element.
QDomElement showOpenFormElement(const QDomDocument& document)
{
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Tsdesigner"))
        return QDomElement();
    return root.firstChildElement(QStringLiteral("ShowOpenForm"));
}

std::optional<QDomDocument> loaded(const QByteArray& content)
{
    QDomDocument document;
    if (!document.setContent(content))
        return std::nullopt;
    return document;
}

const QByteArray defaultSettings = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";

QByteArray readAll(const QString& path)
{
    QString problem;
    const std::optional<QByteArray> bytes = userfiles::readFile(path, maxSettingsFileSize, &problem);
    if (!bytes)
        throw DesignerError(FileAccessError, problem);
    return *bytes;
}

bool settingsEntryExists(const QString& path)
{
    return userfiles::entryKind(path) != userfiles::EntryKind::Missing;
}

} // namespace

std::optional<int> showOpenFormValue(const QByteArray& content)
{
    const std::optional<QDomDocument> document = loaded(content);
    if (!document)
        return std::nullopt;
    const QDomElement element = showOpenFormElement(*document);
    if (element.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = element.text().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (number == 0.0)
        return 0;
    if (number == 1.0)
        return 1;
    return std::nullopt;
}

std::optional<QByteArray> withShowOpenFormOff(const QByteArray& content)
{
    std::optional<QDomDocument> document = loaded(content);
    if (!document)
        return std::nullopt;
    QDomElement element = showOpenFormElement(*document);
    if (element.isNull())
        return std::nullopt;
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
    element.appendChild(document->createTextNode(QStringLiteral("0")));
    return document->toString(-1).toUtf8() + "\r\n";
}

SettingsFile::SettingsFile(QString programFolder)
    : SettingsFile(programFolder, standardUserFolder(),
        QFileInfo(programFolder).isWritable() ? ProgramFolder::Writable : ProgramFolder::ReadOnly)
{}

SettingsFile::SettingsFile(QString programFolder, QString userFolder, ProgramFolder access)
    : m_programFolder(std::move(programFolder)), m_userFolder(std::move(userFolder)), m_access(access)
{}

QString SettingsFile::standardUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsFile::programFolderFile() const
{
    return m_programFolder + QLatin1String("/settings.ini");
}

QString SettingsFile::path() const
{
    if (m_access == ProgramFolder::Writable)
        return programFolderFile();
    if (m_userFolder.isEmpty()) // no home to keep it in: nothing to write
        return QString();
    return m_userFolder + QLatin1String("/settings.ini");
}

// The user's own file once there is anything at its name, even a broken file, so that its fault is
// reported rather than hidden behind the default.
QString SettingsFile::readPath() const
{
    if (m_access == ProgramFolder::ReadOnly && !settingsEntryExists(path()) && settingsEntryExists(programFolderFile()))
        return programFolderFile();
    return path();
}

void SettingsFile::makeUserFolder() const
{
    if (m_access == ProgramFolder::ReadOnly && !m_userFolder.isEmpty())
        QDir().mkpath(m_userFolder);
}

// A new file renamed over the name, so that neither a link nor a second link of the old file is
// written through.
void SettingsFile::write(const QByteArray& content)
{
    if (path().isEmpty())
        throw DesignerError(FileAccessError, QStringLiteral("there is no folder for them"));
    makeUserFolder();
    if (!QFileInfo(QFileInfo(path()).absolutePath()).isDir())
        throw DesignerError(FileAccessError, QStringLiteral("the folder cannot be made"));
    QString error;
    if (!userfiles::writeFile(path(), content, &error))
        throw DesignerError(FileAccessError, error);
}

int SettingsFile::ensureSettingsFile()
{
    if (settingsEntryExists(readPath()))
        return 1;
    write(defaultSettings);
    return 0;
}

void SettingsFile::tellCannotKeep(MessageService& messages, const QString& reason) const
{
    const QString folder = path().isEmpty() ? m_userFolder : QFileInfo(path()).absolutePath();
    messages.inform(MessageIcon::Exclamation, programTitle,
        QStringLiteral("The settings cannot be kept in %1: %2. The designer goes on with its default "
                       "settings.")
            .arg(QDir::toNativeSeparators(folder), reason));
}

// Anything but a small regular file is never opened: a FIFO would hold the start up for ever, a link
// to a device or a huge file would take all memory. The user's own is moved aside, so that this is
// said once, and the default takes its place.
bool SettingsFile::setAsideUnusable(MessageService& messages)
{
    const QString file = readPath();
    const QString problem = userfiles::unusableReason(file, maxSettingsFileSize);
    if (problem.isEmpty())
        return false;
    const QString aside = file == path() ? userfiles::setAside(file) : QString();
    messages.inform(MessageIcon::Exclamation, programTitle, unusableSettingsText(file, problem, aside));
    // The program folder's file stays as it is; the user's own default keeps it from being read again.
    if (file == path() && !aside.isEmpty())
        return true;
    try {
        if (!settingsEntryExists(path()))
            write(defaultSettings);
    } catch (const DesignerError&) {}
    return true;
}

int SettingsFile::readSettings(MessageService& messages)
{
    if (setAsideUnusable(messages)) {
        try {
            ensureSettingsFile();
        } catch (const DesignerError&) {}
        return 1;
    }
    try {
        if (ensureSettingsFile() == 0)
            return 1;
    } catch (const DesignerError& error) {
        tellCannotKeep(messages, error.description());
        return 1;
    }
    try {
        if (const std::optional<int> value = showOpenFormValue(readAll(readPath())))
            return *value;
    } catch (const DesignerError&) {}
    tellSettingsBug(messages);
    return -1;
}

bool SettingsFile::saveShowOpenForm(MessageService& messages)
{
    std::optional<QByteArray> rewritten;
    try {
        rewritten = withShowOpenFormOff(readAll(readPath()));
    } catch (const DesignerError&) {}
    if (!rewritten) {
        tellSettingsBug(messages);
        return false;
    }
    try {
        write(*rewritten);
        return true;
    } catch (const DesignerError& error) {
        tellCannotKeep(messages, error.description());
        return false;
    }
}

} // namespace tessaly
