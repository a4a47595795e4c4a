#pragma once

#include <QByteArray>
#include <QString>
#include <QVersionNumber>
#include <chrono>
#include <optional>

namespace tessaly {

class MessageService;
class ShellService;

// Where and how the splash asks for a newer release.
struct UpdateCheckSettings {
    QString serverAddress;     // "http://host[:port][/folder]" or https; empty: no check
    QVersionNumber ownVersion; // the running program's major.minor.revision
    // A connection must be made within the first limit, and the answer read within the second one
    // after that, so that a silent or trickling server cannot hold the start-up for long.
    std::chrono::milliseconds connectTimeout{4000};
    std::chrono::milliseconds transferTimeout{4000};
};

// The version a version document announces: the digits before and after its first "." and the
// one two places further on ("1.1.3", "Version 1.2.0"). Nothing when there is no "." or one of the
// three characters is not a digit.
std::optional<QVersionNumber> versionInDocument(const QByteArray& document);

// The first `limit` bytes of the document at `url`, fetched without any cache, within the
// settings' time limits. Nothing when the server cannot be reached, answers with an error status,
// or does not answer in time. Waits in an event loop of its own that leaves user input queued, so
// windows stay painted but nothing can be started meanwhile.
std::optional<QByteArray> fetchVersionDocument(
    const QString& url, const UpdateCheckSettings& settings, qsizetype limit = 4096);

// Asks the update server for the newest version and, when it is newer than ours, offers its
// download page through the shell. Every failure ends the check silently.
void checkForUpdate(const UpdateCheckSettings& settings, MessageService& messages, ShellService& shell);

// The address the designer asks: the environment's TESSALY_UPDATE_SERVER when it is set (also
// when empty, which turns the check off), else the address the program was built with.
QString configuredUpdateServer(const QString& builtInAddress);

} // namespace tessaly
