/*
 * Handles the links of a title to a payee, contract, enrolment, sales order and collection place
 * inside the editor. The search buttons write the picked code into the current row, and exit
 * handlers check it or fill the fields that depend on it. AoMostrar sets everything up for a
 * loaded row, while a click in the origin group comes in through OrigemMudou. Visibility and locks
 * follow the row's ORIGEM letter and, where present, the state of the title list, so the order of
 * the steps in AoMostrar matters.
 */
#include "payables/titles/origin/vinculos_titulo.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// A code of the row written into a look-up's text: only as the whole number it is.
QString numero(TField* f) { return QString::number(f->IsNull() ? 0 : qint64(f->AsFloat())); }

// The picking methods call Edit() only when this is false, so a row being inserted stays in insert
// state.
bool editando(TDataSet& t) { return t.State() == dsEdit || t.State() == dsInsert; }

}  // namespace

// Creates the payee page and the sales order box, then attaches handlers to its own controls and
// to several that belong to the editor. The editor's controls must already exist, and DBEdit7 must
// have its data source, because the new fields share it.
TVinculosTitulo::TVinculosTitulo(TF_Titulo_Pagar_Detalhe& editor) : QObject(&editor), e_(editor) {
    setObjectName("VinculosTitulo");
    TDataSource* ds = e_.DBEdit7->DataSource();
    // A width of 0 leaves the field free to stretch in its layout. Read-only fields also refuse
    // focus, so tabbing passes over these derived values.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura, bool leitura) {
        auto* ed = new TDBEdit(pai);
        ed->setObjectName(nome);
        ed->setDataSource(ds);
        ed->setDataField(campo);
        if (largura > 0) ed->setFixedWidth(largura);
        if (leitura) {
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::NoFocus);
            ed->setColor(clMenu);
        }
        return ed;
    };
    TTabSheet* pagina = e_.PageControl1->Pages(2);
    pagina->setEnabled(true);
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(10, 10, 10, 10);
    g->setVerticalSpacing(6);
    edtFavorecido = edit(pagina, "edtFavorecido", "CODIGO_FAVORECIDO", 80, false);
    btnFavorecido = new TSpeedButton(pagina, "...");
    btnFavorecido->setObjectName("btnFavorecido");
    btnFavorecido->setFixedWidth(24);
    txtFavorecido = edit(pagina, "txtFavorecido", "RAZAO_FAVORECIDO", 0, true);
    auto* l0 = new QHBoxLayout;
    l0->addWidget(edtFavorecido);
    l0->addWidget(btnFavorecido);
    l0->addWidget(txtFavorecido, 1);
    g->addWidget(fw::label(pagina, "Label_Favorecido", "Favorecido"), 0, 0);
    g->addLayout(l0, 0, 1);
    lblCNPJ = fw::label(pagina, "lblCNPJ", "CNPJ");
    txtCNPJ = edit(pagina, "txtCNPJ", "CGC_FAVORECIDO", 180, true);
    g->addWidget(lblCNPJ, 1, 0);
    g->addWidget(txtCNPJ, 1, 1, Qt::AlignLeft);
    txtBanco = edit(pagina, "txtBanco", "BANCO_FAV", 320, true);
    g->addWidget(fw::label(pagina, "Label_BancoFav", "Banco"), 2, 0);
    g->addWidget(txtBanco, 2, 1, Qt::AlignLeft);
    txtAgencia = edit(pagina, "txtAgencia", "CODIGO_AGENCIA_FAV", 120, true);
    g->addWidget(fw::label(pagina, "Label_AgenciaFav", "Agência"), 3, 0);
    g->addWidget(txtAgencia, 3, 1, Qt::AlignLeft);
    txtConta = edit(pagina, "txtConta", "CONTA_CORRENTE_FAV", 160, true);
    g->addWidget(fw::label(pagina, "Label_ContaFav", "Conta"), 4, 0);
    g->addWidget(txtConta, 4, 1, Qt::AlignLeft);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);

    pnlOrdemVenda = new TGroupBox(e_.TabSheet1, "Ordem de Venda");
    pnlOrdemVenda->setObjectName("pnlOrdemVenda");
    auto* h = new QHBoxLayout(pnlOrdemVenda);
    edtOrdemExp = edit(pnlOrdemVenda, "edtOrdemExp", "ID_ORDEM_VENDA", 80, false);
    btnOrdemVenda = new TSpeedButton(pnlOrdemVenda, "...");
    btnOrdemVenda->setObjectName("btnOrdemVenda");
    btnOrdemVenda->setFixedWidth(24);
    lblOrdemVenda = fw::label(pnlOrdemVenda, "lblOrdemVenda", "");
    h->addWidget(edtOrdemExp);
    h->addWidget(btnOrdemVenda);
    h->addWidget(lblOrdemVenda, 1);
    // If the sheet has no grid layout, the box is still created as its child but gets no cell.
    if (auto* d = qobject_cast<QGridLayout*>(e_.TabSheet1->layout())) d->addWidget(pnlOrdemVenda, 5, 4, 1, 2);
    // Hidden until MostraOrdemVenda finds a reason to show it for the loaded title.
    pnlOrdemVenda->setVisible(false);

    btnFavorecido->OnClick = [this](QObject*) { btnFavorecidoClick(); };
    // Assigning a field by program is no exit, so btnFavorecidoClick calls the same method itself
    // after a pick. The returned bool is not used by this handler.
    edtFavorecido->OnExit = [this](QObject*) { edtFavorecidoExit(); };
    btnOrdemVenda->OnClick = [this](QObject*) { btnOrdemVendaClick(); };
    edtOrdemExp->OnExit = [this](QObject*) { edtOrdemExpExit(); };
    e_.B_Contrato->OnClick = [this](QObject*) { B_ContratoClick(); };
    e_.DBEdit18->OnExit = [this](QObject*) { DBEdit18Exit(); };
    e_.b_Matricula->OnClick = [this](QObject*) { b_MatriculaClick(); };
    // Only the exit event is taken here; TOrigemTitulo sets OnEnter and OnClick of the same group,
    // and its click handler calls OrigemMudou.
    e_.RG_Origem->OnExit = [this](QObject*) { RG_OrigemExit(); };
    // F3 runs the field's look-up; the contract's always, the others' while enabled.
    auto f3 = [](TDBEdit* campo, TSpeedButton* botao, bool sempre) {
        // The button and flag are captured by value, since the handler runs long after the
        // constructor's locals are gone.
        campo->OnKeyDown = [botao, sempre](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (sempre || botao->isEnabled())) botao->Click();
        };
    };
    f3(e_.DBEdit18, e_.B_Contrato, true);
    f3(e_.dbdtDocumento, e_.b_Matricula, false);
    f3(edtFavorecido, btnFavorecido, false);
    f3(edtOrdemExp, btnOrdemVenda, false);
}

// Reads the letter from the row, not the item selected in the group. Letters stay the same when
// the academic item shifts the positions.
QString TVinculosTitulo::origem() const { return e_.MainTable->FieldByName("ORIGEM")->AsString(); }

// desabilita_origem_avulso has to run before habilita_origem_previsao: the first leaves only item
// 3 enabled for a "P" row, and the second may then open items 0 and 1 again. In reverse order
// those two would end up locked.
void TVinculosTitulo::AoMostrar() {
    OrigemMudou();
    desabilita_origem_avulso();
    habilita_origem_previsao();
    AplicaLocalCobranca();
    MostraOrdemVenda();
    edtOrdemExpExit();
    // The payee can be changed only while the title has no row in TITULO_PAGAR_MODALIDADE; one
    // such row locks both the field and its button.
    const bool semModalidade =
        sessao()
            .scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                    {{"T", e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()}})
            .toInt() == 0;
    edtFavorecido->setEnabled(semModalidade);
    btnFavorecido->setEnabled(semModalidade);
    // Anything but "J", an empty value included, is labelled CPF.
    lblCNPJ->setCaption(e_.MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->AsString() == "J" ? "CNPJ" : "CPF");
}

// Contract fields show for "T", and for "P" when the list's v_CadastroContrato is set, in both
// cases only if CONTRATO_CAMBIO is 0. Without a list, "T" still shows them, but "P" does not, as
// the flag cannot be read.
void TVinculosTitulo::OrigemMudou() {
    const QString o = origem();
    const bool semCambio = !e_.Lista || e_.Lista->Q_TituloPagar->FieldByName("CONTRATO_CAMBIO")->AsInteger() == 0;
    const bool contrato = (o == "T" || (o == "P" && e_.Lista && e_.Lista->v_CadastroContrato)) && semCambio;
    // The caption is looked up by name and may not be found, so null entries are passed over.
    for (QWidget* w : QList<QWidget*>{e_.findChild<QWidget*>("Label_Contrato"), e_.DBEdit18, e_.B_Contrato})
        if (w) w->setVisible(contrato);
    const bool documento = o == "C";
    // The document field and its search belong to origin "C" alone, whatever the list says.
    for (QWidget* w : QList<QWidget*>{e_.findChild<QWidget*>("Label_Documento"), e_.dbdtDocumento, e_.b_Matricula})
        if (w) w->setVisible(documento);
}

// Leads the user from the group straight to the contract number. Visibility is tested because
// OrigemMudou may have hidden the field or its page may not be showing.
void TVinculosTitulo::RG_OrigemExit() {
    const bool semCambio = !e_.Lista || e_.Lista->Q_TituloPagar->FieldByName("CONTRATO_CAMBIO")->AsInteger() == 0;
    if (origem() == "T" && semCambio && e_.DBEdit18->isVisible()) e_.DBEdit18->setFocus();
}

// For origin "M", a setting for this company and user fixes the collection place and locks it;
// with no setting the field and its button are open. Called on showing and on each accepted user
// click in the origin group, so it must give the same result when repeated.
void TVinculosTitulo::AplicaLocalCobranca() {
    TDataSet& t = *e_.MainTable;
    if (origem() != "M") return;
    hostdb::Session& s = sessao();
    // The user name is compared in upper case on both sides, so the case used at login makes no
    // difference.
    auto q = s.prepare(
        "SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM KARVO_FIN.PARAMETRO_LOCAL_COBRANCA P "
        "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL "
        " WHERE P.CODIGO_EMPRESA = :E AND UPPER(P.USUARIO) = UPPER(:U)");
    q->bind("E", t.FieldByName("CODIGO_EMPRESA")->Value());
    q->bind("U", s.user());
    q->execute();
    if (q->next()) {
        // The values are copied out before the statement is released; q must not be read after the
        // reset.
        const QVariant local = q->value(0), razao = q->value(1);
        q.reset();
        TField* atual = t.FieldByName("CODIGO_EMPRESA_LOCAL");
        // The setting overwrites the place on a new title, but on an existing one it only fills a
        // null or 0. A title saved with place 7 keeps 7 even if the setting says 3.
        if (t.State() == dsInsert || atual->IsNull() || atual->AsInteger() == 0) {
            if (!editando(t)) t.Edit();
            atual->setValue(local);
            t.FieldByName("RAZAO_SOCIAL_LOCAL")->setValue(razao);
        }
        // The lock applies even when the stored place was kept, so the user cannot change it by
        // hand either.
        e_.DBEdit13->setEnabled(false);
        e_.DBEdit13->setColor(clMenu);
        e_.B_Local->setEnabled(false);
        return;
    }
    q.reset();
    e_.DBEdit13->setEnabled(true);
    e_.DBEdit13->setColor(clWindow);
    e_.B_Local->setEnabled(true);
}

// Acts only while the list is visible and its current row has origin "D" or "P". Of the first
// seven items just the one at 3 remains enabled, and a missing button ends the loop.
void TVinculosTitulo::desabilita_origem_avulso() {
    if (!e_.Lista || !e_.Lista->isVisible()) return;
    const QString o = e_.Lista->Q_TituloPagar->FieldByName("ORIGEM")->AsString();
    if (o != "D" && o != "P") return;
    // The eighth item (academic) keeps its state.
    for (int i = 0; i < 7 && e_.RG_Origem->button(i); ++i) e_.RG_Origem->button(i)->setEnabled(i == 3);
}

// Opens a forecast for changes: the list must be in edit state, the origin must be "P" and
// SITUACAO_APROVACAO must be "N" or "V". If one of these fails, the controls are left as earlier
// steps set them.
void TVinculosTitulo::habilita_origem_previsao() {
    if (!e_.Lista || e_.Lista->Q_TituloPagar->State() != dsEdit) return;
    const QString situacao = e_.MainTable->FieldByName("SITUACAO_APROVACAO")->AsString();
    if (origem() != "P" || (situacao != "N" && situacao != "V")) return;
    // Both calls are made for each control: setEnabled for the widget itself and
    // HabilitaEdicaoControle for its editing state.
    for (QWidget* w : QList<QWidget*>{e_.DBDateEdit2, e_.DBDateEdit3, e_.DBEdit7, e_.DBEdit1, e_.DBEdit15}) {
        w->setEnabled(true);
        HabilitaEdicaoControle(w, true);
    }
    e_.B_Especie->setEnabled(true);
    e_.DBMemo_Observacao->setReadOnly(false);
    e_.DBMemo_ObservacaoPagFor->setReadOnly(false);
    e_.RG_Origem->setEnabled(true);
    // Item 3 is always offered; items 0 and 1 only with v_CadastroContrato. The rest of the first
    // seven are disabled here, including the current one at 4, so once left it cannot be clicked
    // again.
    for (int i = 0; i < 7 && e_.RG_Origem->button(i); ++i)
        e_.RG_Origem->button(i)->setEnabled(i == 3 || (e_.Lista->v_CadastroContrato && i <= 1));
}

// Shows the sales order box if at least one payment of the title can be followed to a receipt
// settled with a type "CD". The joins are inner, so one missing link drops that payment. The outer
// COUNT returns 0 when no group remains, which hides the box.
void TVinculosTitulo::MostraOrdemVenda() {
    const QVariant grupos = sessao().scalar(
        "SELECT COUNT(*) FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, TP.ID_TRANSACAO_PAGAMENTO, TP.VALOR_LIQUIDO "
        "  FROM KARVO_FIN.TITULO_PAGAR T "
        "  JOIN KARVO_FIN.TRANSACAO_TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
        "  JOIN KARVO_FIN.TRANSACAO_RECEBER_PAGAR RP ON RP.ID_TRANSACAO_PAGAMENTO = TP.ID_TRANSACAO_PAGAMENTO "
        "  JOIN KARVO_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_RECEBIMENTO_FATURA = RP.SEQUENCIAL_RECEBIMENTO_FATURA "
        "  JOIN KARVO_FIN.TRANSACAO_LIQUIDACAO TL ON TL.ID_TRANSACAO_LIQUIDACAO = RF.ID_TRANSACAO_LIQUIDACAO "
        "  JOIN KARVO_FIN.TRANSACAO_TIPO_BAIXA TTB ON TTB.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO "
        "  JOIN KARVO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA AND B.TIPO = 'CD' "
        "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_FORNECEDOR "
        "  JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T "
        " GROUP BY T.SEQUENCIAL_TITULO_PAGAR, TP.ID_TRANSACAO_PAGAMENTO, TP.VALOR_LIQUIDO) X",
        {{"T", e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()}});
    pnlOrdemVenda->setVisible(grupos.toInt() > 0);
}

// Offers the payees that have an account registered under the title's supplier. The supplier is
// therefore required first: the inner query finds its entity by that code.
void TVinculosTitulo::btnFavorecidoClick() {
    TDataSet& t = *e_.MainTable;
    if (t.FieldByName("CODIGO_FORNECEDOR")->IsNull()) {
        MessageDlg("Informe o Fornecedor!", mtError, mbOK);
        return;
    }
    edtFavorecido->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8(
            "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
            "       C.CONTA || '-' || C.DIGITO_CONTA \"Conta\", C.AGENCIA || '-' || C.DIGITO_AGENCIA \"Agência\", "
            "       F.CGC \"CNPJ\" "
            "  FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C "
            "  JOIN KARVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO "
            " WHERE C.ID_ENTIDADE = (SELECT S.ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR S WHERE S.CODIGO_FORNECEDOR = ") +
            numero(t.FieldByName("CODIGO_FORNECEDOR")) + ")",
        1, 2, 3, pgWordSearch);
    // A null answer means nothing was picked, and returning here avoids putting the row into edit
    // state for no change.
    if (v.isNull()) return;
    if (!editando(t)) t.Edit();
    t.FieldByName("CODIGO_FAVORECIDO")->setValue(v);
    // Fills the name, document and bank details for the code just stored.
    edtFavorecidoExit();
}

// Checks the payee code and copies its data into the row. A null or 0 code counts as no payee and
// is accepted. False means that the code was not found for this supplier and that the user has
// been told.
bool TVinculosTitulo::edtFavorecidoExit() {
    TDataSet& t = *e_.MainTable;
    TField* codigo = t.FieldByName("CODIGO_FAVORECIDO");
    if (codigo->IsNull() || codigo->AsFloat() == 0) return true;
    hostdb::Session& s = sessao();
    // An account linking the payee to the title's supplier is required, so a supplier that exists
    // but has no such account is refused. The bank is joined loosely: an unknown bank leaves its
    // name empty without rejecting the payee.
    auto q = s.prepare(
        "SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, C.CODIGO_BANCO, C.AGENCIA, C.DIGITO_AGENCIA, "
        "       C.CONTA, C.DIGITO_CONTA, B.NOME, NVL(F.TIPO_PESSOA, 'J') TIPO_PESSOA_FAVORECIDO "
        "  FROM KARVO_MAT.FORNECEDOR F "
        "  JOIN KARVO_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE "
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        " WHERE F.CODIGO_FORNECEDOR = :F "
        "   AND C.ID_ENTIDADE = (SELECT S.ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR S WHERE S.CODIGO_FORNECEDOR = :S)");
    q->bind("F", codigo->Value());
    q->bind("S", t.FieldByName("CODIGO_FORNECEDOR")->Value());
    q->execute();
    const bool achou = q->next();
    QStringList v;
    // Copies the eleven columns in SELECT order, nulls as empty text, so that the statement can be
    // released before the row changes. The indexes used below depend on that order: a column added
    // in the middle would shift them all.
    if (achou)
        for (int i = 0; i < 11; ++i) v << (q->value(i).isNull() ? QString() : q->value(i).toString());
    q.reset();
    // Needed in both outcomes, since the failure branch clears fields and therefore changes the
    // row too.
    if (!editando(t)) t.Edit();
    if (!achou) {
        // Clears the visible details of the previous payee so they do not stand beside a refused
        // code. The code itself remains for the user to correct.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            t.FieldByName(c)->Clear();
        MessageDlg(QString::fromUtf8("Favorecido inválido, ou não ativo no Sistema!"), mtWarning, mbOK);
        if (edtFavorecido->isVisible()) edtFavorecido->setFocus();
        return false;
    }
    t.FieldByName("RAZAO_FAVORECIDO")->setValue(v[1]);
    t.FieldByName("CGC_FAVORECIDO")->setValue(v[2]);
    // Display fields join the parts with a hyphen: agency 1234 with digit 5 reads "1234-5". An
    // empty part leaves its side blank, so without a digit it reads "1234-".
    t.FieldByName("BANCO_FAV")->setValue(v[4] + "-" + v[9]);
    t.FieldByName("CODIGO_AGENCIA_FAV")->setValue(v[5] + "-" + v[6]);
    t.FieldByName("CONTA_CORRENTE_FAV")->setValue(v[7] + "-" + v[8]);
    // The same parts are also stored separately, uncombined, in their own fields; both sets must
    // be kept in step.
    t.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE")->setValue(v[4]);
    t.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->setValue(v[10]);
    t.FieldByName("CONTA_FAVORECIDO_CCE")->setValue(v[7]);
    t.FieldByName("DIGITO_CONTA_FAVORECIDO_CCE")->setValue(v[8]);
    t.FieldByName("AGENCIA_FAVORECIDO_CCE")->setValue(v[5]);
    t.FieldByName("DIGITO_AGENCIA_CCE")->setValue(v[6]);
    // v[10] is the person type with null already replaced by "J", so a payee without a type is
    // treated as a company here.
    const bool juridica = v[10] == "J";
    lblCNPJ->setCaption(juridica ? "CNPJ" : "CPF");
    const QVariant mascara = RetornaConfiguracao(juridica ? "MASCARA_CNPJ" : "MASCARA_CPF");
    // With no mask configured, the field keeps the mask it had.
    if (!mascara.isNull()) t.FieldByName("CGC_FAVORECIDO")->setEditMask(mascara.toString());
    return true;
}

// Focus goes to DBEdit18 first, so that leaving the field afterwards runs DBEdit18Exit on the
// picked contract.
void TVinculosTitulo::B_ContratoClick() {
    TDataSet& t = *e_.MainTable;
    e_.DBEdit18->setFocus();
    // Lists contracts of the title's supplier and those with no supplier of their own. For the
    // latter the name shown comes from the contract type. If the title has no supplier yet, numero
    // gives 0 and the contracts without one are still listed.
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\", "
                          "       C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\" "
                          "  FROM KARVO_FIN.CONTRATO C "
                          "  JOIN KARVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
                          "  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT) "
                          " WHERE TC.TIPO IN ('FO', 'DP', 'CG') AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = ") +
            numero(t.FieldByName("CODIGO_FORNECEDOR")) + ") ORDER BY C.ID_CONTRATO",
        2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(t)) t.Edit();
    t.FieldByName("ID_CONTRATO")->setValue(v);
}

// Accepts other origins and a blank field without a query. Otherwise the contract must pass the
// same type and supplier conditions as the search in B_ContratoClick; change one and the other
// must follow, or a listed contract would be refused on exit.
bool TVinculosTitulo::DBEdit18Exit() {
    TDataSet& t = *e_.MainTable;
    if (origem() != "T" || e_.DBEdit18->Text().trimmed().isEmpty()) return true;
    const QVariant existe = sessao().scalar(
        "SELECT COUNT(*) FROM KARVO_FIN.CONTRATO C JOIN KARVO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
        " WHERE C.ID_CONTRATO = :C AND TC.TIPO IN ('FO', 'DP', 'CG') "
        "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :F)",
        {{"C", t.FieldByName("ID_CONTRATO")->Value()}, {"F", t.FieldByName("CODIGO_FORNECEDOR")->Value()}});
    if (existe.toInt() > 0) return true;
    MessageDlg(QString::fromUtf8("Este contrato não pertence a este fornecedor !"), mtWarning, mbOK);
    // Returns the user to the field; the refused number stays in the row until it is changed.
    e_.DBEdit18->setFocus();
    return false;
}

// The enrolments offered are limited to courses of the title's company, reached through the grade
// and its course. The picked key is stored as text in DOCUMENTO, not in a key field of its own.
void TVinculosTitulo::b_MatriculaClick() {
    TDataSet& t = *e_.MainTable;
    e_.dbdtDocumento->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", P.NOME \"Aluno\", "
                          "       M.SITUACAO \"Situação\" "
                          "  FROM KARVO_ACAD.MATRICULA M "
                          "  JOIN KARVO_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA "
                          "  JOIN KARVO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE "
                          "  JOIN KARVO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO "
                          " WHERE C.CODIGO_EMPRESA = ") +
            numero(t.FieldByName("CODIGO_EMPRESA")) + " ORDER BY P.NOME, M.ANO",
        1, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(t)) t.Edit();
    t.FieldByName("DOCUMENTO")->setValue(v.toString());
}

// Searches all sales orders, with no filter by supplier or company.
void TVinculosTitulo::btnOrdemVendaClick() {
    TDataSet& t = *e_.MainTable;
    edtOrdemExp->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT /*PRG #7801*/ DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\", "
                          "       NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", "
                          "       NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\" FROM KARVO_VEN.ORDEM_VENDA"),
        2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(t)) t.Edit();
    t.FieldByName("ID_ORDEM_VENDA")->setValue(v.toString());
    // Called after the field is set, because edtOrdemExpExit reads the text shown in the control
    // and the new number must already be there.
    edtOrdemExpExit();
}

// Refreshes the description beside the order number. Empty text skips the look-up, and a null
// result turns into an empty caption, so the description of a previous order does not linger. It
// changes no field, which is why AoMostrar can call it freely.
void TVinculosTitulo::edtOrdemExpExit() {
    const QString texto = edtOrdemExp->Text().trimmed();
    const QVariant d = texto.isEmpty() ? QVariant()
                                       : BuscaCampo("KARVO_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", {}, texto);
    lblOrdemVenda->setCaption(d.toString());
}
