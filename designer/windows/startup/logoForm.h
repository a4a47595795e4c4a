#pragma once

#include "startup/UpdateCheck.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace tessaly {

class MessageService;
class ShellService;

// The splash: product name, symbol, version and maker, shown while the designer starts without a
// project. Once its delay has passed it asks the update server for a newer release, then closes.
class logoForm : public QDialog {
    Q_OBJECT
public:
    logoForm(UpdateCheckSettings update, MessageService& messages, ShellService& shell, QWidget* parent = nullptr,
        int delayMilliseconds = 3000);

    // Runs the update check; only the first call asks the server.
    void checkForUpdate();
    bool updateChecked() const { return m_checked; }

    QLabel* const Label1;
    QLabel* const Image1;
    QLabel* const Label6;
    QLabel* const Image2;
    QLabel* const Label5;
    QLabel* const Label4;
    QTimer* const Timer1;

public slots:
    // The splash closes itself; Escape and the close box do not cut the start-up short.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();

    UpdateCheckSettings m_update;
    MessageService& m_messages;
    ShellService& m_shell;
    bool m_checked = false;
};

} // namespace tessaly
