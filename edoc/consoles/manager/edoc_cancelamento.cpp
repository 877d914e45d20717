// "Cancela", "Exporta XML" and "Reenvia Email" of the manager console: the
// selection checks, the cancellation dialog and the runs over the engine.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/consoles/manager/cancelamento_manager.h"
#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/cte/manager/envio_cte_manager.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/services.h>


using edoc::manager::CorLog;
using edoc::manager::DocumentoSelecionado;

namespace {

// Checks a ticked selection, asks the user, and then runs the cancellation, XML export or e-mail
// re-send over it through one CancelamentoManager kept by the form. Each facade picks the document
// kind from the screen, hands MDF-e to its own routine, and lets the EAbort of a refused selection
// pass to its caller. Cancellation adds a dialog: its answers arrive in the manager's dados
// through dadosCancelamento, and the run goes on only if confirmado is set. The dialog must exist
// before gerenciaCancelamento or gerenciaCancelamentoCTe is called. The observations of a note are
// opened from here too.
QColor corDe(CorLog c) { return c == CorLog::Vermelho ? clRed : c == CorLog::Verde ? clGreen : clBlack; }

// Throws after the warning, so a caller needs no return after it: nothing below the call runs.
void recusa(const QString& aviso) {
    MessageDlg(aviso, mtWarning, mbOK);
    throw EAbort();
}

// A null or closed query counts as having no rows, so it may be asked before anything was opened.
bool temLinhas(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

// Copies the current row, so the query must stand on a record. The copy stays usable after the
// query moves, which gerenciaCancelamento relies on.
DocumentoSelecionado documentoNFe(TQuery* q) {
    DocumentoSelecionado d;
    d.id = q->FieldByName("ID_NOTA_FISCAL")->AsFloat();
    d.chave = q->FieldByName("CHAVE_ACESSO")->AsString();
    d.numero = q->FieldByName("NUMERO_DOCUMENTO")->AsString();
    d.serie = q->FieldByName("SERIE")->AsString();
    d.situacao = q->FieldByName("SITUACAO")->AsString();
    d.id_recepcao_produto = q->FieldByName("ID_RECEPCAO_PRODUTO")->Value();
    d.sequencial_pedido_destino = q->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->Value();
    d.destinatario = q->FieldByName("NOME_DEST")->AsString();
    d.id_entidade = q->FieldByName("ID_ENTIDADE_DEST")->AsFloat();
    return d;
}

// The numbers of the rows whose situation does not begin with one of `letras`.
QString numerosFora(TQuery* q, const QString& letras) {
    QStringList fora;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString s = q->FieldByName("SITUACAO")->AsString().left(1);
        // With "AC", the rows 101 "A", 102 "D" and 103 with no situation give "102,103". The empty
        // situation needs its own test, since contains() is true for an empty string and would let
        // the row through.
        if (s.isEmpty() || !letras.contains(s)) fora << q->FieldByName("NUMERO_DOCUMENTO")->AsString();
    }
    // The loop ended past the last row, and the callers go on with the same query.
    q->First();
    return fora.join(u',');
}

}  // namespace

// Built once: its callbacks reach here again while it runs, and its data
// outlive one call.
edoc::manager::CancelamentoManager& TF_eDoc::cancelamento() {
    if (!cancelamento_) {
        edoc::manager::ConsoleCancelamento c;
        c.log = [this](const QString& t, CorLog k) { exibirLog(t, corDe(k)); };
        c.aviso = [](const QString& t) { MessageDlg(t, mtWarning, mbOK); };
        c.possuiMDFeAtivo = [this](double nota, double cte, QString* d) { return possuiMDFeAtivo(nota, cte, d); };
        c.erro = [](const QString& t) { MessageDlg(t, mtError, mbOK); };
        c.consultarNFe = [this](const QString& chave, TRetornoManager& r, double id) { envioNFe().consultarNFe(chave, r, id); };
        // envioCTe() is called anew at each query instead of being captured, which also refreshes
        // its delimiter and layout version.
        c.consultarCTe = [this](const QString& chave, TRetornoManager& r, double id) { envioCTe().consultarCTe(chave, r, id); };
        c.habilitarBotoes = [this] { habilitarBotoes(true, true); };
        c.cancelarSupplierPay = [this](double id) { integracoesRomaneio().cancelarFaturamentoSupplierPay(id); };
        c.extrairXmlEventoCTe = [](const QString& r) { return edoc::extrairProcEventoCTe(r); };
        // Asking for situacoes() builds the CT-e sender first when it does not exist yet.
        cancelamento_ = std::make_unique<edoc::manager::CancelamentoManager>(Q_NFe->session(), manager(),
                                                                             envioCTe().situacoes(), std::move(c));
    }
    // Refreshed on every call, not just when the object is built, so the run follows the current
    // parameters and delimiter. The three fields are cleared first; otherwise the values of a
    // company read earlier would remain when Q_Parametros has no rows.
    edoc::manager::ConsoleCancelamento& c = cancelamento_->console();
    c.delimitador = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    c.grupo.clear();
    c.cnpj.clear();
    c.cidade.clear();
    if (temLinhas(Q_Parametros)) {
        c.grupo = Q_Parametros->FieldByName("EDOC_GRUPO")->AsString();
        c.cnpj = Q_Parametros->FieldByName("CNPJ")->AsString();
        c.cidade = Q_Parametros->FieldByName("CIDADE")->AsString();
    }
    // Without a sales parameter row the company counts as using NF-e; a row whose UTILIZA_NFE
    // reads as 0 turns it off.
    c.utilizaNFe = !temLinhas(Q_ParametrosVendas) || Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 0;
    return *cancelamento_;
}

// Keeps the dialog's answers in dados, which outlives the dialog, so gerenciaCancelamento can read
// confirmado after ShowModal returns. The same dados serves every run, so the caller has to reset
// it before showing the next dialog.
void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    edoc::manager::DadosCancelamento& d = cancelamento().dados;
    d.justificativa = justificativa;
    d.motivo = motivo;
    d.reimprime = reimprime;
    d.id_recepcao_produto = id_recepcao_produto;
    d.sequencial_pedido_destino = sequencial_pedido_destino;
    d.confirmado = cancelamento_nota;
    // Read from the dialog itself and not passed as an argument; with no dialog the flag is false.
    d.variosDocumentosComLeitor = F_eDocCancelamento && F_eDocCancelamento->vVariosDocumentosComLeitor;
}

// ---- Cancela ----

namespace {

// Frees the dialog on every way out of the scope that holds it, including an exception from the
// cancellation run.
struct LiberaDialogo {
    TF_eDocCancelamento* d;
    ~LiberaDialogo() { d->Free(); }
};

}  // namespace

// abreParametros comes first because Q_ParametrosVendas is read below. The caller has to free the
// returned dialog; both callers here do so through LiberaDialogo.
TF_eDocCancelamento* TF_eDoc::criarDialogoCancelamento(TQuery* selecao) {
    abreParametros();
    TF_eDocCancelamento* dialogo = TForm::Create<TF_eDocCancelamento>(this);
    // Null for CT-e: cancelarFacade passes no query then, as these are the rows of notes.
    dialogo->console.selecao = selecao;
    dialogo->console.notaFaturamento = TabSheetRomaneio->TabVisible();
    dialogo->console.utilizaNFe =
        temLinhas(Q_ParametrosVendas) ? Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() : 1;
    // The dialog reports its answers through this callback; the last argument becomes
    // dados.confirmado.
    dialogo->console.dadosCancelamento = [this](const QString& j, const QString& m, int r, int rec, int dest, bool ok) {
        dadosCancelamento(j, m, r, rec, dest, ok);
    };
    return dialogo;
}

// The print panel's cancellation of the selected notes, the dialog's reprint
// set to `imprime`; true when the user confirmed the cancellation.
bool TF_eDoc::cancelarImpressas(int imprime) {
    TQuery* selecao = selecionarNFe();
    LiberaDialogo libera{criarDialogoCancelamento(selecao)};
    // Must be set before gerenciaCancelamento, which shows the dialog modally.
    libera.d->imprime = imprime;
    cancelamento().dados.justificativa.clear();
    // dados survives between runs, so without this an earlier confirmation would be returned when
    // the user closes the dialog unanswered.
    cancelamento().dados.confirmado = false;
    gerenciaCancelamento(selecao);
    return cancelamento().dados.confirmado;
}

// Goes in a fixed order: pick the rows, check them, ask, create the dialog, forget the last
// answers, cancel. The checks stand outside the try block, so their EAbort leaves this method
// directly.
void TF_eDoc::cancelarFacade() {
    if (abaMDFeAtiva()) {
        cancelarMDFeFacade();
        return;
    }
    // A local guard declared ahead of the first question, so its destructor runs on every way out
    // below, whether a No, an exception or the normal end.
    Reabilita reabilita{this};
    // Read once, so the check, the run and the error branch treat the selection as the same kind
    // even if the page changes meanwhile.
    const bool cte = telaCTeAtiva();
    TQuery* selecao = nullptr;
    if (cte) {
        selecao = selecionarCTe();
        verificaSelecaoCancelamentoCTe(selecao);
        if (Application.MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), QString::fromUtf8("Atenção"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    } else {
        selecao = selecionarNFe();
        verificaSelecaoCancelamento(selecao);
        if (Application.MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), QString::fromUtf8("Atenção"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    LiberaDialogo libera{criarDialogoCancelamento(cte ? nullptr : selecao)};
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    // Reset before the dialog is shown, so a confirmado found afterwards comes from this run.
    cancelamento().dados.justificativa.clear();
    cancelamento().dados.confirmado = false;
    habilitarBotoes(false, false);
    try {
        if (cte) {
            // The destructor finishes the operation, insurance endorsement included, whether
            // gerenciaCancelamentoCTe returns or throws. It catches exceptions itself, because one
            // leaving a destructor during unwinding would end the program.
            struct Conclui {
                TF_eDoc* f;
                TQuery* s;
                ~Conclui() {
                    try {
                        f->concluirOperacaoCTe(s, true);
                    } catch (const std::exception&) {
                    }
                }
            } conclui{this, selecao};
            gerenciaCancelamentoCTe(selecao);
        } else {
            gerenciaCancelamento(selecao);
            if (utilizaSistemaMonitoramento) integracoesRomaneio().cancelarXMLMonitoramentoViagem(empresaAtual());
        }
    } catch (const EAbort&) {
        // Has to stand ahead of the std::exception handler, so that an abort by the user is passed
        // on and not logged as an error.
        throw;
    } catch (const std::exception& e) {
        // The error ends here: the ticks are put back so the user finds the same rows marked, and
        // the text goes to the log in red.
        if (cte)
            remarcarSelecaoCTe(selecao);
        else
            remarcarSelecao(selecao);
        exibirLog(QString(), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
        return;
    }
    // Reached only when the run threw nothing. The group belongs to the NF-e tab, so CT-e and
    // consoles without that tab skip it.
    if (!cte && cancelamento().dados.confirmado && TabSheetNFe->TabVisible()) GroupCancelamento->setVisible(true);
}

// Walks the whole selection before judging it, so one refusal can list all the numbers concerned.
// It also sets vReimpressao, which gerenciaCancelamento hands to the dialog: "1" as soon as one
// counted row has TIPO_DOCUMENTO 1, otherwise "0".
void TF_eDoc::verificaSelecaoCancelamento(TQuery* selecao) {
    vReimpressao = QStringLiteral("0");
    QStringList fora;
    int contadas = 0, scan = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const double id = selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat();
        // Such a note is announced and left out, not refused: it enters neither contadas nor fora
        // nor scan, and gerenciaCancelamento repeats the test to leave it out of the run. If the
        // selection holds nothing else, contadas stays 0 and the selection is refused as empty.
        if (cupons().VerificaBO(id)) {
            // The number is padded with zeros to eight digits: 1234 is shown as 00001234.
            MessageDlg(QStringLiteral("Nota fiscal [") +
                           QStringLiteral("%1").arg(selecao->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 8, 10,
                                                    QLatin1Char('0')) +
                           QStringLiteral("] \r") +
                           QString::fromUtf8("contem Ocorrencia de Devolução não podendo ser cancelada!"),
                       mtInformation, mbOK);
            continue;
        }
        ++contadas;
        // The whole value must be "A"; the export and e-mail checks look at its first letter.
        if (selecao->FieldByName("SITUACAO")->AsString() != u"A")
            fora << selecao->FieldByName("NUMERO_DOCUMENTO")->AsString();
        if (selecao->FieldByName("TIPO_DOCUMENTO")->AsString() == u"1") vReimpressao = QStringLiteral("1");
        if (selecao->FieldByName("FORMA_EMISSAO")->AsInteger() == 3) ++scan;
    }
    selecao->First();
    // The refusals throw, so their order decides which message appears when several apply: a wrong
    // situation is reported before an empty selection or the SCAN mode.
    if (!fora.isEmpty())
        recusa(QString::fromUtf8("Não é permitido o cancelamento da(s) nota(s) ") + fora.join(u',') +
               QString::fromUtf8(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (contadas == 0) recusa(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
    // One note issued in form 3 is enough to refuse the whole selection, unless the console itself
    // is in form 3.
    if (formaEmissaoAtual().codigo != 3 && scan > 0)
        recusa(QString::fromUtf8("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                                 "selecionada transmitida em Contigência SCAN "));
    // This flag and the next are not derived from the rows above, so they have to be current
    // before the method is called.
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        recusa(QString::fromUtf8("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
                                 "Abate SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (V_ExistGuiaRecolhimento)
        recusa(QString::fromUtf8("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                                 "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                                 "ICMS Antes de prosseguir com o cancelamento."));
}

// Shows the dialog and then cancels the notes one after another, through the manager or, for a
// company without NF-e, in the database. selecao must be the query the dialog was created with.
void TF_eDoc::gerenciaCancelamento(TQuery* selecao) {
    // The caller must have created the dialog and still hold it.
    TF_eDocCancelamento* dialogo = F_eDocCancelamento;
    dialogo->MemoJustificativaCancelamento->clear();
    dialogo->validaReimpressao(vReimpressao);
    dialogo->ShowModal();
    // Whichever way the dialog closed, the selection is whole again.
    selecao->setFiltered(false);
    edoc::manager::CancelamentoManager& c = cancelamento();
    // A dismissed dialog leaves here with nothing cancelled, which is why confirmado has to be
    // reset before the dialog is shown.
    if (!c.dados.confirmado) return;
    const bool nfse = PageControl1->ActivePage() == TabSheetNFSe;
    const bool comNFe = !temLinhas(Q_ParametrosVendas) || Q_ParametrosVendas->FieldByName("UTILIZA_NFE")->AsInteger() != 0;
    // The rows are copied before the first cancellation, so the run does not depend on the query's
    // position while the manager and its callbacks work.
    std::vector<DocumentoSelecionado> notas;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (cupons().VerificaBO(selecao->FieldByName("ID_NOTA_FISCAL")->AsFloat())) continue;
        notas.push_back(documentoNFe(selecao));
    }
    for (const DocumentoSelecionado& n : notas) {
        if (comNFe) {
            c.cancelarNFe(n, nfse);
            continue;
        }
        // A company without NF-e: the note is cancelled in the database alone.
        hostdb::Session& s = Q_NFe->session();
        // One transaction per note. The manager was built on this same session, so its database
        // step and the UPDATE stand or fall together. A failure undoes the current note, and the
        // rethrow ends the loop: notes finished earlier stay cancelled, later ones are not tried.
        s.begin();
        try {
            c.cancelarNFeBanco(n.id, QVariant(), &n);
            // The id is held as a double and bound as a 64-bit integer, so the key is compared as
            // a whole number.
            s.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE "
                                     "WHERE ID_NOTA_FISCAL = :id"),
                      {{QStringLiteral("id"), qint64(n.id)}});
            s.commit();
        } catch (...) {
            s.rollback();
            throw;
        }
    }
    // Not reached when a cancellation throws; cancelarFacade then puts the ticks back in its error
    // branch.
    remarcarSelecao(selecao);
}

void TF_eDoc::setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& data,
                                        double id_nota) {
    cancelamento().setarSituacaoNFeCancelada(chave, protocolo, data, id_nota);
}

// The CT-e counterpart of verificaSelecaoCancelamento, without the return occurrence test and
// without a reprint: vReimpressao ends as "0" here.
void TF_eDoc::verificaSelecaoCancelamentoCTe(TQuery* selecao) {
    vReimpressao = QStringLiteral("0");
    QStringList fora;
    int linhas = 0, scan = 0;
    // Starts at the current row and not with First(), so the query has to arrive on its first row,
    // as selecionarCTe leaves it.
    for (; !selecao->Eof(); selecao->Next()) {
        ++linhas;
        if (selecao->FieldByName("SITUACAO")->AsString() != u"A") fora << selecao->FieldByName("NUMERO_DOCUMENTO")->AsString();
        if (selecao->FieldByName("FORMA_EMISSAO")->AsInteger() == 3) ++scan;
    }
    selecao->First();
    if (!fora.isEmpty())
        recusa(QString::fromUtf8("Não é permitido o cancelamento da(s) CTe(s) ") + fora.join(u',') +
               QString::fromUtf8(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
    if (linhas == 0) recusa(QString::fromUtf8("Atenção! Selecione uma CTe para prosseguir! "));
    if (formaEmissaoAtual().codigo != 3 && scan > 0)
        recusa(QString::fromUtf8("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                                 "selecionada transmitida em Contigência SCAN "));
}

void TF_eDoc::gerenciaCancelamentoCTe(TQuery* selecao) {
    TF_eDocCancelamento* dialogo = F_eDocCancelamento;
    dialogo->MemoJustificativaCancelamento->clear();
    dialogo->validaReimpressao(vReimpressao);
    dialogo->ShowModal();
    edoc::manager::CancelamentoManager& c = cancelamento();
    if (!c.dados.confirmado) return;
    // An exception from the status query leaves here before any CT-e is cancelled.
    atualizarStatusCTe();
    QList<double> ids;
    // The ids are collected first, so cancelling does not depend on the query's position. An
    // exception at one CT-e ends the second loop, and the ones before it are already done.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) ids << selecao->FieldByName("ID_CTE")->AsFloat();
    for (double id : ids) cancelamento().cancelarCTe(id);
    remarcarSelecaoCTe(selecao);
}

// ---- Exporta XML ----

void TF_eDoc::exportarXmlFacade() {
    if (abaMDFeAtiva()) {
        exportarXmlMDFeFacade();
        return;
    }
    Reabilita reabilita{this};
    try {
        const bool cte = telaCTeAtiva();
        if (cte)
            verificaSelecaoExportaXMLCTe(selecionarCTe());
        else
            verificaSelecaoExportaXml(selecionarNFe());
        // Asked after the checks, so a refused selection never reaches the question.
        if (Application.MessageBox(QStringLiteral("Deseja realmente Exportar o XML?"), QString::fromUtf8("Atenção"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        habilitarBotoes(false, false);
        // When siSelecionaPasta is set it supplies the folder, and the folder dialog is not shown.
        const QString pasta = siSelecionaPasta ? siSelecionaPasta()
                                               : ui::chooseFolder(QStringLiteral("Selecione a pasta"));
        // An empty path means no folder was chosen; the progress text is still untouched at this
        // point.
        if (pasta.isEmpty()) return;
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        // The selection is made again and not carried over from the check, so the export starts
        // from newly picked rows.
        gerenciaExportacao(cte ? selecionarCTe() : selecionarNFe(), pasta);
        exibirLog(QString(), clGreen);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, clGreen);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString(), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// The situation comes first, so a wrong row is named by its number. An empty selection gives an
// empty list and falls through to the second refusal.
void TF_eDoc::verificaSelecaoExportaXml(TQuery* selecao) {
    const QString fora = numerosFora(selecao, QStringLiteral("AC"));
    if (!fora.isEmpty())
        recusa(QStringLiteral("A(s) nota(s) ") + fora +
               QString::fromUtf8(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                                 "fiscais Autorizadas ou Canceladas! "));
    if (!temLinhas(selecao)) recusa(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(TQuery* selecao) {
    const QString fora = numerosFora(selecao, QStringLiteral("AC"));
    if (!fora.isEmpty())
        recusa(QStringLiteral("A(s) CTe(s) ") + fora +
               QString::fromUtf8(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                                 "Autorizadas ou Canceladas! "));
    if (!temLinhas(selecao)) recusa(QString::fromUtf8("Atenção! Selecione uma CTe para prosseguir! "));
}

// The kind is taken from the screen and not from the query, so selecao must come from the tab that
// is active now. An exception ends the loop, with the earlier documents already handed to the
// export.
void TF_eDoc::gerenciaExportacao(TQuery* selecao, const QString& caminho) {
    edoc::manager::CancelamentoManager& c = cancelamento();
    const bool cte = telaCTeAtiva();
    const bool nfse = PageControl1->ActivePage() == TabSheetNFSe;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (cte)
            c.exportarXmlCTe(selecao->FieldByName("CHAVE_ACESSO")->AsString(), caminho);
        else
            c.exportarXmlNFe(documentoNFe(selecao), caminho, nfse);
    }
}

// ---- Reenvia Email ----

void TF_eDoc::reenviarEmailFacade() {
    if (abaMDFeAtiva()) {
        reenviarEmailMDFeFacade();
        return;
    }
    // NFS-e leaves here, ahead of the checks, the question and the button guard that the other two
    // kinds go through.
    if (abaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(selecionarNFSe());
        return;
    }
    Reabilita reabilita{this};
    if (telaCTeAtiva()) {
        TQuery* selecao = selecionarCTe();
        verificaSelecaoReenviarEmailCTe(selecao);
        if (Application.MessageBox(QStringLiteral("Deseja reenviar o email da CTe?"), QString::fromUtf8("Atenção"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Cleared after the Yes, so the earlier messages stay readable when the user declines.
        RichProgresso->clear();
        RichProgresso->setProperty("temLinha", false);
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsCte(selecao);
        return;
    }
    TQuery* selecao = selecionarNFe();
    verificaSelecaoReenviarEmail(selecao);
    if (Application.MessageBox(QString::fromUtf8("Deseja reenviar o email da nota Fiscal eletrônica?"),
                               QString::fromUtf8("Atenção"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    habilitarBotoes(false, false);
    gerenciaReenvioemails(selecao);
    // The slips have a re-send question of their own, asked by the shipment documents.
}

// Same rule as for the export: the first letter must be "A" or "C", so cancelled notes may be
// mailed again too.
void TF_eDoc::verificaSelecaoReenviarEmail(TQuery* selecao) {
    const QString fora = numerosFora(selecao, QStringLiteral("AC"));
    if (!fora.isEmpty())
        recusa(QStringLiteral("Para a(s) nota(s) ") + fora +
               QString::fromUtf8(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                 "notas fiscais Autorizadas ou Canceladas! "));
    if (!temLinhas(selecao)) recusa(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(TQuery* selecao) {
    const QString fora = numerosFora(selecao, QStringLiteral("AC"));
    if (!fora.isEmpty())
        recusa(QStringLiteral("Para a(s) cte(s) ") + fora +
               QString::fromUtf8(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                 "CTes Autorizadas ou Canceladas! "));
    if (!temLinhas(selecao)) recusa(QString::fromUtf8("Atenção! Selecione uma CTe para prosseguir! "));
}

void TF_eDoc::gerenciaReenvioemails(TQuery* selecao) {
    edoc::manager::CancelamentoManager& c = cancelamento();
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const DocumentoSelecionado d = documentoNFe(selecao);
        // The recipient's name and entity come with the note; for a CT-e the paying party has to
        // be worked out first.
        c.enviarEmailNFe(d.chave, d.destinatario, d.numero, d.id_entidade);
    }
}

void TF_eDoc::gerenciaReenvioEmailsCte(TQuery* selecao) {
    edoc::manager::CancelamentoManager& c = cancelamento();
    // The order is fixed: the index is the value of TOMADOR_PAPEL, and the text completes the
    // column names. Role 3 reads NOME_destinatario and ID_destinatario, so the selection has to
    // supply both columns for these roles.
    static const char* const kPapeis[] = {"remetente", "expedidor", "recebedor", "destinatario", "tomador"};
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // A null role becomes -1, so that it is not taken for role 0, the remetente.
        const int papel = selecao->FieldByName("TOMADOR_PAPEL")->IsNull() ? -1 : selecao->FieldByName("TOMADOR_PAPEL")->AsInteger();
        QString nome;
        double entidade = 0;
        // A role outside 0 to 4 leaves the name empty and the entity 0; the e-mail call is still
        // made with the key and the number.
        if (papel >= 0 && papel <= 4) {
            nome = selecao->FieldByName(QStringLiteral("NOME_") + QLatin1String(kPapeis[papel]))->AsString();
            entidade = selecao->FieldByName(QStringLiteral("ID_") + QLatin1String(kPapeis[papel]))->AsFloat();
        }
        c.enviarEmailCTe(selecao->FieldByName("CHAVE_ACESSO")->AsString(), nome,
                         selecao->FieldByName("NUMERO_DOCUMENTO")->AsString(), entidade);
    }
}

// ---- Observações ----

void TF_eDoc::verificaSelecaoObservacoes(TQuery* selecao) {
    if (!temLinhas(selecao)) {
        MessageDlg(QStringLiteral("Selecione uma nota para prosseguir!"), mtWarning, mbOK);
        throw EAbort();
    }
    bool foraDigitacao = false, cancelada = false;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString s = selecao->FieldByName("SITUACAO")->AsString();
        foraDigitacao = foraDigitacao || s != u"D";
        cancelada = cancelada || s == u"C";
    }
    // observacoes() reads the id from the row the query stands on, so the first selected note is
    // the one opened.
    selecao->First();
    // Two notes in "D" pass, a "D" with an "A" is refused, and a "C" alone passes, so a cancelled
    // note can be opened as well.
    if (foraDigitacao && !cancelada) {
        MessageDlg(QString::fromUtf8("Somente é permitido alterar observações de notas fiscais em digitaçao!"), mtWarning,
                   mbOK);
        throw EAbort();
    }
}

void TF_eDoc::observacoes() {
    TQuery* selecao = selecionarNFe();
    verificaSelecaoObservacoes(selecao);
    // Built at first use and owned by the form; later calls change just the parameter.
    if (!Q_Observacoes) {
        Q_Observacoes = new TQuery(this);
        Q_Observacoes->setObjectName("Q_Observacoes");
        Q_Observacoes->setDatabaseName(QStringLiteral("Data_Base"));
        // Gives one shape for both directions. TIPO_DOCUMENTO 0 yields 'ne' and the entry note's
        // text; another value, or null through NVL, yields 'ns' and the outgoing note's text. The
        // left joins keep the row when no such note exists, with OBSERVACOES null.
        Q_Observacoes->SQL().setText(QStringLiteral(
            "SELECT CASE WHEN NVL(NF.TIPO_DOCUMENTO, 1) = 0 THEN 'ne' ELSE 'ns' END TIPO_OBSERVACAO, "
            "       CASE WHEN NVL(NF.TIPO_DOCUMENTO, 1) = 0 THEN NE.OBSERVACOES_ADICIONAIS ELSE NS.OBSERVACOES_CORPO END "
            "       OBSERVACOES, NF.ID_NOTA_FISCAL, NF.SITUACAO "
            "  FROM KARVO_NFE.NOTA_FISCAL NF "
            "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
            "  LEFT JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
            " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal"));
        DS_Observacoes = new TDataSource(this);
        DS_Observacoes->setObjectName("DS_Observacoes");
        DS_Observacoes->setDataSet(Q_Observacoes);
    }
    // Closed before the parameter changes, so that Open reads the row of this note and not the one
    // shown before.
    Q_Observacoes->Close();
    Q_Observacoes->ParamByName("id_nota_fiscal")->setValue(selecao->FieldByName("ID_NOTA_FISCAL")->Value());
    Q_Observacoes->Open();
    abreObservacoes(this, this, DS_Observacoes, Q_Observacoes->FieldByName("SITUACAO")->AsString(),
                    Q_Observacoes->FieldByName("TIPO_OBSERVACAO")->AsString());
}
