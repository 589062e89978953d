#pragma once

#include <QString>
#include <QStringList>

namespace FontRecordBuilder {

// Where the font tools are looked for, in this order: the name itself as an
// absolute path, each data folder, <home>/bin/FDK/Tools/linux, the system
// folder, then the folders of the search path. Tests point these at folders
// of their own to put fake tools first or to hide the real ones.
struct ToolLookup
{
    QStringList dataFolders;   // the program's own data folders
    QString homeFolder;        // the user's home folder
    QString systemFolder;      // where Debian installs the tools
    QStringList searchPath;    // the folders of PATH

    // The lookup of the running program: its data folder (beside the
    // executable in the build tree, <prefix>/share/glyvora installed), the
    // home folder, /usr/libexec/afdko and PATH.
    static ToolLookup standard();
};

// Absolute path of the executable tool called `name` ("spot" or "tx"), or
// the empty text when it is nowhere to be found.
QString GetCommandPath(const QString &name, const ToolLookup &lookup = ToolLookup::standard());

} // namespace FontRecordBuilder
