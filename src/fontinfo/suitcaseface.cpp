#include "fontinfo/suitcaseface.h"

#include "helpers/regexhelpers.h"

#include <QRegularExpression>

using RegexHelpers::RegExMBS_Replace;
using RegexHelpers::RegExMBS_ReplaceAll;
using StringHelpers::IsInStrBFast;
using StringHelpers::ReplaceAllBFast;

namespace {

// Only within the filter: tells the kept lines from the dropped ones.
const QString kMarker = QStringLiteral("\u2605");

} // namespace

namespace SuitcaseFace {

QStringList candidateLines(const QString &listing)
{
    QString text = listing;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // Mark the sfnt lines, turn every other line (with its line end) into a
    // mark, then drop the marks.
    text = RegExMBS_ReplaceAll(text, QStringLiteral("^sfnt +"), kMarker, false);
    text = RegExMBS_ReplaceAll(text, QStringLiteral("^[^\u2605\\n].+\\n"), kMarker, false);
    text = ReplaceAllBFast(text, kMarker, QString());

    text = text.trimmed();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

QString idOfLine(const QString &line)
{
    // ".*" rather than ".+": a line that is only an id keeps its last digit.
    const QString id = RegExMBS_Replace(line, QStringLiteral("(\\d+).*"), QStringLiteral("\\1"), 0, false);
    // Resource ids are signed 16-bit numbers. Anything else (a line with no
    // digits, text before them) names no resource.
    static const QRegularExpression idPattern(QStringLiteral("^-?[0-9]+$"));
    return idPattern.match(id).hasMatch() ? id : QString();
}

QString idByResourceName(const QStringList &candidates, const QString &postScriptName)
{
    if (postScriptName.isEmpty())
        return QString();
    for (const QString &line : candidates) {
        // The whole name column: a resource named "XFoo-Bold" is not the face
        // "Foo-Bold".
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields.last() != postScriptName)
            continue;
        const QString id = idOfLine(line);
        if (!id.isEmpty())
            return id;
    }
    return QString();
}

Location locate(const FontFace &face, const QString &filePath, const QString &spotPath,
                const ToolRunner &runner)
{
    Location where;
    const ToolRunResult listing = runner.run(ToolCommand{spotPath, {QStringLiteral("-tttcf"), filePath}});
    if (listing.failedWhenGreaterThan0()) {
        where.status = FontBuildStatus::ContainerUnreadable;
        where.step = FontBuildStep::SuitcaseListing;
        where.detail = listing.describeFailure();
        return where;
    }

    const QStringList candidates = candidateLines(listing.stdOut);
    where.status = FontBuildStatus::FaceNotFound;
    where.detail = face.postScriptName;
    if (candidates.isEmpty() || face.postScriptName.isEmpty()) {
        where.step = FontBuildStep::SuitcaseListing;
        return where;
    }

    // The sfnt resources in resource order, which is the face order of
    // FreeType and fontconfig.
    QStringList ids, lines;
    for (const QString &line : candidates) {
        const QString id = idOfLine(line);
        if (id.isEmpty())
            continue;
        ids << id;
        lines << line;
    }
    QList<int> order;
    const int faceIndex = face.collectionIndex();
    if (faceIndex < ids.size())
        order << faceIndex;
    for (int k = 0; k < ids.size(); ++k) {
        if (k != faceIndex)
            order << k;
    }

    // Most suitcases leave their sfnt resources unnamed ("--none--").
    for (const int k : std::as_const(order)) {
        if (!idByResourceName({lines.at(k)}, face.postScriptName).isEmpty()) {
            where.found = true;
            where.sfntId = ids.at(k);
            where.position = k;
            return where;
        }
    }

    where.step = FontBuildStep::MemberName;
    const QString needle = QLatin1Char('<') + face.postScriptName + QLatin1Char('>');
    for (const int k : std::as_const(order)) {
        const QString &id = ids.at(k);
        const ToolRunResult names = runner.run(
            ToolCommand{spotPath, {QStringLiteral("-i"), id, QStringLiteral("-t"), QStringLiteral("name"), filePath}});
        // A name run that fails only skips its resource.
        if (names.failedWhenGreaterThan1())
            continue;
        if (IsInStrBFast(names.stdOut, needle)) {
            where.found = true;
            where.sfntId = id;
            where.position = k;
            return where;
        }
    }
    return where;
}

} // namespace SuitcaseFace
