#pragma once
// The screens that karvo-screen opens by class name. Each area registers its
// screens in a function of its own that the program calls (a registering
// static object would be dropped with its unreferenced object file of a
// static library); adding a screen is one line in its area's function.

#include "ui/form.h"

#include <QList>
#include <QString>

#include <functional>

namespace ui {

struct Screen {
    QString className;
    // What opening sets up before the screen (the caller's form, the demo row
    // it stands on); empty: nothing.
    QString needs;
    // Opens the screen as its caller does, under `application` (the owner of
    // the program's forms), and returns once it is closed.
    std::function<void(QWidget* application)> open;
    // The class of the form it shows when that is not className (another
    // screen set up in a mode of its own, a report's preview); empty: className.
    QString shows = {};
    // The class of the form the screen shows.
    QString shownClass() const { return shows.isEmpty() ? className : shows; }
};

// Registers a screen; a second registration of a class name replaces the first.
void registerScreen(Screen screen);
// The screen of that class name; nullptr when none is registered.
const Screen* findScreen(const QString& className);
// Every registered screen, ordered by class name.
QList<const Screen*> screens();

// Creates a T owned by `owner` into `global` (if given), shows it modally and
// frees it, clearing the global, also when the showing fails.
template <class T>
void showModal(QWidget* owner, T** global = nullptr) {
    T* form = TForm::Create<T>(owner);
    if (global) *global = form;
    struct Release {
        T* form;
        T** global;
        ~Release() {
            if (global && *global == form) *global = nullptr;
            form->Free();
        }
    } release{form, global};
    form->ShowModal();
}

// Shows an existing form modally; for screens their caller shows without a
// modal loop, so that opening returns once they are closed.
void showModal(TForm* form);

}  // namespace ui
