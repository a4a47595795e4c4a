// The one windows-1252 table, both ways, against the platform's own converter (ICU in Debian's Qt):
// every byte decodes to the character the platform gives, and every character the code page holds
// encodes back to its byte; what it lacks becomes "?" in the compiler's and the designer's encoders.
#include "Windows1252.h"
#include "palmrc/cp1252.h"

#include <QStringDecoder>
#include <QTest>

using namespace tessaly;

class TestWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void agreesWithThePlatform()
    {
        QStringDecoder platform("windows-1252");
        if (!platform.isValid())
            QSKIP("this Qt has no windows-1252 converter to compare with");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString expected = platform.decode(QByteArrayView(&byte, 1));
            QCOMPARE(expected.size(), 1);
            const std::string_view one(&byte, 1);
            QCOMPARE(fromWindows1252(one), expected);
            const char16_t c = expected.at(0).unicode();
            // The five unassigned bytes come back as C1 controls, which are not taken as held.
            const bool held = b == 0 || b < 0x80 || c > 0x9F;
            QCOMPARE(int(windows1252Byte(c)), held ? b : 0);
            QCOMPARE(int(palmrc::unicodeToCp1252(c)), held ? b : 0);
        }
    }

    void bothEncodersReplaceWhatIsLacking()
    {
        const QString text = QString::fromUtf8("a\u20ac\u00e9\u03a9\U0001F642z");
        const QByteArray expected("a\x80\xe9??z");
        QCOMPARE(toWindows1252(text), expected);
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(
            QByteArray::fromStdString(palmrc::utf8ToCp1252(std::string_view(utf8.constData(), size_t(utf8.size())))),
            expected);
        QCOMPARE(fromWindows1252(std::string_view("a\x80\xe9z")), QString::fromUtf8("a\u20ac\u00e9z"));
    }
};

QTEST_APPLESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
