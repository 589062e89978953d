#include "fontinfo/fontactivate.h"

#include "platform/fontregistration.h"

#include <QFileInfo>

namespace FontActivate {

bool Activate(const QString &file, CTFontManagerScope scope, bool activate)
{
    // Registering for the user or the session would mean installing the file
    // behind the user's back; this program only ever asks for the process.
    if (scope != ScopeProcess)
        return false;
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    return activate ? FontRegistration::registerFile(file) : FontRegistration::unregisterFile(file);
}

} // namespace FontActivate
