// Times what a covered-character-set window and its save cost before any
// widget is involved: reading the covered characters of a face, and writing
// them as RTF. Median of several rounds, after one warm-up.
#include "fontinfo/coveredcharset.h"
#include "fontinfo/fontinfotext.h"
#include "helpers/rtfwriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Runs the work once untimed, then the given number of timed rounds, and returns the middle of the
// sorted nanosecond times in milliseconds; with 4 rounds of 3, 5, 7 and 9 ms it picks index 2, so
// 7 ms.
double medianMs(int rounds, const std::function<void()> &work)
{
    work();
    std::vector<qint64> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without an argument each measure takes 15 timed rounds; an argument is read as a decimal
    // count.
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    const QString noto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    const QList<FontFace> faces{
        {"DejaVu Sans", "Book", "DejaVuSans", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
        {"IPAGothic", "Regular", "IPAGothic", "IPAGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0},
        {"Noto Sans CJK TC", "Regular", "NotoSansCJKtc-Regular", "Noto Sans CJK TC", noto, 3},
    };
    QTextStream out(stdout);
    for (const FontFace &face : faces) {
        CoveredCharset::Result covered;
        // The lambda stores each run's result in covered, so the RTF write below times the text
        // the last read produced.
        const double read = medianMs(rounds, [&] { covered = CoveredCharset::read(face); });
        QByteArray rtf;
        const double write = medianMs(rounds, [&] { rtf = RtfWriter::rtfDocument(covered.text, {face.family, 16, 5}); });
        out << face.postScriptName << ": " << covered.text.size() << " characters, read " << read << " ms; RTF "
            << rtf.size() << " bytes in " << write << " ms\n";
    }

    FontRecord ft;
    ft.isVF = ft.isCID = ft.has_BASE = ft.isTTC = ft.isMultiple_dfont = true;
    ft.file = noto;
    // A record with five flags set and a file path; fontInfoText is timed over a hundred times as
    // many rounds (1,500 for the default 15), and the millisecond median is printed in
    // microseconds.
    out << "fontInfoText: " << medianMs(rounds * 100, [&] { fontInfoText(ft); }) * 1000 << " us\n";
    return 0;
}
