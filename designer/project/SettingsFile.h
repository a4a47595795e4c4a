#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessaly {

class MessageService;

// The most that the settings file may hold: three short lines, and room to spare.
inline constexpr qint64 maxSettingsFileSize = 64 * 1024;

// The designer's one preference, whether the welcome dialog opens at start-up, kept in
// "settings.ini" in the program folder. An installed program's folder is read-only to its users:
// there each user keeps the file in their own configuration folder, and a file in the program
// folder only gives the default until the user has one. The folders are given so that tests never
// share one.
class SettingsFile {
public:
    enum class ProgramFolder { Writable, ReadOnly };

    // Decides by whether the program folder can be written; the user's folder is the standard one.
    explicit SettingsFile(QString programFolder);
    SettingsFile(QString programFolder, QString userFolder, ProgramFolder access);

    // The program's configuration folder of the user running it.
    static QString standardUserFolder();

    // The file written: "settings.ini" in the program folder, or in the user's folder where the
    // program folder is read-only.
    QString path() const;

    // 1 when the file exists; 0 when it was missing and has just been written with the default.
    // Raises DesignerError when it cannot be written.
    int ensureSettingsFile();

    // 1 show the welcome dialog, 0 do not, -1 the file is unusable and the user has been told.
    // Anything but a small regular file is not read: the user's own is moved aside, the user is told
    // and the default applies; so does it where no file can be kept, after the user has been told where.
    int readSettings(MessageService& messages);

    // Turns the welcome dialog off for the next starts. A failure is shown to the user and answered
    // with false; the file is then left as it was.
    bool saveShowOpenForm(MessageService& messages);

private:
    QString programFolderFile() const;
    QString readPath() const;
    void makeUserFolder() const;
    void write(const QByteArray& content);
    bool setAsideUnusable(MessageService& messages);
    void tellCannotKeep(MessageService& messages, const QString& reason) const;

    QString m_programFolder;
    QString m_userFolder;
    ProgramFolder m_access;
};

// The value of /Tsdesigner/ShowOpenForm when it is the number 0 or 1; nothing otherwise.
std::optional<int> showOpenFormValue(const QByteArray& content);

// The document with /Tsdesigner/ShowOpenForm set to "0", serialised, followed by one line end;
// nothing when the document is not XML or lacks the element.
std::optional<QByteArray> withShowOpenFormOff(const QByteArray& content);

} // namespace tessaly
