// The header's closing and release of a settlement, the e-document hand-over
// of the order, the document checks and the notes grid.
#include "billing/settlement/faturamento_detalhe.h"

#include "billing/closing/acerto_pecuarista.h"
#include "billing/closing/documentos_acerto.h"
#include "billing/closing/encerramento_acerto.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "edoc/shared/gerenciador_edoc.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/fiscal_lookups.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/logins/login_ordem_compra.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <vector>

namespace {

// A null field counts as 0.0, so an empty amount or a missing id goes on as zero and raises
// nothing.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

void aviso(const QString& texto) { Application.MessageBox(texto, QString::fromUtf8("Atenção"), MB_ICONWARNING); }

}  // namespace

void TF_FaturamentoDetalhe::EnviaWebhookAcerto(const QString& AId_Acerto, const QString& AOperacao) {
    billing::EnviaWebhookAcerto(sessao(), AId_Acerto, AOperacao);
}

// A non-empty text is a refusal: it is shown and Abort() leaves the running click. The returned 0
// carries no information, and both callers here ignore it.
int TF_FaturamentoDetalhe::ValidaCaixaDisponivel() {
    const QString texto =
        billing::ValidaCaixaDisponivel(sessao(), numero(Q_Acerto->FieldByName("ID_ACERTO")->Value()), Empresa());
    if (!texto.isEmpty()) {
        MessageDlg(texto, mtWarning, mbOK);
        Abort();
    }
    return 0;
}

void TF_FaturamentoDetalhe::CalculaTFSA(const QVariant& p_codigo_empresa, const QVariant& p_sequencial_nota_entrada) {
    // With Q_Parametros closed or without a row the flag is 0, so TFSA_UTILIZA is not read when
    // there is no record behind it.
    const int tfsa = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                         ? int(Q_Parametros->FieldByName("TFSA_UTILIZA")->AsInteger())
                         : 0;
    billing::CalculaTFSA(sessao(), p_codigo_empresa, p_sequencial_nota_entrada, tfsa);
}

// True means blocked, not authorised: B_EncerrarClick gives up the release on true. The text is
// shown only in that case.
bool TF_FaturamentoDetalhe::VerificarNotasAutorizadas(int mensagem, double id_acerto) {
    const billing::NotasAutorizadas r = billing::VerificarNotasAutorizadas(sessao(), mensagem, id_acerto);
    if (r.bloqueia) aviso(r.texto);
    return r.bloqueia;
}

double TF_FaturamentoDetalhe::vValorsugeridoNFComplemento(double id_acerto) {
    return billing::vValorsugeridoNFComplemento(sessao(), id_acerto);
}

// Goes through all diverging settlements instead of stopping at the first, and makes each the
// current row before SpeedButton5 is clicked for it. The result stays false whatever is corrected
// meanwhile, so the closing has to be started again. When it returns true the loop never ran and
// Q_Acerto has not moved.
bool TF_FaturamentoDetalhe::VerificarAcertoPessoaJuridica() {
    bool ok = true;
    for (double id : billing::AcertosPessoaJuridicaDivergentes(sessao(), OrdemCompra())) {
        Q_Acerto->Locate("ID_ACERTO", id);
        aviso(QString::fromUtf8("Atenção! O Valor Bruto do Acerto está diferente da somatória do Valor das Notas de "
                                "PJ/NFe lançadas no Acerto!"));
        SpeedButton5->Click();
        ok = false;
    }
    return ok;
}

void TF_FaturamentoDetalhe::validaDocumentos() {
    // kAcerto gives SITUACAO 'C' to a row whose ENCERRADO is 1, and such a row skips the checks
    // below.
    if (Q_Acerto->FieldByName("SITUACAO")->AsString() == QLatin1String("C")) return;
    const QString adiantamentos = billing::AdiantamentosNaoDescontados(
        sessao(), OrdemCompra(), Empresa(), numero(Q_Acerto->FieldByName("VALOR_LIQUIDO")->Value()));
    if (!adiantamentos.isEmpty()) {
        MessageDlg(adiantamentos, mtError, mbOK);
        Abort();
    }
    // Each failed check leaves through Abort(), so the first failure hides the later ones and
    // ValidaAcerto runs only after the checks before it have passed.
    if (!ValidaValorTitulosPagar(0, numero(Q_Acerto->FieldByName("ID_ACERTO")->Value()))) Abort();
    if (!VerificarAcertoPessoaJuridica()) Abort();
    billing::ValidaAcerto(sessao(), OrdemCompra());
}

void TF_FaturamentoDetalhe::B_EncerrarClick(QObject*) {
    if (!Q_Acerto->Active() || Q_Acerto->IsEmpty()) return;
    // The id and the note are taken from the clicked row up front, so the calls below keep working
    // on it even if Q_Acerto moves or reloads in between.
    const double id = numero(Q_Acerto->FieldByName("ID_ACERTO")->Value());
    const QVariant nota = Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();

    // One button does both jobs: a settlement not yet closed is closed here and the method
    // returns; a closed one goes on to the release below.
    if (Q_Acerto->FieldByName("ENCERRADO")->AsInteger() != 1) {
        ValidaCaixaDisponivel();
        // False means that another user was faster. CalculaTFSA therefore runs only after a
        // closing made by this call, while the list is reloaded either way, as the row on screen
        // is out of date in both cases.
        if (!billing::EncerraAcerto(sessao(), id)) {
            MessageDlg(QString::fromUtf8("O Acerto já foi encerrado por outro usuário."), mtInformation, mbOK);
        } else {
            CalculaTFSA(Empresa(), nota);
        }
        AtivaQueryAcerto();
        AtualizaBotaoEncerrar();
        return;
    }

    // The refusals that need no login come first, so the user is asked for a name only when the
    // release can still go through.
    const QString fechada = billing::ApuracaoFechada(sessao(), id);
    if (!fechada.isEmpty()) {
        MessageDlg(fechada, mtWarning, mbOK);
        AtualizaBotaoEncerrar();
        return;
    }
    if (IntegracaoProtheusAtiva() && !IntegraProtheus(riACERTOPECUARISTA, QString::number(qint64(id)), 2)) return;
    if (VerificarNotasAutorizadas(1, id)) {
        AtualizaBotaoEncerrar();
        return;
    }
    QString usuario;
    if (purchase::loginOrdemCompra(this, &usuario)) {
        // The right is checked for the name that the login filled in, not for one read from the
        // session.
        if (!billing::PodeLiberarAcerto(sessao(), usuario)) {
            MessageDlg(QString::fromUtf8("Usuário sem permissão para esta operação!"), mtWarning, mbOK);
        } else if (MessageDlg("Deseja liberar o Acerto selecionado? ", mtConfirmation, mbYes | mbNo) == mrYes) {
            if (billing::LiberaAcerto(sessao(), id))
                MessageDlg("Acerto Liberado! ", mtInformation, mbOK);
            else
                MessageDlg(QString::fromUtf8("O Acerto já foi liberado por outro usuário."), mtInformation, mbOK);
            AtivaQueryAcerto();
        }
    }
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::SpeedButton15Click(QObject*) {
    if (!Q_Acerto->Active()) return;
    // The open ids are collected before anything is closed, because the loop below moves Q_Acerto
    // and reloads it, which would upset a First/Next walk. With 10 closed and 11 and 12 open the
    // list is 11, 12. If 12 is then refused, nothing here undoes the closing of 11.
    std::vector<double> abertos;
    for (Q_Acerto->First(); !Q_Acerto->Eof(); Q_Acerto->Next())
        if (Q_Acerto->FieldByName("ENCERRADO")->AsInteger() == 0)
            abertos.push_back(numero(Q_Acerto->FieldByName("ID_ACERTO")->Value()));

    for (double id : abertos) {
        // validaDocumentos and ValidaCaixaDisponivel read the current row of Q_Acerto, so it has
        // to stand on this settlement before they are called.
        Q_Acerto->Locate("ID_ACERTO", id);
        if (!billing::AcertoTemLote(sessao(), id)) {
            aviso(QString::fromUtf8(
                "Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!"));
            Abort();
        }
        if (billing::AcertoTemDevolucao(sessao(), id)) {
            AbreExibeNF();
            // Returns without their notes yet: generated before the closing.
            if (Q_ExibeNF->IsEmpty()) GeraDevolucao();
            for (Q_ExibeNF->First(); !Q_ExibeNF->Eof(); Q_ExibeNF->Next()) {
                const QString situacao = Q_ExibeNF->FieldByName("SITUACAO")->AsString();
                const QString es = Q_ExibeNF->FieldByName("ENTRADASAIDA")->AsString();
                // One cancelled (C) or denied (R) return note is enough to stop the closing, here
                // and for the settlements still waiting in the list.
                if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) {
                    MessageDlg(QString::fromUtf8("A NF de Devolução (") + es +
                                   (situacao == QLatin1String("C")
                                        ? QString::fromUtf8(") está cancelada, portanto o Acerto não pode ser encerrado")
                                        : QString::fromUtf8(") está denegada, portanto o Acerto não pode ser encerrado")),
                               mtWarning, mbOK);
                    Abort();
                }
            }
        }
        validaDocumentos();
        // List 2 is emptied for each settlement; otherwise the notes of the one closed before
        // would stay in it beside the new ones.
        LimpaClausulaIn(2);
        for (const QVariant& nf : billing::NotasFiscaisAcerto(sessao(), id)) InsereClausulaIn(2, nf.toDouble());
        if (IntegracaoProtheusAtiva() && !IntegraProtheus(riACERTOPECUARISTA, QString::number(qint64(id)), 0)) return;
        ValidaCaixaDisponivel();
        // Read before AtivaQueryAcerto() reloads the list, while the row located above is still
        // current.
        const QVariant nota = Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        if (billing::EncerraAcerto(sessao(), id)) CalculaTFSA(Empresa(), nota);
        AtivaQueryAcerto();
    }

    {
        // The hand-over is made once for the whole order after the loop, also when no settlement
        // was open. No manager means no hand-over, and the braces release it before the queries
        // reload.
        std::unique_ptr<IImplementsEdoc> console = edoc::obterGerenciadorEdoc(Empresa());
        if (console) console->gerenciarOrdemCompra(int(numero(OrdemCompra())));
    }
    AtivaQueryAcerto();
    AbreExibeNF();
    AtualizaBotaoEncerrar();
}

void TF_FaturamentoDetalhe::Q_ExibeNFAfterOpen(TDataSet* DataSet) {
    // The mask applies only under this country setting; a blank or non-numeric setting converts to
    // 0 and leaves the number plain. FindField lets a result without the column pass.
    if (RetornaConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860 && Q_NotaEntradaParametro->Active() &&
        !Q_NotaEntradaParametro->IsEmpty())
        if (TField* f = DataSet->FindField("NOTA")) {
            const QString mascara = Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString();
            f->setDisplayFormat(mascara);
            f->setEditMask(mascara);
        }
    if (TField* f = DataSet->FindField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
}

void TF_FaturamentoDetalhe::DBGridDevolucoesDrawColumnCell(QObject*, int Row, TColumn*, TGridDrawState State,
                                                           TCellStyle& Style) {
    if (!Q_ExibeNF->Active() || Q_ExibeNF->IsEmpty()) return;
    // The selected row turns white only while the grid has the focus; without it the row keeps the
    // colour of its status.
    if ((State & gdSelected) && DBGridDevolucoes->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    // The status is read by the row being painted, since painting does not move the query's
    // current record. The colour is taken from a legend label: 'C' uses Label8, and a blank or
    // other status uses Label4, so recolouring a label recolours its rows.
    const QString situacao = DBGridDevolucoes->RowValue(Row, "SITUACAO").toString().trimmed();
    TLabel* legenda = Label4;
    if (situacao == QLatin1String("A"))
        legenda = Label7;
    else if (situacao == QLatin1String("C"))
        legenda = Label8;
    else if (situacao == QLatin1String("R"))
        legenda = Label20;
    Style.Foreground = legenda->palette().color(QPalette::WindowText);
}
