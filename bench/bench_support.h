#pragma once
// The one QApplication of karvo-bench (offscreen unless a platform is set),
// made by the first benchmark that needs widgets.

#include <QApplication>

inline QApplication* benchApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return &app;
}
