/*
 * Lists another project's questions, one row each, with an unticked check box in the Order column,
 * and lets the user tick the questions to import. Row i of the tree matches m_questions[i],
 * because fillList appends rows in list order and nothing here sorts or removes them;
 * tickedQuestions relies on this. Every tick change, whether from itemChanged or tickAll, recounts
 * the ticks, updates the label and enables Import only while at least one row is ticked. Import
 * then checks the count against the room left before it accepts.
 */
#include "exchange/frmImportQuestions.h"

#include "MessageService.h"
#include "widgets/PlainText.h"
#include "ProgramTitle.h"
#include "QuestionImport.h"
#include "basShared.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Column indices in header order. The check box lives in OrderColumn, and every tick test reads
// that column.
enum Column { OrderColumn, TitleColumn, TypeColumn, ColumnNameColumn, ItemsColumn };

} // namespace

frmImportQuestions::frmImportQuestions(const QString& sourceName, QList<Question> questions, int roomLeft,
    MessageService& messages, myHelp::HelpOpener openHelp, QWidget* parent)
    : QDialog(parent)
    , lblSource(plainTextLabel(new QLabel(this)))
    , lstQuestions(new QTreeWidget(this))
    , cmdSelectAll(new QPushButton(QStringLiteral("Select &All"), this))
    , cmdSelectNone(new QPushButton(QStringLiteral("Select &None"), this))
    , lblTicked(new QLabel(this))
    , cmdImport(new QPushButton(QStringLiteral("&Import"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , cmdHelp(new QPushButton(QStringLiteral("Help"), this))
    , m_questions(std::move(questions))
    , m_roomLeft(roomLeft)
    , m_messages(messages)
    , m_openHelp(std::move(openHelp))
{
    setObjectName(QStringLiteral("frmImportQuestions"));
    setWindowTitle(QStringLiteral("Import Questions"));
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lstQuestions->setObjectName(QStringLiteral("lstQuestions"));
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdSelectNone->setObjectName(QStringLiteral("cmdSelectNone"));
    lblTicked->setObjectName(QStringLiteral("lblTicked"));
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Help never becomes the default button when it takes focus, so Enter stays with Import.
    cmdHelp->setAutoDefault(false);

    lblSource->setText(QStringLiteral("Tick the questions of %1 to add at the end of your Tessaly:").arg(sourceName));
    lblSource->setWordWrap(true);

    lstQuestions->setRootIsDecorated(false);
    lstQuestions->setUniformRowHeights(true);
    lstQuestions->setAllColumnsShowFocus(true);
    lstQuestions->setTextElideMode(Qt::ElideMiddle);
    lstQuestions->setHeaderLabels({QStringLiteral("Order"), QStringLiteral("Title"), QStringLiteral("Type"),
        QStringLiteral("Column name"), QStringLiteral("Items")});
    // Called after setHeaderLabels, so the five columns exist before items are added and column
    // widths are set.
    fillList();

    cmdImport->setDefault(true);
    cmdImport->setAutoDefault(true);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(cmdImport, &QPushButton::clicked, this, &frmImportQuestions::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (m_openHelp)
            m_openHelp(*this, myHelp::HH_HELP_CONTEXT, helpContext);
    });
    // itemChanged also fires for text changes. updateTicked recounts every row, so those extra
    // calls only repeat the same result.
    connect(lstQuestions, &QTreeWidget::itemChanged, this, &frmImportQuestions::updateTicked);

    auto* selection = new QHBoxLayout;
    selection->addWidget(cmdSelectAll);
    selection->addWidget(cmdSelectNone);
    selection->addSpacing(12);
    selection->addWidget(lblTicked, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSource);
    layout->addWidget(lstQuestions, 1);
    layout->addLayout(selection);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    setTabOrder(lstQuestions, cmdSelectAll);
    setTabOrder(cmdSelectAll, cmdSelectNone);
    setTabOrder(cmdSelectNone, cmdHelp);
    setTabOrder(cmdHelp, cmdImport);
    setTabOrder(cmdImport, cmdCancel);
    lstQuestions->setFocus();
    resize(680, 440);
    // Sets the label once at the start and disables Import, because every row begins unticked and
    // the count is 0.
    updateTicked();
}

void frmImportQuestions::fillList()
{
    for (const Question& question : m_questions) {
        auto* item = new QTreeWidgetItem(lstQuestions);
        // Without ItemIsEditable, the user can tick a row but cannot edit its cells.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(OrderColumn, Qt::Unchecked);
        item->setText(OrderColumn, QString::number(question.order));
        item->setText(TitleColumn, question.title);
        item->setToolTip(TitleColumn, plainToolTip(question.question));
        item->setText(TypeColumn, question.type);
        item->setText(ColumnNameColumn, question.columnName);
        item->setToolTip(ColumnNameColumn, plainToolTip(question.columnName));
        // The count appears only for types that have items; other rows leave the cell blank rather
        // than showing 0.
        if (typeHasItems(question.type))
            item->setText(ItemsColumn, QString::number(question.items.size()));
        item->setTextAlignment(ItemsColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    // With no questions, topLevelItem(0) is null, so no row becomes current.
    lstQuestions->setCurrentItem(lstQuestions->topLevelItem(0));

    QHeaderView* header = lstQuestions->header();
    header->setStretchLastSection(false);
    // Columns start as Interactive so the content-based widths below stick. Title is then fixed at
    // 170, and Column name alone stretches to fill what is left.
    header->setSectionResizeMode(QHeaderView::Interactive);
    // A little air after the widest entry, so neighbouring columns do not run together.
    for (int column : {OrderColumn, TypeColumn, ItemsColumn}) {
        lstQuestions->resizeColumnToContents(column);
        lstQuestions->setColumnWidth(column, lstQuestions->columnWidth(column) + 12);
    }
    lstQuestions->headerItem()->setTextAlignment(ItemsColumn, Qt::AlignRight | Qt::AlignVCenter);
    lstQuestions->setColumnWidth(TitleColumn, 170);
    header->setSectionResizeMode(ColumnNameColumn, QHeaderView::Stretch);
}

void frmImportQuestions::tickAll(bool ticked)
{
    // Blocks itemChanged while every row is set, so updateTicked runs once at the end rather than
    // once per row.
    const QSignalBlocker quiet(lstQuestions);
    for (int row = 0; row < lstQuestions->topLevelItemCount(); ++row)
        lstQuestions->topLevelItem(row)->setCheckState(OrderColumn, ticked ? Qt::Checked : Qt::Unchecked);
    updateTicked();
}

int frmImportQuestions::tickedCount() const
{
    int count = 0;
    for (int row = 0; row < lstQuestions->topLevelItemCount(); ++row) {
        if (lstQuestions->topLevelItem(row)->checkState(OrderColumn) == Qt::Checked)
            ++count;
    }
    return count;
}

void frmImportQuestions::updateTicked()
{
    // Example: 2 of 7 rows ticked with room 5 gives "2 of 7 ticked; room for 5 more in your
    // Tessaly."
    const int ticked = tickedCount();
    lblTicked->setText(QStringLiteral("%1 of %2 ticked; room for %3 more in your Tessaly.")
                           .arg(ticked)
                           .arg(m_questions.size())
                           .arg(m_roomLeft));
    cmdImport->setEnabled(ticked > 0);
}

QList<Question> frmImportQuestions::tickedQuestions() const
{
    QList<Question> ticked;
    for (int row = 0; row < lstQuestions->topLevelItemCount(); ++row) {
        if (lstQuestions->topLevelItem(row)->checkState(OrderColumn) == Qt::Checked)
            ticked.append(m_questions.at(row));
    }
    return ticked;
}

void frmImportQuestions::cmdImport_Click()
{
    // Example: with room 3, ticking 5 shows the limit and keeps the dialog open; ticking exactly 3
    // fits and accepts.
    if (tickedCount() > m_roomLeft) {
        m_messages.inform(MessageIcon::Exclamation, programTitle, questionLimitMessage(m_roomLeft));
        return;
    }
    accept();
}

} // namespace tessaly
