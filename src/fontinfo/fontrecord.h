#pragma once

#include "platform/fontface.h"
#include "fontinfo/toolrunner.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// How the build of a record ended. Anything but Complete names the reason the
// face shows less than everything (or nothing), so a window can tell the user.
enum class FontBuildStatus {
    NotBuilt,            // fresh record, no build has run
    Complete,            // every run succeeded
    ToolsMissing,        // spot or tx was found nowhere
    NoFile,              // the face has no file, or the file does not exist
    ContainerUnreadable, // the file cannot be opened, or the container test or the collection/suitcase listing failed
    FaceNotFound,        // no member of the collection or suitcase holds the face
    TableUnreadable,     // head, OS/2, hhea (or a member's table list) could not be read
    RunFailed,           // another run failed (BASE, name, tx dump)
};

// The run at which a build stopped (None when it completed or never ran).
enum class FontBuildStep {
    None,
    ToolLookup,
    FileCheck,
    ContainerTest,    // first tx -0
    CollectionHeader, // spot -tttcf on a collection
    SuitcaseListing,  // the suitcase's resource listing
    MemberName,       // name runs that locate the face
    Head,
    OS2,
    Hhea,
    TableList,
    Base,
    Name,
    TxDump,
};

// The font record: everything known about the face being shown. A plain
// value; the builder fills it, the glyph table completes a few fields.
// Metric and BASE values are the decimal texts the tools printed; an empty
// text means the value is absent (never 0).
class FontRecord
{
public:
    QString NSNamePS;
    QString NSNameDisplay;
    bool isTTC = false;
    qint64 TTC_Index = -1;
    QString TTC_Offset;            // "0x34": spot's offset with its leading zeros as "0x"
    QString RealAscender;          // hhea ascender
    QString RealCapHeight;         // OS/2 capHeight
    QString RealDescender;         // hhea descender
    QString RealxHeight;           // OS/2 xHeight
    QString RealUPM;               // head unitsPerEm
    QString RealFontBBox_xMin;
    QString RealFontBBox_xMax;
    QString RealFontBBox_yMax;
    QString RealFontBBox_yMin;
    QString file;                  // absolute path of the font file; may be empty
    bool isMultiple_dfont = false;
    QString sfnt_Id;               // resource id of the face inside a suitcase
    QString RealTypoAscender;
    QString RealTypoDescender;
    FontFace NSFont;               // the face the record was built for
    ToolCommand command_hmtx;
    ToolCommand command_vmtx;
    bool isCID = false;
    ToolCommand command_afm_mtx;   // tx -mtx -x
    bool isSupportedFont = false;  // true only once the face was read (see FontRecordBuilder)
    ToolCommand command_VORG;
    QString FontVersion;
    QString EmboxTop;              // written by the glyph table
    ToolCommand command_cmap;
    qint64 GID_LastIndex = -1;     // written by the glyph table
    bool has_VORG = false;
    bool has_vmtx = false;
    QString ROS;
    bool isEmptyVORG = false;      // written by the glyph table
    QString horizAxis_ideo;
    QString horizAxis_idtp;
    QString vertAxis_idtp;
    QString FontType;
    QString TotalGlyphs;           // tx's count; kept only when it equals FaceGlyphCount
    qint64 FaceGlyphCount = -1;    // the face's own count (maxp, read with FreeType); -1 unknown
    QString RealWinAscent;
    QString RealWinDescent;
    QString horizAxis_icfb;
    QString horizAxis_icft;
    QString vertAxis_icfb;
    QString vertAxis_ideo;
    QString vertAxis_icft;
    bool has_BASE_ICF = false;
    QString vertAxis_romn;
    QString horizAxis_romn;
    bool has_BASE_Embox = false;
    bool has_BASE_romn = false;
    bool isVF = false;
    QString EmboxTop_reason;       // written by the glyph table
    bool has_BASE = false;

    // How the build ended; buildDetail holds the tool's own message (first
    // line of its error output) where there was one.
    FontBuildStatus buildStatus = FontBuildStatus::NotBuilt;
    FontBuildStep buildStep = FontBuildStep::None;
    QString buildDetail;
};

using FontRecordPtr = std::shared_ptr<FontRecord>;
// A finished record: shared by the font on display and the build cache.
using FontRecordConstPtr = std::shared_ptr<const FontRecord>;
