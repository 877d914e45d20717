// Contract prices on the demo's contract order, with the clock on Wednesday
// 16/12/2026 (slaughter on Tuesday 15/12): the window of ten working days
// runs from 01/12 to 14/12 and averages 14 daily values of 320.00 − 0.50 a
// day back, 316.25; 40 of the 100 arrobas are hedged at 302.50, so the base
// is (316.25 × 60 + 302.50 × 40) / 100 = 310.75, the 2 % term adjustment
// 6.215 and the 1.5 % funrural 4.66125: 321.62625 per arroba. The window's
// bound, the weighting rules, the hedge buttons, and the settlement release
// with its frozen indicators and undo under the fault harness.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/contracts/precos_contratuais.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/release/checagens_liberacao.h"

#include "framework/search/pesquisa_global5.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QLabel>

namespace {

using purchase_test::OrdemDemo;

void clica(TSpeedButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

class PrecosContratuais : public OrdemDemo {
protected:
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};

    int ordemContrato() {
        return conta("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_CONTRATO_MP = 1 "
                     "AND TIPO_REGISTRO = 'C'");
    }
    purchase::PrecosContratuais& pagina() { return *purchase::PrecosContratuais::de(*detalhe); }
    int indicadores(int ordem) {
        return conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", ordem}});
    }
    QString liberacao(int ordem) {
        return session
            ->scalar("SELECT NVL(LIBERADO_PARA_ACERTO, 0) || '/' || USUARIO_LIBERACAO_ACERTO || '/' || "
                     "TO_CHAR(DATA_LIBERACAO_ACERTO, 'DD/MM/YYYY HH24:MI') FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                     "WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", ordem}})
            .toString();
    }
};

TEST_F(PrecosContratuais, TheDemoContractOrder) {
    auto& d = mostra(1, ordemContrato());
    EXPECT_TRUE(d.TabSheet1->TabVisible());
    const purchase::PrecoContratual& p = pagina().precos;
    EXPECT_EQ(pagina().janela.inicio, QDate(2026, 12, 1));
    EXPECT_EQ(pagina().janela.fim, QDate(2026, 12, 14));
    EXPECT_EQ(pagina().Q_Indice->RecordCount(), 14);
    EXPECT_DOUBLE_EQ(p.media_indicadores, 316.25);
    EXPECT_DOUBLE_EQ(p.PESO_APLICADO_CONTRATO, 40);
    EXPECT_DOUBLE_EQ(p.PESO_APLICADO_INDICADORES, 60);
    EXPECT_DOUBLE_EQ(p.MEDIA_HEDGE, 302.5);
    EXPECT_DOUBLE_EQ(p.VALOR_BASE_MACHO, 310.75);
    EXPECT_DOUBLE_EQ(p.AJUSTE_MACHO_PRAZO, 2) << "a term form is selected";
    EXPECT_NEAR(p.VALOR_FAT_ACERTO, 321.62625, 1e-9);
    EXPECT_EQ(d.findChild<QLabel*>("lblValorValorAcerto")->text(), "321,63");
    // The lot prices show the contract's columns instead of the bonus.
    auto visivel = [&](const char* campo) {
        TDBGrid* g = d.cxGrid1DBBandedTableView1;
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == QLatin1String(campo)) return g->Columns[i]->Visible();
        return false;
    };
    EXPECT_TRUE(visivel("VALOR_BASE"));
    EXPECT_FALSE(visivel("VALOR_BONUS"));
    // The stored columns wait in the order row for its save.
    EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_BASE_MACHO")->AsFloat(), 310.75);
    EXPECT_EQ(d.MainTable->FieldByName("TIPO_AJUSTE_MACHO_PRAZO")->AsString(), "P");
}

TEST_F(PrecosContratuais, WeightingRules) {
    purchase::EntradaPrecoContratual e;
    e.mediaIndicadores = 300;
    e.pesoAbateArroba = 100;
    e.contrato.ajustePrecoMachoAprazo = 3;
    e.contrato.tpAjustePrecoMachoAprazo = "V";
    e.contrato.acrescimoPercentualFunrural = 2;
    // No hedge: the base is the indicator average.
    purchase::PrecoContratual p = purchase::calculaPrecoContratual(e);
    EXPECT_DOUBLE_EQ(p.VALOR_BASE_MACHO, 300);
    EXPECT_DOUBLE_EQ(p.MEDIA_HEDGE, 0);
    EXPECT_DOUBLE_EQ(p.VALOR_FAT_ACERTO, 309);  // 300 + 3 + 6
    // Cash shows no adjustment, the settlement price keeps it.
    e.formaSelecionadaAVista = true;
    p = purchase::calculaPrecoContratual(e);
    EXPECT_DOUBLE_EQ(p.AJUSTE_MACHO_PRAZO, 0);
    EXPECT_DOUBLE_EQ(p.VALOR_FAT_ACERTO, 309);
    // Nothing weighed, nothing hedged: 0.
    e.pesoAbateArroba = 0;
    EXPECT_DOUBLE_EQ(purchase::calculaPrecoContratual(e).VALOR_BASE_MACHO, 0);
    // Hedge over part of the weight: the arrobas-weighted mean.
    e.pesoAbateArroba = 100;
    e.hedge = {25, 25 * 320.0};
    EXPECT_DOUBLE_EQ(purchase::calculaPrecoContratual(e).VALOR_BASE_MACHO, 305);
}

TEST_F(PrecosContratuais, TheWindowStopsAYearBack) {
    // More working days asked than a year holds: the first day stops 366 days back.
    const purchase::Janela j = purchase::janelaIndicadores(*session, 1, QDate(2026, 12, 15), 10, 1000);
    EXPECT_EQ(j.inicio, QDate(2026, 12, 15).addDays(-366));
    EXPECT_EQ(j.fim, QDate(2026, 12, 14));
    // The slaughter day never counts: a Monday slaughter with one day averaged
    // moves back over the weekend to Friday.
    const purchase::Janela s = purchase::janelaIndicadores(*session, 1, QDate(2026, 12, 14), 1, 1);
    EXPECT_EQ(s.inicio, QDate(2026, 12, 11));
    EXPECT_EQ(s.fim, QDate(2026, 12, 13));
}

TEST_F(PrecosContratuais, SettlementReleaseAndItsUndo) {
    const int id = ordemContrato();
    auto& d = mostra(1, id);
    // Before the settlement release the lot may not be billed.
    purchase::EntradaLiberacao e;
    e.ordem = id;
    e.lote = conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
    e.utilizaContratoMp = 1;
    EXPECT_EQ(purchase::checaContratoDescontosCompletude(*session, e).value_or(QString()),
              QString::fromUtf8("Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual.") +
                  QChar(13) + "Processo Interrompido");
    d.Grava();
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR", "KARVO_PEC.ORDEM_COMPRA_GADO"});
    h.reset = [&] {
        d.MainTable->Close();
        d.MainTable->Open();
        d.MainTable->Locate("ID_ORDEM_COMPRA_GADO", id);
        d.btnLiberarAcerto->setCaption(QString::fromUtf8("Liberar Acerto"));
        pagina().atualizaPrecosContratos();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.whole) return;
        EXPECT_EQ(indicadores(id), 0);
        EXPECT_EQ(liberacao(id), "0//");
        EXPECT_EQ(d.btnLiberarAcerto->Caption(), QString::fromUtf8("Liberar Acerto"));
    };
    h.run([&] { pagina().liberaAcerto(); });
    // The clean release once more, from the button.
    h.reset();
    script->expect(ui::Prompt::Question, "Confirma a Liberação do Acerto?", mrYes);
    clica(d.btnLiberarAcerto);
    EXPECT_EQ(indicadores(id), 14);
    EXPECT_EQ(liberacao(id), "1/" + session->scalar("SELECT USER FROM DUAL").toString() + "/16/12/2026 10:00");
    EXPECT_EQ(d.btnLiberarAcerto->Caption(), QString::fromUtf8("Desfazer Liberação Acerto"));
    EXPECT_EQ(session
                  ->scalar("SELECT MIN(VALOR_MACHO) || '-' || MAX(VALOR_MACHO) || '/' || MIN(UF) || MIN(ID_REGIAO_COMPRA_MATERIA_PRIMA) "
                           "FROM KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                           {{"O", id}})
                  .toString(),
              "313-319.5/MT1");
    EXPECT_FALSE(purchase::checaContratoDescontosCompletude(*session, e));
    // Released, the hedge contracts stay as they are.
    script->expect(ui::Prompt::Error, "Atenção! Acerto liberado!");
    clica(pagina().btnAddContrato);
    script->expect(ui::Prompt::Error, "Atenção! Acerto liberado!");
    clica(pagina().btnExcluirContrato);
    // The undo removes the indicators, the flag, the user and the date.
    script->expect(ui::Prompt::Question, "Confirma Desfazer a Liberação do Acerto?", mrYes);
    clica(d.btnLiberarAcerto);
    EXPECT_EQ(indicadores(id), 0);
    EXPECT_EQ(liberacao(id), "0//");
    EXPECT_EQ(d.btnLiberarAcerto->Caption(), QString::fromUtf8("Liberar Acerto"));
}

TEST_F(PrecosContratuais, NoContractInForceOrNoIndicators) {
    const int id = ordemContrato();
    auto& d = mostra(1, id);
    session->execute("DELETE FROM KARVO_PEC.INDICE_PRECO_MP_MOVIMENTO");
    pagina().atualizaPrecosContratos();
    EXPECT_DOUBLE_EQ(pagina().precos.media_indicadores, 0);
    script->expect(ui::Prompt::Question, "Confirma a Liberação do Acerto?", mrYes);
    script->expect(ui::Prompt::Warning, "Atenção! Indicadores não Localizado!");
    clica(d.btnLiberarAcerto);
    session->execute("UPDATE KARVO_PEC.CONTRATO_MP SET SITUACAO_APROVACAO = 'P'");
    script->expect(ui::Prompt::Question, "Confirma a Liberação do Acerto?", mrYes);
    script->expect(ui::Prompt::Warning, "Atenção! Não foi localizado contrato vigente em 15/12/2026");
    clica(d.btnLiberarAcerto);
    EXPECT_EQ(liberacao(id), "0//");
}

TEST_F(PrecosContratuais, AddingAndRemovingHedgeContracts) {
    const int id = ordemContrato();
    mostra(1, id);
    auto hedge = [&] {
        return session->scalar("SELECT NVL(SUM(PESO_UTILIZADO), 0) FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC "
                               "WHERE ID_ORDEM_COMPRA_GADO = :O",
                               {{"O", id}})
            .toDouble();
    };
    // The negotiation of 330 arrobas covers only the 60 still unhedged.
    script->expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& s) {
        EXPECT_EQ(s.Query->RecordCount(), 1);
        s.B_OK->Click();
    });
    clica(pagina().btnAddContrato);
    EXPECT_DOUBLE_EQ(hedge(), 100);
    EXPECT_DOUBLE_EQ(pagina().precos.PESO_APLICADO_INDICADORES, 0);
    EXPECT_DOUBLE_EQ(pagina().precos.VALOR_BASE_MACHO, 302.5);
    // Removing the focused row asks first.
    script->expect(ui::Prompt::Question, "Deseja Excluir o registro?", mrNo);
    clica(pagina().btnExcluirContrato);
    EXPECT_DOUBLE_EQ(hedge(), 100);
    script->expect(ui::Prompt::Question, "Deseja Excluir o registro?", mrYes);
    clica(pagina().btnExcluirContrato);
    EXPECT_DOUBLE_EQ(hedge(), 60);
    // An open lot refuses new hedge rows.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
    script->expect(ui::Prompt::Information, "Atenção! É Necessário encerrar o abate");
    clica(pagina().btnAddContrato);
}

}  // namespace
