#pragma once
// Enter as Tab, and the hourglass.

#include <QChar>
#include <QObject>

class QWidget;
class TForm;

namespace ui {

enum EnterFlags : unsigned {
    EnterTab = 0,  // Enter moves to the next control everywhere
    EnterGridColumns = 1u << 0,  // in a data grid Enter moves to the next column, wrapping to the first
    EnterMemoKeeps = 1u << 1,  // a memo keeps Enter (a new line)
};

// For a form's key-press handler: when Key is Enter, moves on as the flags say
// and sets Key to 0 (a memo that keeps Enter leaves Key as it is). Without an
// active control nothing happens. True when it moved.
bool EnterAsTab(TForm& form, QChar& Key, unsigned flags);

// Moves the focus to the next control of the form in tab order that takes the
// focus by Tab; false when there is none.
bool focusNextControl(TForm& form, QWidget* from);

// The hourglass for a scope: an override cursor, restored on every way out.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace ui
