#pragma once

// A main window of its own for each test: scripted desktop, temporary program and documents folders.

#include "DialogRunner.h"
#include "ProjectFile.h"
#include "ScriptedPlatform.h"
#include "main/appInfoForm.h"
#include "clsDataSource.h"
#include "stored_question.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tessaly::testing {

inline QString fixture(const QString& name)
{
    return QDir(qEnvironmentVariable("TESSALY_TEST_FIXTURES")).filePath(QStringLiteral("app_info_form/") + name);
}

// The splash and the welcome dialog of a start without a project are closed at once, as by a user who
// goes straight to work; every other dialog runs as it would without a test.
inline int closeStartupWindows(QDialog& dialog)
{
    const QString name = dialog.objectName();
    if (name == QLatin1String("logoForm") || name == QLatin1String("fileOpenForm"))
        return QDialog::Rejected;
    return dialog.exec();
}

// Key clicks reach only the active window.
inline void activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Create runs our own pilrc and build-prc, which the build puts beside the test programs.
inline bool palmToolsBuilt()
{
    const QDir tools(QCoreApplication::applicationDirPath());
    return QFileInfo(tools.filePath(QStringLiteral("pilrc"))).isExecutable()
        && QFileInfo(tools.filePath(QStringLiteral("build-prc"))).isExecutable();
}

struct FormWorld {
    QTemporaryDir programFolder;
    QTemporaryDir userDocuments;
    QTemporaryDir userState; // recovery copies and recent projects, never the real user's
    ScriptedPlatform desktop;
    DialogRunner dialogs;
    std::unique_ptr<appInfoForm> form;

    // Builds the window; `load` runs its start-up sequence with the given command line.
    explicit FormWorld(const QString& commandLine = QString(), bool load = true)
    {
        dialogs.setHandler(closeStartupWindows);
        form = std::make_unique<appInfoForm>(
            AppInfoFormContext{desktop.platform(), dialogs, programFolder.path(), userDocuments.path(), commandLine});
        form->useUserState(userStatePaths(userState.path()));
        if (load)
            form->Form_Load();
    }

    static UserStatePaths userStatePaths(const QString& folder)
    {
        return {QDir(folder).filePath(QStringLiteral("recovery")), QDir(folder).filePath(QStringLiteral("recent.ini"))};
    }

    template <typename T>
    T* control(const char* name) const
    {
        return form->findChild<T*>(QLatin1String(name));
    }

    DesignerState& state() const { return form->state(); }
    Project& project() const { return form->project(); }

    // Writes the window's project with `header` to `path`, which it then belongs to, as a save does.
    bool saveProjectAs(const QString& path, const ProjectHeader& header, QString* error) const
    {
        project().setHeader(header);
        return saveProject(project(), path, error);
    }
    clsDataSource& store() const { return form->questionStore(); }

    // Appends one question as the editors would.
    void addQuestion(const QString& title, const QString& type, const QString& column, const QStringList& items = {})
    {
        storeQuestion(store(), title, type, column, items);
    }

    // Texts of the message boxes shown so far.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageRequest& request : desktop.messages)
            texts.append(request.text);
        return texts;
    }

    QString copyFixture(const QString& name, const QString& folder, const QString& as) const
    {
        const QString target = QDir(folder).filePath(as);
        QFile::remove(target);
        QFile::copy(fixture(name), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
};

} // namespace tessaly::testing
