#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tessaly {

// What Export PDF… asks before the file: the paper size and whether each question's handheld screen
// goes beside it. Export answers Accepted.
class frmExportPdf : public QDialog {
    Q_OBJECT
public:
    // The size offered first is the one of the user's locale.
    explicit frmExportPdf(bool letterFirst, QWidget* parent = nullptr);

    bool letterPaper() const;
    bool withScreens() const;

    QComboBox* const cboPageSize;
    QCheckBox* const chkScreens;
    QPushButton* const cmdExport;
    QPushButton* const cmdCancel;
};

} // namespace tessaly
