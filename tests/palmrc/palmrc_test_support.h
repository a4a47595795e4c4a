#pragma once

#include "palmrc/compiler.h"

#include <QByteArray>
#include <QString>

// "0001 000a" -> bytes; spaces and line breaks are ignored.
QByteArray hexBytes(const char* hex);
QByteArray toQBytes(const palmrc::Bytes& bytes);

palmrc::CompileResult compile(const QByteArray& script);

// The data of the first resource of `type`, or an empty array when there is none.
QByteArray resourceData(const palmrc::CompileResult& result, const char* type);

// Compiles `objects` inside one plain form and returns the record of object `index`.
QByteArray formRecord(const QByteArray& objects, int index);

// The text of every diagnostic, one per line, as "LINE: warning|error: TEXT".
QString diagnosticsText(const palmrc::CompileResult& result);
