#pragma once
// What tsbuild's commands share: their exit codes and one line of text on stdout or stderr.
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace tsbuild {

enum ExitCode {
    Created = 0,
    Written = Created,
    Usage = 1,
    InvalidProject = 2,
    ReviewErrors = 3,
    CreateFailed = 4,
    CannotWrite = CreateFailed,
};

inline void printLine(std::FILE* stream, const QString& text)
{
    QTextStream out(stream);
    out << text << '\n';
}

} // namespace tsbuild
