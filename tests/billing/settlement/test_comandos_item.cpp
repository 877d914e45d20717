// The commands both settlement item dialogs wire alike: each handler is
// reached by its button, a menu entry or F3 reaches it only while the button
// is enabled, and always with the button as the sender.
#include "billing/settlement/cf_item_faturamento_detalhe.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Dialog under test with a recorder bound to each command. The handlers append their own name and,
// where they take a sender, its objectName to chamadas, so comparing one list shows which commands
// ran, in what order and from which control.
class Dialogo : public TCF_ItemFaturamentoDetalhe {
public:
    Dialogo() {
        // The returned recorder keeps nome as a bare pointer, which holds because the callers pass
        // string literals. It also captures this, so the handlers must not outlive the dialog.
        auto registra = [this](const char* nome) {
            return [this, nome](QObject* s) { chamadas << QString::fromLatin1(nome) + ":" + s->objectName(); };
        };
        // Designated initializers have to follow the order in which the struct declares its
        // members, so a new command goes in at its declared place. The payment buttons share the
        // pagamento handler, and only the sender's name tells add, change and delete apart.
        ligaComandos({.pesquisaPecuarista = registra("pecuarista"),
                      .pesquisaPropriedade = registra("propriedade"),
                      .saidaPecuarista = registra("saidaPecuarista"),
                      .saidaPropriedade = registra("saidaPropriedade"),
                      .incluiLote = registra("incluiLote"),
                      .excluiLote = registra("excluiLote"),
                      .pagamento = registra("pagamento"),
                      .incluiAdiantamento = registra("incluiAdiantamento"),
                      .excluiAdiantamentos = registra("excluiAdiantamentos"),
                      .incluiOcorrencia = registra("incluiOcorrencia"),
                      .excluiOcorrencia = registra("excluiOcorrencia"),
                      .pesquisaOcorrencia = [this] { chamadas << "pesquisaOcorrencia"; }});
    }
    QStringList chamadas;
};

TEST(ComandosItem, MenusAndF3ReachTheButtonsHandlerOnlyWhileItIsEnabled) {
    struct Caso {
        const char* nome;
        // The button is fetched through a function because each case builds its own dialog, so no
        // pointer exists yet when the table is filled.
        std::function<TSpeedButton*(Dialogo&)> botao;
        std::function<void(Dialogo&)> aciona;
        const char* chamada;
    };
    const std::vector<Caso> casos = {
        {"F3 in the rancher code", [](Dialogo& d) { return d.SpeedButton12; },
         [](Dialogo& d) { QTest::keyClick(d.DBEdit1, Qt::Key_F3); }, "pecuarista:SpeedButton12"},
        {"F3 in the ranch code", [](Dialogo& d) { return d.SpeedButton9; },
         [](Dialogo& d) { QTest::keyClick(d.DBEdit2, Qt::Key_F3); }, "propriedade:SpeedButton9"},
        {"lot menu add", [](Dialogo& d) { return d.SpeedButton4; }, [](Dialogo& d) { d.Adiciona2->Click(); },
         "incluiLote:SpeedButton4"},
        {"lot menu delete", [](Dialogo& d) { return d.SpeedButton6; }, [](Dialogo& d) { d.Exclui2->Click(); },
         "excluiLote:SpeedButton6"},
        {"payment menu add", [](Dialogo& d) { return d.B_IncluiPagamento; }, [](Dialogo& d) { d.Adiciona1->Click(); },
         "pagamento:B_IncluiPagamento"},
        {"payment menu change", [](Dialogo& d) { return d.B_AlteraPagamento; },
         [](Dialogo& d) { d.Modifica1->Click(); }, "pagamento:B_AlteraPagamento"},
        {"payment menu delete", [](Dialogo& d) { return d.B_ExcluiPagamento; },
         [](Dialogo& d) { d.Exclui1->Click(); }, "pagamento:B_ExcluiPagamento"},
    };
    // Each case triggers the same entry twice: once with the button as the dialog sets it up, then
    // with it disabled. F3 in DBEdit1 must record "pecuarista:SpeedButton12", naming the button
    // and not the edit that had the key.
    for (const Caso& c : casos) {
        Dialogo d;
        c.aciona(d);
        EXPECT_EQ(d.chamadas, QStringList{c.chamada}) << c.nome;
        // The first call would otherwise still be in the list and the emptiness check below would
        // fail.
        d.chamadas.clear();
        c.botao(d)->setEnabled(false);
        c.aciona(d);
        EXPECT_TRUE(d.chamadas.isEmpty()) << c.nome << " with its button disabled";
    }
}

TEST(ComandosItem, ButtonsExitsAndTheOccurrenceSearchReachTheirHandlers) {
    Dialogo d;
    for (TSpeedButton* b : {d.SpeedButton3, d.SpeedButton8, d.SpeedButton7, d.SpeedButton10}) b->Click();
    // The exit handlers are called directly, so the test does not depend on focus really moving.
    // Here the sender is the edit itself.
    d.DBEdit1->OnExit(d.DBEdit1);
    d.DBEdit2->OnExit(d.DBEdit2);
    QTest::keyClick(d.DBGrid_Ocorrencias, Qt::Key_F3);
    // One comparison covers both the calls and their order. The last entry has no sender because
    // that handler takes no argument.
    EXPECT_EQ(d.chamadas, (QStringList{"incluiAdiantamento:SpeedButton3", "excluiAdiantamentos:SpeedButton8",
                                       "incluiOcorrencia:SpeedButton7", "excluiOcorrencia:SpeedButton10",
                                       "saidaPecuarista:DBEdit1", "saidaPropriedade:DBEdit2",
                                       "pesquisaOcorrencia"}));
    EXPECT_EQ(d.DBGrid_Ocorrencias->Columns[1]->ButtonStyle, cbsEllipsis);
}

}  // namespace
