#include "QtDesktop.h"

#include "MessageButtonsLayout.h"
#include "MessageFit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace tessaly {

namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(MessageResult button)
{
    switch (button) {
    case MessageResult::OK: return QMessageBox::Ok;
    case MessageResult::Cancel: return QMessageBox::Cancel;
    case MessageResult::Yes: return QMessageBox::Yes;
    case MessageResult::No: return QMessageBox::No;
    case MessageResult::Retry: return QMessageBox::Retry;
    case MessageResult::Abort: return QMessageBox::Abort;
    case MessageResult::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// "csv" for "CSV file (*.csv)", "html" for "HTML page (*.html *.htm)"; empty for "All files (*)".
QString firstFilterSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

// A window manager draws the title in a bold font between the window's icon and its buttons; a box
// sized for its text alone shows "Tessa...igner". Eight line heights leave room for those four
// squares of the title bar and its edges.
void makeRoomForTitle(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
            grid->columnCount());
}

} // namespace

MessageResult QtDesktop::showMessage(const MessageRequest& request)
{
    // A box as tall as a long text puts its buttons off the screen: the rest goes behind "Show Details".
    const MessageText shown = fitMessage(request.text, request.details);
    QMessageBox box(toQt(request.icon), request.title, QString(), QMessageBox::NoButton, m_parent);
    // Texts carry paths and what the user typed; none of ours is markup, so none is read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown.text);
    if (!shown.details.isEmpty())
        box.setDetailedText(shown.details);
    makeRoomForTitle(box);
    const QList<MessageResult> order = buttonsOf(request.buttons);
    QList<QAbstractButton*> buttons;
    for (MessageResult answer : order)
        buttons.append(box.addButton(toQt(answer)));
    const MessageResult defaultResult = defaultAnswer(request);
    box.setDefaultButton(static_cast<QPushButton*>(buttons[order.indexOf(defaultResult)]));
    MessageResult onEscape;
    if (escapeAnswer(request.buttons, &onEscape))
        box.setEscapeButton(buttons[order.indexOf(onEscape)]);
    box.exec();
    const int pressed = static_cast<int>(buttons.indexOf(box.clickedButton()));
    if (pressed >= 0)
        return order[pressed];
    return escapeAnswer(request.buttons, &onEscape) ? onEscape : defaultResult;
}

InputResult QtDesktop::askText(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The prompt may quote what the user typed: shown as it is, like a message box's text.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, dialog.textValue()};
}

FileDialogResult QtDesktop::runFileDialog(const FileDialogRequest& request, bool saving)
{
    QFileDialog dialog(m_parent, request.title, request.initialFolder, request.filter);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // Where several file types are offered, a name typed without a suffix gets the chosen type's.
    if (saving && request.filter.contains(QLatin1String(";;"))) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QString suffix = firstFilterSuffix(filter);
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {false, dialog.selectedFiles().first()};
}

FileDialogResult QtDesktop::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

FileDialogResult QtDesktop::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

FileDialogResult QtDesktop::browseFolder(const QString& title, const QString& initialFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, title, initialFolder);
    if (folder.isEmpty())
        return {};
    return {false, QDir::toNativeSeparators(folder)};
}

bool QtDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

PrintResult QtDesktop::print(const PrintRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.documentName);
    // The document keeps margins of its own: it draws from the paper's corner.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(request.title);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    PrintResult result;
    result.cancelled = false;
    // Qt would write the file itself, in place and over anything of that name.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && request.writeFile) {
        result.ok = request.writeFile(
            printer.outputFileName(), printer.pageLayout().pageSize().size(QPageSize::Point), &result.errorDescription);
        return result;
    }
    result.ok = request.paint && request.paint(printer, &result.errorDescription);
    return result;
}

} // namespace tessaly
