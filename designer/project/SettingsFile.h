#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessaly {

class MessageService;

// The designer's one preference, whether the welcome dialog opens at start-up, kept in
// "settings.ini" in the program folder. The folder is given so that tests never share one.
class SettingsFile {
public:
    explicit SettingsFile(QString programFolder);

    QString path() const; // the program folder + "/settings.ini"

    // 1 when the file exists; 0 when it was missing and has just been written with the default.
    // Raises DesignerError when it cannot be written.
    int ensureSettingsFile();

    // 1 show the welcome dialog, 0 do not, -1 the file is unusable and the user has been told.
    int readSettings(MessageService& messages);

    // Turns the welcome dialog off for the next starts. A failure is shown to the user and answered
    // with false; the file is then left as it was unless the write itself failed.
    bool saveShowOpenForm(MessageService& messages);

private:
    QString m_programFolder;
};

// The value of /Tsdesigner/ShowOpenForm when it is the number 0 or 1; nothing otherwise.
std::optional<int> showOpenFormValue(const QByteArray& content);

// The document with /Tsdesigner/ShowOpenForm set to "0", serialised, followed by one line end;
// nothing when the document is not XML or lacks the element.
std::optional<QByteArray> withShowOpenFormOff(const QByteArray& content);

} // namespace tessaly
