#pragma once

#include <QString>
#include <exception>

namespace tessaly {

// An error raised below a command and caught by the command that started the work: it carries the
// program's error number and the description the command shows to the user.
class DesignerError : public std::exception {
public:
    DesignerError(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override;

    static constexpr int RecordsetNotAvailable = 1001;
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int TypeMismatch = 13;
    static constexpr int BadBookmark = 3159;
    static constexpr int UnknownField = 3265;

private:
    int m_number;
    QString m_description;
    QByteArray m_utf8;
};

} // namespace tessaly
