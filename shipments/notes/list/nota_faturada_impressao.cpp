// The print actions of the invoiced-notes list: the notes (print routine,
// NF-e generation, document without fiscal value), their duplicates, the
// loading order and the agronomic prescriptions.
#include "shipments/notes/list/nota_faturada.h"

#include "shipments/notes/print/impressao_nota_faturada.h"
#include "shipments/notes/print/impressao_notas_regras.h"
#include "shipments/notes/print/relatorios_nota_faturada.h"
#include "shipments/prescriptions/receituario_regras.h"
#include "shipments/prescriptions/receituarios.h"

#include "entry_notes/print/nota_fiscal_eletronica.h"
#include "receivables/slips_print/telas_impressao_boletos_registro.h"
#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <textprint/rdprint.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

using namespace shipments;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Shared by the note and prescription actions, which both refuse to start unless the current row
// is part of the selection.
const QString kSelecioneNotas = QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !");

// Frees a form created for one action, also when the action fails.
struct Libera {
    // May be null. The form is freed on any way out of the scope, so the early returns in the
    // handlers below need no cleanup of their own.
    TForm* f;
    ~Libera() {
        if (f) f->Free();
    }
};

// The grid's selection visited in selection order with the display frozen;
// the current row comes back and the display resumes on leaving.
class Percurso {
public:
    // The bookmark is taken before the first move. The dataset must stay open while this object
    // lives, because both the selection and the saved position are bookmarks into it.
    Percurso(TQuery* q, TDBGrid* grade) : q_(q), grade_(grade), atual_(q->GetBookmark()) { q_->DisableControls(); }
    // The row is restored first and the controls enabled after, so the grid does not show the jump
    // back.
    ~Percurso() {
        q_->GotoBookmark(atual_);
        q_->EnableControls();
    }
    int count() const { return grade_->SelectedRows.Count(); }
    // Takes an index from 0 to count() - 1 and does no range check. The fields of Q_Nota_Fiscal
    // then belong to that selected note.
    void vai(int i) { q_->GotoBookmark(grade_->SelectedRows[i]); }

private:
    // Borrowed from the form, not owned.
    TQuery* q_;
    TDBGrid* grade_;
    TBookmark atual_;
};

}  // namespace

// Must run before the print actions are used: besides the click handlers it creates Q_Receituario,
// RDReceituario and the default GeraNFe. The menu handlers test their own item's state, so a call
// on a disabled item does nothing.
void TF_Nota_Faturada::ligaImpressao() {
    B_Nota_Fiscal->OnClick = [this](QObject* s) { B_Nota_FiscalClick(s); };
    NotaFiscal2->OnClick = [this](QObject* s) {
        if (NotaFiscal2->isEnabled()) B_Nota_FiscalClick(s);
    };
    B_Duplicata->OnClick = [this](QObject* s) { B_DuplicataClick(s); };
    B_Ordem_Entrega->OnClick = [this](QObject* s) { B_Ordem_EntregaClick(s); };
    B_Boleto->OnClick = [this](QObject* s) { B_BoletoClick(s); };
    Boleto2->OnClick = [this](QObject* s) {
        if (Boleto2->isEnabled()) B_BoletoClick(s);
    };
    B_Receituario->OnClick = [this](QObject* s) { B_ReceituarioClick(s); };

    // The query and the text print are children of the form and are destroyed with it.
    Q_Receituario = new TQuery(this);
    Q_Receituario->setObjectName("Q_Receituario");
    Q_Receituario->setDatabaseName("Data_Base");
    Q_Receituario->SQL().setText(SqlReceituarioImpressao());
    RDReceituario = new TRDprint(this);
    RDReceituario->setObjectName("RDReceituario");
    RDReceituario->Titulo = QString::fromUtf8("Receituário Agronômico");

    // Kept in a replaceable member, so another generator can be put in its place without touching
    // B_Nota_FiscalClick. The form is shown without waiting, yet Libera frees it as soon as
    // gerarNFe returns or throws.
    GeraNFe = [this](QList<int>& nronf, int count, double nfini) {
        auto* f = TForm::Create<TF_NFe>(this);
        Libera libera{f};
        f->Show();
        f->gerarNFe(nronf, count, QStringLiteral("F"), nfini, 1);
    };
}

// The routine's name comes from the configuration and is trimmed before use. The routine receives
// the address of the global F_Nota_Faturada, so that pointer must be set and the form's print
// fields filled beforehand. Only a loading failure becomes the message; other exceptions pass to
// the caller.
void TF_Nota_Faturada::executaRotina(const char* configuracao, const QString& falha) {
    try {
        ExecutaRotinaImpressao(RetornaConfiguracao(QLatin1String(configuracao)).toString().trimmed(), &F_Nota_Faturada);
    } catch (const ErroCarregandoDll&) {
        MessageDlg(falha, mtError, mbOK);
    }
}

// Works in two phases. The first walks the selection, sorts the notes into clausula_in, selection
// list 0 and nronf, and may stop on the limit or on a value divergence. The second settles the
// form number and only then generates or prints, so a refusal in the first phase leaves no note
// numbered.
void TF_Nota_Faturada::B_Nota_FiscalClick(QObject*) {
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty() || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        MessageDlg(kSelecioneNotas, mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    const EmissaoNotas emissao{utiliza_nfe, tipo_ambiente, controla_formulario};
    // Without an open Q_Parametros holding a current row the lock is off, and a divergence can
    // then be accepted by the user.
    const bool trava = Q_Parametros->Active() && !Q_Parametros->Eof() &&
                       Q_Parametros->FieldByName("TRAVAR_FAT_VALOR_DIVERGENTE")->AsInteger() == 1;
    QList<int> nronf;
    bool documento = false;
    // Both the clause and list 0 are emptied first; otherwise notes from an earlier print action
    // would join this run.
    clausula_in.clear();
    LimpaClausulaIn(0);
    {
        // The inner block ends the walk before the number form starts. The code below reads
        // company, series and species from the current row, which must be the user's row again by
        // then.
        Percurso p(Q_Nota_Fiscal, DBGrid1);
        for (int i = 0; i < p.count(); ++i) {
            p.vai(i);
            NotaImpressao n;
            n.nota = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
            n.pedido = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO")->Value();
            n.descricaoSituacao = Q_Nota_Fiscal->FieldByName("DESCRICAO_SITUACAO")->AsString();
            n.ramo = ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value());
            n.geraDocSemValidadeFiscal = Q_Nota_Fiscal->FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL")->AsInteger();
            n.codigoPais = Q_Nota_Fiscal->FieldByName("CODIGO_PAIS")->AsString();
            n.operacaoPedido = Q_Nota_Fiscal->FieldByName("OPERACAO_PEDIDO")->AsString();
            n.existeTitulo = Q_Nota_Fiscal->FieldByName("EXISTE_TITULO")->AsInteger();
            const DestinoNota d = DestinoDaNota(n, emissao);
            if (d.pulada) continue;
            // Builds a comma-separated list without a leading comma: notes 15 and 16 give "15",
            // then "15,16".
            if (d.clausula)
                clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + n.nota.toString();
            // The document without fiscal value reads its notes from list 0
            // whatever the company's branch.
            if (!d.clausula || d.documento) InsereClausulaIn(0, n.nota.toDouble());
            // The size is tested before the note is added, so exactly kMaximoNotasNFe notes pass
            // and the next one ends the whole action, not just its own turn.
            if (d.nfe) {
                // Refused before anything is numbered.
                if (nronf.size() == kMaximoNotasNFe) {
                    MessageDlg(MensagemLimiteNFe(), mtWarning, mbOK);
                    return;
                }
                nronf << n.nota.toInt();
            }
            if (d.documento) documento = true;
            if (!d.confereValor) continue;
            // An empty result means there is no divergence to report, and the walk goes on to the
            // next note.
            const auto divergencia = DivergenciaPedido(sessao(), n.pedido);
            if (!divergencia) continue;
            auto* m = TForm::Create<TF_Faturamento_Mensagem>(this);
            Libera libera{m};
            m->mostra(MensagemDivergencia(*divergencia, trava), trava);
            m->ShowModal();
            // With the lock on, the action ends here whatever the user answered. Without it, only
            // a confirmation lets the walk continue, and each divergent note asks separately.
            if (!m->confirma || trava) return;
        }
    }

    // Created in every run but shown only when controla_formulario is above zero. It lives until
    // the generation and the print routine have finished.
    auto* numero = TForm::Create<TF_Numero_Nota>(this);
    {
        Libera libera{numero};
        if (controla_formulario > 0) {
            const QString ramo = ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value());
            // The proposal goes both to the number form and to this form's v_numero_aux, which is
            // compared with the typed number further down.
            v_numero_aux = NumeroProposto(sessao(), emissao, ramo, ctx().CODIGO_EMPRESA_SELECIONADA,
                                          Q_Nota_Fiscal->FieldByName("SERIE_CATEGORIA")->AsString(),
                                          Q_Nota_Fiscal->FieldByName("ESPECIE_CATEGORIA")->AsString());
            numero->v_numero_aux = v_numero_aux;
            numero->ShowModal();
            v_aux = numero->v_aux;
            // A cancelled first form prints nothing.
            if (numero->ok != 1) {
                Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
                return;
            }
            // Text that gives no number ends the action before anything is generated or printed.
            const auto digitado = NumeroDigitado(v_aux);
            if (!digitado) {
                MessageDlg(QString::fromUtf8("Número Inválido!"), mtWarning, mbOK);
                return;
            }
            numero_nota_inicial = *digitado;
            // These checks concern only runs in which the print routine prints. With a proposal of
            // 120, typing 120 raises no question, while typing 130 has to be confirmed.
            if (emissao.rotinaImprime()) {
                if (numero_nota_inicial != v_numero_aux &&
                    MessageDlg(QString::fromUtf8("A última Nota de Saída impressa foi a ") +
                                   QString::number(qlonglong(v_numero_aux)) + "\n" +
                                   QString::fromUtf8("Confirma a Impressão da Nota de número: ") +
                                   QString::number(qlonglong(numero_nota_inicial)) + "?",
                               mtInformation, mbYesNo) != mrYes)
                    return;
                // The search for an already used number applies only to branches accepted by
                // FrigOuSoap, and looks within the selected company and the current note's series
                // and species.
                if (FrigOuSoap(ramo) && NumeroJaImpresso(sessao(), ctx().CODIGO_EMPRESA_SELECIONADA, numero_nota_inicial,
                                                         Q_Nota_Fiscal->FieldByName("SERIE_CATEGORIA")->AsString(),
                                                         Q_Nota_Fiscal->FieldByName("ESPECIE_CATEGORIA")->AsString())) {
                    MessageDlg(QString::fromUtf8(" Já existe uma Nota impressa com este mesmo número!"), mtError, mbOK);
                    return;
                }
            }
        }
        // Generation and routine printing are tested independently, not as alternatives. The
        // document without fiscal value belongs to the generation branch and follows it. Without
        // form control the first number is passed as -1.
        if (emissao.geraNfe()) {
            GeraNFe(nronf, int(nronf.size()), controla_formulario > 0 ? numero_nota_inicial : -1);
            if (documento) documentoSemValidade();
        }
        if (emissao.rotinaImprime())
            executaRotina("imprime_nota_saida", QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"));
    }
    // Reads the notes again, so that the grid shows what the run changed. Of the early exits, only
    // a cancelled number form does the same.
    Ativa_Query(ctx().SEQUENCIAL_ROMANEIO);
}

// List 0 must already hold the notes. MarcaDocumentosImpressos is given only the session, so the
// list must not be changed between opening the report and marking.
void TF_Nota_Faturada::documentoSemValidade() {
    TppReport_Doc relatorio;
    relatorio.Q_Doc->Open();
    if (relatorio.Preview()) MarcaDocumentosImpressos(sessao());
}

// Puts every selected note in list 1 and divides the same notes again by branch, between list 0
// and clausula_in. Unlike the note print, it needs just a non-empty selection, and the current row
// may lie outside it.
void TF_Nota_Faturada::B_DuplicataClick(QObject*) {
    if (!Q_Nota_Fiscal->Active() || DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"), mtInformation, mbOK);
        return;
    }
    LimpaClausulaIn(1);
    clausula_in.clear();
    LimpaClausulaIn(0);
    {
        Percurso p(Q_Nota_Fiscal, DBGrid1);
        for (int i = 0; i < p.count(); ++i) {
            p.vai(i);
            const QVariant nota = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
            InsereClausulaIn(1, nota.toDouble());
            // Example: with note 7 in a FrigOuSoap branch and notes 8 and 9 in others, list 1
            // holds 7, 8 and 9, list 0 holds 7, and clausula_in is "8,9".
            if (!FrigOuSoap(ramoDa(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value())))
                clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + nota.toString();
            else
                InsereClausulaIn(0, nota.toDouble());
        }
    }
    // Reset before each run, so the routine does not find the flag still set by an earlier one.
    VerificouCondEspeciais = false;
    executaRotina("imprime_duplicata", QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!"));
}

// Ignores the grid's selection: the notes are those NotasOrdemCarregamento returns for the current
// row's shipment. List 0 is refilled before the report's query opens, because that order decides
// which notes it can see, and it stays empty when there are none.
void TF_Nota_Faturada::B_Ordem_EntregaClick(QObject*) {
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty()) return;
    LimpaClausulaIn(0);
    const QList<QVariant> notas =
        NotasOrdemCarregamento(sessao(), Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO")->Value());
    for (const QVariant& n : notas) InsereClausulaIn(0, n.toDouble());
    if (notas.isEmpty()) {
        MessageDlg(QString::fromUtf8("Não há ordens de entrega a serem impressas !"), mtInformation, mbOK);
        return;
    }
    TRP_Ordem_Carregamento relatorio;
    relatorio.Q_Ordem_Carregamento->Open();
    relatorio.Preview();
}

// "Detalhe Nota Faturada" on the shipment's notes, for the current note's
// company; the form prints on its own buttons.
void TF_Nota_Faturada::B_BoletoClick(QObject*) {
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty()) return;
    clausula_in.clear();
    receivables::slips_print::AbreImpressaoRomaneio(this, ctx().SEQUENCIAL_ROMANEIO,
                                                     Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->AsFloat());
}

// F_Receituarios must already exist. Its query is closed before list 1 is emptied and reopened
// after the list is refilled, so it shows this selection; the early return leaves it closed.
void TF_Nota_Faturada::B_ReceituarioClick(QObject*) {
    TQuery* lista = F_Receituarios->Q_ReceituarioB;
    lista->Close();
    LimpaClausulaIn(1);
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty() || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        MessageDlg(kSelecioneNotas, mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    // Looks at the current note only, not at the whole selection, and merely informs: the walk
    // follows in either case.
    const QStringList semCultura =
        ProdutosSemCultura(sessao(), Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
    if (!semCultura.isEmpty()) MessageDlg(MensagemProdutosSemCultura(semCultura), mtInformation, mbOK);
    {
        Percurso p(Q_Nota_Fiscal, DBGrid1);
        QVariant agronomo;
        for (int i = 0; i < p.count(); ++i) {
            p.vai(i);
            const QVariant nota = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
            const QString situacao = Q_Nota_Fiscal->FieldByName("DESCRICAO_SITUACAO")->AsString();
            const bool viva = situacao != u"Cancelada" && situacao != u"Denegada";
            // A note that already has prescriptions gets no new ones. It is listed again if it is
            // neither cancelled nor denied.
            if (ReceitasEmitidas(sessao(), nota) > 0) {
                if (viva) InsereClausulaIn(1, nota.toDouble());
                continue;
            }
            // Asked at the first note without prescriptions, and the choice is kept for the rest.
            // While nothing is chosen, the search opens again at the next such note. The search
            // form is shared, so its query and options are set before each use.
            if (agronomo.isNull()) {
                F_PesquisaGlobal->Query->Close();
                F_PesquisaGlobal->Query->SQL().setText(SqlAgronomos());
                F_PesquisaGlobal->WordSearch = true;
                F_PesquisaGlobal->ResultField = 2;
                agronomo = F_PesquisaGlobal->Open();
            }
            // Example: note A has prescriptions and is just listed; B has none, so the search
            // opens, and B is listed and issued; C has none but is cancelled, so it is skipped
            // without a second search.
            if (agronomo.isNull() || !viva) continue;
            InsereClausulaIn(1, nota.toDouble());
            EmiteReceituario(sessao(), agronomo, nota);
        }
    }
    // Opened even when no note qualified, in which case list 1 is empty.
    lista->Open();
    F_Receituarios->ShowModal();
}

// Takes its rows from selection list 0, not from list 1 that B_ReceituarioClick fills, so the
// caller has to fill list 0 first. Closing and reopening makes the query read the list as it
// stands now.
void TF_Nota_Faturada::Imprime_Receituario() {
    Q_Receituario->Close();
    Q_Receituario->Open();
    PreparaPaginaReceituario(*RDReceituario);
    RDReceituario->Abrir();
    // Setup comes after the page is prepared and the job opened. If it returns false the job is
    // discarded, so each opened job ends in either Descartar or Fechar.
    if (!RDReceituario->Setup()) {
        RDReceituario->Descartar();
        return;
    }
    bool primeira = true;
    for (Q_Receituario->First(); !Q_Receituario->Eof(); Q_Receituario->Next()) {
        // The page break comes before each prescription except the first: three prescriptions
        // cause two breaks, with no blank page at the start or end.
        if (!primeira) RDReceituario->Novapagina();
        primeira = false;
        ImprimeReceita(*RDReceituario, *Q_Receituario);
    }
    RDReceituario->Fechar();
}
