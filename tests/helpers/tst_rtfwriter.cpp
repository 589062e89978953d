#include "helpers/rtfwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// The RTF writer, checked on exact bytes and through a small RTF reader that
// lives here and shares nothing with the writer.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void wholeDocument();
    void bodyBytes_data();
    void bodyBytes();
    void fontNames_data();
    void fontNames();
    void roundTrip_data();
    void roundTrip();
    void sizes_data();
    void sizes();
    void save();
    void saveFailures_data();
    void saveFailures();
};

namespace {

// What a reader makes of a document: the text, the font table's names, the
// last \fs and \sl, and whether the document held together.
struct Decoded
{
    QString text;
    QStringList fonts;
    int fs = -1;
    int sl = -1;
    QString error;
};

// A reader of the RTF subset a text in one font needs: groups, control words
// with signed numbers and their blank delimiter, control symbols, \'hh,
// \uN with \ucN fallback skipping, \par, \line, \tab and the font table.
Decoded decodeRtf(const QByteArray &rtf)
{
    struct Group {
        int uc = 1;
        bool fontTable = false;
        bool skip = false;
    };
    Decoded d;
    QList<Group> stack;
    QString fontName;
    int pendingSkip = 0;
    const qsizetype n = rtf.size();

    auto put = [&](QChar c) {
        if (stack.isEmpty() || stack.last().skip)
            return;
        if (stack.last().fontTable) {
            if (c == u';') {
                d.fonts << fontName;
                fontName.clear();
            } else {
                fontName += c;
            }
        } else {
            d.text += c;
        }
    };

    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        if (c == '{') {
            stack.append(stack.isEmpty() ? Group() : stack.last());
            pendingSkip = 0;
            ++i;
            continue;
        }
        if (c == '}') {
            if (stack.isEmpty()) {
                d.error = QStringLiteral("unbalanced } at %1").arg(i);
                return d;
            }
            stack.removeLast();
            pendingSkip = 0;
            ++i;
            if (stack.isEmpty() && i < n && rtf.mid(i).trimmed().size() > 0) {
                d.error = QStringLiteral("text after the document");
                return d;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (pendingSkip > 0)
                --pendingSkip;
            else
                put(QChar(uchar(c)));
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n) {
            d.error = QStringLiteral("backslash at the end");
            return d;
        }
        const char s = rtf[i + 1];
        if (!std::isalpha(uchar(s))) {
            i += 2;
            QChar out;
            if (s == '\\' || s == '{' || s == '}') {
                out = QChar(uchar(s));
            } else if (s == '\'') {
                bool ok = false;
                out = QChar(rtf.mid(i, 2).toInt(&ok, 16));
                i += 2;
                if (!ok) {
                    d.error = QStringLiteral("bad \\' escape");
                    return d;
                }
            } else if (s == '*') {
                if (!stack.isEmpty())
                    stack.last().skip = true;
                continue;
            } else {
                continue; // other symbols carry no text here
            }
            if (pendingSkip > 0)
                --pendingSkip;
            else
                put(out);
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(uchar(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf[k] == '-')
            ++k;
        while (k < n && std::isdigit(uchar(rtf[k])))
            ++k;
        const QByteArray numText = rtf.mid(j, k - j);
        const bool hasNum = !numText.isEmpty() && numText != "-";
        const int num = hasNum ? numText.toInt() : 0;
        if (k < n && rtf[k] == ' ')
            ++k; // the delimiter belongs to the word
        i = k;

        if (pendingSkip > 0) {
            // A fallback may itself be written as a control word.
            --pendingSkip;
            continue;
        }
        if (word == "u" && hasNum) {
            put(QChar(char16_t(num < 0 ? num + 65536 : num)));
            pendingSkip = stack.isEmpty() ? 1 : stack.last().uc;
        } else if (word == "uc" && !stack.isEmpty()) {
            stack.last().uc = num;
        } else if (word == "par") {
            put(u'\n');
        } else if (word == "line") {
            put(QChar(0x2028));
        } else if (word == "tab") {
            put(u'\t');
        } else if (word == "fonttbl" && !stack.isEmpty()) {
            stack.last().fontTable = true;
        } else if (word == "fs") {
            d.fs = num;
        } else if (word == "sl") {
            d.sl = num;
        }
    }
    if (!stack.isEmpty())
        d.error = QStringLiteral("%1 group(s) left open").arg(stack.size());
    return d;
}

QString units(std::initializer_list<char16_t> list)
{
    QString s;
    for (char16_t u : list)
        s.append(QChar(u));
    return s;
}

// The bytes between the header and the closing brace.
QByteArray body(const QByteArray &doc)
{
    const QByteArray marker = "\\fs24 ";
    const qsizetype at = doc.indexOf(marker);
    if (at < 0 || !doc.endsWith("}\n"))
        return "<no body>";
    return doc.mid(at + marker.size(), doc.size() - 2 - at - marker.size());
}

bool isCleanAscii(const QByteArray &b)
{
    return std::all_of(b.begin(), b.end(), [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); });
}

} // namespace

void TestRtfWriter::wholeDocument()
{
    const QByteArray doc = RtfWriter::rtfDocument(QStringLiteral("Ab"), {QStringLiteral("DejaVu Sans"), 16, 5});
    QCOMPARE(doc,
             QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                        "{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}}\n"
                        "\\pard\\plain\\sl420\\slmult0\\f0\\fs32 Ab}\n"));

    // No extra spacing: no \sl at all.
    const QByteArray plain = RtfWriter::rtfDocument(QString(), {QStringLiteral("F"), 12, 0});
    QCOMPARE(plain,
             QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                        "{\\fonttbl{\\f0\\fnil\\fcharset0 F;}}\n"
                        "\\pard\\plain\\f0\\fs24 }\n"));
}

void TestRtfWriter::bodyBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("printable ASCII") << "Hello, world 5!" << QByteArray("Hello, world 5!");
    QTest::newRow("backslash and braces") << "a\\b{c}" << QByteArray("a\\\\b\\{c\\}");
    // The "?" ends the number, so the digit after it stays a digit.
    QTest::newRow("e acute, then a digit") << units({0xE9, u'5'}) << QByteArray("\\u233?5");
    QTest::newRow("units above 0x7FFF are negative") << units({0xFEFF, 0xFFFF, 0x8000})
                                                    << QByteArray("\\u-257?\\u-1?\\u-32768?");
    QTest::newRow("no-break space") << units({0xA0}) << QByteArray("\\u160?");
    QTest::newRow("C0 controls and DEL") << units({0x01, 0x1F, 0x7F}) << QByteArray("\\u1?\\u31?\\u127?");
    // The blank after \tab is its delimiter; the text's own blank follows.
    QTest::newRow("tab, then a blank") << "\t x" << QByteArray("\\tab  x");
    QTest::newRow("paragraph breaks") << units({u'a', 0x0D, 0x0A, 0x2029, u'b'})
                                      << QByteArray("a\\par \\par \\par b");
    QTest::newRow("line separator") << units({u'a', 0x2028, u'b'}) << QByteArray("a\\line b");
    QTest::newRow("NUL left out") << units({0x00, u'A', 0x00}) << QByteArray("A");
    QTest::newRow("supplementary character") << QString::fromUcs4(U"\U0001F600")
                                             << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("lone surrogates") << units({0xD800, u'x', 0xDC00}) << QByteArray("\\u-3?x\\u-3?");
    QTest::newRow("CJK") << QStringLiteral("漢字") << QByteArray("\\u28450?\\u23383?");
}

void TestRtfWriter::bodyBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(body(RtfWriter::rtfDocument(text, {QStringLiteral("F"), 12, 0})), expected);
}

void TestRtfWriter::fontNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("read");

    QTest::newRow("plain") << "Noto Sans CJK TC" << QByteArray("Noto Sans CJK TC;") << "Noto Sans CJK TC";
    // A ";" would end the entry early; braces and backslashes would break
    // the table.
    QTest::newRow("separator and escapes") << "A;B\\C{D}" << QByteArray("AB\\\\C\\{D\\};") << "AB\\C{D}";
    QTest::newRow("Japanese") << "IPA明朝" << QByteArray("IPA\\u26126?\\u26397?;") << "IPA明朝";
    QTest::newRow("line breaks and NUL") << units({u'X', 0x0A, 0x00, 0x2029, u'Y'}) << QByteArray("XY;") << "XY";
}

void TestRtfWriter::fontNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, entry);
    QFETCH(QString, read);

    const QByteArray doc = RtfWriter::rtfDocument(QStringLiteral("x"), {name, 12, 0});
    QVERIFY2(doc.contains("\\fcharset0 " + entry + "}}"), doc.constData());
    const Decoded d = decodeRtf(doc);
    QCOMPARE(d.error, QString());
    QCOMPARE(d.fonts, QStringList{read});
    QCOMPARE(d.text, QStringLiteral("x"));
}

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString mixed = units({u'\\', u'{', u'}', u'\t', 0x0D, 0x0A, 0xA0, 0xE9, u'5', 0xFEFF, 0xFFFF, u'\t', u' '})
        + QString::fromUcs4(U"\U0001F600") + units({0x2028, u'}', u'{'});
    // Carriage return becomes a paragraph break like line feed.
    QString mixedRead = mixed;
    mixedRead[4] = u'\n';
    QTest::newRow("mixed") << mixed << mixedRead;

    // Every BMP character but the surrogates, in order: the covered-set text
    // of a font that covers everything. NUL is left out; CR and U+2029 read
    // back as paragraph breaks.
    QString all, allRead;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all.append(QChar(char16_t(c)));
        if (c == 0)
            continue;
        allRead.append(c == 0x0D || c == 0x2029 ? QChar(u'\n') : QChar(char16_t(c)));
    }
    QTest::newRow("whole BMP") << all << allRead;
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QByteArray doc = RtfWriter::rtfDocument(text, {QStringLiteral("DejaVu Sans"), 16, 5});
    QVERIFY(isCleanAscii(doc));
    const Decoded d = decodeRtf(doc);
    QCOMPARE(d.error, QString());
    QCOMPARE(d.fonts, QStringList{QStringLiteral("DejaVu Sans")});
    QCOMPARE(d.fs, 32);
    QCOMPARE(d.sl, 420);
    QCOMPARE(d.text, expected);
}

void TestRtfWriter::sizes_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("fs");
    QTest::addColumn<int>("sl");

    QTest::newRow("half points") << 10.5 << 0.0 << 21 << -1;
    QTest::newRow("spacing") << 12.0 << 1.5 << 24 << 270;
    // Out of range or not a number: kept within what RTF numbers hold.
    QTest::newRow("zero") << 0.0 << 0.0 << 2 << -1;
    QTest::newRow("NaN") << qQNaN() << qQNaN() << 2 << -1;
    QTest::newRow("huge") << 1e12 << 1e12 << 3200 << 32000;
    QTest::newRow("infinite") << qInf() << qInf() << 3200 << 32000;
}

void TestRtfWriter::sizes()
{
    QFETCH(double, points);
    QFETCH(double, spacing);
    QFETCH(int, fs);
    QFETCH(int, sl);

    const Decoded d = decodeRtf(RtfWriter::rtfDocument(QStringLiteral("x"), {QStringLiteral("F"), points, spacing}));
    QCOMPARE(d.error, QString());
    QCOMPARE(d.fs, fs);
    QCOMPARE(d.sl, sl);
}

void TestRtfWriter::save()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Noto Sans #1.rtf"));

    RtfWriter::SaveResult r = RtfWriter::saveFile(path, "first");
    QVERIFY(r.ok);
    QVERIFY(r.error.isEmpty());

    // Replaces what was there, whole.
    r = RtfWriter::saveFile(path, "second");
    QVERIFY(r.ok);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("second"));
    f.close();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Noto Sans #1.rtf")});
}

void TestRtfWriter::saveFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    // Runs as root on the build machine, where a read-only folder stops
    // nothing: paths that no account can write.
    QTest::newRow("below a regular file") << "plain/x.rtf" << "Not a directory";
    QTest::newRow("onto a folder") << "folder" << "";
    QTest::newRow("in a missing folder") << "missing/x.rtf" << "No such file or directory";
    // The disk fills part way through (a file size limit binds root too):
    // the earlier file stays whole.
    QTest::newRow("disk full over an earlier file") << "plain" << "File too large";
}

void TestRtfWriter::saveFailures()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    {
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QCOMPARE(plain.write("earlier"), 7);
    }

    const bool full = target == QLatin1String("plain");
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    auto previousHandler = SIG_DFL;
    if (full) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 4;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    const RtfWriter::SaveResult r = RtfWriter::saveFile(dir.filePath(target), "{\\rtf1 data}");
    if (full) {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(r.error, reason);
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(plain.readAll(), QByteArray("earlier"));
    // Nothing new was left behind, not even a temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
