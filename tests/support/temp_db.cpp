/*
 * Sets the folder's name template; QTemporaryDir replaces the X's with a unique suffix.
 */
#include "tests/support/temp_db.h"

namespace karvo_test {

TempFolder::TempFolder() : dir_(QDir::tempPath() + "/karvo-test-XXXXXX") {}

}  // namespace karvo_test
