// The detail's closing, reopening and the cancellation of an NF-e issued
// outside the system.
#include "invoices/closing/fechamento_nota_avulsa.h"
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/rules/nota_avulsa_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QScopedValueRollback>

namespace {
// Fetched on each call rather than cached, so callers get the handle Database1 holds at that
// moment. DataModule_Library must already exist.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
}  // namespace

void TF_Nota_Avulsa_Detalhe::ligaFechamento() {
    B_Fechar->OnClick = [this](QObject* s) { B_FecharClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
}

void TF_Nota_Avulsa_Detalhe::B_FecharClick(QObject*) {
    // The caption is the state switch: "Fec&har" closes, any other text reopens. The text must
    // stay identical here, in B_CancelaClick and where the layout creates the button.
    if (B_Fechar->Caption() != u"Fec&har") {
        // "&Reabrir".
        if (!editando() && !inserindo()) MainTable->Edit();
        poe("SITUACAO", QVariant());
        poe("SITUACAO_NOTA", QStringLiteral("P"));
        salvaEReedita();
        AtivaDesativaTela(1);
        cancelaVisivel();
        return;
    }
    salvaEReedita();
    // Key and freight are read before the check, because Verifica_Divergencias ends in Close()
    // when the note passes.
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    const double frete = valor("FRETE").toDouble();
    Verifica_Divergencias();
    if (frete > 0) invoices::NumaTransacao(sessao(), [&] { invoices::RateiaFreteNota(sessao(), nota); });
}

void TF_Nota_Avulsa_Detalhe::Verifica_Divergencias() {
    hostdb::Session& s = sessao();
    const int divergencias = invoices::ValidaNotaAvulsa(s, valor("SEQUENCIAL_NOTA_SAIDA"));
    if (!editando() && !inserindo()) MainTable->Edit();
    if (divergencias > 0) {
        poe("SITUACAO_NOTA", QStringLiteral("D"));
        salvaEReedita();
        abreNota(Q_Divergencias);
        // Keeps mudandoPagina_ true while the page is switched by code and restores its former
        // value on leaving the scope, even through an exception.
        QScopedValueRollback guarda(mudandoPagina_, true);
        PageControl1->setActivePage(TabSheet6);
        return;
    }
    const QString situacao = NFeTrasmitidaForaSistema() ? QStringLiteral("I") : QStringLiteral("G");
    // A rollback restores the tables but not the values already put into the dataset, so the three
    // fields are kept here for the catch block.
    const QVariant antes[] = {valor("SITUACAO"), valor("SITUACAO_NOTA"), valor("ID_NOTA_FISCAL")};
    // The e-document row, the closed note and, outside the system, the
    // authorised e-document: all or nothing.
    try {
        invoices::NumaTransacao(s, [&] {
            poe("ID_NOTA_FISCAL", invoices::GeraNFeNotaAvulsa(s, valor("SEQUENCIAL_NOTA_SAIDA")));
            poe("SITUACAO", situacao);
            poe("SITUACAO_NOTA", situacao);
            // Posted and applied here: the base's save would commit on its own.
            MainTable->Post();
            MainTable->ApplyUpdates();
            AutorizaNFeForaSistema();
        });
        // Reached only after NumaTransacao has returned, so a failure inside it never marks the
        // cached changes as applied.
        MainTable->CommitUpdates();
    } catch (...) {
        // If the failure came after Post, the dataset has left edit mode and must re-enter it
        // before the old values can be put back.
        if (!editando() && !inserindo()) MainTable->Edit();
        poe("SITUACAO", antes[0]);
        poe("SITUACAO_NOTA", antes[1]);
        poe("ID_NOTA_FISCAL", antes[2]);
        throw;
    }
    Close();
}

void TF_Nota_Avulsa_Detalhe::AutorizaNFeForaSistema() {
    if (!NFeTrasmitidaForaSistema()) return;
    invoices::AutorizaNFeForaSistema(sessao(), {valor("SEQUENCIAL_NOTA_SAIDA"), valor("SERIE"), valor("CODIGO_EMPRESA"),
                                                valor("NOTA_SAIDA")});
}

void TF_Nota_Avulsa_Detalhe::B_CancelaClick(QObject*) {
    if (MessageDlg(QStringLiteral("Deseja Cancelar a Nota Fiscal?"), mtConfirmation, mbYesNo) != mrYes) return;
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    if (B_Fechar->Caption() == u"Fec&har") B_Fechar->Click();
    // The id is read back from the table by the key saved above, because closing may have just
    // generated it. No row means nothing to cancel.
    auto q = sessao().prepare(
        QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"));
    q->bind(QStringLiteral("N"), nota);
    q->execute();
    if (!q->next()) return;
    const QVariant id = q->value(0);
    // Releases the query before the cancellation runs on the same session.
    q.reset();
    cancelarNfeSistema(id.toInt(), DataHoraServidor());
}

void TF_Nota_Avulsa_Detalhe::cancelarNfeSistema(int id_nota_fiscal, const QDateTime& data) {
    try {
        invoices::CancelaNFeSistema(sessao(), id_nota_fiscal, data);
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    Close();
}
