#pragma once

// Hostile files must be handled the same for every user, and root passes permission checks that
// others do not: such cases run in a child process as a user without privileges.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

inline uid_t ownerUid = 0;
inline gid_t ownerGid = 0;

inline int handOver(const char* path, const struct stat*, int, FTW*)
{
    return ::lchown(path, ownerUid, ownerGid) == 0 ? 0 : 1;
}

[[noreturn]] inline void answerAndExit(int channel, const QByteArray& answer)
{
    const ssize_t written = ::write(channel, answer.constData(), size_t(answer.size()));
    _exit(written == answer.size() ? 0 : 1);
}

// Runs `work` in a child process as the user "nobody" when the test runs as root, after handing the
// folder `tree` and all in it to that user (links themselves, never what they point to); as anyone
// else, as that user. Answers what `work` answered; "skip: " + why, when that user cannot be had;
// "timed out" when the child had not ended after `seconds` (it is then stopped), so that a wait on a
// FIFO fails the test instead of holding it up.
inline QString run(const QString& tree, const std::function<QString()>& work, unsigned seconds = 30)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("skip: no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("skip: no child process");
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody)
                answerAndExit(channel[1], "skip: no user 'nobody'");
            ownerUid = nobody->pw_uid;
            ownerGid = nobody->pw_gid;
            if (!tree.isEmpty() && ::nftw(QFile::encodeName(tree).constData(), handOver, 16, FTW_PHYS) != 0)
                answerAndExit(channel[1], "skip: cannot hand the folder to 'nobody'");
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                answerAndExit(channel[1], "skip: cannot become 'nobody'");
        }
        ::alarm(seconds);
        answerAndExit(channel[1], work().toUtf8());
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? QStringLiteral("timed out") : QStringLiteral("the child crashed");
    return QString::fromUtf8(answer);
}

} // namespace unprivileged
