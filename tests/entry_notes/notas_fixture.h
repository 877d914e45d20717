#pragma once
// The whole demo plant, the data module's "Data_Base" attached to it with
// company 1 current, and the scripted message services.

#include "tests/support/demo_fixture.h"

#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace notas_test {

class NotasTest : public karvo_test::DemoTest {
protected:
    // The key of a note by company and number.
    QVariant nota(int numero, int empresa = 1) {
        return scalar(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
            "AND NOTA_ENTRADA = :N AND SITUACAO <> 'C'",
            {{"E", empresa}, {"N", numero}});
    }
    // The rows of a query, columns joined by ':' and rows by ' '.
    QString linhas(const QString& sql, const hostdb::Params& p = {}) {
        auto q = session->prepare(sql);
        for (const auto& [k, v] : p) q->bind(k, v);
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList l;
            for (int i = 0; i < q->columnCount(); ++i) l << q->value(i).toString();
            out << l.join(':');
        }
        return out.join(' ');
    }
};

}  // namespace notas_test
