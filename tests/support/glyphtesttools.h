#pragma once

// Fonts and fixtures of the glyph-table tests and benchmark. Whole builds go
// the program's own road: the record builder composes the five commands and
// the ToolRunner runs them.

#include "fontinfo/fontrecordbuilder.h"
#include "glyphtable/glyphbuild.h"

#include <QFile>
#include <QProcess>
#include <QString>

namespace GlyphTestTools {

inline const QString notoPath = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
inline const QString dejavuPath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

inline FontFace notoFace0()
{
    return {"Noto Sans CJK JP", "Regular", "NotoSansCJKjp-Regular", "Noto Sans CJK JP Regular", notoPath, 0};
}

inline FontFace dejavuFace()
{
    return {"DejaVu Sans", "Book", "DejaVuSans", "DejaVu Sans", dejavuPath, 0};
}

inline FontFace fileFace(const QString &path, const QString &postScriptName)
{
    return {postScriptName, "Regular", postScriptName, postScriptName, path, 0};
}

// The record of a face, or nullptr.
inline FontRecordPtr recordOf(const FontFace &face)
{
    FontRecordBuilder::BuildAlert alert;
    return FontRecordBuilder::makeRecord(face, FontRecordBuilder::BuildOptions(), &alert);
}

#ifdef GLYVORA_FIXTURES
inline QString fixture(const QString &name)
{
    return QStringLiteral(GLYVORA_FIXTURES "/glyphtable/") + name;
}

inline QByteArray readFixtureBytes(const QString &name)
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

inline QString readFixture(const QString &name)
{
    return QString::fromUtf8(readFixtureBytes(name));
}

// Makes the tiny fonts (oddnames.ttf, namekeyed_vorg.otf,
// namekeyed_novorg.otf) in dir with fontTools. Waited for without a limit,
// as every font maker here: how long a busy machine makes a script take says
// nothing about the test, and a script that hangs is the test function's
// watchdog's to report.
inline bool makeTinyFonts(const QString &dir)
{
    QProcess p;
    p.start(QStringLiteral(GLYVORA_PYTHON), {fixture("make_fonts.py"), dir});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
#endif

} // namespace GlyphTestTools
