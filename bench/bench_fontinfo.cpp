// Times the record builder on the Debian test fonts: median of several
// builds per face, after one warm-up build.
#include "fontinfo/fontrecordbuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 9;
    const QString noto = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    const QList<FontFace> faces{
        {"DejaVu Sans", "Book", "DejaVuSans", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
        {"IPAGothic", "Regular", "IPAGothic", "IPAGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0},
        {"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular", "Noto Sans CJK JP", noto, 0},
        {"Noto Sans Mono CJK HK", "Regular", "NotoSansMonoCJKhk-Regular", "Noto Sans Mono CJK HK", noto, 9},
    };
    QTextStream out(stdout);
    for (const FontFace &face : faces) {
        // An untimed build of the face first, kept out of the figures that follow.
        FontRecordBuilder::makeRecord(face);
        std::vector<qint64> times;
        FontBuildStatus status = FontBuildStatus::NotBuilt;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            const FontRecordPtr r = FontRecordBuilder::makeRecord(face);
            times.push_back(clock.nsecsElapsed());
            // Only the last build's status is reported; a null record counts as NotBuilt and adds
            // the not-complete note.
            status = r ? r->buildStatus : FontBuildStatus::NotBuilt;
        }
        std::sort(times.begin(), times.end());
        // times is sorted, so index size/2 is the median (the fifth of the default nine) and front
        // is the fastest build.
        out << face.postScriptName << ": median " << times[times.size() / 2] / 1e6 << " ms, min "
            << times.front() / 1e6 << " ms over " << rounds << " builds"
            << (status == FontBuildStatus::Complete ? "" : " (not complete)") << "\n";
    }

    // The face's runs concurrent against one after another, built in
    // alternation so that both see the same load on the machine.
    const QList<FontFace> compared{faces.at(2), faces.at(0)};
    // Noto Sans CJK JP face 0 and DejaVu Sans, taken from the list above by position.
    for (const FontFace &face : compared) {
        std::vector<qint64> times[2]; // [0] concurrent, [1] sequential
        // Round 0 is run but not kept, so rounds + 1 passes leave the given number of samples for
        // each mode.
        for (int i = 0; i < rounds + 1; ++i) {
            for (int k = 0; k < 2; ++k) {
                // which flips the order every round: for i = 1 the sequential build (k = 0 gives
                // 1) runs before the concurrent one, for i = 2 the concurrent one runs first.
                const int which = (i + k) % 2;
                FontRecordBuilder::BuildOptions options;
                options.concurrentRuns = which == 0;
                QElapsedTimer clock;
                clock.start();
                FontRecordBuilder::makeRecord(face, options);
                if (i > 0) // the first round warms up
                    times[which].push_back(clock.nsecsElapsed());
            }
        }
        for (auto &t : times)
            std::sort(t.begin(), t.end());
        // Each vector holds one sorted sample per round, so size/2 picks each mode's median.
        out << face.postScriptName << ": concurrent median " << times[0][times[0].size() / 2] / 1e6
            << " ms, sequential median " << times[1][times[1].size() / 2] / 1e6 << " ms over " << rounds
            << " builds each\n";
    }
    return 0;
}
