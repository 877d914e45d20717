/*
 * Keeps a registry of screens by class name and shows forms modally, open or not.
 */
#include "ui/screens.h"

#include <map>

namespace ui {

namespace {
std::map<QString, Screen>& registry() {
    static std::map<QString, Screen> screens;
    return screens;
}
}  // namespace

void registerScreen(Screen screen) {
    const QString name = screen.className;
    // Registering a name again replaces the earlier screen. The key was copied first because the
    // screen is moved here.
    registry().insert_or_assign(name, std::move(screen));
}

const Screen* findScreen(const QString& className) {
    const auto it = registry().find(className);
    return it == registry().end() ? nullptr : &it->second;
}

QList<const Screen*> screens() {
    QList<const Screen*> out;
    // The pointers lead into the map, whose nodes do not move, so later registrations keep them
    // valid. The order is by name.
    for (const auto& [name, screen] : registry()) out << &screen;
    return out;
}

void showModal(TForm* form) {
    // A form shown before runs its modal showing from the start.
    if (form->isVisible()) form->Hide();
    form->ShowModal();
}

}  // namespace ui
