// The suitcase reader: spot's resource listing (spot -tttcf) of a .dfont.

#include "fuzzinput.h"

#include "fontinfo/suitcaseface.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString listing = toolText(data, size);
    const QStringList candidates = SuitcaseFace::candidateLines(listing);
    static const QRegularExpression idPattern(QStringLiteral("^-?[0-9]+$"));
    for (const QString &line : candidates) {
        const QString id = SuitcaseFace::idOfLine(line);
        if (!id.isEmpty() && !idPattern.match(id).hasMatch())
            __builtin_trap(); // an id is only ever digits: it becomes a tool argument
    }
    (void)SuitcaseFace::idByResourceName(candidates, QStringLiteral("FixTTCTwo-Regular"));
    return 0;
}
