#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The exported PDF as poppler's command-line tools read it.
namespace PdfTools {

// The standard output of program, or an empty text when it could not be run.
// However long a busy machine makes it take, it is waited for (a hang is the
// test function's watchdog's to report).
inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size in points as pdfinfo prints it ("6430 x 5356"), or "(no page)".
inline QString pageSizeOf(const QString &file)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size: +([\\d.]+ x [\\d.]+) pts"))
                                          .match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(no page)");
}

} // namespace PdfTools
