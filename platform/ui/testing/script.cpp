/*
 * Falls back to a non-fatal GoogleTest failure when the caller passes no handler.
 */
#include "ui/testing/script.h"

#include <gtest/gtest.h>

namespace ui::testing {

Script::Script(Fail fail)
    : ui::Script(fail ? std::move(fail) : Fail([](const QString& m) { ADD_FAILURE() << m.toStdString(); })) {}

}  // namespace ui::testing
