#pragma once
// What karvo-screen opens screens with: every area's registrations and the
// start-up of the plug-ins' global forms.

#include "shell/common/shell.h"

namespace host {

// Registers the screens of every area; a new area adds its call here.
void registraTelas();

// The global forms of both plug-ins' start-ups.
const shell::StartUp& screenStartUp();

}  // namespace host
