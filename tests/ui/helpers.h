#pragma once
// Helpers of the kit's tests.

#include "ui/form.h"

#include <QApplication>
#include <QTest>

namespace ui_test {

// Shows a form and makes it the active window, so that focus and keys work.
inline void showActive(TForm& form) {
    form.Show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form, 1000);
}

inline void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(target ? target : QApplication::focusWidget(), key, mods);
}

// Clicks a check box or radio button on its indicator.
inline void clickIndicator(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace ui_test

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
