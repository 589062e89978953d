#pragma once

#include <QString>
#include <QStringList>

// Font files registered for this process only, the way installed fonts are
// listed: with fontconfig (so the font catalogue lists their faces) and, where
// a QGuiApplication runs, with Qt's font database (so widgets can draw with
// them). Nothing is written to disk; the registrations end with the process.
//
// fontconfig forgets application fonts when its configuration is rebuilt and
// cannot remove a single file, so the set of registered files is kept here
// and handed to fontconfig again whenever it has lost them.
namespace FontRegistration {

// Registers the faces of the file. False when the file is missing, is not an
// sfnt font (TrueType or OpenType outlines, as a single font, a collection or
// a suitcase), or is registered already (by any path leading to the same
// file): then nothing is added.
bool registerFile(const QString &path);

// Ends the registration of a file registered here; false when it is not.
bool unregisterFile(const QString &path);

// Canonical paths of the registered files, in the order of registration.
QStringList registeredFiles();

// True for fontconfig's font formats of sfnt faces ("TrueType", "CFF").
bool isSfntFormat(const QString &fontFormat);

// Adds the registered files back to fontconfig's current configuration where
// a rebuild of it dropped them.
void reassert();

// Brings fontconfig's configuration up to date with the font folders, then
// reasserts the registered files. Without `force` the configuration is
// rebuilt when fontconfig finds a folder or configuration file newer than
// its last check; fontconfig compares whole seconds, so a font installed in
// the second of that check goes unseen until the folder changes again.
// `force` rebuilds it whatever the times say (the user asked for a fresh
// list). The catalogue calls it before listing.
void refreshConfiguration(bool force = false);

} // namespace FontRegistration
