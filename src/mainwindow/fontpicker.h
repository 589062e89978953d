#pragma once

#include "platform/fontface.h"

#include <QList>
#include <QObject>

#include <memory>

class FontCatalog;
class FontLoader;
class GlyphListPane;
class ChoiceComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class WindowShell;

// The family and style pickers: the family search field, the family and style
// pop-ups with their counts, and the font catalogue they list. A style chosen
// goes to the loader (FontLoader), which builds it.
//
// Rebuilding the family pop-up selects the last-used family (else
// "Helvetica", else the first), which fills the style pop-up and selects a
// style, which loads that face.
class FontPicker : public QObject
{
    Q_OBJECT
public:
    // The controls are made in `sidebar`. The first family pop-up is made from
    // the fonts the shell listed at start, when it has them.
    FontPicker(FontLoader *loader, GlyphListPane *listPane, WindowShell *shell, QWidget *sidebar,
               QObject *parent = nullptr);
    ~FontPicker() override;

    QLineEdit *familySearch() const { return m_familySearch; }
    QLabel *familyCount() const { return m_familyCount; }
    QLabel *styleCount() const { return m_styleCount; }
    ChoiceComboBox *familyPopup() const { return m_familyPopup; }
    ChoiceComboBox *stylePopup() const { return m_stylePopup; }

    void MakeFontFamilyMenu();
    // The families whose name or localized name contains `text`, ignoring case.
    void findFamilyName(const QString &text);
    void PopupMenuFamily_SelectionChanged(int row);
    void PopupMenuStyle_SelectionChanged(int row);
    // Selects `style` of the family in row `familyRow` (one style change),
    // loading the face again when it is the one on show.
    void selectFamilyAndStyle(int familyRow, const QString &family, const QString &style);
    // The style texts the style pop-up shows for the family in `row`.
    QStringList stylesOfFamilyRow(int row) const;

    // File > Update Font Menu: lists the installed fonts anew, at once.
    bool _FileUpdateFontMenu_Action();
    // Rebuilds the family pop-up, coming back to the face chosen last, also
    // when that choice is still being built.
    void rebuildFontMenuKeepingFace();

private:
    void createControls(QWidget *sidebar);
    void familySearchAction();
    // Empties the pop-ups, the list and the counts before a family rebuild.
    void emptyFontSelection();
    // A family's name in the interface language, else its own name.
    QString shownFamilyName(const QString &family) const;
    // Lists every family again around the face on show, which loads again
    // in the list's place (selected row and scroll position); an alert it
    // raised when it was chosen is not raised again.
    void reloadEveryFamily();
    // Shows the emptied controls at once, before a long listing.
    void repaintWindow();

    FontLoader *m_loader;
    GlyphListPane *m_listPane;
    WindowShell *m_shell;
    QWidget *m_sidebar;
    QLineEdit *m_familySearch = nullptr;
    QLabel *m_familyCount = nullptr;
    QLabel *m_styleCount = nullptr;
    ChoiceComboBox *m_familyPopup = nullptr;
    ChoiceComboBox *m_stylePopup = nullptr;
    std::unique_ptr<FontCatalog> m_catalog;
    // The faces of the style pop-up's rows, row by row.
    QList<FontFace> m_styleFaces;
    // Family row to preselect while the family pop-up is rebuilt; -1 while none is known.
    int m_firstSelectIndex = 0;
    // The next filling of the style pop-up selects the row named as the last-used style.
    bool m_needStyleSelect = false;
    // While every family is listed again around the face on show.
    bool m_reloading = false;
};
