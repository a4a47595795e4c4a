#include "appInfoForm.h"

#include "LoadImage.h"
#include "Resources.h"

#include <QPainter>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The window's pictures: icon, button pictures, step marks and the link labels' hand.

namespace tessaly {

QPixmap appInfoForm::LoadImage(int id) const
{
    return tessaly::LoadImage(id);
}

namespace {

// Two blank pages, one over the other: a copy of a question.
QPixmap duplicatePicture()
{
    const QPixmap page = resourceBitmap(105).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, page);
    painter.drawPixmap(8, 8, page);
    return picture;
}

} // namespace

void appInfoForm::loadPictures()
{
    setWindowIcon(resourceIcon(101));
    auto picture = [](QAbstractButton* button, int id) {
        const QPixmap bitmap = resourceBitmap(id);
        button->setIcon(QIcon(bitmap));
        button->setIconSize(bitmap.size());
    };
    // The first and last step buttons never work, so they carry their grey pictures as well.
    QIcon firstBack(resourceBitmap(101));
    firstBack.addPixmap(resourceBitmap(113), QIcon::Disabled);
    cmd1_Back->setIcon(firstBack);
    cmd1_Back->setIconSize(QSize(32, 32));
    for (QPushButton* back : {cmd2_Back, cmd3_Back, cmd4_back})
        picture(back, 101);
    for (QPushButton* next : {cmd1_Next, cmd2_Next, cmd3_Next})
        picture(next, 102);
    QIcon lastNext(resourceBitmap(102));
    lastNext.addPixmap(resourceBitmap(114), QIcon::Disabled);
    cmd4_next->setIcon(lastNext);
    cmd4_next->setIconSize(QSize(32, 32));

    picture(cmdUp, 103);
    picture(cmdDown, 104);
    picture(cmdAdd, 105);
    picture(cmdDel, 106);
    picture(cmdView, 107);
    picture(cmdBrowse, 108);
    cmdDuplic->setIcon(QIcon(duplicatePicture()));
    cmdDuplic->setIconSize(QSize(32, 32));
    picture(cmdToolbar[0], 109);
    picture(cmdToolbar[1], 110);
    picture(cmdToolbar[2], 111);

    const QPixmap symbol = LoadImage(113);
    cmdCreateForm->setIcon(QIcon(symbol));
    cmdCreateForm->setIconSize(symbol.size());
}

void appInfoForm::setupLinkLabels()
{
    for (QLabel* label : m_linkLabels)
        label->setCursor(resourceCursor(101));
}

} // namespace tessaly
