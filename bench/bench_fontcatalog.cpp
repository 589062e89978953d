// Times the font catalogue: the first listing of a process (fontconfig
// loads its caches), later reloads, forced rescans (Update Font Menu), and
// both with many activated files.
// Usage: bench_fontcatalog [activated files, default 200]
#include "platform/fontcatalog.h"
#include "platform/fontregistration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

// fontconfig rebuilt whatever the folder times say, the activated files
// handed back to it, then the listing.
static double rescanMs(FontCatalog &catalog, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        FontRegistration::refreshConfiguration(true);
        catalog.reload();
    }
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

static double reloadMs(FontCatalog &catalog, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        catalog.reload();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int extra = argc > 1 ? QByteArray(argv[1]).toInt() : 200;

    QElapsedTimer timer;
    timer.start();
    FontCatalog catalog;
    std::printf("first listing: %.1f ms, %lld families, %lld faces\n", double(timer.nsecsElapsed()) / 1e6,
                qlonglong(catalog.familyNames().size()), qlonglong(catalog.faceCount()));
    std::printf("reload: %.2f ms\n", reloadMs(catalog, 20));
    std::printf("forced rescan and reload: %.2f ms\n", rescanMs(catalog, 5));

    // Many activated copies of one small installed font, each its own file.
    const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    QTemporaryDir dir;
    timer.restart();
    int registered = 0;
    for (int i = 0; i < extra; ++i) {
        const QString copy = dir.filePath(QStringLiteral("copy%1.ttf").arg(i));
        if (QFile::copy(source, copy) && FontRegistration::registerFile(copy))
            ++registered;
    }
    std::printf("registering %d files: %.1f ms\n", registered, double(timer.nsecsElapsed()) / 1e6);
    const double withThem = reloadMs(catalog, 5);
    std::printf("reload with them: %.2f ms, %lld faces\n", withThem, qlonglong(catalog.faceCount()));
    std::printf("forced rescan and reload with them: %.2f ms\n", rescanMs(catalog, 5));

    // fontconfig drops application fonts only all at once, so each
    // unregistration reads the files that stay once more.
    const QStringList files = FontRegistration::registeredFiles();
    const int unregistered = qMin(20, int(files.size()));
    timer.restart();
    for (int i = 0; i < unregistered; ++i)
        FontRegistration::unregisterFile(files.at(i));
    std::printf("unregistering %d of them: %.1f ms each\n", unregistered,
                unregistered ? double(timer.nsecsElapsed()) / 1e6 / unregistered : 0.0);
    return 0;
}
