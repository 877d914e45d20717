#pragma once
// The e-document dialogs that karvo-screen opens by class name.

namespace edoc {
void registraTelas();
}
