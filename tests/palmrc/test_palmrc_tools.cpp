// The pilrc and build-prc programs run as the designer runs them, against the golden fixtures.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Each private slot runs pilrc or build-prc as a child process in a temporary folder. It then
// checks the exit code, standard error, the bytes written and the files left behind; each _data
// slot fills the rows its namesake reads.
class TestPalmrcTools : public QObject {
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void roPathFollowsTheScript_data();
    void roPathFollowsTheScript();
    void failedCompileKeepsTheOldRo();
    void largeResourcesArriveWhole();
    void buildPrcFailures_data();
    void buildPrcFailures();
    void databaseNameIsWindows1252_data();
    void databaseNameIsWindows1252();
    void datesAreLocalWallClockTime();
    void duplicateResources();
    void helpAndVersion_data();
    void helpAndVersion();
    void badCommandLines_data();
    void badCommandLines();
    void dashEndsTheOptions_data();
    void dashEndsTheOptions();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void pilrcKeepsItsScript_data();
    void pilrcKeepsItsScript();
};

namespace {

// Added to seconds since the Unix epoch to give the Palm timestamps that build-prc writes at
// offsets 36 and 40.
constexpr qint64 palmEpochOffset = 2082844800;

// exitCode stays -1 when the process did not start, ran past the timeout or crashed; out and err
// are then empty.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts program in folder with env and waits up to 60 seconds. Only a normal exit fills the Run,
// so a crash or a timeout shows as exit code -1.
Run run(const QString& program, const QStringList& args, const QString& folder,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Compiles folder/name.rcp with folder as both include folder and working directory. With no
// output named, pilrc picks the .ro path itself, next to the script, as roPathFollowsTheScript
// checks.
Run pilrc(const QString& folder, const QString& name)
{
    return run(PILRC_PATH, {"-ro", "-I", folder, folder + "/" + name + ".rcp"}, folder);
}

Run buildPrc(const QString& folder, const QString& output, const QByteArray& name, const QStringList& inputs,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    // Fixed arguments for every test: type tsrm, the hidden flag, no resource check, then output,
    // name and creator Tvlc; the input .ro files follow.
    QStringList args{"-t", "tsrm", "--hidden", "--no-check-resources", output, QString::fromUtf8(name), "Tvlc"};
    return run(BUILD_PRC_PATH, args + inputs, folder, env);
}

// Empty both when the file cannot be opened and when it is empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QString fixturesDir()
{
    return qEnvironmentVariable("TESSALY_PALM_FIXTURES");
}

// Takes data by value and zeroes `length` bytes from `from`, stopping at the end. Two files can
// then be compared with a field that differs per run blanked out.
QByteArray masked(QByteArray data, int from, int length)
{
    for (int i = from; i < from + length && i < data.size(); ++i)
        data[i] = 0;
    return data;
}

// The current local wall-clock time in Palm seconds: UTC seconds plus the local offset plus
// palmEpochOffset. In a zone nine hours ahead this is 32400 more than the UTC value.
quint32 palmNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return quint32(now.toSecsSinceEpoch() + now.offsetFromUtc() + palmEpochOffset);
}

// Splits output into trimmed non-empty lines, so a trailing newline or a CR before each newline
// does not affect comparisons.
QStringList lines(const QByteArray& text)
{
    QStringList result = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
    for (QString& line : result)
        line = line.trimmed();
    return result;
}

// Returns each text of the tool's "messages" array, with `drop` removed from its start when
// present and `prefix` put in front. Paths and program names recorded with the fixture thus become
// those of this run.
QStringList messageTexts(const QJsonObject& tool, const QString& prefix, const QString& drop = {})
{
    QStringList result;
    for (const QJsonValue& m : tool.value("messages").toArray()) {
        QString text = m.toObject().value("text").toString();
        if (!drop.isEmpty() && text.startsWith(drop))
            text.remove(0, drop.size());
        result << prefix + text;
    }
    return result;
}

// "TYPE ID" and the data of each resource of a database, in list order.
QList<QPair<QByteArray, QByteArray>> resourcesOf(const QByteArray& db)
{
    QList<QPair<QByteArray, QByteArray>> result;
    // The first 78 bytes hold the database header, with the resource count in the big-endian word
    // at 76; anything shorter yields no resources.
    if (db.size() < 78)
        return result;
    const int count = qFromBigEndian<quint16>(db.constData() + 76);
    // Each entry is 10 bytes at 78 + 10i: four type bytes, a two-byte id and a four-byte data
    // offset. A resource runs to the next entry's offset, and the last one, where i equals count,
    // runs to the end of the file.
    auto offsetOf = [&](int i) {
        return i < count ? qsizetype(qFromBigEndian<quint32>(db.constData() + 78 + 10 * i + 6)) : db.size();
    };
    // Stops at count or at the first entry that would not fit in the file.
    for (int i = 0; i < count && 78 + 10 * (i + 1) <= db.size(); ++i)
        result.append({db.mid(78 + 10 * i, 4) + " "
                + QByteArray::number(qFromBigEndian<quint16>(db.constData() + 78 + 10 * i + 4)),
            db.mid(offsetOf(i), offsetOf(i + 1) - offsetOf(i))});
    return result;
}

} // namespace

void TestPalmrcTools::fixtures_data()
{
    QTest::addColumn<QString>("caseDir");
    // index.json is an array of objects whose "case" names a subfolder. With no cases, one row
    // with an empty path is added, which the test turns into a failure.
    const QJsonArray cases = QJsonDocument::fromJson(readFile(fixturesDir() + "/index.json")).array();
    if (cases.isEmpty())
        QTest::newRow("fixtures missing") << QString();
    for (const QJsonValue& c : cases) {
        const QString name = c.toObject().value("case").toString();
        QTest::newRow(qPrintable(name)) << fixturesDir() + "/" + name;
    }
}

void TestPalmrcTools::fixtures()
{
    QFETCH(QString, caseDir);
    QVERIFY2(!caseDir.isEmpty(), qPrintable("no index.json in " + fixturesDir()));
    // meta.json names the form and records, for each tool, the expected exit code, the messages
    // and whether the file was written.
    const QJsonObject meta = QJsonDocument::fromJson(readFile(caseDir + "/meta.json")).object();
    const QString name = meta.value("form_name").toString();
    const QJsonObject pilrcMeta = meta.value("pilrc").toObject();
    const QJsonObject buildMeta = meta.value("build_prc").toObject();

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString prog = tmp.path() + "/prog";
    const QString out = tmp.path() + "/out";
    QVERIFY(QDir().mkpath(prog) && QDir().mkpath(out));
    // The script is copied under the form's name, so pilrc writes name.ro beside it in prog.
    QVERIFY(QFile::copy(caseDir + "/script.rcp", prog + "/" + name + ".rcp"));

    const Run compiled = pilrc(prog, name);
    QCOMPARE(compiled.exitCode, pilrcMeta.value("exit_code").toInt());
    // The fixture's messages lack the folder, so the prog path is put in front of each one.
    QCOMPARE(lines(compiled.err), messageTexts(pilrcMeta, prog + "/"));

    const QString roPath = prog + "/" + name + ".ro";
    QCOMPARE(QFile::exists(roPath), pilrcMeta.value("ro_written").toBool());
    if (QFile::exists(roPath)) {
        const QByteArray ro = readFile(roPath);
        // The first 32 bytes hold the .ro path, which differs on every run, so they are blanked
        // for the comparison with the fixture and checked on their own: the path cut to 31 bytes
        // and padded with NUL to 32.
        QCOMPARE(masked(ro, 0, 32), masked(readFile(caseDir + "/expected.ro"), 0, 32));
        QCOMPARE(ro.left(32), roPath.toUtf8().left(31).leftJustified(32, '\0'));
    }

    // before and after bracket the run, so the creation time that build-prc writes must fall
    // between them.
    const quint32 before = palmNow();
    const Run built = buildPrc(prog, out + "/" + name + ".prc", name.toUtf8(), {name + ".ro"});
    const quint32 after = palmNow();
    QCOMPARE(built.exitCode, buildMeta.value("exit_code").toInt());
    // The fixture's messages start with "build-prc", which is replaced by this run's program path.
    QCOMPARE(lines(built.err), messageTexts(buildMeta, BUILD_PRC_PATH, "build-prc"));

    const QString prcPath = out + "/" + name + ".prc";
    QCOMPARE(QFile::exists(prcPath), buildMeta.value("prc_written").toBool());
    if (QFile::exists(prcPath)) {
        const QByteArray prc = readFile(prcPath);
        // Bytes 36 to 39 and 40 to 43 hold times that change on each run, so they are blanked
        // before comparing; both must be equal and within the window of the run.
        QCOMPARE(masked(masked(prc, 36, 4), 40, 4), masked(masked(readFile(caseDir + "/expected.prc"), 36, 4), 40, 4));
        const quint32 created = qFromBigEndian<quint32>(prc.constData() + 36);
        QCOMPARE(qFromBigEndian<quint32>(prc.constData() + 40), created);
        QVERIFY2(created >= before && created <= after, qPrintable(QString::number(created)));
    }

    QStringList expectedFiles;
    for (const QJsonValue& f : meta.value("files_left_in_program_folder").toArray())
        expectedFiles << f.toString();
    // The files in prog, sorted by name, must match the list recorded in meta.json, so neither
    // tool leaves extra files there.
    QCOMPARE(QDir(prog).entryList(QDir::Files, QDir::Name), expectedFiles);
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), buildMeta.value("prc_written").toBool() ? 1 : 0);
}

void TestPalmrcTools::roPathFollowsTheScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("ro");

    // The .ro path drops a .rcp extension in any letter case and otherwise appends ".ro" to the
    // whole name, so x.txt gives x.txt.ro.
    QTest::newRow("rcp") << "Tiny.rcp"
                         << "Tiny.ro";
    QTest::newRow("upper case") << "Tiny.RCP"
                                << "Tiny.ro";
    QTest::newRow("mixed case") << "Tiny.Rcp"
                                << "Tiny.ro";
    QTest::newRow("other extension") << "x.txt"
                                     << "x.txt.ro";
    QTest::newRow("in a subfolder") << "sub/Form.rcp"
                                    << "sub/Form.ro";
    // The file still lands at the full path; only the name field inside it is cut.
    QTest::newRow("long path is cut to 31 bytes") << "a-rather-long-folder-name/Survey1.rcp"
                                                  << "a-rather-long-folder-name/Survey1.ro";
}

void TestPalmrcTools::roPathFollowsTheScript()
{
    QFETCH(QString, script);
    QFETCH(QString, ro);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Makes the script's folder, for the row with a subfolder.
    QVERIFY(QDir(tmp.path()).mkpath(QFileInfo(tmp.path() + "/" + script).path()));
    // The smallest script used here: one version resource.
    QVERIFY(writeFile(tmp.path() + "/" + script, "version id 1 \"1.0\"\r\n"));

    // No output is named, so pilrc chooses it from the script path.
    const Run r = run(PILRC_PATH, {"-ro", script}, tmp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QByteArray data = readFile(tmp.path() + "/" + ro);
    // 78 header bytes, one 10-byte list entry, two zero bytes after the list and the four bytes of
    // "1.0" with its NUL.
    QCOMPARE(data.size(), 78 + 10 + 2 + 4);
    // The name field holds the .ro path as given on the command line, cut to 31 bytes and padded
    // with NUL to 32.
    QCOMPARE(data.left(32), ro.toUtf8().left(31).leftJustified(32, '\0'));
}

void TestPalmrcTools::failedCompileKeepsTheOldRo()
{
    // Three failures, none of which may touch existing files: a script that does not parse, a
    // script that does not exist, and an output in a folder that does not exist.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/Bad.rcp",
        "version id 1 \"1.0\"\r\nFORM ID 1 AT (0 0 160 160)\r\nBEGIN\r\nWrong Type\r\nEND\r\n"));
    QVERIFY(writeFile(tmp.path() + "/Bad.ro", "old"));

    const Run r = pilrc(tmp.path(), "Bad");
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(lines(r.err), QStringList{tmp.path() + "/Bad.rcp:4: error: Unknown token: Wrong"});
    // The old .ro keeps its contents and no other file appears.
    QCOMPARE(readFile(tmp.path() + "/Bad.ro"), QByteArray("old"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files, QDir::Name), QStringList({"Bad.rcp", "Bad.ro"}));

    const Run missing = pilrc(tmp.path(), "Absent");
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(lines(missing.err),
        QStringList{tmp.path() + "/Absent.rcp: error: can't read the script: No such file or directory"});
    // A missing script writes nothing either, so the folder still holds only Bad.rcp and Bad.ro.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), 2);

    QVERIFY(writeFile(tmp.path() + "/Good.rcp", "version id 1 \"1.0\"\r\n"));
    const QString unwritable = tmp.path() + "/missing/Good.ro";
    // The output is named explicitly, inside a missing folder.
    const Run nowhere = run(PILRC_PATH, {"-ro", tmp.path() + "/Good.rcp", unwritable}, tmp.path());
    QCOMPARE(nowhere.exitCode, 1);
    QCOMPARE(lines(nowhere.err), QStringList{"pilrc: can't write '" + unwritable + "': No such file or directory"});
}

void TestPalmrcTools::largeResourcesArriveWhole()
{
    // Larger than the pieces both programs copy at a time, and reordered by build-prc.
    auto letters = [](int size, char first, int period) {
        QByteArray text(size, '\0');
        for (int i = 0; i < size; ++i)
            text[i] = char(first + i % period);
        return text;
    };
    const QByteArray z = letters(70000, 'a', 26);
    const QByteArray a = letters(140001, 'A', 23);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/Big.rcp",
        "hex \"zzzz\" ID 1 \"" + z + "\"\r\nhex \"aaaa\" ID 2 \"" + a + "\"\r\nhex \"mmmm\" ID 3 0x01\r\n"));
    QCOMPARE(pilrc(tmp.path(), "Big").exitCode, 0);
    // pilrc keeps the resources in script order.
    const QList<QPair<QByteArray, QByteArray>> inScriptOrder{{"zzzz 1", z}, {"aaaa 2", a}, {"mmmm 3", "\x01"}};
    QCOMPARE(resourcesOf(readFile(tmp.path() + "/Big.ro")), inScriptOrder);
    // The .ro holds the header, three list entries, two bytes and then the three data blocks back
    // to back, with nothing between them.
    QCOMPARE(readFile(tmp.path() + "/Big.ro").size(), 78 + 3 * 10 + 2 + z.size() + a.size() + 1);

    QCOMPARE(buildPrc(tmp.path(), tmp.path() + "/Big.prc", "Big", {"Big.ro"}).exitCode, 0);
    // build-prc writes the resources sorted by type, so aaaa comes first and zzzz last.
    const QList<QPair<QByteArray, QByteArray>> sorted{{"aaaa 2", a}, {"mmmm 3", "\x01"}, {"zzzz 1", z}};
    QCOMPARE(resourcesOf(readFile(tmp.path() + "/Big.prc")), sorted);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files, QDir::Name), QStringList({"Big.prc", "Big.rcp", "Big.ro"}));
}

void TestPalmrcTools::buildPrcFailures_data()
{
    QTest::addColumn<QByteArray>("ro");
    QTest::addColumn<QStringList>("extraArgs");
    QTest::addColumn<QString>("message");

    // A hand-made .ro with one tver resource. "truncated list" keeps 80 of its bytes, fewer than
    // the 78 + 10 = 88 that reach the end of its list.
    const QByteArray tiny = QByteArray(32, '\0') + QByteArray::fromHex("0001 0001").replace(' ', "")
        + QByteArray(40, '\0') + QByteArray::fromHex("0001") + QByteArray("tver")
        + QByteArray::fromHex("0001 0000 0058") + QByteArray(2, '\0') + "1\0";
    QTest::newRow("missing") << QByteArray() << QStringList()
                             << "PROGRAM: can't read raw file 'In.ro': No such file or directory";
    QTest::newRow("empty") << QByteArray("") << QStringList()
                           << "In.ro: database header (or record count) is truncated";
    QTest::newRow("truncated list") << tiny.left(80) << QStringList()
                                    << "In.ro: database header (or record count) is truncated";
    // With --check in place of --no-check-resources, build-prc requires a code resource and fails
    // without one.
    QTest::newRow("resources checked") << tiny << QStringList{"--check"} << "OUT: resource 'code' #1 is missing";
}

void TestPalmrcTools::buildPrcFailures()
{
    QFETCH(QByteArray, ro);
    QFETCH(QStringList, extraArgs);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The "missing" row writes no input at all.
    if (QTest::currentDataTag() != QByteArray("missing"))
        QVERIFY(writeFile(tmp.path() + "/In.ro", ro));
    const QString output = tmp.path() + "/Out.prc";
    // A file already at the output path must keep its contents when build-prc fails.
    QVERIFY(writeFile(output, "previous database"));

    QStringList args{"-t", "tsrm", "--hidden"};
    if (extraArgs.isEmpty())
        args << "--no-check-resources";
    const Run r = run(BUILD_PRC_PATH, args + QStringList{output, "Out", "Tvlc", "In.ro"}, tmp.path());
    QCOMPARE(r.exitCode, 1);
    // PROGRAM and OUT in the row text stand for the program path and the output path.
    message.replace("PROGRAM", BUILD_PRC_PATH).replace("OUT", output);
    QCOMPARE(lines(r.err), QStringList{message});
    QCOMPARE(readFile(output), QByteArray("previous database"));
    // Only Out.prc remains for the missing input; Out.prc and In.ro remain otherwise.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), QTest::currentDataTag() == QByteArray("missing") ? 1 : 2);
}

void TestPalmrcTools::databaseNameIsWindows1252_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("cut");

    // The UTF-8 name is stored in Windows-1252: "ê", C3 AA in UTF-8, becomes the single byte EA,
    // and the euro sign E2 82 AC becomes 80.
    QTest::newRow("accented") << QByteArray("Enqu\xc3\xaate") << QByteArray("Enqu\xeate").leftJustified(32, '\0')
                              << false;
    QTest::newRow("euro sign") << QByteArray("\xe2\x82\xac"
                                             "uro")
                               << QByteArray("\x80uro").leftJustified(32, '\0') << false;
    // A character outside the code page is written as '?'.
    QTest::newRow("not in the code page")
        << QByteArray("\xe6\x97\xa5x") << QByteArray("?x").leftJustified(32, '\0') << false;
    // The field's last byte is the NUL that ends the name on the handheld.
    QTest::newRow("31 characters fill the field") << QByteArray(31, 'n') << QByteArray(31, 'n') + '\0' << false;
    QTest::newRow("31 accented characters")
        << QByteArray("\xc3\xa9").repeated(31) << QByteArray(31, '\xe9') + '\0' << false;
    // cut says whether the converted name is longer than 31 bytes. 31 "é" are 62 bytes of UTF-8
    // but 31 once converted, so there is no warning, while 33 euro signs convert to 33 bytes and
    // are cut to 31.
    QTest::newRow("32 characters") << QByteArray(32, 'n') << QByteArray(31, 'n') + '\0' << true;
    QTest::newRow("40 characters") << QByteArray(40, 'n') << QByteArray(31, 'n') + '\0' << true;
    QTest::newRow("33 euro signs") << QByteArray("\xe2\x82\xac").repeated(33) << QByteArray(31, '\x80') + '\0' << true;
}

void TestPalmrcTools::databaseNameIsWindows1252()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, field);
    QFETCH(bool, cut);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/T.rcp", "version id 1 \"1.0\"\r\n"));
    QCOMPARE(pilrc(tmp.path(), "T").exitCode, 0);
    const Run r = buildPrc(tmp.path(), tmp.path() + "/T.prc", name, {"T.ro"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readFile(tmp.path() + "/T.prc").left(32), field);
    // The warning quotes the name as it was given, in UTF-8.
    const QStringList warnings = cut
        ? QStringList{QStringLiteral(BUILD_PRC_PATH) + ": warning: the database name '" + QString::fromUtf8(name)
            + "' is longer than 31 bytes; only the first 31 are kept"}
        : QStringList();
    QCOMPARE(lines(r.err), warnings);
}

void TestPalmrcTools::datesAreLocalWallClockTime()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/T.rcp", "version id 1 \"1.0\"\r\n"));
    QCOMPARE(pilrc(tmp.path(), "T").exitCode, 0);

    // Runs build-prc with TZ set to zone and returns the creation time at offset 36, or -1 when
    // the run fails or the file is too short. Each zone writes its own file, UTC.prc or JST.prc.
    auto stampIn = [&](const QString& zone) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TZ", zone);
        const Run r = buildPrc(tmp.path(), tmp.path() + "/" + zone.left(3) + ".prc", "T", {"T.ro"}, env);
        const QByteArray prc = readFile(tmp.path() + "/" + zone.left(3) + ".prc");
        return r.exitCode == 0 && prc.size() > 44 ? qint64(qFromBigEndian<quint32>(prc.constData() + 36)) : -1;
    };
    // In UTC the stamp must equal the Unix time plus palmEpochOffset, within the seconds the run
    // took.
    const qint64 utcBefore = QDateTime::currentSecsSinceEpoch() + palmEpochOffset;
    const qint64 utc = stampIn("UTC");
    // JST-9 is the POSIX TZ form for a zone nine hours ahead of UTC.
    const qint64 tokyo = stampIn("JST-9");
    const qint64 utcAfter = QDateTime::currentSecsSinceEpoch() + palmEpochOffset;
    QVERIFY(utc >= utcBefore && utc <= utcAfter);
    // Tokyo is nine hours ahead; the two runs may straddle a second boundary.
    QVERIFY2(tokyo - utc >= 32400 && tokyo - utc <= 32400 + (utcAfter - utcBefore),
        qPrintable(QString::number(tokyo - utc)));
}

void TestPalmrcTools::duplicateResources()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // pilrc keeps both copies of a repeated HEX resource; build-prc keeps the later one of a file
    // and, across files, the one read first.
    QVERIFY(writeFile(tmp.path() + "/A.rcp", "hex \"abcd\" ID 1 0x01\r\nhex \"abcd\" ID 1 0x02\r\n"));
    QVERIFY(writeFile(tmp.path() + "/B.rcp", "hex \"abcd\" ID 1 0x03\r\nhex \"abcd\" ID 2 0x04\r\n"));
    QCOMPARE(pilrc(tmp.path(), "A").exitCode, 0);
    QCOMPARE(pilrc(tmp.path(), "B").exitCode, 0);
    // pilrc keeps both copies, so the count word at 76 is 2.
    QCOMPARE(readFile(tmp.path() + "/A.ro").mid(76, 2), QByteArray::fromHex("0002"));

    const Run r = buildPrc(tmp.path(), tmp.path() + "/AB.prc", "AB", {"A.ro", "B.ro"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(lines(r.err),
        QStringList{QStringLiteral(BUILD_PRC_PATH)
            + ": warning: B.ro: resource 'abcd' #1 was already read from an earlier file; ignored"});
    const QByteArray prc = readFile(tmp.path() + "/AB.prc");
    // From byte 76: count 2, then entry abcd #1 with its data at 0x64 and abcd #2 with its data at
    // 0x65. 76 + 2 + 2 × 10 = 98, and two zero bytes bring the data to 100. The data is 02, the
    // later copy from A.ro, then 04 from B.ro.
    QCOMPARE(prc.mid(76),
        QByteArray::fromHex("0002 61626364 0001 00000064 61626364 0002 00000065 0000 02 04").replace(' ', ""));
}

void TestPalmrcTools::helpAndVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    // Four rows: each program with each option.
    for (const char* option : {"--help", "--version"}) {
        QTest::addRow("pilrc %s", option) << QStringLiteral(PILRC_PATH) << option;
        QTest::addRow("build-prc %s", option) << QStringLiteral(BUILD_PRC_PATH) << option;
    }
}

void TestPalmrcTools::helpAndVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    const Run r = run(program, {option}, QDir::tempPath());
    QCOMPARE(r.exitCode, 0);
    // Both programs print the same banner on standard output for both options.
    QVERIFY2(r.out.contains("Tessaly's compiler for the designer's script subset"), r.out.constData());
}

void TestPalmrcTools::badCommandLines_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("pilrc without arguments")
        << QStringLiteral(PILRC_PATH) << QStringList() << "pilrc: only -ro output is supported";
    QTest::newRow("pilrc without script")
        << QStringLiteral(PILRC_PATH) << QStringList{"-ro"} << "pilrc: expected one script and at most one output file";
    QTest::newRow("pilrc -I without folder")
        << QStringLiteral(PILRC_PATH) << QStringList{"-ro", "x.rcp", "-I"} << "pilrc: -I needs a folder";
    // An output without .prc is refused with the usage line.
    QTest::newRow("build-prc output not .prc")
        << QStringLiteral(BUILD_PRC_PATH) << QStringList{"-t", "tsrm", "Out.pdb", "Out", "Tvlc", "In.ro"}
        << QStringLiteral(BUILD_PRC_PATH) + ": expected OUTPUT.prc NAME CREATOR FILE.ro...";
    QTest::newRow("build-prc short creator")
        << QStringLiteral(BUILD_PRC_PATH) << QStringList{"-t", "tsrm", "Out.prc", "Out", "Tv", "In.ro"}
        << QStringLiteral(BUILD_PRC_PATH) + ": the creator 'Tv' must be four characters";
    QTest::newRow("build-prc unknown option")
        << QStringLiteral(BUILD_PRC_PATH) << QStringList{"--frobnicate", "Out.prc", "Out", "Tvlc", "In.ro"}
        << QStringLiteral(BUILD_PRC_PATH) + ": unknown option '--frobnicate'";
}

void TestPalmrcTools::badCommandLines()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const Run r = run(program, args, tmp.path());
    QCOMPARE(r.exitCode, 1);
    // Only the first error line is compared.
    QCOMPARE(lines(r.err).value(0), message);
    // A refused command line must not create any file.
    QVERIFY(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

void TestPalmrcTools::dashEndsTheOptions_data()
{
    QTest::addColumn<QString>("name");
    // Names that would otherwise be read as options.
    QTest::newRow("-Survey") << "-Survey";
    QTest::newRow("-h") << "-h";
    QTest::newRow("--version") << "--version";
    QTest::newRow("--") << "--";
}

// After "--" a script, a database or a name may start with '-', as a form name may.
void TestPalmrcTools::dashEndsTheOptions()
{
    QFETCH(QString, name);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(writeFile(tmp.path() + "/" + name + ".rcp", "version id 1 \"1.0\"\r\n"));
    // "--" ends pilrc's options, so a script name starting with '-' is taken as a file.
    const Run compiled = run(PILRC_PATH, {"-ro", "--", name + ".rcp"}, tmp.path());
    QVERIFY2(compiled.exitCode == 0, compiled.err.constData());
    QVERIFY(QFileInfo::exists(tmp.path() + "/" + name + ".ro"));

    const Run built = run(BUILD_PRC_PATH,
        {"-t", "tsrm", "--no-check-resources", "--", name + ".prc", name, "Tvlc", name + ".ro"}, tmp.path());
    QVERIFY2(built.exitCode == 0, built.err.constData());
    // The database name field starts with the name and its NUL.
    QCOMPARE(readFile(tmp.path() + "/" + name + ".prc").left(name.size() + 1), name.toLatin1() + '\0');
}

void TestPalmrcTools::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("kind");
    // Six rows: each tool with a folder, a FIFO and a device as input.
    for (const char* tool : {"pilrc", "build-prc"}) {
        for (const char* kind : {"folder", "fifo", "device"})
            QTest::addRow("%s %s", tool, kind) << tool << kind;
    }
}

// A FIFO would keep the tool waiting for ever and /dev/zero would pass for an endless or empty file.
void TestPalmrcTools::onlyRegularFilesAreRead()
{
    QFETCH(QString, tool);
    QFETCH(QString, kind);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // pilrc reads a script and build-prc reads a .ro, so the input gets the matching extension.
    QString input = tmp.path() + (tool == "pilrc" ? "/In.rcp" : "/In.ro");
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(input));
    } else if (kind == "fifo") {
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading waits for a writer, and none ever comes.
        QCOMPARE(mkfifo(QFile::encodeName(input).constData(), 0600), 0);
#else
        QSKIP("no FIFOs here");
#endif
    } else {
        // The device is used as it stands rather than created in tmp.
        input = "/dev/zero";
        if (!QFileInfo::exists(input))
            QSKIP("no /dev/zero here");
    }

    const QString output = tmp.path() + (tool == "pilrc" ? "/Out.ro" : "/Out.prc");
    QProcess process;
    process.setWorkingDirectory(tmp.path());
    if (tool == "pilrc")
        process.start(PILRC_PATH, {"-ro", input, output});
    else
        process.start(BUILD_PRC_PATH, {"-t", "tsrm", "--no-check-resources", output, "Out", "Tvlc", input});
    // Waits at most 30 seconds and kills a tool that is still running, so a blocked read fails
    // this test instead of hanging it.
    const bool finished = process.waitForFinished(30000);
    if (!finished)
        process.kill();
    QVERIFY2(finished, "the tool did not finish");
    QCOMPARE(process.exitCode(), 1);
    const QString expected = tool == "pilrc"
        ? input + ": error: can't read the script: not a regular file"
        : QStringLiteral(BUILD_PRC_PATH) + ": can't read raw file '" + input + "': not a regular file";
    QCOMPARE(lines(process.readAllStandardError()), QStringList{expected});
    // A refused input must leave no output file.
    QVERIFY(!QFileInfo::exists(output));
}

void TestPalmrcTools::pilrcKeepsItsScript_data()
{
    QTest::addColumn<QString>("output"); // as given, in the script's folder
    QTest::newRow("same name") << "T.rcp";
    QTest::newRow("another spelling") << "./T.rcp";
    // link.ro points at T.rcp, so writing to it would overwrite the script.
    QTest::newRow("a link to the script") << "link.ro";
}

void TestPalmrcTools::pilrcKeepsItsScript()
{
    QFETCH(QString, output);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray script = "version id 1 \"1.0\"\r\n";
    QVERIFY(writeFile(tmp.path() + "/T.rcp", script));
    // Creates link.ro as a link to T.rcp, for the row that names it as output.
    QVERIFY(QFile::link(tmp.path() + "/T.rcp", tmp.path() + "/link.ro"));
    const Run r = run(PILRC_PATH, {"-ro", "T.rcp", output}, tmp.path());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(
        lines(r.err), QStringList{"pilrc: the output '" + output + "' is the script itself; it would be overwritten"});
    // The script keeps its bytes and link.ro is still a link, not a written file.
    QCOMPARE(readFile(tmp.path() + "/T.rcp"), script);
    QVERIFY(QFileInfo(tmp.path() + "/link.ro").isSymLink());
}

// Runs every private slot of TestPalmrcTools under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPalmrcTools)
#include "test_palmrc_tools.moc"
