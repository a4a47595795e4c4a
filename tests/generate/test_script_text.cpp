#include "Guid.h"
#include "ScriptText.h"

#include <QRegularExpression>
#include <QTest>

using namespace tessaly;

class TestScriptText : public QObject {
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void encoding_data();
    void encoding();
    void guid();
};

void TestScriptText::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "Plain text, with a comma" << "Plain text, with a comma";
    QTest::newRow("quotes") << "Is \"A\" better?" << "Is \\\"A\\\" better?";
    QTest::newRow("backslash already before a quote") << "\\\"x\\\"" << "\\\\\\\"x\\\\\\\"";
    QTest::newRow("folder") << "C:\\Data\\new" << "C:\\\\Data\\\\new";
    QTest::newRow("trailing backslash") << "end\\" << "end\\\\";
    QTest::newRow("line breaks") << "one\r\ntwo\nthree" << "one\\r\\ntwo\\nthree";
    QTest::newRow("escape-like letters stay") << "\\t and \\v" << "\\\\t and \\\\v";
    QTest::newRow("empty") << "" << "";
}

void TestScriptText::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeScriptText(text), escaped);
}

void TestScriptText::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "abc \"x\"\r\n" << QByteArray("abc \"x\"\r\n");
    QTest::newRow("windows-1252") << QString::fromUtf8("\u00e9\u00fc\u00df\u20ac\u00a9\u2019")
                                  << QByteArray("\xe9\xfc\xdf\x80\xa9\x92");
    QTest::newRow("not in windows-1252") << QString::fromUtf8("a\u2603b\u4e2dc") << QByteArray("a?b?c");
    QTest::newRow("outside the basic plane is one ?") << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QByteArray("?");
}

void TestScriptText::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeScriptText(text), bytes);
}

void TestScriptText::guid()
{
    const QString first = CreateGUID();
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QCOMPARE(first.size(), 38);
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    QVERIFY(CreateGUID() != first);
    QCOMPARE(guidDigits(QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}")),
             QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    QCOMPARE(guidDigits(QString()), QString());
}

QTEST_GUILESS_MAIN(TestScriptText)
#include "test_script_text.moc"
