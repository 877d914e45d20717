/*
 * Runs the bank side of a title settlement: FormShow loads the defaults of the chosen settlement
 * type, the exit checks look the codes up again as they change, and B_OKClick repeats the account
 * and document checks and hands one movement to GravaMovimentoBancario. The lines belong to
 * F_Recebimento_Titulo, whose query feeds the grid, the total and the detail dialog, so that form
 * must exist before this one is built. Edit3Exit keeps seq_conta in step with the typed account,
 * and both the document check and the final movement use it. Edit5Exit fills and locks the
 * species, so the history has to be looked up before the species is judged.
 */
#include "receivables/settlement/recebimento_titulo_banco.h"

#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/settlement/recebimento_titulo_banco_detalhe.h"
#include "receivables/settlement/rules/liquidacao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <data/format.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

// Uses the same Database1 whose transaction state FormShow and FormClose test, so the queries here
// run on the connection those tests speak of.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

TEdit* edit(QWidget* pai, const char* nome, int largura) {
    auto* e = new TEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    return e;
}

// A width of 0 means the button keeps its natural size; the "..." search buttons pass 24.
TSpeedButton* botao(QWidget* pai, const char* nome, const QString& texto, int largura = 0) {
    auto* b = new TSpeedButton(pai, texto);
    b->setObjectName(nome);
    if (largura) b->setFixedWidth(largura);
    return b;
}

// Locks by read-only plus a grey background instead of disabling, so the text can still be focused
// and copied. The search button beside the box must be switched separately.
void editavel(TEdit* e, bool sim) {
    e->setReadOnly(!sim);
    e->setColor(sim ? clWindow : clBtnFace);
}

}  // namespace

// Builds the whole window in code, then the detail dialog, and connects the handlers last. No data
// is read here apart from attaching the grid to the other form's data source; FormShow does the
// loading, so it can run afresh on each showing.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Recebimento_Titulo_Banco");
    setCaption(QString::fromUtf8("Recebimento Título"));
    F_Recebimento_Titulo_Banco = this;
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    auto* titulos = new QGroupBox(QString::fromUtf8("Títulos Selecionados"), corpo);
    titulos->setObjectName("GroupBox_Titulos");
    auto* vt = new QVBoxLayout(titulos);
    auto* bt = new QHBoxLayout;
    b_modifica = botao(titulos, "b_modifica", "Modifica");
    b_exclui = botao(titulos, "b_exclui", "Exclui");
    bt->addWidget(b_modifica);
    bt->addWidget(b_exclui);
    bt->addStretch(1);
    vt->addLayout(bt);
    DBGrid1 = new TDBGrid(titulos);
    DBGrid1->setObjectName("DBGrid1");
    // The grid shows the settlement form's own rows, not a copy, so changes made through Detalhe
    // appear here and in that form alike.
    DBGrid1->setDataSource(F_Recebimento_Titulo->DS_Recebimento_Titulo);
    DBGrid1->setReadOnly(true);
    struct Col {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Col& c : {Col{"CODIGO_ESPECIE", "Espécie", 60}, Col{"NUMERO_TITULO", "Título", 110},
                         Col{"VALOR_BRUTO", "Bruto", 90}, Col{"ACRESCIMOS", "Acréscimos", 90},
                         Col{"DESCONTOS", "Descontos", 90}, Col{"VALOR_LIQUIDO", "Líquido", 90}}) {
        TColumn* col = DBGrid1->Columns.Add();
        col->setFieldName(c.campo);
        col->setTitleCaption(QString::fromUtf8(c.titulo));
        col->setWidth(c.largura);
    }
    // A double click takes the same path as the Modifica button, including its test for an empty
    // list.
    DBGrid1->OnDblClick = [this](QObject* s) { b_modificaClick(s); };
    vt->addWidget(DBGrid1, 1);
    v->addWidget(titulos, 1);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    Edit3 = edit(corpo, "Edit3", 110);
    b_conta = botao(corpo, "b_conta", "...", 24);
    Label_NomeConta = fw::label(corpo, "Label_NomeConta", "");
    Label_Banco = fw::label(corpo, "Label_Banco", "");
    Label_Agencia = fw::label(corpo, "Label_Agencia", "");
    g->addWidget(fw::label(corpo, "Label_Conta", "Conta"), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(Label_NomeConta, 0, 3, 1, 2);
    g->addWidget(fw::label(corpo, "Label_TextoBanco", "Banco"), 1, 0);
    g->addWidget(Label_Banco, 1, 1, 1, 4);
    auto* ag = fw::label(corpo, "Label_TextoAgencia", "Agência");
    g->addWidget(ag, 2, 0);
    g->addWidget(Label_Agencia, 2, 1, 1, 4);
    Edit5 = edit(corpo, "Edit5", 70);
    b_historico = botao(corpo, "b_historico", "...", 24);
    Label_Historico = fw::label(corpo, "Label_Historico", "");
    auto* hi = fw::label(corpo, "Label_TextoHistorico", "Histórico");
    g->addWidget(hi, 3, 0);
    g->addWidget(Edit5, 3, 1);
    g->addWidget(b_historico, 3, 2);
    g->addWidget(Label_Historico, 3, 3, 1, 2);
    Edit6 = edit(corpo, "Edit6", 70);
    b_especie = botao(corpo, "b_especie", "...", 24);
    auto* es = fw::label(corpo, "Label_TextoEspecie", "Espécie");
    g->addWidget(es, 4, 0);
    g->addWidget(Edit6, 4, 1);
    g->addWidget(b_especie, 4, 2);
    Edit7 = edit(corpo, "Edit7", 160);
    g->addWidget(fw::label(corpo, "Label_Documento", "Documento"), 5, 0);
    g->addWidget(Edit7, 5, 1, 1, 3, Qt::AlignLeft);
    DateEdit1 = new TDateEdit(corpo);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setFixedWidth(110);
    g->addWidget(fw::label(corpo, "Label_Data", "Data"), 6, 0);
    g->addWidget(DateEdit1, 6, 1, 1, 2, Qt::AlignLeft);
    Label9 = fw::label(corpo, "Label9", "");
    QFont negrito = Label9->font();
    negrito.setBold(true);
    Label9->setFont(negrito);
    Label14 = fw::label(corpo, "Label14", "");
    g->addWidget(fw::label(corpo, "Label_Total", "Total"), 7, 0);
    g->addWidget(Label9, 7, 1);
    g->addWidget(Label14, 7, 3);
    g->setColumnStretch(4, 1);
    v->addLayout(g);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(700, 560);

    // Created once with this form as owner and reused for each line that is changed or dropped.
    Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    Edit3->OnExit = [this](QObject* s) { Edit3Exit(s); };
    // The flag is passed explicitly because Edit5Exit defaults to silent, unlike Edit3Exit, which
    // defaults to showing its message.
    Edit5->OnExit = [this](QObject* s) { Edit5Exit(s, true); };
    Edit7->OnExit = [this](QObject* s) { Edit7Exit(s); };
    b_conta->OnClick = [this](QObject* s) { b_contaClick(s); };
    b_historico->OnClick = [this](QObject* s) { b_historicoClick(s); };
    b_especie->OnClick = [this](QObject* s) { b_especieClick(s); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](QObject* s) { b_excluiClick(s); };
    // Makes F3 in a box press the search button next to it. The isEnabled test matters because a
    // read-only box still receives keys: without it F3 would open the search for a value the
    // settlement type has locked.
    auto f3 = [](TSpeedButton* b) {
        return [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    Edit3->OnKeyDown = f3(b_conta);
    Edit5->OnKeyDown = f3(b_historico);
    Edit6->OnKeyDown = f3(b_especie);
}

// Clears the global pointer only if it still refers to this object, since a form built later would
// have overwritten it.
TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    if (F_Recebimento_Titulo_Banco == this) F_Recebimento_Titulo_Banco = nullptr;
}

// Reads Edit3 of the settlement form, not the account box of the same name in this one. It is read
// at each use, so a changed type takes effect at the next query.
QVariant TF_Recebimento_Titulo_Banco::tipoBaixa() const { return F_Recebimento_Titulo->Edit3->Text().trimmed(); }

// Returns an extra AND clause that accepts the local company itself or a company linked to it
// through karvo_fis.filial, or an empty string when the option is off. A caller must bind
// codigo_empresa exactly when empresaLocal_ is true, because only then does the parameter exist in
// the statement. With alias "c" both %1 marks become c.
QString TF_Recebimento_Titulo_Banco::condicaoLocal(const char* alias) const {
    if (!empresaLocal_) return {};
    return QStringLiteral("  AND (    (%1.codigo_empresa = :codigo_empresa)"
                          "        OR (%1.codigo_empresa IN (SELECT e.codigo_empresa"
                          "                                   FROM karvo_fis.filial e"
                          "                                  WHERE e.codigo_empresa_filial = :codigo_empresa))"
                          "      )")
        .arg(QLatin1String(alias));
}

void TF_Recebimento_Titulo_Banco::FormShow(QObject*) {
    // Must be read before anything here can start a transaction; FormClose uses it to tell its own
    // from the opener's.
    transacaoAntes_ = DataModule_Library->Database1->InTransaction();
    geraDocSequencial_ = RetornaConfiguracao("gera_doc_sequencial_bancario").toInt() == 1;
    empresaLocal_ = RetornaConfiguracao("utiliza_empresa_local").toInt() == 1;
    // Draws the movement key at opening time and offers the same number as the document. A later
    // change to the document leaves the key as it was, and B_OKClick stores both.
    if (geraDocSequencial_) {
        seq_movimento_bancario = ProximaSequencia("KARVO_FIN.SQ_MOVIMENTO_BANCARIO");
        Edit7->setText(QString::number(qlonglong(seq_movimento_bancario)));
    }
    // Resets what an earlier showing may have disabled. It has to come before Edit5Exit below,
    // which may switch b_especie off again.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui}) w->setEnabled(true);
    auto q = sessao().prepare(
        "SELECT cc.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario, t.permite_alterar_historico "
        "  FROM KARVO_FIN.TIPO_BAIXA t LEFT JOIN KARVO_FIN.CONTA_CORRENTE cc "
        "    ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente "
        " WHERE t.codigo_tipo_baixa = :tipo");
    q->bind("tipo", tipoBaixa());
    q->execute();
    // The LEFT JOIN still gives a row for a type without a default account, so its history and
    // permission flags are applied all the same. A null flag converts to 0 and locks the box.
    if (q->next()) {
        Edit3->setText(q->value(0).toString());
        const bool conta = q->value(1).toInt() != 0;
        editavel(Edit3, conta);
        b_conta->setEnabled(conta);
        if (!Edit3->Text().isEmpty()) Edit3Exit(nullptr, false);
        Edit5->setText(q->value(2).toString());
        // The null sender keeps this silent and leaves the focus alone, even when the type has no
        // default history.
        Edit5Exit(nullptr, false);
        const bool historico = q->value(3).toInt() != 0;
        editavel(Edit5, historico);
        b_historico->setEnabled(historico);
    }
    totaliza();
}

// Looks the typed number up among active accounts that the local company and the settlement type
// allow, then sets seq_conta and the three labels. Returns false when nothing matches; the message
// and the return of focus need both avisa and a non-null Sender.
bool TF_Recebimento_Titulo_Banco::Edit3Exit(QObject* Sender, bool avisa) {
    auto q = sessao().prepare(
        QStringLiteral("select C.sequencial_conta_corrente, C.numero_conta, C.nome nome_conta, B.codigo_banco, "
                       "       B.nome nome_banco, A.codigo_agencia, A.nome nome_agencia "
                       "  from KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A, KARVO_FIN.BANCO B "
                       " where C.numero_conta = :conta "
                       "   and A.sequencial_agencia = C.sequencial_agencia and B.codigo_banco = A.codigo_banco "
                       "  and C.Ativa = 'S' ") +
        condicaoLocal("c") +
        QStringLiteral("  AND karvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1 "
                       " ORDER BY C.sequencial_conta_corrente"));
    q->bind("conta", Edit3->Text().trimmed());
    if (empresaLocal_) q->bind("codigo_empresa", F_Recebimento_Titulo->EmpresaLocal());
    q->bind("tipo_baixa", tipoBaixa());
    q->execute();
    // Zeroing seq_conta with the labels keeps the previous account's key from staying behind a
    // number that no longer matches.
    if (!q->next()) {
        seq_conta = 0;
        Label_NomeConta->setText({});
        Label_Banco->setText({});
        Label_Agencia->setText({});
        if (avisa && Sender) {
            MessageDlg(QString::fromUtf8("Número de Conta Corrente Inválido !"), mtError, mbOK);
            Edit3->setFocus();
        }
        return false;
    }
    // If several accounts share the number, say keys 12 and 40 at different agencies, the ORDER BY
    // makes 12 the one taken. The key is held in a double and turned into an integer when bound or
    // stored.
    seq_conta = q->value(0).toDouble();
    Label_NomeConta->setText(q->value(2).toString());
    Label_Banco->setText(q->value(3).toString() + QStringLiteral(" - ") + q->value(4).toString());
    Label_Agencia->setText(q->value(5).toString() + QStringLiteral(" - ") + q->value(6).toString());
    return true;
}

// Looks up the history and lets it decide the species: its default text and whether the user may
// change it.
void TF_Recebimento_Titulo_Banco::Edit5Exit(QObject* Sender, bool avisa) {
    const std::optional<qlonglong> codigo = receivables::liquidacao::InteiroValido(Edit5->Text());
    // A blank code returns before the species is touched, so Edit6 keeps its text and its lock
    // state.
    if (Edit5->Text().trimmed().isEmpty()) {
        if (avisa && Sender) MessageDlg(QString::fromUtf8("Histórico Inexistente !"), mtError, mbOK);
        Label_Historico->setText("-");
        if (Sender) Edit5->setFocus();
        return;
    }
    // Clears and locks the species before the lookup. A non-numeric or unknown code returns early
    // below and leaves Edit6 blank, which the missing-data test in B_OKClick then refuses.
    Label_Historico->setText({});
    Edit6->setText({});
    editavel(Edit6, false);
    b_especie->setEnabled(false);
    if (!codigo) return;
    auto q = sessao().prepare("select descricao, codigo_especie_movimento, permite_alterar_especie"
                              "  from karvo_fin.historico_bancario "
                              " where codigo_historico_bancario = :codigo_historico ");
    q->bind("codigo_historico", *codigo);
    q->execute();
    if (!q->next()) return;
    Label_Historico->setText(q->value(0).toString());
    Edit6->setText(q->value(1).toString());
    const bool especie = q->value(2).toInt() != 0;
    editavel(Edit6, especie);
    b_especie->setEnabled(especie);
}

// Checks for a bank movement with the same account, document and species, but only when documents
// are numbered from the sequence; otherwise it accepts without a query. It relies on seq_conta and
// Edit6 being current, which is why B_OKClick calls Edit3Exit first.
bool TF_Recebimento_Titulo_Banco::Edit7Exit(QObject*) {
    if (!geraDocSequencial_) return true;
    const QVariant achado = sessao().scalar("select 1 from karvo_fin.movimento_bancario "
                                            " where sequencial_conta_corrente = :sequencial_conta "
                                            "   and documento                 = :documento "
                                            "   and codigo_especie_movimento  = :codigo_especie ",
                                            {{"sequencial_conta", qlonglong(seq_conta)},
                                             {"documento", Edit7->Text().trimmed()},
                                             {"codigo_especie", Edit6->Text().trimmed()}});
    if (achado.isNull()) return true;
    MessageDlg(QString::fromUtf8("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"), mtError,
               mbOK);
    Edit7->setFocus();
    return false;
}

void TF_Recebimento_Titulo_Banco::b_contaClick(QObject*) {
    Edit3->setFocus();
    // Repeats the active, company and permission conditions of Edit3Exit, so a number picked here
    // also passes that check. Change the two statements together.
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT /*PRG #4060*/ c.numero_conta \"Conta\", c.nome \"Nome\", a.nome \"Agência\" "
                          "  FROM KARVO_FIN.CONTA_CORRENTE c, KARVO_FIN.AGENCIA a "
                          " WHERE a.sequencial_agencia = c.sequencial_agencia "
                          "and c.Ativa = 'S' "
                          "and c.nome like :WordSearch") +
        condicaoLocal("c") +
        QStringLiteral(" AND karvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1"));
    if (empresaLocal_) F_PesquisaGlobal->Query->ParamByName("codigo_empresa")->setValue(F_Recebimento_Titulo->EmpresaLocal());
    F_PesquisaGlobal->Query->ParamByName("tipo_baixa")->setValue(tipoBaixa());
    // Column 1 of the SELECT is the account number, the value that goes back into Edit3.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    Edit3Exit(Edit3);
}

void TF_Recebimento_Titulo_Banco::b_historicoClick(QObject*) {
    Edit5->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT /*PRG #4060*/ Descricao \"Descrição\", Codigo_Historico_Bancario \"Código\" "
                          "  FROM KARVO_FIN.Historico_Bancario  WHERE descricao like :wordsearch "));
    // Here the code is the second column, after the description, so 2 is what returns a value
    // Edit5 can hold.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    Edit5->setText(v.toString());
    // Setting the text alone would leave the description and species of the old code, so the
    // lookup is run at once.
    Edit5Exit(Edit5, true);
}

void TF_Recebimento_Titulo_Banco::b_especieClick(QObject*) {
    Edit6->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT /*PRG #4060*/ Codigo_Especie_Movimento \"Espécie\", tipo \"Tipo\" "
                          "  FROM KARVO_FIN.Especie_Movimento  WHERE tipo = 'C'  "));
    F_PesquisaGlobal->ResultField = 1;
    // The statement has no :wordsearch parameter, unlike the other two searches. Only species of
    // type 'C' are listed.
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (!v.isNull()) Edit6->setText(v.toString());
}

// Adds VALOR_LIQUIDO over all lines, so nets of 100.00 and 50.50 give 150.50. A closed query shows
// zero. The walk moves the shared cursor, hence the bookmark that returns the grid to the user's
// line.
void TF_Recebimento_Titulo_Banco::totaliza() {
    TQuery* q = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    double total = 0;
    if (q->Active()) {
        const TBookmark b = q->GetBookmark();
        for (q->First(); !q->Eof(); q->Next()) total += q->FieldByName("VALOR_LIQUIDO")->AsFloat();
        if (!q->IsEmpty()) q->GotoBookmark(b);
    }
    Label9->setText(FormatFloat("#,###,###,##0.00", total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!q->Active() || q->IsEmpty()) return;
    Detalhe->AlteraRegistro(q);
    // The detail dialog may have changed the line's net value, so the total is worked out again.
    totaliza();
}

// Tests the button itself as well as the rows, then recounts because the dropped line no longer
// belongs in the total.
void TF_Recebimento_Titulo_Banco::b_excluiClick(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!b_exclui->isEnabled() || !q->Active() || q->IsEmpty()) return;
    Detalhe->ExcluiRegistro(q);
    totaliza();
}

// Repeats the checks, fills the movement and writes it, then refreshes the settlement form and
// closes with mrOk. The code relies on Abort leaving the handler, since nothing after a failed
// check tests the result again.
void TF_Recebimento_Titulo_Banco::B_OKClick(QObject*) {
    // Runs before the document check because it renews seq_conta, which that check searches by.
    // The non-null sender makes a failure show its message.
    if (!Edit3Exit(Edit3)) Abort();
    if (!Edit7Exit(Edit7)) Abort();
    if (Edit3->Text().trimmed().isEmpty() || Edit6->Text().trimmed().isEmpty() || !DateEdit1->Date().isValid() ||
        Edit5->Text().trimmed().isEmpty()) {
        MessageDlg("Falta Dados !", mtError, mbOK);
        Abort();
    }
    TQuery* linhas = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    receivables::liquidacao::MovimentoBanco m;
    // Without sequence numbering no key is set here and chave keeps its initial value.
    if (geraDocSequencial_) m.chave = qlonglong(seq_movimento_bancario);
    m.contaCorrente = qlonglong(seq_conta);
    m.data = DateEdit1->Date();
    m.historico = Edit5->Text().trimmed().toLongLong();
    m.especie = Edit6->Text().trimmed();
    m.documento = Edit7->Text().trimmed();
    // The movement has one company for all lines, taken from the last one: with lines of companies
    // 1, 1 and 2 it gets 2. Last also moves the shared cursor, and with no lines the company stays
    // unset.
    if (linhas->Active() && !linhas->IsEmpty()) {
        linhas->Last();
        m.empresa = linhas->FieldByName("CODIGO_EMPRESA")->Value();
    }
    receivables::liquidacao::GravaMovimentoBancario(sessao(), m);
    F_Recebimento_Titulo->Reativa_Sql(this);
    ModalResult = mrOk;
    Close();
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(QObject* Sender) {
    // Drops the line changes still held in the query's cache before the base class handles the
    // cancel, since the rows belong to the settlement form and would otherwise keep them.
    F_Recebimento_Titulo->Q_Recebimento_Titulo->CancelUpdates();
    TFilter::B_CancelaClick(Sender);
}

void TF_Recebimento_Titulo_Banco::FormClose(QObject*, TCloseAction&) {
    // Only a transaction this dialog left open is rolled back, never the opener's.
    TDatabase* db = DataModule_Library->Database1;
    // If the opener already had a transaction, transacaoAntes_ is true and the decision stays with
    // the opener. The test does not look at ModalResult, so it applies alike after OK and after a
    // cancel.
    if (!transacaoAntes_ && db->InTransaction()) db->Rollback();
}
