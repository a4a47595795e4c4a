/*
 * Builds projects in memory for the generation tests and provides file helpers for them. The
 * constructor ties a fresh store to the object's own state and fills a default header; each add
 * appends one question record and one child record per item, linked through the question's id.
 * readBytes and writeBytes stop the whole test run with qFatal on failure instead of returning an
 * error. refusingFolder searches for a folder where creating a file fails, and maskGuidLine blanks
 * the generated GUID line of a script so scripts compare equal.
 */
#include "TestProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace tessaly;

// The store is built from the state member, so state must be declared before store in the struct;
// it is.
TestProject::TestProject() : store(std::make_unique<clsDataSource>(state))
{
    store->GetDataMember(QString());
    header.formName = QStringLiteral("Survey1");
    header.formVersion = QStringLiteral("1.0");
    header.description = QStringLiteral("A survey");
    header.formPath = QStringLiteral("C:\\Data");
}

void TestProject::add(const TestQuestion& question)
{
    // Post-increment: the question takes the current MaxId and MaxId moves one past it, so each
    // added question gets a new id.
    const qint32 id = state.MaxId++;
    store->AddNew();
    RecordTable& questions = store->Recordset();
    // The record count taken right after AddNew, so Order follows the order of add calls.
    questions.setValue(clsDataSource::Order, store->RecordCount());
    questions.setValue(clsDataSource::Title, question.title);
    questions.setValue(clsDataSource::Question, question.question);
    questions.setValue(clsDataSource::Type, question.type);
    questions.setValue(clsDataSource::ColumnName, question.column);
    questions.setValue(clsDataSource::Id, id);
    for (const QString& item : question.items) {
        store->AddNewChild();
        // ItemOwnerId links each item to the question's id; items are added in the list's order.
        store->ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
        store->ChildRecordset().setValue(clsDataSource::ItemText, item);
    }
}

QString palmFixtures()
{
    return qEnvironmentVariable("TESSALY_PALM_FIXTURES");
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QString refusingFolder(const QString& work)
{
    const QString readOnly = work + "/readonly";
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The read-only folder is tried first; when even that accepts the probe (as for root), the
    // probe is deleted and /sys is tried. The first folder where open fails is returned, an empty
    // string if none.
    for (const QString& folder : {readOnly, QStringLiteral("/sys")}) {
        QFile probe(folder + "/probe.rcp");
        if (!QFileInfo(folder).isDir())
            continue;
        if (!probe.open(QIODevice::WriteOnly))
            return folder;
        probe.remove();
    }
    return QString();
}

QByteArray maskGuidLine(const QByteArray& script)
{
    // Keeps the 'HEX "guid" id 1006' line and replaces the next line, 32 uppercase hex digits then
    // " 0x00" ending in CRLF, with "GUID"; Latin-1 in and out keeps every byte as it was.
    static const QRegularExpression guidLine(QStringLiteral("(HEX \"guid\" id 1006\r\n)\"[0-9A-F]{32}\" 0x00\r\n"));
    QString text = QString::fromLatin1(script);
    text.replace(guidLine, QStringLiteral("\\1GUID\r\n"));
    return text.toLatin1();
}
