#include "glyphtable/glyphcsv.h"

namespace GlyphCsv {

namespace {

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'"' || u == u'\n' || u == u'\r')
            return true;
    }
    return false;
}

void appendQuoted(QString &out, const QString &field)
{
    out += QLatin1Char('"');
    for (const QChar c : field) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

void appendField(QString &out, const QString &field)
{
    if (needsQuotes(field))
        appendQuoted(out, field);
    else
        out += field;
}

// An array shorter than the name array (never after a complete build) gives
// empty fields rather than a read past its end.
const QString &at(const QStringList &list, int gid)
{
    static const QString empty;
    return gid < list.size() ? list.at(gid) : empty;
}

void appendLine(QString &out, const GlyphTable &t, int gid)
{
    out += QString::number(gid);
    out += QLatin1Char(',');
    appendField(out, t.arr_Name.at(gid));
    for (const QStringList *column : {&t.arr_xMin, &t.arr_yMin, &t.arr_xMax, &t.arr_yMax, &t.arr_advanceWidth,
                                      &t.arr_advanceHeight, &t.arr_vmtxTSB, &t.arr_VORG}) {
        out += QLatin1Char(',');
        appendField(out, at(*column, gid));
    }
    out += QLatin1Char(',');
    appendQuoted(out, at(t.arr_codepoint, gid));
}

} // namespace

QByteArray headerLine(bool has_VORG, bool isEmptyVORG)
{
    return has_VORG && !isEmptyVORG
               ? QByteArrayLiteral("GID,Name/CID,xMin,yMin,xMax,yMax,advanceWidth,advanceHeight,vmtx.tsb,VORG,codepoint")
               : QByteArrayLiteral("GID,Name/CID,xMin,yMin,xMax,yMax,advanceWidth,advanceHeight,vmtx.tsb,"
                                   "VORG (simulation),codepoint");
}

QByteArray glyphListCsv(const GlyphTable &table, bool has_VORG, bool isEmptyVORG, Rows rows)
{
    const int count = table.glyphCount();
    QString text;
    // About 60 characters a line for a CJK font: one allocation for the lot.
    text.reserve(128 + qsizetype(count) * 64);
    text += QLatin1String(headerLine(has_VORG, isEmptyVORG));
    for (int gid = 0; gid < count; ++gid) {
        if (rows == Rows::CheckedGlyphs && at(table.arr_checkbox, gid).isEmpty())
            continue;
        // The line feed goes before each line, so the last line has none.
        text += QLatin1Char('\n');
        appendLine(text, table, gid);
    }
    return text.toUtf8();
}

QString fileNameSuffix(Rows rows)
{
    return rows == Rows::AllGlyphs ? QStringLiteral("_AllGlyphs") : QStringLiteral("_CheckedGlyphs");
}

} // namespace GlyphCsv
