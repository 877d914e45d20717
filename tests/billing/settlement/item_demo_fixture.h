#pragma once
// The item dialog of the demo's open settlement of order 1 (two lines of
// 50 %, a debit of 350.00 and a credit of 200.00), opened by its header.

#include "tests/billing/detalhe_fixture.h"

#include <ui/guard.h>

#include <functional>

namespace billing_test {

class ItemDemoTest : public DetalheTest {
protected:
    ItemDemoTest() { demoCompleto = true; }

    // Opens the header on order 1 and the dialog on its settlement, drives
    // it and closes it.
    void abreItem(const std::function<void(TF_ItemFaturamentoDetalhe&)>& drive) {
        abreLista();
        ASSERT_TRUE(vaiPara(ordemItem));
        detalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
        F_FaturamentoDetalhe = detalhe;
        detalhe->Show();
        expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
            drive(f);
            if (detalhe->Q_Acerto->State() != dsBrowse) detalhe->Q_Acerto->Cancel();
            f.hide();
        });
        detalhe->situacao_acerto = "A";
        detalhe->itemDialogo()->AlteraRegistro(detalhe->Q_Acerto);
        script->verify();
    }
    double idAcerto() {
        return scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1").toDouble();
    }
    double nota() {
        return scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1").toDouble();
    }
    // Percentages and values (or other columns) of the settlement's lines, in id order.
    QString linhas(const char* colunas = "PERCENTAGEM, VALOR") {
        auto q = session->prepare(
            QStringLiteral("SELECT %1 FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A "
                           "ORDER BY ID_ACERTO_FORMA_PAGAMENTO")
                .arg(QLatin1String(colunas)));
        q->bind("A", idAcerto());
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList l;
            for (int i = 0; i < q->columnCount(); ++i)
                l << (q->value(i).isNull() ? QStringLiteral("NULL") : QString::number(q->value(i).toDouble(), 'f', 2));
            out << l.join(':');
        }
        return out.join(' ');
    }
    static void clica(QWidget* w, const std::function<void()>& f) { ui::guarded(w, f); }

    int ordemItem = 1;  // the order whose settlement abreItem opens
};

}  // namespace billing_test
