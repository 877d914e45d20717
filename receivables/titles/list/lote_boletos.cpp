// "&Boleto" of the receivable-title list: the slips of every checked title in
// one run. Titles without a slip get one through the detail's new-slip action
// in batch mode; titles with one are shown or printed again. Each problem is
// recorded against its title and shown behind its "Gerado" cell.
#include "receivables/titles/list/titulo_receber_novo.h"

#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/titulo_receber_inconsistencias.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/slips_engine/rel_divergencia_homologacao.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <stdexcept>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Runs corpo and frees the form on the way out, also when corpo throws. The pointer is taken by
// reference and nulled, so a second call with the same variable frees nothing. An empty corpo
// makes this a plain "free it now".
template <typename F>
void liberando(TForm*& f, F&& corpo) {
    struct Libera {
        TForm*& f;
        ~Libera() {
            if (f) f->Free();
            f = nullptr;
        }
    } libera{f};
    corpo();
}

}  // namespace

// FetchAll comes first because the count walks the view's rows, and titles the grid has not
// fetched yet would be missed.
int TF_Titulo_Receber_Novo::contarSelecionados() const {
    view_TituloReceber->FetchAll();
    ui::DataGrid* t = cxGrid1->table();
    int n = 0;
    for (int row : view_TituloReceber->ViewRows())
        if (t->RowValue(row, "check").toString() == "1") ++n;
    return n;
}

// The test on QTDE_BOLETOS is the exact opposite of the one in b_BoletoClick, so a checked title
// falls in one group or the other. An empty count is not "0" and goes with the titles that have a
// slip.
int TF_Titulo_Receber_Novo::contarSelecionadosSemBoleto() const {
    view_TituloReceber->FetchAll();
    ui::DataGrid* t = cxGrid1->table();
    int n = 0;
    for (int row : view_TituloReceber->ViewRows())
        if (t->RowValue(row, "check").toString() == "1" && t->RowValue(row, "QTDE_BOLETOS").toString() == "0") ++n;
    return n;
}

// The report form is held in a global, so a local guard frees and clears it even when printing
// throws.
void TF_Titulo_Receber_Novo::imprimirDivergenciasHomologacao() {
    F_Rel_DivergenciaHomologacao = TForm::Create<TF_Rel_DivergenciaHomologacao>(nullptr);
    struct Libera {
        ~Libera() {
            if (F_Rel_DivergenciaHomologacao) F_Rel_DivergenciaHomologacao->Free();
            F_Rel_DivergenciaHomologacao = nullptr;
        }
    } libera;
    F_Rel_DivergenciaHomologacao->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Titulo_Receber_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(QObject*) {
    F_Titulo_Receber_Inconsistencias = TForm::Create<TF_Titulo_Receber_Inconsistencias>(this);
    TForm* f = F_Titulo_Receber_Inconsistencias;
    liberando(f, [&] { f->ShowModal(); });
    // liberando nulls the local copy f, so the global has to be cleared separately or it would
    // point at a freed form.
    F_Titulo_Receber_Inconsistencias = nullptr;
}

void TF_Titulo_Receber_Novo::b_BoletoClick(QObject*) {
    if (!b_Boleto->isEnabled() || !Q_Titulo_Receber->Active()) return;
    const int n = contarSelecionados();
    if (n < 1) {
        MessageDlg(QString::fromUtf8("Nenhum título foi selecionado."), mtWarning, mbOK);
        return;
    }
    if (MessageDlg(receivables::slips::PerguntaLoteBoletos(n), mtConfirmation, mbYesNo) != mrYes) return;
    TF_Titulo_Receber_Novo_Detalhe* d = Detalhe;
    TQuery* q = Q_Titulo_Receber;
    // Whatever happens, the list is read again and its controls come back.
    struct Fim {
        TF_Titulo_Receber_Novo* lista;
        ~Fim() {
            lista->Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
            if (F_Titulo_Receber_Novo_Detalhe_Boleto) {
                F_Titulo_Receber_Novo_Detalhe_Boleto->Free();
                F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
            }
            // An exception leaving a destructor would end the program, so a failed reopen is
            // swallowed and EnableControls still runs.
            try {
                lista->Q_Titulo_Receber->Close();
                lista->Q_Titulo_Receber->Open();
            } catch (...) {
            }
            lista->Q_Titulo_Receber->EnableControls();
        }
    } fim{this};
    q->DisableControls();
    // Counted before the new-slip action runs. The same number is later passed to the dialog as
    // BoletosNovos > 0.
    BoletosNovos = contarSelecionadosSemBoleto();
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    if (BoletosNovos > 0) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->FormShow(this);
        // Both flags are set again after FormShow, so the click starts from known values whatever
        // FormShow did with them.
        d->vErroHomologacao = false;
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->btnNovoBoleto->Click();
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
        if (F_Titulo_Receber_Novo_Detalhe_Boleto) {
            F_Titulo_Receber_Novo_Detalhe_Boleto->Free();
            F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        }
    }
    // Titles that already had a slip, in the view's order.
    hostdb::Session& s = sessao();
    ui::DataGrid* t = cxGrid1->table();
    view_TituloReceber->FetchAll();
    // The keys are copied first, so the loop below walks a fixed list while Locate moves the
    // dataset.
    QVariantList chaves;
    for (int row : view_TituloReceber->ViewRows())
        if (t->RowValue(row, "check").toString() == "1" && t->RowValue(row, "QTDE_BOLETOS").toString() != "0")
            chaves << t->RowValue(row, "CHAVE");
    q->First();
    for (const QVariant& chave : chaves) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        if (!q->Locate("CHAVE", chave, {})) continue;
        TForm* f = nullptr;
        try {
            // Old problems of the title go before the checks, so what remains afterwards comes
            // from this run.
            s.execute("DELETE FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", chave}});
            // The checks throw so that the catch below can record the text against this title and
            // go on with the next one.
            if (q->FieldByName("TIPO_COBRANCA")->AsString() != "CO")
                throw std::runtime_error(
                    "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
            if (!q->FieldByName("DATA_BAIXA")->IsNull())
                throw std::runtime_error("Não é permitido gerar boleto de títulos liquidados!");
            // The first title to reach this point with the flag still false opens the dialog, and
            // later ones go straight to the engine. With titles 10, 11 and 12, 10 opens the dialog
            // and 11 and 12 use the engine. If 10 fails a check the flag stays false and 11 opens
            // it.
            if (d->vMostrouTelaImpressaoBoleto) {
                auto* motor = new TF_eDocImpressaoBoleto(this);
                F_eDocImpressaoBoleto = motor;
                f = motor;
                motor->ImpressaoBoletoPelaTelaTituloReceber = true;
                motor->Empresa = q->FieldByName("CODIGO_EMPRESA")->AsFloat();
                motor->ImprimeBoletoGerado(chave.toDouble(), ImprimeVisualiza == "V");
            } else {
                auto* dialogo = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
                F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
                f = dialogo;
                dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo->setSequencialTitulo(chave.toDouble());
                dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                dialogo->ShowModal();
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            liberando(f, [] {});
            InsereInconsistencia(QString::fromUtf8(e.what()), q->FieldByName("CHAVE")->Value());
            continue;
        }
        // Clears the global before the form is freed, so that the cleanup in Fim does not free it
        // a second time.
        if (f == F_Titulo_Receber_Novo_Detalhe_Boleto) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        liberando(f, [] {});
    }
    // Runs while the list's controls are still disabled, as Fim reopens the list when this method
    // returns.
    if (d->vErroHomologacao) imprimirDivergenciasHomologacao();
}
