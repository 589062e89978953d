#pragma once

#include "glyphview/glyphoutlinesource.h"
#include "glyphview/glyphscene.h"
#include "notorecord.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Shared by the glyph-view tests: the hand-made record of the worked
// examples, a label measurer with a fixed advance and an outline source that
// needs no font file.

inline GlyphViewRecord exampleRecord()
{
    GlyphViewRecord r;
    r.NSNamePS = QStringLiteral("Example-Regular");
    r.RealUPM = QStringLiteral("1000");
    r.RealFontBBox_xMin = QStringLiteral("-100");
    r.RealFontBBox_yMin = QStringLiteral("-200");
    r.RealFontBBox_xMax = QStringLiteral("900");
    r.RealFontBBox_yMax = QStringLiteral("800");
    r.RealTypoAscender = QStringLiteral("880");
    r.RealTypoDescender = QStringLiteral("-120");
    r.RealWinAscent = QStringLiteral("1160");
    r.RealWinDescent = QStringLiteral("250");
    r.RealAscender = QStringLiteral("1160");
    r.RealDescender = QStringLiteral("-288");
    r.RealCapHeight = QStringLiteral("700");
    r.RealxHeight = QStringLiteral("500");
    return r;
}

inline GlyphViewInputs exampleInputs(int colorMode = 2)
{
    GlyphViewInputs in;
    in.viewSize = QSizeF(800, 600);
    in.record = exampleRecord();
    in.prefs.colorMode = colorMode;
    in.useSizeGlyphView = 250;
    return in;
}

// 7 units per character at size 11, in proportion at other sizes.
class FixedMeasure : public TextMeasure {
public:
    double width(const QString &text, double fontSize) override { return text.size() * 7.0 * fontSize / 11.0; }
};

// Every switch of the font-wide lines off: the overlays stand alone.
inline void fontWideLinesOff(GlyphViewPreferences &p)
{
    p.axes = p.capHeight = p.xHeight = p.ascender = p.descender = p.fontBBox = false;
}

// Every GID below 1000 is a 100-unit square; the rest do not exist.
class SquareOutlines : public GlyphOutlineSource {
public:
    QPainterPath outline(qint64 gid) override
    {
        QPainterPath p;
        p.setFillRule(Qt::WindingFill);
        if (gid >= 0 && gid < 1000)
            p.addRect(0, 0, 100, 100);
        return p;
    }
};

// Runs the font maker next to the tests with Debian's python3 (fontTools),
// without a time limit (a hang is the test function's watchdog's to report).
inline bool makeTestFont(const QString &kind, const QString &outPath, QString *error)
{
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON),
            {QStringLiteral(GLYVORA_FIXTURES "/glyphview/makefont.py"), kind, outPath});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}
