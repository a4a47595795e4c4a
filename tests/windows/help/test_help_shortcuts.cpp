// The help's list of keyboard shortcuts against the main window as it runs: every key an action or a
// menu of the window answers to is listed, beside the command it gives. A new shortcut without its
// line in the help fails here.

#include "test_app_info_form_world.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// One row of the help's table: the first cell split at ", " (one row can list several keys for one
// command) and the second cell as plain text.
struct ShortcutLine {
    QStringList keys;
    QString command;
};

QString helpText()
{
    // The help file installed next to the test's executable; if it can't be opened the text is
    // empty, no rows are found, and the first test fails on its empty list.
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString plain(const QString& html)
{
    // Converting through a text document drops tags and decodes entities; simplified collapses
    // whitespace so the cells compare with the actions' one-line texts.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The rows of the main window's table in the topic "Keyboard shortcuts".
QList<ShortcutLine> mainWindowShortcutLines()
{
    const QString html = helpText();
    // Each search starts at the previous hit, so the table taken is the first "Main window"
    // heading after the shortcuts topic, up to the first table end after it; any of the three not
    // found gives an empty list.
    const qsizetype topic = html.indexOf(QStringLiteral("<h2 id=\"context-23\">Keyboard shortcuts</h2>"));
    const qsizetype table = html.indexOf(QStringLiteral("<h3>Main window</h3>"), topic);
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), table);
    if (topic < 0 || table < 0 || end < 0)
        return {};
    // Lazy groups keep each cell within its own td; "." stops at a line break, so a row split over
    // lines or with attributes on its tags is not read.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    QList<ShortcutLine> lines;
    // Matching only the slice from the heading to the table's end keeps other tables' rows out.
    for (const QRegularExpressionMatch& match : row.globalMatch(html.mid(table, end - table))) {
        QStringList keys = plain(match.captured(1)).split(QStringLiteral(", "));
        lines.append({keys, plain(match.captured(2))});
    }
    return lines;
}

QString withoutMnemonic(QString text)
{
    // Removes each "&" not followed by another "&": "&File" becomes "File", and "Save && Close"
    // becomes "Save & Close".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Whether the help lists `keys` for a command that names `what`.
bool listed(const QList<ShortcutLine>& lines, const QString& keys, const QString& what)
{
    // A key must equal one of the row's keys in full, while the command need only appear somewhere
    // in the row's command text, case included.
    for (const ShortcutLine& line : lines) {
        if (line.keys.contains(keys) && line.command.contains(what))
            return true;
    }
    return false;
}

} // namespace

class TestHelpShortcuts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyActionShortcutIsListed();
    void everyMenuKeyIsListed();
};

void TestHelpShortcuts::everyActionShortcutIsListed()
{
    FormWorld world;
    const QList<ShortcutLine> lines = mainWindowShortcutLines();
    QVERIFY(!lines.isEmpty());

    QStringList missing;
    int shortcuts = 0;
    // Every shortcut of every action the form owns, at any depth, must be listed, not only each
    // action's first.
    for (const QAction* action : world.form->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            ++shortcuts;
            // The help must write keys in this portable form, such as Ctrl+S.
            const QString written = keys.toString(QKeySequence::PortableText);
            const QString command = withoutMnemonic(action->text());
            if (!listed(lines, written, command))
                missing.append(written + QStringLiteral(" (") + command + QLatin1Char(')'));
        }
    }
    // Without this, a form with no shortcuts would pass.
    QVERIFY(shortcuts > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestHelpShortcuts::everyMenuKeyIsListed()
{
    FormWorld world;
    const QList<ShortcutLine> lines = mainWindowShortcutLines();

    QStringList missing;
    const QList<QAction*> menus = world.form->menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    for (const QAction* menu : menus) {
        // The Alt key of the menu title's "&" letter; titles without one are skipped.
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        if (mnemonic.isEmpty())
            continue;
        const QString written = mnemonic.toString(QKeySequence::PortableText);
        const QString name = withoutMnemonic(menu->text());
        // The row must name the menu followed by " menu": for "&File", a row with Alt+F and "File
        // menu".
        if (!listed(lines, written, name + QStringLiteral(" menu")))
            missing.append(written + QStringLiteral(" (") + name + QLatin1Char(')'));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestHelpShortcuts)
#include "test_help_shortcuts.moc"
