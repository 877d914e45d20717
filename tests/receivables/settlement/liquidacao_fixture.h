#pragma once
// The demo plant with the settlement's titles: keys and due dates of the
// LQ-106xx titles and the state of a title as one line.

#include "tests/support/demo_fixture.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace liquidacao_test {

class LiquidacaoTest : public karvo_test::DemoTest {
protected:
    QVariant chave(const QString& numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }
    QDate vencimento(const QString& numero) {
        return scalar("SELECT DATA_VENCIMENTO FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N", {{"N", numero}})
            .toDateTime()
            .date();
    }
    // "received|settled|type" of a title.
    QString estado(const QString& numero) {
        return scalar("SELECT NVL(VALOR_RECEBIDO, 0) || '|' || DECODE(DATA_BAIXA, NULL, 'aberto', 'baixado') || '|' || "
                      "       CODIGO_TIPO_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N",
                      {{"N", numero}})
            .toString();
    }
};

}  // namespace liquidacao_test
