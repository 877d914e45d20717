#include "framework/forms/framework_dialogs.h"

#include <stdexcept>

namespace fw {

FrameworkDialogs& frameworkDialogs() {
    static FrameworkDialogs dialogs;
    return dialogs;
}

void dialogMissing(const char* className) {
    throw std::logic_error(std::string(className) + " is not available in this library");
}

}  // namespace fw
