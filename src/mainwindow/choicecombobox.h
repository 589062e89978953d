#pragma once

#include <QComboBox>

// A combo box (the family and style pop-up menus) whose selection handler
// runs only when a row is chosen: by the user, or by selectRow() from code,
// which runs it exactly once before returning. Filling, emptying or
// deselecting it runs nothing.
//
// A plain QComboBox signals on its first addItem(), on clear() and on a move
// to no row, and stays silent when code re-selects the row already shown; a
// refill would then start font loads of its own, for the wrong face.
class ChoiceComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceComboBox(QWidget *parent = nullptr);

    // Removes every row; no handler runs.
    void removeAllRows();
    // Appends a row; no handler runs.
    void addRow(const QString &text, const QVariant &tag = QVariant());
    // Selects the row and runs the handler once, also when the row was
    // selected already. A row that does not exist selects nothing and runs
    // nothing.
    void selectRow(int row);
    // Moves the selection to no row; no handler runs.
    void selectNoRow();

    QVariant rowTag(int row) const { return itemData(row); }

protected:
    // The wheel turns only a pop-up the user has put the focus on; over any
    // other it goes on to the parent, so scrolling past it changes nothing.
    void wheelEvent(QWheelEvent *event) override;

signals:
    // A row was chosen, by the user or by selectRow().
    void SelectionChanged(int row);

private:
    void userChanged(int row);
};
