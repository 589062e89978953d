#pragma once

#include <QString>
#include <QtGlobal>

// Makes the faces of a font file usable by the program without installing
// it: they join the installed families for this process only.
namespace FontActivate {

// Where a registration holds. Only the process exists here: nothing is
// installed for the user or the session.
enum CTFontManagerScope : qint64 {
    ScopeNone = 0,
    ScopeProcess = 1,
    ScopePersistent = 2,
    ScopeSession = 3,
};

// Registers (activate true) or unregisters the file. False for an empty or
// missing path (in both directions), a file that is no font, a file active
// already (or not active, when unregistering), and any scope but ScopeProcess.
bool Activate(const QString &file, CTFontManagerScope scope, bool activate);

} // namespace FontActivate
