#include "SettingsFile.h"

#include "DesignerError.h"
#include "MessageService.h"
#include "ProgramTitle.h"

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
    messages.inform(MessageIcon::None, programTitle,
                    QStringLiteral("There is a bug with setting file."));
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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DesignerError(FileAccessError, file.errorString());
    return file.readAll();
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
{
}

SettingsFile::SettingsFile(QString programFolder, QString userFolder, ProgramFolder access)
    : m_programFolder(std::move(programFolder)), m_userFolder(std::move(userFolder)), m_access(access)
{
}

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

// The user's own file once it exists, even a broken one, so that its fault is reported rather than
// hidden behind the default.
QString SettingsFile::readPath() const
{
    if (m_access == ProgramFolder::ReadOnly && !QFileInfo::exists(path()) && QFileInfo::exists(programFolderFile()))
        return programFolderFile();
    return path();
}

void SettingsFile::makeUserFolder() const
{
    if (m_access == ProgramFolder::ReadOnly && !m_userFolder.isEmpty())
        QDir().mkpath(m_userFolder);
}

int SettingsFile::ensureSettingsFile()
{
    if (QFileInfo(readPath()).isFile())
        return 1;
    makeUserFolder();
    QFile file(path());
    const QByteArray defaults = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";
    if (!file.open(QIODevice::WriteOnly) || file.write(defaults) != defaults.size() || !file.flush())
        throw DesignerError(FileAccessError, file.errorString());
    return 0;
}

int SettingsFile::readSettings(MessageService& messages)
{
    try {
        if (ensureSettingsFile() == 0)
            return 1;
        if (const std::optional<int> value = showOpenFormValue(readAll(readPath())))
            return *value;
    } catch (const DesignerError&) {
    }
    tellSettingsBug(messages);
    return -1;
}

bool SettingsFile::saveShowOpenForm(MessageService& messages)
{
    try {
        const std::optional<QByteArray> rewritten = withShowOpenFormOff(readAll(readPath()));
        if (rewritten) {
            makeUserFolder();
            QFile file(path());
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(*rewritten) == rewritten->size()
                && file.flush())
                return true;
        }
    } catch (const DesignerError&) {
    }
    tellSettingsBug(messages);
    return false;
}

} // namespace tessaly
