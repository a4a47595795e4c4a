/*
 * Helpers shared by the compiler tests: they compile a script held in a QByteArray, take a
 * resource by type, cut one object record out of a compiled form and render diagnostics as text
 * that QCOMPARE can show.
 */
#include "palmrc_test_support.h"

#include <QStringList>
#include <QtEndian>

QByteArray hexBytes(const char* hex)
{
    QByteArray compact(hex);
    // Spaces and line breaks are dropped first, so expected bytes can be grouped and spread over
    // lines.
    compact.replace(' ', "").replace('\n', "");
    return QByteArray::fromHex(compact);
}

QByteArray toQBytes(const palmrc::Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

palmrc::CompileResult compile(const QByteArray& script)
{
    return palmrc::compileScript(std::string_view(script.constData(), static_cast<std::size_t>(script.size())));
}

QByteArray resourceData(const palmrc::CompileResult& result, const char* type)
{
    for (const palmrc::Resource& r : result.resources)
        if (palmrc::typeText(r.type) == type)
            return toQBytes(r.data);
    return {};
}

QByteArray formRecord(const QByteArray& objects, int index)
{
    const palmrc::CompileResult result
        = compile("FORM ID 1 AT (0 0 160 160) NOFRAME NOSAVEBEHIND\nBEGIN\n" + objects + "\nEND\n");
    const QByteArray form = resourceData(result, "tFRM");
    // Too short to hold the object count read at byte 62.
    if (form.size() < 68)
        return {};
    const int count = qFromBigEndian<quint16>(form.constData() + 62);
    if (index >= count)
        return {};
    // Object entries are 6 bytes each from byte 68, with the record offset in their last four
    // bytes: entry 1's offset is read at 76.
    auto offsetOf = [&](int i) { return static_cast<int>(qFromBigEndian<quint32>(form.constData() + 68 + 6 * i + 2)); };
    const int begin = offsetOf(index);
    // The last record runs to the end of the form, so any pad byte after it stays in it.
    const int end = index + 1 < count ? offsetOf(index + 1) : static_cast<int>(form.size());
    return form.mid(begin, end - begin);
}

QString diagnosticsText(const palmrc::CompileResult& result)
{
    QStringList lines;
    for (const palmrc::Diagnostic& d : result.diagnostics)
        lines << QStringLiteral("%1: %2: %3")
                     .arg(d.line)
                     .arg(d.kind == palmrc::Diagnostic::Kind::Error ? "error" : "warning")
                     .arg(QString::fromLatin1(d.text.data(), static_cast<qsizetype>(d.text.size())));
    return lines.join('\n');
}
