#pragma once
// The whole demo plant with the clock stopped, the data module's "Data_Base"
// attached to it with company 1 current, and the scripted message services.

#include "tests/support/demo_fixture.h"

#include "framework/data_module/data_module_library.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace titulos_test {

class TitulosTest : public karvo_test::DemoTest {
protected:
    // The key of a title by its number.
    QVariant titulo(const QString& numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }

    hostdb::clock::Fixed relogio{};
};

}  // namespace titulos_test
