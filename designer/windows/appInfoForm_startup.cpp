/*
 * Runs the main window's start-up in an order that matters. It sets the designer state's starting
 * values, centres and sizes the window, loads pictures and link cursors, and makes the documents
 * folder. The tabs stay hidden while the grid is bound and any project named on the command line
 * is read and reviewed. Only then are the four steps laid out and the tabs shown. The dirty flag
 * is cleared after all this, and the state and country lists are loaded before startUserState runs
 * last.
 */
#include "appInfoForm.h"

#include "Resources.h"
#include "clsDataSource.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

// The start-up sequence of the main window.

namespace tessaly {

namespace {

QString trimmedAtEnd(QString text)
{
    // Drops trailing NUL characters and spaces; a text made only of them becomes empty, which
    // Form_Load then replaces with the home folder.
    while (!text.isEmpty() && (text.endsWith(QChar(0)) || text.endsWith(QLatin1Char(' '))))
        text.chop(1);
    return text;
}

} // namespace

void appInfoForm::Form_Load()
{
    m_state.TitleList = QStringList{QString()};
    m_state.MaxId = 1;

    m_helpFile = QDir::toNativeSeparators(QDir(m_programFolder).filePath(QStringLiteral("Tessaly_Help.html")));

    // Integer division: with a design width of 9000 twips and 15 twips per pixel the window is 600
    // pixels wide.
    const QSize designSize(designWidthTwips / twipsPerPixel, designHeightTwips / twipsPerPixel);
    // Without a primary screen the window keeps its position, but it is still resized.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(designSize.width() / 2, designSize.height() / 2));
    }
    resize(designSize);

    loadPictures();
    // The first Back and last Next are disabled here, so they show the grey pictures loadPictures
    // gave them.
    cmd1_Back->setEnabled(false);
    cmd4_next->setEnabled(false);
    placeLinks();
    setupLinkLabels();

    // Without a documents folder the user's home folder takes its place.
    QString documents = trimmedAtEnd(m_userDocuments);
    if (documents.isEmpty())
        documents = QDir::homePath();
    // A separator is added at the end, so the stored folder always ends with one.
    m_state.documentsFolder = QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("My Tessaly")) + QLatin1Char('/'));
    QDir().mkpath(m_state.documentsFolder);

    SSTab1->hide();
    show();

    QString openChoice = QStringLiteral("New");
    if (!m_commandLine.isEmpty()) {
        m_state.projectPath = m_commandLine;
        // A bare name such as "survey.tsp" is taken from the program folder; any name with a
        // separator is used as given.
        if (!m_commandLine.contains(QDir::separator()) && !m_commandLine.contains(QLatin1Char('/')))
            m_state.projectPath = QDir::toNativeSeparators(m_programFolder + QLatin1Char('/') + m_commandLine);
        openChoice = QStringLiteral("Existing");
    }

    resetStepMarks();
    bindGrid();
    if (openChoice != QLatin1String("New")) {
        readProject();
        reviewForm(false);
    }
    applyGridColumns();

    for (int step = 0; step < 4; ++step)
        layoutStep(step);
    SSTab1->setCurrentIndex(0);
    SSTab1->show();
    txtAppName->setFocus();

    // Cleared only after reading and laying out, so loading a project never counts as an unsaved
    // change.
    m_state.projectDirty = false;
    m_state.formLoaded = true;

    m_state.statesList = resourceString(101);
    m_state.countriesList = resourceString(102);
    startUserState();
}

} // namespace tessaly
