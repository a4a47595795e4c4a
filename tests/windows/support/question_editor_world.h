#pragma once

// A world of their own for the question editors: a bound store, the program-wide state with the
// two name lists, a scripted desktop, and records of help and preview calls.

#include "DesignerState.h"
#include "Resources.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"
#include "editors/frmWizard.h"
#include "editors/propertyForm.h"
#include "stored_question.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <memory>

namespace tessaly::testing {

struct EditorWorld {
    DesignerState state;
    ScriptedPlatform desktop;
    clsDataSource store{state};
    QList<QPair<int, int>> helpCalls; // command, data
    int previewRedraws = 0;

    EditorWorld()
    {
        store.GetDataMember(QString());
        state.statesList = resourceString(101);
        state.countriesList = resourceString(102);
        markUnchanged();
    }

    // What the window's history compares to record a step: whether the editor changed the project
    // since the mark.
    void markUnchanged() { saved = store.snapshot(); }
    bool projectChanged() const { return !(store.snapshot() == saved); }
    clsDataSource::Snapshot saved;

    std::unique_ptr<frmWizard> wizard()
    {
        return std::make_unique<frmWizard>(
            store, state, desktop.platform(),
            [this](QWidget&, int command, int data) {
                helpCalls.append({command, data});
            },
            [this] { ++previewRedraws; });
    }

    std::unique_ptr<propertyForm> properties()
    {
        return std::make_unique<propertyForm>(
            store, state, desktop.platform(), [this](QWidget&, int command, int data) {
                helpCalls.append({command, data});
            });
    }

    // Appends a question as the editors do; the new question is current.
    qint32 addQuestion(const QString& type, const QString& column, const QStringList& items = {},
        const QString& title = QStringLiteral("Title"))
    {
        return storeQuestion(store, title, type, column, items);
    }

    // The item table as (owner, text) pairs, in table order.
    QList<QPair<int, QString>> itemRecords() const
    {
        QList<QPair<int, QString>> records;
        RecordTable& items = store.ChildRecordset();
        for (int row = 0; row < items.recordCount(); ++row)
            records.append({items.valueAt(row, clsDataSource::ItemOwnerId).toInt(),
                items.valueAt(row, clsDataSource::ItemText).toString()});
        return records;
    }

    QStringList questionField(int field) const
    {
        QStringList values;
        RecordTable& questions = store.Recordset();
        for (int row = 0; row < questions.recordCount(); ++row)
            values.append(questions.valueAt(row, field).toString());
        return values;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageRequest& request : desktop.messages)
            texts.append(request.text);
        return texts;
    }
};

inline QStringList listEntries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// The object name of the widget holding the focus, or of its nearest named parent (the editable
// combo box for its line edit).
inline QString focusName()
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    return QString();
}

inline QStringList numberedTexts(const QString& stem, int count)
{
    QStringList texts;
    for (int n = 1; n <= count; ++n)
        texts.append(stem + QString::number(n));
    return texts;
}

} // namespace tessaly::testing
