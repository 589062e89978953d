#pragma once

#include "glyphview/glyphviewinputs.h"

class FontRecord;
class GlyphListModel;

// Fill a glyph view snapshot from the program's own state: the font record,
// the preference values and the glyph list. The main window's view feed
// calls these on each change notice and hands the result to the view.

// The record's values the view reads, with the file and face the record was
// built from (the face index the tools read, so outlines match their boxes).
GlyphViewRecord glyphViewRecordOf(const FontRecord &ft);

// The view preferences as they stand now. Settings are the interface
// thread's: this copy is what work on other threads draws with.
GlyphViewPreferences glyphViewPreferencesNow();

// The selected row's cells and the checked or selected rows in display order.
// A selected row that no longer exists counts as no selection.
void fillGlyphViewRows(GlyphViewInputs &inputs, const GlyphListModel &model, int selectedRow);
