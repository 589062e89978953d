// Times the pattern helpers on real tool output: the per-glyph listing that
// `tx -mtx -x` prints for a CJK face of 65,535 glyphs (about 3 MB of UTF-8,
// 6 MB as a QString), made at run time.
//
// Usage: bench_regexhelpers [FONT [FACE_INDEX]]
// Default: /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc, face 0.

#include "helpers/regexhelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <functional>

using namespace RegexHelpers;

namespace {

QTextStream out(stdout);

// Best of three runs, in milliseconds; the result's size is printed so the
// work cannot be optimised away and a wrong result shows.
void time(const char *label, const std::function<QString()> &work)
{
    double best = 1e300;
    qsizetype size = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        size = work().size();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("%1 %2 ms  (result %3 chars)\n").arg(QLatin1String(label), -46)
                .arg(best, 8, 'f', 1).arg(size);
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString font = args.size() > 1
        ? args.at(1) : QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    const QString face = args.size() > 2 ? args.at(2) : QStringLiteral("0");

    QProcess tx;
    tx.start(QStringLiteral("/usr/libexec/afdko/tx"),
             {QStringLiteral("-mtx"), QStringLiteral("-x"), QStringLiteral("-i"), face, font});
    if (!tx.waitForFinished(300000) || tx.exitStatus() != QProcess::NormalExit || tx.exitCode() != 0) {
        out << "tx failed: " << tx.readAllStandardError() << "\n";
        return 1;
    }
    const QString text = QString::fromUtf8(tx.readAllStandardOutput());
    out << "tx -mtx -x -i " << face << " " << font << ": " << text.size() << " chars, "
        << text.count(QLatin1Char('\n')) << " lines\n";

    time("ReplaceAll tx:.+ (no match)", [&] { return RegExMBS_ReplaceAll(text, "tx:.+", "", false); });
    time("ReplaceAll ^glyph\\[ (one per line)", [&] { return RegExMBS_ReplaceAll(text, "^glyph\\[", "", false); });
    time("ReplaceAll \\{ (two per line)", [&] { return RegExMBS_ReplaceAll(text, "\\{", "", false); });
    time("ReplaceAll ^.+?\\{ lazy, per line", [&] { return RegExMBS_ReplaceAll(text, "^.+?\\{", "", false); });
    time("ReplaceAll ^glyph\\[(\\d+)\\] -> \\1\\t", [&] {
        return RegExMBS_ReplaceAll(text, "^glyph\\[(\\d+)\\] ", "\\1\\t", false);
    });
    time("ReplaceAll x* (empty match at every char)", [&] { return RegExMBS_ReplaceAll(text, "x*", "", false); });
    time("MatchStr last line (?<=glyph\\[65534\\] ).+", [&] {
        return RegExMBS_MatchStr(text, "(?<=glyph\\[65534\\] ).+", 0, false);
    });
    time("name/box cleaning (4 x ReplaceAllBFast)", [&] {
        QString s = StringHelpers::ReplaceAllBFast(text, "glyph[", "");
        s = StringHelpers::ReplaceAllBFast(s, "]", "");
        s = StringHelpers::ReplaceAllBFast(s, "{", "");
        return StringHelpers::ReplaceAllBFast(s, "}}", "");
    });
    time("100,000 x MatchStr on a short line", [&] {
        QString last;
        const QString line = QStringLiteral("unitsPerEm=1000");
        for (int i = 0; i < 100000; ++i)
            last = RegExMBS_MatchStr(line, "(?<=unitsPerEm=)\\d+", 0, true);
        return last;
    });
    return 0;
}
