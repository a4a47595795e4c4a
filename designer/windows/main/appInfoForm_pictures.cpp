#include "main/appInfoForm.h"

#include "widgets/LinkLabel.h"
#include "LoadImage.h"
#include "Resources.h"

#include <QPainter>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The window's pictures: icon, button pictures, step marks and the link labels' hand. The button
// pictures are decoded when a button is first drawn, so the steps not shown yet cost nothing at start.

namespace tessaly {

QPixmap appInfoForm::LoadImage(int id) const
{
    return tessaly::LoadImage(id);
}

namespace {

// Two blank pages, one over the other: a copy of a question.
QIcon duplicatePicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    const QPixmap page = resourceBitmap(105).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, page);
    painter.drawPixmap(8, 8, page);
    return QIcon(picture);
}

void showPicture(QAbstractButton* button, const QIcon& picture)
{
    button->setIcon(picture);
    button->setIconSize(picture.availableSizes().value(0));
}

} // namespace

void appInfoForm::loadPictures()
{
    setWindowIcon(resourceIcon(101));
    // The first and last step buttons never work, so they carry their grey pictures as well.
    showPicture(cmd1_Back, resourceBitmapIcon(101, 113));
    for (QPushButton* back : {cmd2_Back, cmd3_Back, cmd4_back})
        showPicture(back, resourceBitmapIcon(101));
    for (QPushButton* next : {cmd1_Next, cmd2_Next, cmd3_Next})
        showPicture(next, resourceBitmapIcon(102));
    showPicture(cmd4_next, resourceBitmapIcon(102, 114));

    showPicture(cmdUp, resourceBitmapIcon(103));
    showPicture(cmdDown, resourceBitmapIcon(104));
    showPicture(cmdAdd, resourceBitmapIcon(105));
    showPicture(cmdDel, resourceBitmapIcon(106));
    showPicture(cmdView, resourceBitmapIcon(107));
    showPicture(cmdBrowse, resourceBitmapIcon(108));
    showPicture(cmdDuplic, lazyIcon(duplicatePicture, QSize(32, 32)));
    showPicture(cmdToolbar[0], resourceBitmapIcon(109));
    showPicture(cmdToolbar[1], resourceBitmapIcon(110));
    showPicture(cmdToolbar[2], resourceBitmapIcon(111));

    showPicture(cmdCreateForm, lazyIcon([] { return QIcon(tessaly::LoadImage(113)); }, QSize(64, 64)));
}

// One decoded hand serves all thirteen link labels.
void appInfoForm::setupLinkLabels()
{
    const QCursor hand = resourceCursor(101);
    for (QLabel* label : m_linkLabels)
        label->setCursor(hand);
}

} // namespace tessaly
