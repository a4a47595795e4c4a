/*
 * Runs one program to its end with no time limit, then reads back its exit state and all it wrote.
 */
#include "QtProcessService.h"

#include <QProcess>

namespace tessaly {

ProcessOutcome QtProcessService::runAndWait(const ProcessRequest& request)
{
    ProcessOutcome outcome;
    QProcess process;
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    process.start(request.program, request.arguments, QIODevice::ReadOnly);
    // -1 waits without a timeout; a program that cannot start returns with started false and the
    // system's reason.
    if (!process.waitForStarted(-1)) {
        outcome.errorString = process.errorString();
        return outcome;
    }
    outcome.started = true;
    process.waitForFinished(-1);
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

} // namespace tessaly
