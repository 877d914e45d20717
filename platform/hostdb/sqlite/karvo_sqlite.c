/* SQLite as libkarvo_hostdb.so carries it: its interface is exported, so the
   host, the plug-ins and the tests all use this one copy. */
#define SQLITE_API __attribute__((visibility("default")))
#include "sqlite3.c"
