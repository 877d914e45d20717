/*
 * Converts a receivable title into a complementary one with its own bank, account, due date and
 * value, and can undo that or issue its slip. FormShow fills the controls from the title in the
 * detail form; the exit handlers look codes up and keep v_sequencial_conta_corrente, the account
 * key that is saved, in step with the text. B_GravarClick generates or undoes according to its
 * caption, and abreGerado rereads the outcome for the detail and print buttons. The service
 * queries feed one another, so parameters open before notes and request. A second form displays
 * the generated title.
 */
#include "receivables/slips/titulo_receber_novo_detalhe_boleto_complementar.h"
#include "receivables/slips/parametros_plug_boleto.h"

#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/bank_slips.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>

#include <stdexcept>

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// A text of blanks counts as empty, but "0" does not, so callers for which zero means no code test
// it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
QDate hoje() { return DataHoraServidor().date(); }

// The query comes back closed. Its parameters are set by the caller or by a BeforeOpen handler
// before each opening.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// Finds the titles generated from an original one. The original is looked up as the origin of a
// conversion, and the items of that conversion with a destination give the keys: if title 100 is
// an origin in conversion 7 and an item of 7 has destination 250, the result is title 250. IN
// lists a title once however many items lead to it, and the outer joins keep it when a description
// is absent.
const char* const kSqlGerado =
    "SELECT T.*, T.SEQUENCIAL_TITULO_RECEBER CHAVE, CC.NUMERO_CONTA, "
    "       EO.CODIGO_EMPRESA || ' - ' || EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, "
    "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, "
    "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, "
    "       C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, "
    "       CE.CODIGO_CLIENTE || ' - ' || CE.RAZAO_SOCIAL EMITENTE, "
    "       R.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, "
    "       EM.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO DESCRICAO_EMPENHO, "
    "       OC.CODIGO_OBJETO_CUSTO || ' - ' || OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, "
    "       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "
    "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME NOME_CONTA_CORRENTE, "
    "       BC.CODIGO_BANCO || ' - ' || BC.NOME NOME_BANCO_CORRESPONDENTE, "
    "       CCC.NUMERO_CONTA || ' - ' || CCC.NOME NOME_CONTA_CORRES, IX.CODIGO_INDICE || ' - ' || IX.DESCRICAO DESCRICAO_INDICE, "
    "       KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO, "
    "       SUBSTR(T.OBSERVACAO, 1, 250) DESC_OBSERVACAO "
    "  FROM KARVO_FIN.TITULO_RECEBER T "
    "  LEFT JOIN KARVO_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
    "  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
    "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
    "  LEFT JOIN KARVO_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE "
    "  LEFT JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
    "  LEFT JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
    "  LEFT JOIN KARVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO "
    "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
    "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
    "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
    "  LEFT JOIN KARVO_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE "
    "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE "
    "  LEFT JOIN KARVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE "
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT D.SEQUENCIAL_TITULO_DESTINO "
    "          FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER O, KARVO_FIN.ITEM_CONVERSAO_RECEBER D "
    "         WHERE O.SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO_RECEBER "
    "           AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL) "
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// Accounts of a number at a bank, limited to a company and its branches when asked.
const char* const kContasDoNumero =
    "SELECT COUNT(*) FROM KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A "
    " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :BANCO AND C.NUMERO_CONTA = :NUMERO "
    "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
    "        (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))";

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner)
    : TF_Consult_Form5(owner) {
    setObjectName("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");
    setCaption(QString::fromUtf8("Título a Receber Detalhe - Boleto Complementar"));
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = this;
    // The caption of this button is also the form's state: B_GravarClick compares it with
    // "&Gravar" to choose between generating and undoing, so changing the text here means changing
    // it there too.
    B_Gravar = fw::speedButton(ToolBar1, "B_Gravar", "&Gravar", QStyle::SP_DialogSaveButton);
    b_detalhe->setCaption("&Detalhe");
    b_imprime->setCaption("&Imprime");
    B_Localiza->setVisible(false);
    b_grafico->setVisible(false);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    txtCliente = fw::label(corpo, "txtCliente", "");
    g->addWidget(fw::label(corpo, "Label_Cliente", "Cliente"), 0, 0);
    g->addWidget(txtCliente, 0, 1, 1, 3);
    edtTitulo = new TEdit(corpo);
    edtTitulo->setObjectName("edtTitulo");
    edtTitulo->setFixedWidth(160);
    g->addWidget(fw::label(corpo, "Label_Titulo", "Título"), 1, 0);
    g->addWidget(edtTitulo, 1, 1, 1, 3, Qt::AlignLeft);
    int linha = 2;
    // Builds one row of label, code, search button and description, and moves linha on. Everything
    // is captured by reference, which holds because the helper is called only while the
    // constructor runs.
    auto codigo = [&](TNumEdit*& e, TSpeedButton*& b, TLabel*& d, const char* nome, const char* botao,
                      const char* descricao, const char* texto) {
        e = new TNumEdit(corpo);
        e->setObjectName(nome);
        e->setDecimals(0);
        e->setFixedWidth(100);
        b = new TSpeedButton(corpo, "...");
        b->setObjectName(botao);
        b->setFixedWidth(24);
        d = fw::label(corpo, descricao, "");
        g->addWidget(fw::label(corpo, (std::string("Label_") + nome).c_str(), texto), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(d, linha, 3);
        // The key handler outlives this call, and b is a reference parameter of it, so the
        // button's pointer is copied and the copy is captured.
        TSpeedButton* alvo = b;
        e->OnKeyDown = [alvo](QObject*, int& key, Qt::KeyboardModifiers) {
            // F3 does what the button does, and the test keeps it from getting round a disabled
            // button, such as the bank's when the charge type fixes the bank.
            if (key == Qt::Key_F3 && alvo->isEnabled()) alvo->Click();
        };
        ++linha;
    };
    codigo(edtContaContabil, btnContaContabil, lblContaContabil, "edtContaContabil", "btnContaContabil",
           "lblContaContabil", "Conta Contábil");
    codigo(edtEspecieCobranca, btnEspecieCobranca, lblEspecieCobranca, "edtEspecieCobranca", "btnEspecieCobranca",
           "lblEspecieCobranca", "Espécie Cobrança");
    codigo(edtBanco, btnBanco, lblBanco, "edtBanco", "btnBanco", "lblBanco", "Banco");
    {
        // The account number is edited as text, whereas the helper creates a numeric field. The
        // row is built with a temporary numeric field, whose cell is then given to the text field.
        TNumEdit* semUso = nullptr;
        codigo(semUso, btnContaCorrente, lblContaCorrente, "edtContaCorrente", "btnContaCorrente", "lblContaCorrente",
               "Conta Corrente");
        edtContaCorrente = new TEdit(corpo);
        edtContaCorrente->setObjectName("edtContaCorrente");
        edtContaCorrente->setFixedWidth(100);
        delete g->replaceWidget(semUso, edtContaCorrente);  // the item it gives back is ours
        TSpeedButton* alvo = btnContaCorrente;
        // The handler the helper installed belongs to the temporary field and goes away with it,
        // so the text field needs its own.
        edtContaCorrente->OnKeyDown = [alvo](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && alvo->isEnabled()) alvo->Click();
        };
        // Deleted after the swap, when the layout no longer holds it.
        delete semUso;
    }
    edtDataVencimento = new TDateEdit(corpo);
    edtDataVencimento->setObjectName("edtDataVencimento");
    edtDataVencimento->setFixedWidth(120);
    g->addWidget(fw::label(corpo, "Label_DataVencimento", "Data Vencimento"), linha, 0);
    g->addWidget(edtDataVencimento, linha++, 1, 1, 3, Qt::AlignLeft);
    cxRadioGroupValor = new TRadioGroup(corpo);
    cxRadioGroupValor->setObjectName("cxRadioGroupValor");
    cxRadioGroupValor->setCaption("Valor");
    cxRadioGroupValor->setItems({"Aberto", "Atualizado"});
    cxRadioGroupValor->setColumns(2);
    // Item 1, "Atualizado", is the initial choice; mostraValor and B_GravarClick both test for
    // index 1, so the order of the items must not change alone.
    cxRadioGroupValor->setItemIndex(1);
    txtValor = fw::label(corpo, "txtValor", "");
    g->addWidget(cxRadioGroupValor, linha, 0, 1, 2);
    g->addWidget(txtValor, linha++, 3);
    g->setRowStretch(linha, 1);
    g->setColumnStretch(3, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);

    Q_TituloReceberGerado = consulta(this, "Q_TituloReceberGerado", kSqlGerado);
    DS_TituloReceberGerado = new TDataSource(this);
    DS_TituloReceberGerado->setObjectName("DS_TituloReceberGerado");
    DS_TituloReceberGerado->setDataSet(Q_TituloReceberGerado);
    // Formats are set after each opening, when the fields of the result exist. FindField lets a
    // column be absent without an error. Amounts show two decimals and the daily interest four.
    Q_TituloReceberGerado->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
        if (TField* f = d->FindField("MORA_DIARIA")) f->setDisplayFormat(",0.0000");
    };
    // One row is enough to show that the generated title already has a slip: it stops the undo,
    // and it turns printing into a reprint.
    Q_VerificaBoleto = consulta(this, "Q_VerificaBoleto",
                                "SELECT ID_TITULO_RECEBER_BOLETO FROM KARVO_FIN.TITULO_RECEBER_BOLETO "
                                " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    Q_ParametrosPlugBoleto = consulta(this, "Q_ParametrosPlugBoleto", receivables::slips::sqlParametrosPlugBoleto(true).toUtf8().constData());
    Q_Obs_Banco = consulta(this, "Q_Obs_Banco", receivables::slips::kSqlObservacaoBoleto);
    Q_SolicitaPlugBoleto = consulta(this, "Q_SolicitaPlugBoleto",
                                    "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO "
                                    "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    // First link of a chain: this query takes its title from Q_TituloReceberGerado, and the two
    // below take theirs from this one. Opened out of order, they would be bound with Null.
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet*) {
        Q_ParametrosPlugBoleto->ParamByName("TITULO_RECEBER")->setValue(
            Q_TituloReceberGerado->Active() ? Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value()
                                            : QVariant());
    };
    Q_Obs_Banco->BeforeOpen = [this](TDataSet*) {
        const bool linha = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
        Q_Obs_Banco->ParamByName("BANCO")->setValue(linha ? Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO")->Value()
                                                          : QVariant());
        Q_Obs_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->setValue(
            linha ? Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value() : QVariant());
    };
    // The title is taken from the parameter row and not from the generated title directly, so an
    // empty parameter query gives an empty request as well.
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet*) {
        Q_SolicitaPlugBoleto->ParamByName("TITULO_RECEBER")->setValue(
            Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty()
                ? Q_ParametrosPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value()
                : QVariant());
    };

    B_Gravar->OnClick = [this](QObject* s) { B_GravarClick(s); };
    b_imprime->OnClick = [this](QObject* s) { b_imprimeClick(s); };
    b_detalhe->OnClick = [this](QObject* s) { b_detalheClick(s); };
    cxRadioGroupValor->OnClick = [this](QObject* s) { cxRadioGroupValorClick(s); };
    edtContaContabil->OnExit = [this](QObject* s) { edtContaContabilExit(s); };
    edtEspecieCobranca->OnExit = [this](QObject* s) { edtEspecieCobrancaExit(s); };
    edtBanco->OnEnter = [this](QObject* s) { edtBancoEnter(s); };
    edtBanco->OnExit = [this](QObject* s) { edtBancoExit(s); };
    edtContaCorrente->OnEnter = [this](QObject* s) { edtContaCorrenteEnter(s); };
    edtContaCorrente->OnExit = [this](QObject* s) { edtContaCorrenteExit(s); };

    // Shared search of the code fields. It is captured by value in the button handlers because
    // this local variable is gone when they run; the exit step differs by field and comes in as
    // saida.
    auto pesquisa = [this](const QString& sql, int resultado, TNumEdit* campo, std::function<void()> saida) {
        if (campo->isVisible()) campo->setFocus();
        F_PesquisaGlobal->Query->SQL().setText(sql);
        // Only some of the searches contain :EMPRESA, so the parameter is looked up and skipped
        // when absent.
        if (TParam* e = F_PesquisaGlobal->Query->Params().FindParam("EMPRESA")) e->setValue(original("CODIGO_EMPRESA"));
        // The result column counts from 1 in the order of the SELECT: the account search lists
        // description then code and passes 2, while the charge type lists the code first and
        // passes 1.
        F_PesquisaGlobal->ResultField = resultado;
        F_PesquisaGlobal->WordSearch = sql.contains(":WordSearch");
        const QVariant v = F_PesquisaGlobal->Open();
        // A Null result leaves the field, its description and the account untouched.
        if (v.isNull()) return;
        campo->setValue(v);
        // The exit step applies to a code picked in the search the same lookup and checks as to
        // one typed in.
        saida();
    };
    btnContaContabil->OnClick = [this, pesquisa](QObject*) {
        QString sql = QString::fromUtf8(
            "SELECT /*PRG #6085*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
            "  FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
            " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') AND E.ATIVO = 1 "
            "   AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE UPPER(:WordSearch)");
        // With a unified chart of accounts the code must also exist as an account of the title's
        // company, or of one linked to it in FILIAL, and have no child accounts. The condition
        // joins the WHERE clause, which is why ORDER BY is appended last.
        if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado == 1)
            sql += " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO "
                   "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "
                   "   KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                   "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)";
        pesquisa(sql + " ORDER BY 2", 2, edtContaContabil, [this] { edtContaContabilExit(edtContaContabil); });
    };
    btnEspecieCobranca->OnClick = [this, pesquisa](QObject*) {
        pesquisa(QString::fromUtf8("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                                   "  FROM KARVO_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch)"),
                 1, edtEspecieCobranca, [this] { edtEspecieCobrancaExit(edtEspecieCobranca); });
    };
    btnBanco->OnClick = [this, pesquisa](QObject*) {
        pesquisa(QString::fromUtf8("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KARVO_FIN.BANCO "
                                   " WHERE UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"),
                 2, edtBanco, [this] { edtBancoExit(edtBanco); });
    };
    btnContaCorrente->OnClick = [this](QObject*) {
        // The search returns column 5, the account's key, and not its number, because several
        // accounts may share a number. Number and name are then read by that key, so the three
        // stay consistent.
        const QVariant chave = pesquisaContaCorrente(5);
        if (chave.isNull()) return;
        v_sequencial_conta_corrente = chave.toDouble();
        edtContaCorrente->setText(QVariant(sessao().scalar(
            "SELECT NUMERO_CONTA FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C", {{"C", chave}})).toString());
        lblContaCorrente->setText(
            sessao().scalar("SELECT NOME FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C", {{"C", chave}})
                .toString());
    };
    resize(640, 380);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() {
    if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == this) F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
}

// Reads a field of the title being converted. It gives Null when the detail form is absent, has no
// table or lacks the column, so callers can read optional fields without testing for them.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::original(const char* campo) const {
    TDataSet* d = F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->MainTable : nullptr;
    TField* f = d ? d->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::chaveOriginal() const { return original("CHAVE"); }

// A correspondent bank that is Null, blank or 0 counts as none. FormShow uses this to choose the
// bank and account to propose, and the charge type uses it to decide whether it may fix the bank.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::temCorrespondente() const {
    return !vazio(original("BANCO_CORRESPONDENTE")) && original("BANCO_CORRESPONDENTE").toDouble() != 0;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cor(QWidget* w, bool habilitado) {
    w->setEnabled(habilitado);
    ui::setColor(w, habilitado ? clWindow : clBtnFace);
}

// Does not return: Abort ends the current action after the message. Callers rely on that and go on
// as if the check had passed. The focus moves only to a control able to take it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::aviso(const QString& texto, QWidget* foco) {
    MessageDlg(texto, mtWarning, mbOK);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    Abort();
}

// Shows the amount for the chosen option. The label is for display; the save sends the option
// itself and not this figure.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraValor() {
    const char* campo = cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
    QVariant v = original(campo);
    if (v.isNull())
        v = sessao().scalar(QStringLiteral("SELECT KARVO_FIN.PKG_TITULO_RECEBER.%1(:T) FROM DUAL").arg(QLatin1String(campo)),
                            {{"T", chaveOriginal()}});
    txtValor->setText(FormatFloat("###,###,##0.00", v.toDouble()));
}

// Starts the form from the original title on each showing: codes and descriptions, the amount, a
// usable due date and a proposed number. Nothing is written to the database here.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    ToolBar1->moveControl(B_Gravar, 0);
    txtCliente->setText(original("CODIGO_CLIENTE").toString() + " - " + original("RAZAO_SOCIAL_CLIENTE").toString());
    edtContaContabil->setValue(original("CODIGO_EMPENHO"));
    edtEspecieCobranca->setValue(original("ID_ESPECIE_COBRANCA"));
    // A title with a correspondent bank proposes that bank and its account. The key is set along
    // with the number because the save sends the key.
    if (!temCorrespondente()) {
        edtBanco->setValue(original("CODIGO_BANCO"));
        edtContaCorrente->setText(QVariant(original("NUMERO_CONTA")).toString());
        v_sequencial_conta_corrente = original("SEQUENCIAL_CONTA_CORRENTE").toDouble();
    } else {
        edtBanco->setValue(original("BANCO_CORRESPONDENTE"));
        edtContaCorrente->setText(QVariant(original("NUMERO_CONTA_CORRES")).toString());
        v_sequencial_conta_corrente = original("SEQ_CONTA_CORRESPONDENTE").toDouble();
    }
    mostraValor();
    lblContaContabil->setText(original("DESCRICAO_EMPENHO").toString());
    lblEspecieCobranca->setText(original("DESCRICAO_ESPECIE_COBRANCA").toString());
    lblBanco->setText(original("NOME_BANCO").toString());
    lblContaCorrente->setText(original("NOME_CONTA_CORRENTE").toString());
    const QDate vencimento = original("DATA_VENCIMENTO").toDateTime().date();
    // A due date that is absent or past becomes today, and a later one is kept: with today at 10
    // June, 1 June turns into 10 June and 20 June stays.
    edtDataVencimento->setDate(!vencimento.isValid() || vencimento < hoje() ? hoje() : vencimento);
    MontaNumeroTituloComplementar(chaveOriginal());
    // The number is a proposal: the save sends whatever text the field then holds.
    edtTitulo->setText(v_numero_titulo);
    // Detail and print work on a generated title, so they stay off until B_GravarClick has
    // confirmed one.
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(QObject* Sender, TCloseAction& Action) {
    fechaQueriesPlugBoleto();
    TF_Consult_Form5::FormClose(Sender, Action);
}

// Closes the queries behind the service calls; a later print opens them again and binds them anew.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    for (TQuery* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto}) q->Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MontaNumeroTituloComplementar(const QVariant& titulo) {
    v_numero_titulo = receivables::slips::NumeroTituloComplementar(sessao(), titulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(QObject*) { mostraValor(); }

// Number, name and key are cleared together. A key left behind would be saved with the title
// although the form shows no account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaContaCorrente() {
    edtContaCorrente->setText(QVariant(QVariant()).toString());
    lblContaCorrente->setText({});
    v_sequencial_conta_corrente = 0;
}

// The result is TIPO_REMESSA, the first of the selected columns. The join goes through the title's
// own account, so a title without one gives an empty text, which b_imprimeClick treats as not
// belonging to the service.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(const QVariant& ATituloReceber) {
    return sessao()
        .scalar("SELECT CR.TIPO_REMESSA, CR.NOME, CR.NUMERO_CONTA FROM KARVO_FIN.CONTA_CORRENTE CR, KARVO_FIN.TITULO_RECEBER TR "
                " WHERE TR.SEQUENCIAL_CONTA_CORRENTE = CR.SEQUENCIAL_CONTA_CORRENTE AND TR.SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", ATituloReceber}})
        .toString();
}

// Counts the accounts that have this number at the bank now in the field. The save reads 0 as
// invalid, and the exit handler reads 2 or more as ambiguous.
int TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::contasDoNumero(const QVariant& numero) const {
    const int local = F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal : 0;
    return sessao()
        .scalar(kContasDoNumero, {{"BANCO", edtBanco->Value()},
                                  {"NUMERO", numero.toString()},
                                  {"LOCAL", local == 1 ? 1 : 0},
                                  {"EMPRESA", original("CODIGO_EMPRESA_LOCAL")}})
        .toInt();
}

// Lets the user choose among the accounts of the bank in the field, by name. The argument is the
// column to return, counted from 1; callers pass 5, the key. Null means that no account was
// chosen.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno) {
    const int local = F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal : 0;
    QString sql = QString::fromUtf8(
        "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\", "
        "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\" "
        "  FROM KARVO_FIN.CONTA_CORRENTE C JOIN KARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
        " WHERE A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE UPPER(:WordSearch)");
    if (local == 1)
        sql += " AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL "
               "      WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))";
    F_PesquisaGlobal->Query->SQL().setText(sql);
    F_PesquisaGlobal->Query->ParamByName("BANCO")->setValue(edtBanco->Value());
    // The parameter exists only when the company condition was added above, hence the lookup that
    // may find nothing.
    if (TParam* e = F_PesquisaGlobal->Query->Params().FindParam("EMPRESA")) e->setValue(original("CODIGO_EMPRESA_LOCAL"));
    F_PesquisaGlobal->ResultField = colunaRetorno;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// Shows the description, then requires an active code that is enabled for finance. An empty field
// is accepted here without a message.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(QObject*) {
    const QVariant codigo = edtContaContabil->Value();
    if (vazio(codigo)) return;
    hostdb::Session& s = sessao();
    lblContaContabil->setText(
        s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", codigo}}).toString());
    const bool unificado = F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado == 1;
    if (unificado) F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil(codigo);
    auto q = s.prepare("SELECT NVL(E.ATIVO, 0), NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) FROM KARVO_GER.EMPENHO E "
                       " WHERE E.CODIGO_EMPENHO = :C");
    q->bind("C", codigo);
    q->execute();
    // A code that does not exist leaves both flags false and is reported as deactivated, since
    // that check comes first. NVL makes a Null flag count as 0.
    const bool existe = q->next();
    const bool ativo = existe && q->value(0).toInt() == 1, financeiro = existe && q->value(1).toInt() == 1;
    // The statement is released before the messages, which wait for the user and then leave by
    // exception.
    q.reset();
    if (!ativo)
        aviso(QString::fromUtf8(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!"), edtContaContabil);
    if (!financeiro)
        aviso(QString::fromUtf8(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!"),
              edtContaContabil);
}

// A change of charge type clears the account and may fix the bank. Type "CO" imposes its own bank
// and locks the field, unless the original title has a correspondent bank, whose choice then stays
// free.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(QObject*) {
    const QVariant cobranca = edtEspecieCobranca->Value();
    if (vazio(cobranca)) {
        lblEspecieCobranca->setText(QString::fromUtf8("< Todos >"));
        return;
    }
    auto q = sessao().prepare("SELECT DESCRICAO, TIPO, CODIGO_BANCO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E");
    q->bind("E", cobranca);
    q->execute();
    const bool existe = q->next();
    const QString descricao = existe ? q->value(0).toString() : QString(), tipo = existe ? q->value(1).toString() : QString();
    const QVariant banco = existe ? q->value(2) : QVariant();
    // The values needed were copied out above, so the statement can be released before the bank
    // handlers run statements of their own.
    q.reset();
    lblEspecieCobranca->setText(descricao);
    LimpaContaCorrente();
    const bool forca = tipo == "CO" && !temCorrespondente();
    if (forca) {
        edtBanco->setValue(banco);
        // The exit step validates the imposed bank and may bring its default account; the enter
        // step that follows records it as the old bank. In the other order old and new would be
        // equal, and the default account would never be fetched.
        edtBancoExit(edtBanco);
        edtBancoEnter(edtBanco);
    }
    // The other types unlock the bank again, which undoes the lock left by an earlier "CO".
    cor(edtBanco, !forca);
    btnBanco->setEnabled(!forca);
}

// Remembers the bank on entry, so that the exit handler can tell a real change from merely passing
// through the field.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(QObject*) {
    OldCodBanco = edtBanco->Value().toDouble();
}

// Validates the bank and, when it has changed, may fill in its default account. NewCodBanco takes
// the code only after the bank has been found, because aviso does not return.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(QObject*) {
    const double banco = edtBanco->Value().toDouble();
    // A blank field converts to 0 and takes this way out too: the name is cleared and the action
    // ends without a message.
    if (banco == 0) {
        NewCodBanco = 0;
        lblBanco->setText({});
        Abort();
    }
    hostdb::Session& s = sessao();
    const QVariant nome = s.scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}});
    if (nome.isNull()) aviso(QString::fromUtf8("Banco inválido! Verifique!"), edtBanco);
    lblBanco->setText(nome.toString());
    NewCodBanco = banco;
    // The default account is brought in only when the configuration asks for it and the bank
    // differs from the one on entry; otherwise an account already chosen for the same bank would
    // be overwritten.
    if (RetornaConfiguracao("conta_corrente_titulo_receber").toInt() != 1 || NewCodBanco == OldCodBanco) return;
    const int local = F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal : 0;
    auto q = s.prepare("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KARVO_FIN.BANCO B "
                       "  JOIN KARVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
                       " WHERE B.CODIGO_BANCO = :B AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                       "       (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    q->bind("B", banco);
    q->bind("LOCAL", local == 1 ? 1 : 0);
    q->bind("EMPRESA", original("CODIGO_EMPRESA"));
    q->execute();
    // A bank without a default account, or with one outside the permitted companies, leaves the
    // account fields as they are.
    if (q->next() && !vazio(q->value(1))) {
        v_sequencial_conta_corrente = q->value(0).toDouble();
        edtContaCorrente->setText(QVariant(q->value(1)).toString());
        lblContaCorrente->setText(q->value(2).toString());
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteEnter(QObject*) {
    OldCodBanco = edtBanco->Value().toDouble();
}

// Turns the typed number into the account's key, which is what the save uses. An empty field or 0
// means no account and clears the key.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(QObject*) {
    const QVariant numero = QVariant(edtContaCorrente->Text());
    if (vazio(numero) || numero.toDouble() == 0) {
        v_sequencial_conta_corrente = 0;
        lblContaCorrente->setText({});
        return;
    }
    try {
        // A count below 2 needs no choice by the user; when no account is found, the key becomes 0
        // and the name is blank.
        if (contasDoNumero(numero) < 2) {
            auto q = sessao().prepare("SELECT SEQUENCIAL_CONTA_CORRENTE, NOME FROM KARVO_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :N");
            q->bind("N", numero.toString());
            q->execute();
            const bool achou = q->next();
            v_sequencial_conta_corrente = achou ? q->value(0).toDouble() : 0;
            lblContaCorrente->setText(achou ? q->value(1).toString() : QString());
            return;
        }
        MessageDlg(QString::fromUtf8("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                                     "desejada na pesquisa a seguir!"),
                   mtWarning, mbOK);
        // The number alone cannot tell these accounts apart, so the user picks one and its key is
        // kept. Giving up the search clears the account, so no key remains from an earlier choice.
        const QVariant chave = pesquisaContaCorrente(5);
        if (chave.isNull()) {
            LimpaContaCorrente();
            return;
        }
        v_sequencial_conta_corrente = chave.toDouble();
        lblContaCorrente->setText(
            sessao().scalar("SELECT NOME FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C", {{"C", chave}})
                .toString());
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so that an abort keeps ending the action and is not
        // taken for a failed lookup.
        throw;
    } catch (const std::exception&) {
        // After a failed lookup no account is left selected, so the key cannot belong to a number
        // other than the one shown.
        LimpaContaCorrente();
    }
}

// Runs the query again each time, since generating and undoing change its outcome in the database.
// Callers judge success by whether it is empty.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::abreGerado() {
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(chaveOriginal());
    Q_TituloReceberGerado->Open();
}

// One button with two actions. Under "&Gravar" it checks bank and account, generates the title and
// turns into "&Desfazer"; under that caption it asks for confirmation, refuses if a slip exists,
// removes the title and turns back.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(QObject*) {
    hostdb::Session& s = sessao();
    if (B_Gravar->Caption() == "&Gravar") {
        // Bank and account are checked again here, so the save does not depend on the exit
        // handlers having run. A failed check leaves through aviso before anything is written.
        if (s.scalar("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", edtBanco->Value()}}).toInt() == 0)
            aviso(QString::fromUtf8("Banco inválido! Verifique!"), edtBanco);
        if (contasDoNumero(QVariant(edtContaCorrente->Text())) == 0)
            aviso(QString::fromUtf8("Número da conta inválido ou não pertence ao Banco! Verifique!"), edtContaCorrente);
        // The block commits by itself, so the generated title is permanent as soon as this returns
        // and can be taken back only by the undo branch. The value option goes in as "VT" for item
        // 1 and "VA" for item 0.
        s.execute("BEGIN karvo_fin.pkg_titulo_receber.gera_titulo_complementar(:p_sequencial_titulo_receber, "
                  ":p_numero_titulo, :p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, "
                  ":p_data_vencimento, :p_origem_processo, :p_tipo_valor); COMMIT; END;",
                  {{"p_sequencial_titulo_receber", chaveOriginal()},
                   {"p_numero_titulo", edtTitulo->Text()},
                   {"p_conta_contabil", edtContaContabil->Value()},
                   {"p_especie_cobranca", edtEspecieCobranca->Value()},
                   {"p_banco", edtBanco->Value()},
                   {"p_conta_corrente", v_sequencial_conta_corrente},
                   {"p_data_vencimento", QDateTime(edtDataVencimento->Date(), QTime(0, 0))},
                   {"p_origem_processo", v_origem_processo},
                   {"p_tipo_valor", cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA"}});
        abreGerado();
        // Success is read from the database: the caption changes and the two buttons open only
        // when a generated title is found.
        if (!Q_TituloReceberGerado->IsEmpty()) {
            MessageDlg(QString::fromUtf8("Conversão realizada com sucesso! Gerado a Chave ") +
                           Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString(),
                       mtInformation, mbOK);
            B_Gravar->setCaption("&Desfazer");
            b_detalhe->setEnabled(true);
            b_imprime->setEnabled(true);
        }
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja realmente desfazer a Conversão do Título?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Read again before the slip check, so that the check uses the title as it stands now and not
    // the row from the time it was generated.
    abreGerado();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(
        Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
    Q_VerificaBoleto->Open();
    // A title whose slip has been issued must not disappear, so the undo stops before the package
    // is called.
    if (!Q_VerificaBoleto->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Operação não permitida o boleto já foi impresso!"), mtError, mbOK);
        return;
    }
    s.execute("BEGIN karvo_fin.pkg_titulo_receber.exclui_titulo_complementar(:p_sequencial_titulo_receber); COMMIT; END;",
              {{"p_sequencial_titulo_receber", chaveOriginal()}});
    abreGerado();
    // The form returns to its initial state only once the title is really gone; if a row remains,
    // the button keeps its undo caption.
    if (Q_TituloReceberGerado->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Conversão desfeita com sucesso!"), mtInformation, mbOK);
        B_Gravar->setCaption("&Gravar");
        b_detalhe->setEnabled(false);
        b_imprime->setEnabled(false);
    }
}

// Rereads the generated title and shows it. The dialog receives this form's data source and not a
// copy, so the query has to stay open while the dialog is up.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(QObject*) {
    if (!b_detalhe->isEnabled()) return;
    abreGerado();
    auto* v = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this, DS_TituloReceberGerado);
    // Frees the dialog on the way out, also when ShowModal ends with an exception.
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{v};
    v->ShowModal();
}

// Prints the generated title by one of three routes: the slip dialog when it has no slip yet, the
// service when its account is of type "PM" or "PA", and otherwise the engine, which shows the slip
// already made.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(QObject*) {
    if (!b_imprime->isEnabled()) return;
    hostdb::Session& s = sessao();
    const QVariant parametros = original("CODIGO_EMPRESA");
    const int abatimento = s.scalar("SELECT NVL(DESCONTO_ABATIMENTO_BOLETO, 0) FROM KARVO_VEN.PARAMETROS "
                                    " WHERE CODIGO_EMPRESA = :E",
                                    {{"E", parametros}})
                               .toInt();
    // The key and account used below come from this fresh reading, so a title generated since the
    // last opening is the one printed.
    abreGerado();
    const QVariant gerado = Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(gerado);
    Q_VerificaBoleto->Open();
    if (Q_VerificaBoleto->IsEmpty()) {
        auto* dialogo = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        // Declared before the homologation test, so the early return below also frees the dialog.
        struct Libera {
            TForm* f;
            ~Libera() { f->Free(); }
        } libera{dialogo};
        // The correspondent account takes precedence. A Null one reads as 0, and the title's own
        // account is then used.
        const double correspondente = Q_TituloReceberGerado->FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsFloat();
        const double conta = correspondente != 0 ? correspondente
                                                 : Q_TituloReceberGerado->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
        if (!BoletoHomologado(Q_TituloReceberGerado->FieldByName("NUMERO_CONTA")->AsString(), true, conta,
                              Q_TituloReceberGerado->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat()))
            return;
        // Title and lock are set before ShowModal, because FormShow uses the title for its
        // parameter query and leaves the date empty if it finds it locked. An abatimento of 1 is
        // what locks it.
        dialogo->setSequencialTitulo(gerado.toDouble());
        dialogo->habilitaOpcaoValorDocumento(abatimento == 1);
        dialogo->ShowModal();
        return;
    }
    const QString tipo = TipoParametrizacao(gerado);
    if (tipo == "PM" || tipo == "PA") {
        receivables::slips::BoletoApi* api = receivables::slips::boletoApi();
        if (!api) {
            MessageDlg(receivables::slips::ApiIndisponivel(), mtError, mbOK);
            Abort();
        }
        // Parameters open before the bank notes, which are bound from the parameter row.
        Q_ParametrosPlugBoleto->Close();
        Q_ParametrosPlugBoleto->Open();
        Q_Obs_Banco->Close();
        Q_Obs_Banco->Open();
        api->IncluiBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
        // Opened after the inclusion, so that the print request carries the integration identifier
        // as the database now has it.
        Q_SolicitaPlugBoleto->Close();
        Q_SolicitaPlugBoleto->Open();
        api->ImprimeBoletosPlugBoleto(Q_SolicitaPlugBoleto, "Print", {}, nullptr);
        return;
    }
    auto* motor = new TF_eDocImpressaoBoleto(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{motor};
    // The company comes from the original title and must be in place before the engine draws the
    // slip. The true passed next asks for a view and not a direct print.
    motor->Empresa = original("CODIGO_EMPRESA").toDouble();
    motor->ImprimeBoletoGerado(gerado.toDouble(), true);
}

// Shows the generated title through fields bound to the caller's data source. The toolbar actions
// are hidden and the fields are read-only, so nothing can be changed from here.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* owner,
                                                                                                 TDataSource* gerado)
    : TF_Consult_Form5(owner) {
    setObjectName("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
    setCaption(QString::fromUtf8("Detalhes Título Receber"));
    for (TSpeedButton* b : {B_Localiza, b_detalhe, b_imprime, b_grafico}) b->setVisible(false);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    struct C {
        const char* legenda;
        const char* campo;
    };
    int i = 0;
    // The order of this table is the order on the screen, down the first pair of columns and then
    // the second. The names in the second position must match the columns or aliases of
    // kSqlGerado.
    for (const C& c : {C{"Chave", "SEQUENCIAL_TITULO_RECEBER"}, C{"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
                       C{"Empresa", "RAZAO_SOCIAL_EMPRESA"}, C{"Espécie", "DESCRICAO_ESPECIE_TITULO"},
                       C{"Número", "NUMERO_TITULO"}, C{"Cliente", "RAZAO_SOCIAL_CLIENTE"}, C{"Emitente", "EMITENTE"},
                       C{"Agente", "RAZAO_SOCIAL_REPRESENTANTE"}, C{"Empenho", "DESCRICAO_EMPENHO"},
                       C{"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"}, C{"Banco", "NOME_BANCO"},
                       C{"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"}, C{"Conta Corrente", "NOME_CONTA_CORRENTE"},
                       C{"Emissão", "DATA_EMISSAO"}, C{"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
                       C{"Vencimento", "DATA_VENCIMENTO"}, C{"Moeda", "DESCRICAO_INDICE"}, C{"Valor", "VALOR"},
                       C{"Multa", "MULTA"}, C{"Mora Diária", "MORA_DIARIA"}, C{"Desconto", "DESCONTO"},
                       C{"Abatimento", "ABATIMENTO"}, C{"Valor Atualizado", "VALOR_ATUALIZADO"},
                       C{"Nº Título Banco", "NUMERO_TITULO_BANCO"}, C{"Observação", "DESC_OBSERVACAO"}}) {
        // Thirteen rows fit in a pair of columns. Entry 12, "Conta Corrente", lands in row 12 of
        // column 0; entry 13, "Emissão", starts again at row 0 of column 2. The field itself goes
        // one column to the right of its label.
        const int linha = i % 13, coluna = (i / 13) * 2;
        g->addWidget(fw::label(corpo, (std::string("Label_") + c.campo).c_str(), c.legenda), linha, coluna);
        auto* e = new TDBEdit(corpo);
        e->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(c.campo));
        e->setDataSource(gerado);
        e->setDataField(c.campo);
        e->setReadOnly(true);
        // Without focus the fields are skipped by the Tab key and serve as plain display.
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
        g->addWidget(e, linha, coluna + 1);
        ++i;
    }
    // Columns 1 and 3 hold the fields, so they share the spare width and the labels keep theirs.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);
    resize(820, 440);
}
