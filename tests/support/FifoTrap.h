#pragma once

// A named pipe beside a picture reference that must never be followed. Markup such as
// "<img src=trap>" in a label or a tool tip makes Qt open the picture's file; a pipe with no writer
// would hang the window for good. Here a watcher holds the writing end ready, so whoever opens the
// pipe gets an empty file at once and the test goes on, and the trap remembers that it was read.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tessaly::testing {

class FifoTrap {
public:
    FifoTrap() : m_path(m_folder.filePath(QStringLiteral("trap"))), m_encoded(QFile::encodeName(m_path))
    {
        if (!m_folder.isValid() || ::mkfifo(m_encoded.constData(), 0600) != 0)
            return;
        m_watcher = std::thread([this] {
            for (;;) {
                // Returns once a reader has the pipe open; closing at once gives that reader its end of file.
                const int fd = ::open(m_encoded.constData(), O_WRONLY);
                const bool closing = m_closing.load();
                if (fd >= 0)
                    ::close(fd);
                if (closing || fd < 0)
                    return;
                m_read.store(true);
                std::this_thread::yield();
            }
        });
    }
    ~FifoTrap() { finish(); }
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    bool isSet() const { return m_watcher.joinable(); }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_path; }

    // Ends the watch; answers whether anything opened the pipe for reading meanwhile.
    bool wasRead()
    {
        finish();
        return m_read.load();
    }

private:
    void finish()
    {
        if (!m_watcher.joinable())
            return;
        m_closing.store(true);
        // A reader that never blocks releases the watcher's open.
        const int fd = ::open(m_encoded.constData(), O_RDONLY | O_NONBLOCK);
        m_watcher.join();
        if (fd >= 0)
            ::close(fd);
    }

    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_encoded;
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_read{false};
    std::thread m_watcher;
};

} // namespace tessaly::testing
