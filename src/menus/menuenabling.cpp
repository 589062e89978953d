#include "menus/menuenabling.h"

#include "settings/localized.h"

namespace MenuEnabling {

const QStringList &ruledItems()
{
    static const QStringList names = {
        QStringLiteral("ViewMenuZoomToFit"),  QStringLiteral("EditCopyGID"),
        QStringLiteral("EditCopyNameCID"),    QStringLiteral("ListAutoSelect"),
        QStringLiteral("ExportGlyphListAll"), QStringLiteral("ListExtractVORG"),
        QStringLiteral("ListGID"),            QStringLiteral("List_xMin"),
        QStringLiteral("List_yMin"),          QStringLiteral("List_xMax"),
        QStringLiteral("List_yMax"),          QStringLiteral("ListCheckBox"),
        QStringLiteral("ListUncheckedAll"),   QStringLiteral("ExportGlyphListCheked"),
        QStringLiteral("FileUpdateFontMenu"),
    };
    return names;
}

Result pass(const Inputs &in)
{
    Result r;
    // Rebuilding the family menu is possible whenever nothing below says otherwise.
    r.enabled.insert(QStringLiteral("FileUpdateFontMenu"));
    if (in.hasView)
        r.enabled.insert(QStringLiteral("ViewMenuZoomToFit"));
    if (in.selectedRow >= 0) {
        r.enabled.insert(QStringLiteral("EditCopyGID"));
        r.enabled.insert(QStringLiteral("EditCopyNameCID"));
    }

    if (in.hasRecord && in.glyphCount > 0) {
        if (in.searchEmpty)
            r.enabled.insert(QStringLiteral("ListAutoSelect"));
        r.enabled.insert(QStringLiteral("ExportGlyphListAll"));
        if (in.has_vmtx && in.searchEmpty) {
            r.enabled.insert(QStringLiteral("ListExtractVORG"));
            r.extractVORGText = in.has_VORG && !in.isEmptyVORG ? Localized::Extract_VORG()
                                                                : Localized::Extract_VORG_simulation();
        }
    }

    if (in.rowCount > 0) {
        for (const char *name : {"ListGID", "List_xMin", "List_yMin", "List_xMax", "List_yMax"})
            r.enabled.insert(QLatin1String(name));
        if (in.anyRowChecked && in.anyRowChecked()) {
            r.enabled.insert(QStringLiteral("ListCheckBox"));
            r.enabled.insert(QStringLiteral("ListUncheckedAll"));
            r.enabled.insert(QStringLiteral("ExportGlyphListCheked"));
        }
        // A running slideshow owns the list: nothing may change its rows,
        // checks or fonts meanwhile.
        if (!in.listEnabled) {
            for (const char *name : {"ListAutoSelect", "ListCheckBox", "ListExtractVORG", "ListGID",
                                     "ListUncheckedAll", "List_xMax", "List_xMin", "List_yMax", "List_yMin",
                                     "ExportGlyphListAll", "ExportGlyphListCheked", "EditCopyGID",
                                     "EditCopyNameCID", "FileUpdateFontMenu"})
                r.enabled.remove(QLatin1String(name));
        }
    }
    return r;
}

} // namespace MenuEnabling
