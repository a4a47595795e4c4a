#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaly {

struct ProcessRequest {
    QString program;       // a path, or a bare name looked up on PATH
    QStringList arguments; // passed as they are, never through a shell
    QString workingFolder; // empty: the current folder
};

struct ProcessOutcome {
    bool started = false;
    QString errorString; // the system's description when the process could not be started
    int exitCode = -1;
    bool crashed = false;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Starts a process and waits for it to end, without a time limit.
class ProcessService {
public:
    virtual ~ProcessService() = default;
    virtual ProcessOutcome runAndWait(const ProcessRequest& request) = 0;
};

} // namespace tessaly
