#include "main/appInfoForm.h"

#include "widgets/DialogLook.h"
#include "DialogRunner.h"
#include "main/state/RecoveryKeeper.h"
#include "Resources.h"
#include "SettingsFile.h"
#include "widgets/Twips.h"
#include "clsDataSource.h"
#include "startup/fileOpenForm.h"
#include "help/frmAbout.h"
#include "startup/logoForm.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The start-up sequence of the main window.

namespace tessaly {

namespace {

QString trimmedAtEnd(QString text)
{
    while (!text.isEmpty() && (text.endsWith(QChar(0)) || text.endsWith(QLatin1Char(' '))))
        text.chop(1);
    return text;
}

} // namespace

void appInfoForm::Form_Load()
{
    m_project.TitleList = QStringList{QString()};
    m_project.MaxId = 1;

    m_helpFile = QDir::toNativeSeparators(QDir(m_programFolder).filePath(QStringLiteral("Tessaly_Help.html")));

    const QSize designSize(designWidthTwips / twipsPerPixel, designHeightTwips / twipsPerPixel);
    centreOnScreen(*this, designSize);
    resize(designSize);

    loadPictures();
    cmd1_Back->setEnabled(false);
    cmd4_next->setEnabled(false);
    placeLinks();
    setupLinkLabels();

    // Without a documents folder the user's home folder takes its place.
    QString documents = trimmedAtEnd(m_userDocuments);
    if (documents.isEmpty())
        documents = QDir::homePath();
    m_state.documentsFolder
        = QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("My Tessaly")) + QLatin1Char('/'));
    QDir().mkpath(m_state.documentsFolder);

    SSTab1->hide();
    show();
    reportSettingsSetAside();

    QString openChoice;
    QString startPath;
    std::optional<RecoveryCopy> recovered;
    if (m_commandLine.isEmpty()) {
        showSplash();
        // Work a crashed designer left behind comes first: a restored project needs no welcome.
        recovered = m_recovery->start();
        openChoice = recovered ? QStringLiteral("New") : showWelcome(&startPath);
    } else {
        startPath = commandLineProjectPath();
        openChoice = QStringLiteral("Existing");
    }

    resetStepMarks();
    bindGrid();
    if (openChoice != QLatin1String("New")) {
        readProjectFrom(startPath);
        reviewForm(false);
    }
    applyGridColumns();

    for (int step = 0; step < 4; ++step)
        layoutStep(step);
    SSTab1->setCurrentIndex(0);
    SSTab1->show();
    keepStepsWhole();
    txtAppName->setFocus();

    m_state.formLoaded = true;

    m_state.statesList = resourceString(101);
    m_state.countriesList = resourceString(102);
    startUserState(recovered);
}

void appInfoForm::showSplash()
{
    const UpdateCheckSettings update{m_updateServer, QVersionNumber::fromString(frmAbout::programVersion())};
    logoForm splash(update, m_platform.messages, m_platform.shell, this, m_splashMilliseconds);
    m_dialogs.exec(splash);
}

// The welcome dialog when the settings ask for it; answers "New" or "Existing", with the file chosen
// in it in `*chosenPath`.
QString appInfoForm::showWelcome(QString* chosenPath)
{
    if (readSettings() != 1)
        return QStringLiteral("New");

    fileOpenForm welcome(m_state, m_platform.messages, m_platform.files, m_programFolder, this);
    m_dialogs.exec(welcome);
    *chosenPath = welcome.chosenPath;
    if (!welcome.openChoice.isEmpty())
        return welcome.openChoice;
    // Closed without OK: a file chosen in it is still opened, but with none chosen there is nothing
    // to read and nothing to complain about.
    return chosenPath->isEmpty() ? QStringLiteral("New") : QStringLiteral("Existing");
}

int appInfoForm::readSettings()
{
    return SettingsFile(m_programFolder).readSettings(m_platform.messages);
}

// A path is taken as it is; a bare name is looked for in the folder the program was started from,
// then beside the program. A name found in neither still names the program folder's file, so that
// the reader reports it.
QString appInfoForm::commandLineProjectPath() const
{
    if (m_commandLine.contains(QDir::separator()) || m_commandLine.contains(QLatin1Char('/')))
        return m_commandLine;
    const QString here = QDir::current().absoluteFilePath(m_commandLine);
    if (QFileInfo::exists(here))
        return QDir::toNativeSeparators(here);
    return QDir::toNativeSeparators(m_programFolder + QLatin1Char('/') + m_commandLine);
}

} // namespace tessaly
