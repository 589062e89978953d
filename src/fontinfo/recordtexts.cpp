#include "fontinfo/recordtexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace FontRecordBuilder {

QString buildStatusText(const FontRecord &r)
{
    switch (r.buildStatus) {
    case FontBuildStatus::NotBuilt:
        return QCoreApplication::translate("Glyvora", "The font has not been read.");
    case FontBuildStatus::Complete:
        return QString();
    case FontBuildStatus::ToolsMissing:
        return QCoreApplication::translate("Glyvora", "The font tools spot and tx were not found.");
    case FontBuildStatus::NoFile:
        return QCoreApplication::translate("Glyvora", "The font file was not found.");
    case FontBuildStatus::ContainerUnreadable:
        return QCoreApplication::translate("Glyvora", "The font file could not be read.");
    case FontBuildStatus::FaceNotFound:
        return QCoreApplication::translate("Glyvora", "The face was not found in the font file.");
    case FontBuildStatus::TableUnreadable:
        return QCoreApplication::translate("Glyvora", "A font-wide table of the face could not be read.");
    case FontBuildStatus::RunFailed:
        switch (r.buildStep) {
        case FontBuildStep::Name:
            // The build stops at the name run, so tx's count and type after
            // it are never read. The face is still read: its glyph list
            // follows maxp, and the build job names the type after the
            // file's kind.
            return QCoreApplication::translate("Glyvora",
                                               "The name run failed; the version and the total glyph count are "
                                               "missing, and the font type is taken from the file's kind.");
        case FontBuildStep::TxDump:
            // The same holds after the dump: the version was read before it.
            return QCoreApplication::translate("Glyvora",
                                               "The font dump failed; the total glyph count is missing, and the "
                                               "font type is taken from the file's kind.");
        default:
            return QCoreApplication::translate("Glyvora", "The BASE table could not be read.");
        }
    }
    return QString();
}

QString buildAccount(const FontRecord &r)
{
    if (r.buildStatus == FontBuildStatus::Complete || r.buildStatus == FontBuildStatus::NotBuilt)
        return QString();
    QStringList lines;
    const QString reason = buildStatusText(r);
    if (!reason.isEmpty())
        lines << reason;
    if (!r.buildDetail.isEmpty())
        lines << r.buildDetail;
    return lines.join(u'\n');
}

} // namespace FontRecordBuilder
