/*
 * Builds a modal dialog that asks for the paper size and whether each question's handheld screen
 * is printed beside it. Export and Cancel are routed through the button box to accept and reject.
 * The caller reads letterPaper and withScreens after the dialog closes. Both read the live
 * widgets, so they give whatever the user left set.
 */
#include "exchange/frmExportPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {
// Shared by the combo's item list and letterPaper, so the comparison always matches the text that
// is offered.
const QString letterName = QStringLiteral("Letter");
}

frmExportPdf::frmExportPdf(bool letterFirst, QWidget* parent)
    : QDialog(parent)
    , cboPageSize(new QComboBox(this))
    , chkScreens(new QCheckBox(QStringLiteral("With &handheld screens"), this))
    , cmdExport(new QPushButton(QStringLiteral("&Export\u2026"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmExportPdf"));
    setWindowTitle(QStringLiteral("Export PDF"));
    cboPageSize->setObjectName(QStringLiteral("cboPageSize"));
    chkScreens->setObjectName(QStringLiteral("chkScreens"));
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    cboPageSize->addItems({QStringLiteral("A4"), letterName});
    // The index follows the order of addItems: A4 is 0 and Letter is 1.
    cboPageSize->setCurrentIndex(letterFirst ? 1 : 0);
    chkScreens->setToolTip(QStringLiteral("Puts each question's screen, as the handheld shows it, beside the "
                                          "question: for manuals and training."));

    auto* intro = new QLabel(QStringLiteral("The whole form on paper, to print and fill in by hand."), this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Paper size:"), cboPageSize);
    form->addRow(QString(), chkScreens);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdExport, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    // As the default button, Export is what Enter presses anywhere in the dialog.
    cmdExport->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

bool frmExportPdf::letterPaper() const
{
    // Compares the item text rather than the index, so the answer stays right if the items are
    // reordered, as long as Letter keeps this name.
    return cboPageSize->currentText() == letterName;
}

bool frmExportPdf::withScreens() const
{
    return chkScreens->isChecked();
}

} // namespace tessaly
