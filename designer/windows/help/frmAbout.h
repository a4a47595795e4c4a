#pragma once

#include "widgets/LinkLabel.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessaly {

class ShellService;

// The About box: product picture, name, version, legal notices and the maker's web address.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(ShellService& shell, QWidget* parent = nullptr);

    // "major.minor.revision" of the running program: the application's version when one is set,
    // else the version it was built as.
    static QString programVersion();

    QLabel* const picIcon;
    QLabel* const lblTitle;
    QLabel* const lblVersion;
    QLabel* const lblDescription;
    QLabel* const lblDisclaimer;
    LinkLabel* const lblurl;
    QPushButton* const cmdOK;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lblurl_Click();

    ShellService& m_shell;
};

} // namespace tessaly
