/*
 * Builds each file type once, as a function-local static made by make, so each accessor returns
 * the same object. The FileType methods derive the dialog filter, the default suffix and the name
 * match from the extension list.
 */
#include "helpers/filetypes.h"

namespace {

FileType make(const char *name, QStringList extensions, const char *label, bool imported = false)
{
    return FileType{QString::fromLatin1(name), std::move(extensions), QString::fromLatin1(label), imported};
}

} // namespace

QString FileType::dialogFilter() const
{
    QStringList patterns;
    for (const QString &ext : extensions)
        patterns << QLatin1Char('*') + ext;
    // Files to read may come in either case; files written get the
    // lower-case suffix the dialog adds.
    if (imported) {
        for (const QString &ext : extensions)
            patterns << QLatin1Char('*') + ext.toUpper();
    }
    // The font type gives "OpenType/TrueType (*.otf *.ttf *.ttc *.OTF *.TTF *.TTC)".
    return QStringLiteral("%1 (%2)").arg(dialogLabel, patterns.join(QLatin1Char(' ')));
}

QString FileType::defaultSuffix() const
{
    // ".pdf" gives "pdf"; a type without extensions gives an empty suffix.
    return extensions.isEmpty() ? QString() : extensions.first().mid(1);
}

bool FileType::matches(const QString &fileName) const
{
    for (const QString &ext : extensions) {
        // Only the ending is compared, so "report.PDF" and a full path both match the PDF type.
        if (fileName.endsWith(ext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace FileTypes {

const FileType &PNG()
{
    static const FileType type = make("image/png", {QStringLiteral(".png")}, "PNG");
    return type;
}

const FileType &CSV()
{
    static const FileType type = make("comma-separated-values", {QStringLiteral(".csv")}, "CSV");
    return type;
}

const FileType &PDF()
{
    static const FileType type = make("application/pdf", {QStringLiteral(".pdf")}, "PDF");
    return type;
}

const FileType &Rtf()
{
    static const FileType type = make("application/rtf", {QStringLiteral(".rtf")}, "Rich Text Format");
    return type;
}

const FileType &OpenTypeFont()
{
    static const FileType type = make(
        "OpenTypeFont", {QStringLiteral(".otf"), QStringLiteral(".ttf"), QStringLiteral(".ttc")}, "OpenType/TrueType",
        true);
    return type;
}

} // namespace FileTypes
