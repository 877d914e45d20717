#include "shipments/returns/screens/telas_devolucao.h"

#include "shipments/returns/screens/devolucao_digitacao_pedido.h"
#include "shipments/returns/screens/devolucao_exportacao_produtos_manual.h"
#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"
#include "shipments/returns/screens/motivo_devolucao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

namespace shipments {

namespace {

int ambiente(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariable(nome).toInt(&ok);
    return ok ? v : padrao;
}

// The return screen lies outside the system: it stands here as the demo
// return of note 13401 (or the note KARVO_NOTA_DEVOLUCAO names), of the kind
// KARVO_TIPO_DEVOLUCAO (7 by default), integral unless KARVO_DEVOLUCAO_PARCIAL
// is 1. It owns one transaction, kept when the wizard ends concluded and
// undone when it is cancelled.
void abreAssistente(QWidget* app) {
    TDatabase* db = DataModule_Library->Database1;
    ContextoDevolucaoMercadoria d =
        LeDevolucao(*db->Handle(), ambiente("KARVO_NOTA_DEVOLUCAO", 13401), ambiente("KARVO_TIPO_DEVOLUCAO", 7),
                    ambiente("KARVO_DEVOLUCAO_PARCIAL", 0) != 1, false);
    F_DevolucaoMercadoria = &d;
    struct Limpa {
        ~Limpa() { F_DevolucaoMercadoria = nullptr; }
    } limpa;
    db->StartTransaction();
    try {
        ui::showModal(app, &F_DevolucaoMercadoriaAssistente);
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    if (!db->InTransaction()) return;
    if (d.concluido)
        db->Commit();
    else
        db->Rollback();
}

// The re-invoicing order of the demo return of note 14601, typed as page 4
// of the wizard types it: the return recorded first, all of it undone when
// the editor closes.
void abreDigitacaoPedido(QWidget* app) {
    TDatabase* db = DataModule_Library->Database1;
    ContextoDevolucaoMercadoria d = LeDevolucao(*db->Handle(), 14601, 1, true, false);
    F_DevolucaoMercadoria = &d;
    struct Limpa {
        TDatabase* db;
        ~Limpa() {
            F_DevolucaoMercadoria = nullptr;
            if (db->InTransaction()) db->Rollback();
        }
    } limpa{db};
    db->StartTransaction();
    d.idDevolucao = AtualizaPedidoDevolvido(*db->Handle(), d, 1, LetraDevolucao(d.tipo, d.quebraPeso), {});
    auto* w = TForm::Create<TF_DevolucaoMercadoriaAssistente>(app);
    struct Libera {
        TF_DevolucaoMercadoriaAssistente* w;
        ~Libera() { w->Free(); }
    } libera{w};
    w->B_GerarPedidoClick(w->B_GerarPedido);
}

}  // namespace

void registraTelasDevolucao() {
    ui::registerScreen(
        {"TF_DevolucaoMercadoriaAssistente",
         QString::fromUtf8("the demo return of note 13401 (order 13401), \"Devolução com Título a Pagar\"; "
                           "KARVO_TIPO_DEVOLUCAO, KARVO_NOTA_DEVOLUCAO and KARVO_DEVOLUCAO_PARCIAL choose another"),
         abreAssistente});
    ui::registerScreen({"TF_DevolucaoDigitacaoPedido",
                        QString::fromUtf8("a new re-invoicing order for the demo return of note 14601 "
                                          "(\"Refaturamento\", undone on closing)"),
                        abreDigitacaoPedido});
    ui::registerScreen({"TF_MotivoDevolucao", {}, [](QWidget* app) { ui::showModal<TF_MotivoDevolucao>(app); }});
    ui::registerScreen({"TF_DevolucaoExportacaoProdutosManual",
                        QStringLiteral("the re-invoicing order 13406 in the selection list key 0"),
                        [](QWidget* app) {
                            LimpaClausulaIn(0);
                            InsereClausulaIn(0, 13406.0);
                            ui::showModal<TF_DevolucaoExportacaoProdutosManual>(app);
                        }});
}

}  // namespace shipments
