/*
 * Builds the font-information panel text for one FontRecord by appending labelled lines to a list
 * and joining them. Dashed rules separate the sections. The variable-font warning, the CID ROS
 * line, the BASE values and the collection and suitcase sections appear only when the record's
 * flags call for them. Each value is appended exactly as stored, so an empty field leaves a bare
 * label.
 */
#include "fontinfo/fontinfotext.h"

#include "settings/localized.h"

#include <QDir>
#include <QStringList>

namespace {

// A rule of thirty hyphens, used between sections and to frame the variable-font warning.
const QString kSeparator(30, QLatin1Char('-'));

QString yesNo(bool b)
{
    // Not QVariant's "true"/"false": the panel has always said "True"/"False".
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString fontInfoText(const FontRecord &ft)
{
    QStringList lines;

    // The warning goes first, framed by rules, so it stands above the file path.
    if (ft.isVF) {
        lines << kSeparator << Localized::kWARNING_UnsupportedVF() << kSeparator;
    }

    // The path is shown with the platform's separators, such as backslashes on Windows. The empty
    // QString yields a blank line after it.
    lines << QDir::toNativeSeparators(ft.file)
          << QString()
          << QStringLiteral("Display Name: ") + ft.NSNameDisplay
          << QStringLiteral("PostScript Name: ") + ft.NSNamePS
          << kSeparator
          << QStringLiteral("Version: ") + ft.FontVersion
          << kSeparator
          << QStringLiteral("FontType: ") + ft.FontType;
    // Only CID-keyed fonts get the ROS line, so the number of lines varies between fonts.
    if (ft.isCID)
        lines << QStringLiteral("CFF.ROS: ") + ft.ROS;
    lines << QStringLiteral("Total Glyphs: ") + ft.TotalGlyphs
          << kSeparator
          << QStringLiteral("head.unitsPerEm: ") + ft.RealUPM
          << QStringLiteral("OS/2.TypoAscender: ") + ft.RealTypoAscender
          << QStringLiteral("OS/2.TypoDescender: ") + ft.RealTypoDescender
          << QStringLiteral("OS/2.capHeight: ") + ft.RealCapHeight
          << QStringLiteral("OS/2.xHeight: ") + ft.RealxHeight
          << QStringLiteral("OS/2.WinAscent: ") + ft.RealWinAscent
          << QStringLiteral("OS/2.WinDescent: ") + ft.RealWinDescent
          << QStringLiteral("hhea.ascender: ") + ft.RealAscender
          << QStringLiteral("hhea.descender: ") + ft.RealDescender
          << QStringLiteral("head.FontBBox.xMin: ") + ft.RealFontBBox_xMin
          << QStringLiteral("head.FontBBox.yMin: ") + ft.RealFontBBox_yMin
          << QStringLiteral("head.FontBBox.xMax: ") + ft.RealFontBBox_xMax
          << QStringLiteral("head.FontBBox.yMax: ") + ft.RealFontBBox_yMax
          << kSeparator;

    if (ft.has_BASE) {
        // "HorizAxis" with a capital H on the idtp line is how the panel has
        // always spelled it; users compare these texts, so it stays.
        lines << QStringLiteral("BASE.horizAxis.icfb: ") + ft.horizAxis_icfb
              << QStringLiteral("BASE.horizAxis.icft: ") + ft.horizAxis_icft
              << QStringLiteral("BASE.vertAxis.icfb: ") + ft.vertAxis_icfb
              << QStringLiteral("BASE.vertAxis.icft: ") + ft.vertAxis_icft
              << QStringLiteral("BASE.horizAxis.ideo: ") + ft.horizAxis_ideo
              << QStringLiteral("BASE.HorizAxis.idtp: ") + ft.horizAxis_idtp
              << QStringLiteral("BASE.vertAxis.ideo: ") + ft.vertAxis_ideo
              << QStringLiteral("BASE.vertAxis.idtp: ") + ft.vertAxis_idtp
              << QStringLiteral("BASE.horizAxis.romn: ") + ft.horizAxis_romn
              << QStringLiteral("BASE.vertAxis.romn: ") + ft.vertAxis_romn;
    } else {
        // Without a BASE table, this one line replaces all ten axis lines.
        lines << QStringLiteral("Existing BASE: False");
    }

    lines << QStringLiteral("Existing vmtx: ") + yesNo(ft.has_vmtx)
          << QStringLiteral("Existing VORG: ") + yesNo(ft.has_VORG);

    // Without a value the reason means nothing, so the bare label stands.
    if (ft.EmboxTop.isEmpty())
        lines << QStringLiteral("Embox Top: ");
    else
        lines << QStringLiteral("Embox Top: ") + ft.EmboxTop + QStringLiteral(" (") + ft.EmboxTop_reason
                + QLatin1Char(')');

    // A TTC_Index of -1 shows as a bare label; index 2 gives "TCC Index: 2".
    if (ft.isTTC) {
        lines << kSeparator
              << QStringLiteral("TCC: True")
              << QStringLiteral("TCC Index: ")
                + (ft.TTC_Index == -1 ? QString() : QString::number(ft.TTC_Index))
              << QStringLiteral("TCC Offset: ") + ft.TTC_Offset;
    }
    if (ft.isMultiple_dfont) {
        lines << kSeparator
              << QStringLiteral("Multiple dfont: True")
              << QStringLiteral("sfnt Id: ") + ft.sfnt_Id;
    }

    // Joining leaves no trailing line feed. The list is never empty, since the path line is always
    // added.
    return lines.join(QLatin1Char('\n'));
}
