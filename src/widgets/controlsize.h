#pragma once

#include <QCheckBox>
#include <QRadioButton>

class QWidget;

// Control sizes. These desktops have no small variant of a control, so a
// smaller size is a smaller font; the control's own metrics follow the font.
namespace ControlSize {

enum NSControlSize { Regular = 0, Small = 1, Mini = 2 };

// Regular gives the control back the font it inherits; other values are
// taken as Regular.
void setControlSize(QWidget *control, NSControlSize size);

// A check box that is small from the start.
class CheckBoxSmall : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBoxSmall(QWidget *parent = nullptr);
    explicit CheckBoxSmall(const QString &text, QWidget *parent = nullptr);
};

// A radio button that is small from the start.
class RadioButtonSmall : public QRadioButton
{
    Q_OBJECT
public:
    explicit RadioButtonSmall(QWidget *parent = nullptr);
    explicit RadioButtonSmall(const QString &text, QWidget *parent = nullptr);
};

} // namespace ControlSize
