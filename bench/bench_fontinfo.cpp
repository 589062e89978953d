// Times the record builder on the Debian test fonts: median of several
// builds per face, after one warm-up build.
#include "fontinfo/getfontinfo.h"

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
        GetFontInfo::makeFontquillInstance(face);
        std::vector<qint64> times;
        FontBuildStatus status = FontBuildStatus::NotBuilt;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            const FontquillPtr r = GetFontInfo::makeFontquillInstance(face);
            times.push_back(clock.nsecsElapsed());
            status = r ? r->buildStatus : FontBuildStatus::NotBuilt;
        }
        std::sort(times.begin(), times.end());
        out << face.postScriptName << ": median " << times[times.size() / 2] / 1e6 << " ms, min "
            << times.front() / 1e6 << " ms over " << rounds << " builds"
            << (status == FontBuildStatus::Complete ? "" : " (not complete)") << "\n";
    }
    return 0;
}
