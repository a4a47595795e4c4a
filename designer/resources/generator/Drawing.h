#pragma once

#include "AnswerType.h"

#include <QImage>
#include <QString>

// Every picture the designer embeds, drawn from scratch so that it can be redrawn at will.
QImage drawPalmScreen(tessaly::AnswerType type); // 160 x 160, one per answer type
QImage drawStatusMark(bool ticked);              // 20 x 20
QImage drawProductSymbol(int size);              // size x size, also the window icon
QImage drawMakerLogo();                          // 114 x 30
QImage drawButtonPicture(int id);                // bitmaps 101..116
QImage drawHandCursor();                         // 32 x 32, hot spot in the "HotSpot" text key
