/*
 * Lists the recovery copies in a three-column tree, one row per copy in the order given.
 * `m_copies` and the rows stay index-aligned, so the current row's index picks the copy. Restore,
 * by button or double-click, stores that copy in `m_restore` and accepts. Discard asks first,
 * calls the discard callback, and drops the copy and its row together, accepting once none are
 * left. Later only rejects; remaining() then returns every copy except the restored one.
 */
#include "startup/frmRecovery.h"

#include "widgets/PlainText.h"
#include "ProgramTitle.h"
#include "widgets/Prompts.h"
#include "Resources.h"
#include "basShared.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

namespace {

// Width cap in pixels for the Project column, applied after the column is fitted to its contents.
constexpr int maxProjectColumnWidth = 200;

// Only the folder part of the saved path is shown, e.g. "C:/work/a.tsp" gives "C:\work" on
// Windows. A copy that was never saved shows "Never saved".
QString folderOf(const RecoveryCopy& copy)
{
    return copy.originalPath.isEmpty() ? QStringLiteral("Never saved")
                                       : QDir::toNativeSeparators(QFileInfo(copy.originalPath).path());
}

// The whole path, and what Save will do with it: the path comes from a file anyone could have written.
QString whereFrom(const RecoveryCopy& copy)
{
    if (copy.originalPath.isEmpty())
        return QStringLiteral("Never saved: Save will ask where to save it.");
    const QString path = QDir::toNativeSeparators(copy.originalPath);
    // When the copy may not go back to its origin, the text adds that Save will ask for a new
    // place.
    if (copy.maySaveToOrigin())
        return path;
    return path + QStringLiteral("\nThis is not a project file: Save will ask where to save the restored project.");
}

} // namespace

frmRecovery::frmRecovery(QList<RecoveryCopy> copies, std::function<void(const RecoveryCopy&)> discard,
    MessageService& messages, myHelp::HelpOpener openHelp, QWidget* parent)
    : QDialog(parent)
    , lblRecovery(plainTextLabel(new QLabel(this)))
    , lstRecovery(new QTreeWidget(this))
    , cmdRestore(new QPushButton(QStringLiteral("&Restore"), this))
    , cmdDiscard(new QPushButton(QStringLiteral("&Discard"), this))
    , cmdLater(new QPushButton(QStringLiteral("&Later"), this))
    , cmdHelp(new QPushButton(QStringLiteral("Help"), this))
    , m_copies(std::move(copies))
    , m_discard(std::move(discard))
    , m_messages(messages)
    , m_openHelp(std::move(openHelp))
{
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(programTitle);
    setWindowIcon(resourceIcon(101));
    lblRecovery->setObjectName(QStringLiteral("lblRecovery"));
    lstRecovery->setObjectName(QStringLiteral("lstRecovery"));
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdDiscard->setObjectName(QStringLiteral("cmdDiscard"));
    cmdLater->setObjectName(QStringLiteral("cmdLater"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Help never takes Enter, which stays with Restore as the default button; without a help
    // opener the button is hidden.
    cmdHelp->setAutoDefault(false);
    cmdHelp->setVisible(static_cast<bool>(m_openHelp));

    lblRecovery->setText(QStringLiteral("Tessaly Designer did not close normally. Unsaved changes were kept for "
                                        "these projects:"));
    lblRecovery->setWordWrap(true);
    cmdRestore->setToolTip(QStringLiteral("Open the selected copy as an unsaved project"));
    cmdDiscard->setToolTip(QStringLiteral("Delete the selected copy"));
    cmdLater->setToolTip(QStringLiteral("Keep the copies and ask again at the next start"));

    lstRecovery->setColumnCount(3);
    lstRecovery->setHeaderLabels(
        {QStringLiteral("Project"), QStringLiteral("Folder"), QStringLiteral("Time of the copy")});
    lstRecovery->setRootIsDecorated(false);
    lstRecovery->setUniformRowHeights(true);
    // A long folder keeps both ends: the drive and the folder the project is in.
    lstRecovery->setTextElideMode(Qt::ElideMiddle);
    // The default locale formats each copy's time in its short form.
    const QLocale locale;
    for (const RecoveryCopy& copy : m_copies) {
        auto* row = new QTreeWidgetItem(lstRecovery);
        row->setText(0, copy.projectName());
        row->setText(1, folderOf(copy));
        row->setText(2, locale.toString(copy.written, QLocale::ShortFormat));
        const QString where = whereFrom(copy);
        // Every column carries the same tool tip, so hovering any cell of a row shows its full
        // path.
        for (int column = 0; column < lstRecovery->columnCount(); ++column)
            row->setToolTip(column, plainToolTip(where));
    }
    // A long project name must not squeeze the folder out of sight: its column is capped, and
    // the tool tip holds the whole path.
    lstRecovery->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // Fit first, then cap: a column that needs 320 pixels is cut to 200, while one that needs 150
    // keeps 150.
    lstRecovery->resizeColumnToContents(0);
    lstRecovery->setColumnWidth(0, std::min(lstRecovery->columnWidth(0), maxProjectColumnWidth));
    lstRecovery->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstRecovery->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // With the last-section stretch off, only the Folder column takes up spare width, and the time
    // column stays as wide as its text.
    lstRecovery->header()->setStretchLastSection(false);
    // The first row starts out current. With no copies, topLevelItem(0) is null, nothing is
    // current, and selectionChanged below disables Restore and Discard.
    lstRecovery->setCurrentItem(lstRecovery->topLevelItem(0));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdRestore);
    buttons->addWidget(cmdDiscard);
    buttons->addWidget(cmdLater);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRecovery);
    layout->addWidget(lstRecovery);
    layout->addLayout(buttons);
    resize(640, 260);

    cmdRestore->setDefault(true);
    connect(cmdRestore, &QPushButton::clicked, this, &frmRecovery::cmdRestore_Click);
    connect(cmdDiscard, &QPushButton::clicked, this, &frmRecovery::cmdDiscard_Click);
    // Later leaves `m_restore` empty, so every copy is still returned by remaining().
    connect(cmdLater, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // The opener is checked again, although the button is hidden without one.
        if (m_openHelp)
            m_openHelp(*this, myHelp::HH_HELP_CONTEXT, helpContext);
    });
    // A double-click on a row acts like Restore on that row.
    connect(lstRecovery, &QTreeWidget::itemDoubleClicked, this, &frmRecovery::cmdRestore_Click);
    connect(lstRecovery, &QTreeWidget::currentItemChanged, this, &frmRecovery::selectionChanged);
    // Called once here so the buttons match the starting selection before any change signal
    // arrives.
    selectionChanged();
}

int frmRecovery::selectedRow() const
{
    QTreeWidgetItem* current = lstRecovery->currentItem();
    // Gives -1 when no row is current; since all rows are top-level, the index is the copy's
    // position in `m_copies`.
    return current ? lstRecovery->indexOfTopLevelItem(current) : -1;
}

void frmRecovery::selectionChanged()
{
    const bool chosen = selectedRow() >= 0;
    cmdRestore->setEnabled(chosen);
    cmdDiscard->setEnabled(chosen);
}

QList<RecoveryCopy> frmRecovery::remaining() const
{
    QList<RecoveryCopy> left;
    for (const RecoveryCopy& copy : m_copies) {
        // Copies are told apart by their `file`; with nothing restored, all of them remain.
        if (!m_restore || m_restore->file != copy.file)
            left.append(copy);
    }
    return left;
}

void frmRecovery::cmdRestore_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The copy is stored by value before the dialog closes, so restoreChoice() stays valid
    // afterwards.
    m_restore = m_copies.at(row);
    accept();
}

void frmRecovery::cmdDiscard_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Nothing else holds this work: once deleted it is gone for good.
    const QString prompt
        = QStringLiteral("Delete the recovery copy of %1 (%2)? Its unsaved changes will be lost for good.")
              .arg(m_copies.at(row).projectName(), folderOf(m_copies.at(row)));
    if (askYesNo(m_messages, prompt) != Answer::Yes)
        return;
    // The callback runs first: if it throws, the copy and its row both stay. The list entry and
    // the row are then removed at the same index, which keeps the two aligned.
    m_discard(m_copies.at(row));
    m_copies.removeAt(row);
    delete lstRecovery->takeTopLevelItem(row);
    // Discarding the last copy closes the dialog with nothing to restore and nothing remaining.
    if (m_copies.isEmpty())
        accept();
}

} // namespace tessaly
