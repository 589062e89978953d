#pragma once

#include <QTextEdit>

// A multi-line text area whose paragraphs keep one fixed setting: extra line
// spacing (5 points unless changed), tabs every 28 points, and a small inset
// of 2 points left and right and 5 above and below the text.
//
// QTextEdit forgets block formats and frame margins whenever its whole text
// is replaced (setPlainText, setText), so whoever fills the area wholesale
// goes through setAreaText(), which puts the settings back. The typing
// automatisms other text systems offer (smart quotes, spell checking, ...)
// do not exist here, so there is nothing to turn off.
class SuperTextArea : public QTextEdit
{
    Q_OBJECT
public:
    explicit SuperTextArea(QWidget *parent = nullptr);

    // Replaces the whole text (as plain text) and applies the paragraph
    // settings to it. The document counts as unmodified afterwards: it shows
    // what it was given, not an edit.
    void setAreaText(const QString &text);

    // The whole text. Writing replaces it through the editing path (so it can
    // be undone); an empty text changes nothing.
    QString allText() const;
    void setAllText(const QString &text);

    // The selected text. Writing replaces the selection, or inserts at the
    // cursor when nothing is selected; an empty text deletes the selection.
    QString selectedText() const;
    void setSelectedText(const QString &text);

    // Extra space between lines in points, at least 1, over the whole text and
    // for what is typed next. The characters' own formats stay.
    void setLineSpacing(double points);
    double lineSpacing() const { return m_lineSpacing; }

    static constexpr double kTabInterval = 28;
    static constexpr int kInsetHorizontal = 2;
    static constexpr int kInsetVertical = 5;

private:
    void applyParagraphSettings();

    double m_lineSpacing = 5;
};
