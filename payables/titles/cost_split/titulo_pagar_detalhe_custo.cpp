/*
 * Edits how a payable title's value is split over commitments and cost objects, through a page of
 * the title editor and a modal dialog for one row. The page holds the row query, the totals query
 * and the dialog; the dialog's fields are bound to the page's data source, and both read the title
 * from the editor's MainTable. A row goes through the exit checks of its fields, the save button
 * and then the page's BeforePost, which applies the shared rules of the cost split. Totals are
 * computed from stored data, so adding or changing a row first stores a title that is new or has a
 * new value. Labels and buttons follow a change once the totals query is reopened.
 */
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"

#include "payables/titles/conjuntos_titulo.h"
#include "payables/titles/cost_split/custo_titulo.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/record_state.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <data/format.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Accepts a null dataset, which counts as not being edited. An inserted row counts as edited too,
// so callers can write fields without calling Edit() again.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }
// Null, empty text and blanks alone count as empty; a numeric 0 does not, because its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// A number of the row as the literal of a look-up's own text.
QString numeroSql(const QVariant& v) { return QString::number(vazio(v) ? 0 : v.toLongLong()); }
// The session user as a quoted SQL literal, for the look-ups whose statement goes to the search
// window as plain text without parameters. Quotes are doubled so that the literal stays closed:
// ab'c becomes 'AB''C'. Upper case and trimming match the value the exit checks bind as :U.
QString usuarioSql() {
    QString u = sessao().user().trimmed().toUpper();
    return "'" + u.replace('\'', "''") + "'";
}

// The commitment is an inner join, so a row whose commitment is not registered is not listed; cost
// object and history are outer joins because both may be missing. DECODE keeps the object's
// description null when there is no code, where plain concatenation would show "() ". The
// description columns exist for display and are refreshed by hand when a code changes.
const char* kSqlCusto =
    "SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR,\n"
    "       C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
    "       DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' || C.CODIGO_OBJETO_CUSTO || ') ' || O.DESCRICAO)\n"
    "           DESCRICAO_OBJETO_CUSTO,\n"
    "       '(' || E.CODIGO_EMPENHO || ') ' || E.DESCRICAO DESCRICAO_EMPENHO,\n"
    "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
    "  FROM KARVO_FIN.CUSTO_TITULO_PAGAR C\n"
    "  JOIN KARVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN KARVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN KARVO_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    " ORDER BY C.CODIGO_OBJETO_CUSTO";

const char* kSqlTotal =
    "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, ROUND(T.VALOR - SUM(C.VALOR), 2) A_DISTRIBUIR\n"
    "  FROM KARVO_FIN.CUSTO_TITULO_PAGAR C, KARVO_FIN.TITULO_PAGAR T\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "   AND T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
    " GROUP BY T.VALOR";

const fw::GridColumn kColunas[] = {
    {"VALOR", {"Valor"}, 110},
    {"DESCRICAO_OBJETO_CUSTO", {"Objeto Custo"}, 260},
    {"DESCRICAO_EMPENHO", {"Empenho"}, 300},
};

TSpeedButton* botaoBusca(QWidget* pai, const char* nome) {
    auto* b = new TSpeedButton(pai, "...");
    b->setObjectName(nome);
    b->setFixedWidth(24);
    return b;
}

TSpeedButton* botaoTexto(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new TSpeedButton(pai, QString::fromUtf8(texto));
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

// F3 (key code 114) in the field runs its look-up while the button is enabled.
void f3(TDBEdit* e, TSpeedButton* b) {
    e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
    };
}

}  // namespace

namespace payables {

// Without a title of its own the refusal's type picks the icon, and whatever is neither error nor
// warning shows as information. A refusal with a title is shown with the warning icon whatever its
// type.
void MostraRecusa(const Recusa& r) {
    const TMsgDlgType tipo = r.tipo == Recusa::Erro ? mtError : r.tipo == Recusa::Aviso ? mtWarning : mtInformation;
    if (r.titulo.isEmpty()) MessageDlg(r.mensagem, tipo, mbOK);
    else Application.MessageBox(r.mensagem, r.titulo, MB_ICONWARNING | MB_OK);
}

}  // namespace payables

// ---- the dialog of one row ----------------------------------------------------

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* editor, TDataSource* ds,
                                                             TDataSource*)
    : TF_DetailGrid2(editor), editor_(editor) {
    setObjectName("F_Titulo_Pagar_Detalhe_Custo");
    setCaption(QString::fromUtf8("Distribuição Financeira"));
    QGridLayout* g = payables::corpoDialogo(this);
    QWidget* corpo = g->parentWidget();

    // These two labels are not bound to a dataset. PaginaCusto::totais() formats the amounts once
    // and hands them over through MostraTotais, so the dialog and the page show the same text.
    DBText13 = fw::label(corpo, "DBText13", "");
    DBText12 = fw::label(corpo, "DBText12", "");
    for (TLabel* l : {DBText13, DBText12}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* totais = new QHBoxLayout;
    totais->addWidget(fw::label(corpo, "Label_Distribuido", "Distribuído"));
    totais->addWidget(DBText13);
    totais->addSpacing(24);
    totais->addWidget(fw::label(corpo, "Label_ADistribuir", "A Distribuir"));
    totais->addWidget(DBText12);
    totais->addStretch(1);
    g->addLayout(totais, 0, 0, 1, 2);

    DBEdit1 = payables::campoTitulo(corpo, "DBEdit1", ds, "VALOR", 130);
    DBEdit1->setAlignment(Qt::AlignRight);
    g->addWidget(fw::label(corpo, "Label_Valor", "Valor"), 1, 0);
    g->addWidget(DBEdit1, 1, 1, Qt::AlignLeft);

    GroupBox1 = new TGroupBox(corpo, "Destino");
    GroupBox1->setObjectName("GroupBox1");
    auto* d = new QGridLayout(GroupBox1);
    d->setHorizontalSpacing(6);
    DBEdit2 = payables::campoTitulo(GroupBox1, "DBEdit2", ds, "CODIGO_OBJETO_CUSTO", 80);
    b_objeto = botaoBusca(GroupBox1, "b_objeto");
    DBText1 = payables::campoTitulo(GroupBox1, "DBText1", ds, "DESCRICAO_OBJETO_CUSTO", 0, true);
    d->addWidget(fw::label(GroupBox1, "Label_Objeto", "Objeto Custo"), 0, 0);
    d->addWidget(DBEdit2, 0, 1);
    d->addWidget(b_objeto, 0, 2);
    d->addWidget(DBText1, 0, 3);
    Label_Empenho = fw::label(GroupBox1, "Label_Empenho", "Empenho");
    DBEdit3 = payables::campoTitulo(GroupBox1, "DBEdit3", ds, "CODIGO_EMPENHO", 80);
    b_empenho = botaoBusca(GroupBox1, "b_empenho");
    DBText2 = payables::campoTitulo(GroupBox1, "DBText2", ds, "DESCRICAO_EMPENHO", 0, true);
    d->addWidget(Label_Empenho, 1, 0);
    d->addWidget(DBEdit3, 1, 1);
    d->addWidget(b_empenho, 1, 2);
    d->addWidget(DBText2, 1, 3);
    L_Conta_Contabil = fw::label(GroupBox1, "L_Conta_Contabil", "");
    d->addWidget(L_Conta_Contabil, 2, 1, 1, 3);
    d->setColumnStretch(3, 1);
    g->addWidget(GroupBox1, 2, 0, 1, 2);

    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");
    DBMemo1->setFixedHeight(70);
    g->addWidget(fw::label(corpo, "Label_Observacao", "Observaçâo"), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1);

    Panelhistorico = new TPanel(corpo);
    Panelhistorico->setObjectName("Panelhistorico");
    Panelhistorico->setBevelOuter(bvNone);
    auto* h = new QHBoxLayout(Panelhistorico);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    DBEdit4 = payables::campoTitulo(Panelhistorico, "DBEdit4", ds, "CODIGO_HISTORICO", 80);
    btn_historico = botaoBusca(Panelhistorico, "btn_historico");
    DBText4 = payables::campoTitulo(Panelhistorico, "DBText4", ds, "DESCRICAO_HISTORICO", 0, true);
    h->addWidget(fw::label(Panelhistorico, "Label_Historico", "Histórico Contábil"));
    h->addWidget(DBEdit4);
    h->addWidget(btn_historico);
    h->addWidget(DBText4, 1);
    g->addWidget(Panelhistorico, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    resize(640, 380);

    // The look-up buttons call these same exit handlers after a choice, so a typed code and a
    // chosen one pass the same checks and fill the same descriptions.
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    b_objeto->OnClick = [this](QObject* s) { b_objetoClick(s); };
    b_empenho->OnClick = [this](QObject* s) { b_empenhoClick(s); };
    btn_historico->OnClick = [this](QObject* s) { btn_historicoClick(s); };
    f3(DBEdit2, b_objeto);
    f3(DBEdit3, b_empenho);
    f3(DBEdit4, btn_historico);
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
}

TQuery* TF_Titulo_Pagar_Detalhe_Custo::custo() const { return MainTable; }
// The title as it stands in the editor, with values not stored yet. The company used by the
// look-ups below comes from here.
TDataSet* TF_Titulo_Pagar_Detalhe_Custo::titulo() const { return editor_->MainTable; }

void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido, const QString& aDistribuir) {
    DBText13->setText(distribuido);
    DBText12->setText(aDistribuir);
}

// Locks the cost object through the button and the read-only flag, and leaves the enabled state of
// DBEdit2 alone. DBEdit2Exit therefore tests both enabled and ReadOnly to learn whether the user
// can type there.
void TF_Titulo_Pagar_Detalhe_Custo::objetoEditavel(bool on) {
    b_objeto->setEnabled(on);
    DBEdit2->setReadOnly(!on);
    HabilitaEdicaoControle(DBEdit2, on);
}

// Sets the dialog up for the row it is about to show. The order matters: the first field is named
// before the base class runs, the buttons are set after it, and the lock of a closed entry note
// comes last because it must override what was enabled before.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(QObject* Sender) {
    const bool devolucao = editor_->Lista && editor_->Lista->utiliza_devolucao == 1;
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    // In return mode rows are written directly by B_GravaClick, which closes the dialog after one
    // row, so starting another from here is switched off.
    B_Novo->setEnabled(!devolucao);
    Novo1->setEnabled(!devolucao);
    // Read again on each show. The page's BeforePost takes the value from this field when it calls
    // VerificaCusto.
    plano_contas_unificado = RetornaConfiguracao("plano_contas_unificado").toInt();
    // A row whose ORIGEM is "A" keeps its cost object and commitment; its amount and observation
    // stay open to change.
    const bool livre = custo()->FieldByName("ORIGEM")->AsString() != "A";
    for (QWidget* w : QList<QWidget*>{DBEdit2, b_objeto, DBEdit3, b_empenho}) w->setEnabled(livre);
    HabilitaEdicaoControle(DBEdit2, livre);
    HabilitaEdicaoControle(DBEdit3, livre);
    // A new row has no account to show yet. For an existing one the exit handler fills the account
    // text; if the cost object is open to change, this also checks it again.
    if (custo()->State() == dsInsert) L_Conta_Contabil->setText({});
    else DBEdit2Exit(DBEdit2);
    // Under the unified chart of accounts the account decides whether a cost object is allowed, so
    // an existing row must have this settled before the user reaches the field. This can fill,
    // replace or clear the row's cost object.
    if (custo()->State() == dsEdit && unificado()) verifica_conta_contabil(custo()->FieldByName("CODIGO_EMPENHO")->Value());
    Label_Empenho->setText(unificado() ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado());
    // A missing parameter row yields null, which converts to 0, so the history panel stays hidden
    // unless the value is exactly 1.
    Panelhistorico->setVisible(
        sessao()
            .scalar("SELECT VALOR_N FROM KARVO_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$_visualiza_historico_titulo_pagar'")
            .toInt() == 1);
    // With the entry note closed the row can be looked at but not changed: destination, amount,
    // new and save are all disabled, on the buttons and on their menu items.
    if (editor_->v_nota_entrada_fechado) {
        HabilitaControles(GroupBox1, false);
        for (QWidget* w : QList<QWidget*>{DBEdit1, B_Novo, B_Grava}) w->setEnabled(false);
        Novo1->setEnabled(false);
        Grava1->setEnabled(false);
    }
}

// Fits the row's cost object to the account. There are three outcomes: one possible object is
// filled in and locked, a cost centre with none or several listed objects leaves the choice to the
// user, and no cost centre clears the object and locks it.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigoEmpenho) {
    const payables::ContaContabilEmpenho c =
        payables::LeContaContabil(sessao(), codigoEmpenho, titulo()->FieldByName("CODIGO_EMPRESA")->Value());
    // Kept for DBEdit2Exit and b_objetoClick, which restrict the objects to the account's own list
    // when this is above 1. Both call this method first so that the count belongs to the current
    // commitment.
    possuiObjetoCusto_ = c.possuiObjetoCusto;
    // The fields below can only be written in edit or insert state, and the dialog may have been
    // opened on a row that is merely being browsed.
    if (!editando(custo())) custo()->Edit();
    // Code and description are written together because the description is a joined column that
    // does not follow the code by itself.
    if (c.possuiCentroCusto == 1 && c.possuiObjetoCusto == 1) {
        custo()->FieldByName("CODIGO_OBJETO_CUSTO")->setValue(c.codigoObjetoCusto);
        custo()->FieldByName("DESCRICAO_OBJETO_CUSTO")->setValue("(" + c.codigoObjetoCusto.toString() + ") " + c.descricaoObjeto);
        objetoEditavel(false);
        return;
    }
    // Reached with a cost centre and a count other than 1, for example 0 or 3 listed objects. A
    // row of origin "A" keeps the lock that FormShow gave it.
    if (c.possuiCentroCusto != 0) {
        if (custo()->FieldByName("ORIGEM")->AsString() != "A") objetoEditavel(true);
        return;
    }
    // The account takes no cost centre, so an object left over from an earlier commitment must not
    // stay on the row.
    custo()->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
    custo()->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
    objetoEditavel(false);
}

// Checks the commitment when its field is left or after a look-up. It must be active, financial
// and in a group of type D or I, and then pass the test of the chart in use. A refusal puts the
// focus back and aborts, so the description is not updated.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(QObject*) {
    const QVariant codigo = custo()->FieldByName("CODIGO_EMPENHO")->Value();
    // A blank code is let through so the user can move between fields; B_GravaClick refuses it on
    // saving.
    if (!DBEdit3->isEnabled() || vazio(codigo)) return;
    hostdb::Session& s = sessao();
    const QVariant empresa = titulo()->FieldByName("CODIGO_EMPRESA")->Value();
    if (unificado()) verifica_conta_contabil(codigo);
    // Ends in "AND " on purpose: one of the two EXISTS tests below completes the statement.
    const char* comum =
        "SELECT 1 FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 "
        "   AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
        "   AND G.TIPO IN ('D', 'I') AND ";
    // In the unified chart the code must be an account without child accounts, belonging to the
    // title's company or to a company it is a branch of. Otherwise the commitment must be linked,
    // for the title's company, to at least one cost object assigned to the current user.
    // b_empenhoClick builds its list with the same conditions, so a change here belongs there too;
    // otherwise the list would offer codes that are refused afterwards.
    const QString sql = unificado()
                            ? QString::fromLatin1(comum) +
                                  "EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO "
                                  "  AND (CC.CODIGO_EMPRESA = :C OR CC.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "
                                  "  KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :C)) "
                                  "  AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0)"
                            : QString::fromLatin1(comum) +
                                  "EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO_CONTA EC, KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OF_, "
                                  "  KARVO_RH.FUNCIONARIO F WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :C "
                                  "  AND OF_.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO "
                                  "  AND F.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO AND F.USERNAME = :U)";
    if (s.scalar(sql, {{"E", codigo}, {"C", empresa}, {"U", s.user().trimmed().toUpper()}}).isNull()) {
        MessageDlg(unificado() ? QString::fromUtf8(
                                     "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                                     "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                               : QString::fromUtf8(
                                     "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                     "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                   mtWarning, mbOK);
        DBEdit3->setFocus();
        Abort();
    }
    custo()->FieldByName("DESCRICAO_EMPENHO")->setValue(payables::DescricaoEmpenho(s, codigo));
}

// Checks the cost object and shows the ledger account it leads to with the commitment. The object
// must be active and assigned to the current user, besides fitting the account or commitment.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(QObject*) {
    hostdb::Session& s = sessao();
    const QVariant empresa = titulo()->FieldByName("CODIGO_EMPRESA")->Value();
    const QVariant empenho = custo()->FieldByName("CODIGO_EMPENHO")->Value();
    const QVariant objeto = custo()->FieldByName("CODIGO_OBJETO_CUSTO")->Value();
    // The user cannot type here, so there is nothing to refuse; only the account text is
    // refreshed. FormShow relies on this for rows with a locked object.
    if (!DBEdit2->isEnabled() || DBEdit2->ReadOnly()) {
        L_Conta_Contabil->setText(payables::TextoContaContabil(s, empenho, empresa, objeto));
        return;
    }
    if (vazio(objeto)) return;
    // Comes before the statement is built, because the test on possuiObjetoCusto_ below needs the
    // count for this commitment.
    if (unificado()) verifica_conta_contabil(empenho);
    QString sql =
        "SELECT O.DESCRICAO FROM KARVO_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1 "
        "   AND EXISTS (SELECT 1 FROM KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OF_, KARVO_RH.FUNCIONARIO F "
        "                WHERE OF_.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
        "                  AND F.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO AND F.USERNAME = :U)";
    // The account's own list is applied when it has several objects. With a count of 0 there is no
    // list to compare with, so any active object assigned to the user is accepted.
    if (unificado() && possuiObjetoCusto_ > 1)
        sql += " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CONTA = :E "
               "             AND CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)";
    // Outside the unified chart the object must be linked to this commitment for the title's
    // company; a link made for another company does not count.
    if (!unificado())
        sql += " AND EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :E "
               "             AND EC.CODIGO_EMPRESA = :C AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)";
    const QVariant descricao =
        s.scalar(sql, {{"O", objeto}, {"U", s.user().trimmed().toUpper()}, {"E", empenho}, {"C", empresa}});
    // The description doubles as the proof that the object passed: no matching row gives null.
    if (descricao.isNull()) {
        MessageDlg(unificado() ? QString::fromUtf8(
                                     "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                     "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro "
                                     "de Conta Contábil!")
                               : QString::fromUtf8(
                                     "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                     "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de "
                                     "empenho!"),
                   mtWarning, mbOK);
        DBEdit2->setFocus();
        Abort();
    }
    custo()->FieldByName("DESCRICAO_OBJETO_CUSTO")->setValue("(" + objeto.toString() + ") " + descricao.toString());
    L_Conta_Contabil->setText(payables::TextoContaContabil(s, empenho, empresa, objeto));
}

// Refreshes the description alone. An unknown code leaves it empty without a message, and
// ID_HISTORICO is not touched here; VerificaCusto sets it when the row is posted.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(QObject*) {
    const QVariant codigo = custo()->FieldByName("CODIGO_HISTORICO")->Value();
    custo()->FieldByName("DESCRICAO_HISTORICO")
        ->setValue(vazio(codigo) ? QVariant()
                                 : sessao().scalar("SELECT DESCRICAO FROM KARVO_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H",
                                                   {{"H", codigo}}));
}

// Offers the objects that DBEdit2Exit would accept, with the same filters written as literals. The
// two must be kept in step.
void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(QObject*) {
    if (!b_objeto->isEnabled()) return;
    DBEdit2->setFocus();
    // numeroSql turns a blank code into 0, which keeps the statement valid when no commitment has
    // been entered yet.
    const QString empenho = numeroSql(custo()->FieldByName("CODIGO_EMPENHO")->Value());
    const QString empresa = numeroSql(titulo()->FieldByName("CODIGO_EMPRESA")->Value());
    // Refreshes the object count before the filter on the account's list is chosen.
    if (unificado()) verifica_conta_contabil(custo()->FieldByName("CODIGO_EMPENHO")->Value());
    QString sql = QString::fromUtf8(
                      "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM KARVO_GER.OBJETO_CUSTO O "
                      "WHERE O.ATIVO = 1 AND EXISTS (SELECT 1 FROM KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OF_, "
                      "KARVO_RH.FUNCIONARIO F WHERE OF_.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                      "AND F.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO AND F.USERNAME = ") +
                  usuarioSql() + ")";
    if (!unificado())
        sql += " AND EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = " + empenho +
               " AND EC.CODIGO_EMPRESA = " + empresa + " AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)";
    else if (possuiObjetoCusto_ > 1)
        sql += " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CONTA = " + empenho +
               " AND CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)";
    // The code is the second column of the select list, and the value that comes back is stored as
    // the code. Null means that nothing was chosen.
    const QVariant v = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(custo())) custo()->Edit();
    custo()->FieldByName("CODIGO_OBJETO_CUSTO")->setValue(v);
    // Setting the field from code does not leave the control, so the exit handler is called
    // directly to check the object and fill its description.
    DBEdit2Exit(DBEdit2);
}

// Lists the commitments that DBEdit3Exit accepts. DISTINCT guards against the same commitment
// showing more than once.
void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(QObject*) {
    if (!b_empenho->isEnabled()) return;
    const QString empresa = numeroSql(titulo()->FieldByName("CODIGO_EMPRESA")->Value());
    const QString comum = QString::fromUtf8(
        "FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
        "AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND ");
    const QString sql =
        unificado()
            ? QString::fromUtf8("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" ") + comum +
                  "EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO AND "
                  "(CC.CODIGO_EMPRESA = " + empresa + " OR CC.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "
                  "KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = " + empresa + ")) "
                  "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0)"
            : QString::fromUtf8("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" ") + comum +
                  "EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO_CONTA EC, KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OF_, "
                  "KARVO_RH.FUNCIONARIO F WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = " +
                  empresa + " AND OF_.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO "
                  "AND F.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO AND F.USERNAME = " + usuarioSql() + ")";
    const QVariant v = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(custo())) custo()->Edit();
    custo()->FieldByName("CODIGO_EMPENHO")->setValue(v);
    // Checks the choice and loads its description; under the unified chart it also settles the
    // cost object that goes with the account.
    DBEdit3Exit(DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(QObject*) {
    if (!btn_historico->isEnabled()) return;
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM KARVO_FIS.HISTORICO "
                          "ORDER BY DESCRICAO"),
        1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(custo())) custo()->Edit();
    custo()->FieldByName("CODIGO_HISTORICO")->setValue(v);
    // The row stores ID_HISTORICO, while CODIGO_HISTORICO is a joined column absent from the
    // insert and update statements. Writing the code alone would show the history without linking
    // it.
    custo()->FieldByName("ID_HISTORICO")
        ->setValue(sessao().scalar("SELECT ID_HISTORICO FROM KARVO_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H", {{"H", v}}));
    DBEdit4Exit(DBEdit4);
}

// Saves the row. In return mode it posts, applies and closes here; otherwise the base class does
// the saving.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject* Sender) {
    ExecutaOnExit();
    // Catches the blank commitment that DBEdit3Exit lets pass. The focus moves only if the field
    // can take it, since it is disabled for rows of origin "A".
    if (vazio(custo()->FieldByName("CODIGO_EMPENHO")->Value())) {
        MessageDlg(QString::fromUtf8("Cadastre um empenho válido!"), mtInformation, mbOK);
        if (DBEdit3->isEnabled()) DBEdit3->setFocus();
        Abort();
    }
    if (editor_->Lista && editor_->Lista->utiliza_devolucao == 1) {
        try {
            // Post() runs the page's BeforePost, so the amount is rounded and VerificaCusto
            // applies in this mode as well. ApplyUpdates then sends the row to the database, and
            // CommitUpdates clears the pending changes.
            custo()->Post();
            custo()->ApplyUpdates();
            custo()->CommitUpdates();
        } catch (...) {
            // Post() may have succeeded before ApplyUpdates failed, leaving the row out of edit
            // state. It is reopened so the user can correct it and try again, and the error still
            // goes up to be shown.
            if (!editando(custo())) custo()->Edit();
            throw;
        }
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// In return mode the question about unsaved changes is asked here, with the same three steps as in
// B_GravaClick; otherwise the base class handles closing. In both cases the page's totals are read
// again afterwards, as the dialog may have changed rows.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(QObject* Sender, TCloseAction& Action) {
    if (editor_->Lista && editor_->Lista->utiliza_devolucao == 1) {
        if ((custo()->UpdatesPending() || RegistroAlterado(custo())) &&
            MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNo) == mrYes) {
            custo()->Post();
            custo()->ApplyUpdates();
            custo()->CommitUpdates();
        }
    } else {
        TF_DetailGrid2::FormClose(Sender, Action);
    }
    if (editor_->Custo) editor_->Custo->ReabreTotal();
}

// ---- the page ---------------------------------------------------------------

namespace payables {

// Builds the page's queries, controls and dialog and connects their events. The editor is the
// QObject parent, so the page is destroyed with it.
PaginaCusto::PaginaCusto(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina) : QObject(editor), editor_(editor) {
    setObjectName("PaginaCusto");
    pagina->setObjectName("TabSheet2");
    Q_Custo_Titulo_Pagar = consultaTitulo(editor, "Q_Custo_Titulo_Pagar", QString::fromUtf8(kSqlCusto), true);
    // ORIGEM and the joined descriptions are read by the row query but not written by these
    // statements. A null amount is stored as 0, and update and delete find the row by the key it
    // had when it was read.
    Upd_Custo_Titulo_Pagar = atualizacaoTitulo(
        editor, "Upd_Custo_Titulo_Pagar", Q_Custo_Titulo_Pagar,
        "INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, "
        "ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, "
        ":CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)",
        "UPDATE KARVO_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0), "
        "OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR",
        "DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    DS_Custo_Titulo_Pagar = fonteTitulo(editor, "DS_Custo_Titulo_Pagar", Q_Custo_Titulo_Pagar);
    Q_Total_Custo = consultaTitulo(editor, "Q_Total_Custo", QString::fromUtf8(kSqlTotal), false);
    DS_Total_Custo = fonteTitulo(editor, "DS_Total_Custo", Q_Total_Custo);

    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 8, 8, 8);
    DBGrid2 = gradeTitulo(pagina, "DBGrid2", DS_Custo_Titulo_Pagar, std::span(kColunas).first(2));
    // Added apart from the other two columns to keep its pointer: Abre() changes the caption
    // according to the chart in use.
    ColunaEmpenho = fw::addColumn(DBGrid2, kColunas[2]);
    v->addWidget(DBGrid2, 1);
    auto* linha = new QHBoxLayout;
    auto valor = [&](const char* nome, const char* rotulo) {
        linha->addWidget(fw::label(pagina, (QByteArray("Label_") + nome).constData(), rotulo));
        auto* l = fw::label(pagina, nome, "");
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        linha->addWidget(l);
        linha->addSpacing(18);
        return l;
    };
    L_ValorTitulo = valor("L_ValorTitulo", "Valor Título");
    L_Distribuido = valor("L_Distribuido", "Distribuído");
    L_ADistribuir = valor("L_ADistribuir", "A Distribuir");
    linha->addStretch(1);
    b_adiciona = botaoTexto(pagina, "b_adiciona", "A&diciona");
    b_modifica = botaoTexto(pagina, "b_modifica", "M&odifica");
    b_exclui = botaoTexto(pagina, "b_exclui", "E&xclui");
    linha->addWidget(b_adiciona);
    linha->addWidget(b_modifica);
    linha->addWidget(b_exclui);
    v->addLayout(linha);
    Panel12 = new TPanel(pagina);
    Panel12->setObjectName("Panel12");
    Panel12->setBevelOuter(bvNone);
    auto* p = new QHBoxLayout(Panel12);
    p->setContentsMargins(0, 0, 0, 0);
    Edit2 = new TEdit(Panel12);
    Edit2->setObjectName("Edit2");
    Edit2->setFixedWidth(80);
    SpeedButton4 = botaoBusca(Panel12, "SpeedButton4");
    SpeedButton5 = botaoTexto(Panel12, "SpeedButton5", "Aplicar");
    Label44 = fw::label(Panel12, "Label44", "");
    p->addWidget(fw::label(Panel12, "Label_Tabela", "Tabela"));
    p->addWidget(Edit2);
    p->addWidget(SpeedButton4);
    p->addWidget(Label44, 1);
    p->addWidget(SpeedButton5);
    v->addWidget(Panel12);

    // Created once and reused for every row. It must exist before the totals query is opened,
    // because totais() passes the amounts to it without testing the pointer.
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(editor, DS_Custo_Titulo_Pagar, DS_Total_Custo);

    // Prepares a new row with its key, its link to the title and the amount still missing. For a
    // title of 1000.00 with rows of 600.00 it proposes 400.00; without rows it proposes the
    // title's whole value from the editor.
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_CUSTO_TITULO_PAGAR")->setValue(ProximaSequencia("KARVO_FIN.SQ_CUSTO_TITULO_PAGAR"));
        d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
        // The remainder is read just below, so the totals must be fresh at this point.
        ReabreTotal();
        d->FieldByName("VALOR")->setValue(Q_Total_Custo->IsEmpty() ? titulo()->FieldByName("VALOR")->Value()
                                                                   : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->Value());
    };
    // Moving between rows reads the totals again, but not while a row is being edited or inserted.
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet*) {
        if (Q_Custo_Titulo_Pagar->State() == dsBrowse) ReabreTotal();
    };
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet* d) {
        TField* valor = d->FieldByName("VALOR");
        // The amount is brought to whole cents before the checks, so that they see what will be
        // stored: 33.333 becomes 3333 cents and then 33.33. Null becomes 0.
        valor->setValue(valor->IsNull() ? 0.0 : std::llround(valor->AsFloat() * 100.0) / 100.0);
        const auto r = VerificaCusto(sessao(), *d, *titulo(), F_Titulo_Pagar_Detalhe_Custo->plano_contas_unificado == 1,
                                     UsuarioAtual());
        if (!r) return;
        MostraRecusa(*r);
        TF_Titulo_Pagar_Detalhe_Custo* f = F_Titulo_Pagar_Detalhe_Custo;
        // The refusal names the field at fault; anything other than the cost object sends the user
        // to the commitment. The focus is moved only while the dialog is open, because a post can
        // also happen with it hidden.
        QWidget* foco = r->campo == "CODIGO_OBJETO_CUSTO" ? static_cast<QWidget*>(f->DBEdit2) : f->DBEdit3;
        if (f->isVisible() && foco->isEnabled()) foco->setFocus();
        // Leaves the event by exception, which keeps the row from being posted.
        Abort();
    };
    // Guards deletion in both modes, since it hangs on the dataset and not on the button.
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](TDataSet*) {
        if (!BloqueioNotaEntrada(sessao(), *titulo())) return;
        MessageDlg(MensagemBloqueioNotaEntrada(), mtError, mbOK);
        Abort();
    };
    // The single place that triggers totais(): labels, dialog amounts and button states are
    // refreshed by reopening this query, so callers use ReabreTotal() and do not set them
    // directly.
    Q_Total_Custo->AfterOpen = [this](TDataSet*) { totais(); };
    b_adiciona->OnClick = [this](QObject* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](QObject* s) { b_excluiClick(s); };
    DBGrid2->OnDblClick = [this](QObject* s) { b_modificaClick(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    Edit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton4->Click();
    };
    auto* menu = new TPopupMenu(pagina);
    menu->setObjectName("PopupMenuCusto");
    fw::menuItemFor(menu, "Adiciona2", "A&diciona", "Ins", b_adiciona);
    fw::menuItemFor(menu, "Modifica2", "M&odifica", "Alt+Enter", b_modifica);
    fw::menuItemFor(menu, "Exclui2", "E&xclui", "Ctrl+Del", b_exclui);
    ui::setPopupMenu(DBGrid2, menu);
}

TDataSet* PaginaCusto::titulo() const { return editor_->MainTable; }
bool PaginaCusto::devolucao() const { return editor_->Lista && editor_->Lista->utiliza_devolucao == 1; }
QVariant PaginaCusto::chave() const { return titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(); }

// Tells whether the value in the editor differs from the stored one. The comparison is in whole
// cents, so binary noise does not count: 0.1 + 0.2 and 0.3 both give 30. A title with no stored
// row reads as 0, so a new title with an amount counts as changed.
bool PaginaCusto::valorMudou() const {
    const QVariant guardado = sessao().scalar(
        "SELECT VALOR FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave()}});
    return std::llround(titulo()->FieldByName("VALOR")->AsFloat() * 100) != std::llround(guardado.toDouble() * 100);
}

// Loads the rows of the editor's current title. It must be called again after rows are written
// outside the dataset, as the regeneration and the apportionment table do.
void PaginaCusto::Abre() {
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    Q_Custo_Titulo_Pagar->Open();
    if (TField* f = Q_Custo_Titulo_Pagar->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    const bool unificado = RetornaConfiguracao("plano_contas_unificado").toInt() == 1;
    ColunaEmpenho->setTitleCaption(unificado ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    // The apportionment table is offered under the unified chart alone.
    Panel12->setVisible(unificado);
    ReabreTotal();
}

// Closing first makes the query run again with the current key; opening it fires AfterOpen and so
// totais().
void PaginaCusto::ReabreTotal() {
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    Q_Total_Custo->Open();
}

bool PaginaCusto::TemLinhas() const { return Q_Custo_Titulo_Pagar->Active() && !Q_Custo_Titulo_Pagar->IsEmpty(); }

// Writes the three amounts on the page and two of them in the dialog. The title's value comes from
// the editor while the sums come from stored data, so they can disagree until the title is saved.
void PaginaCusto::totais() {
    // The title may carry its own display mask; the fixed one serves when the field is absent or
    // empty.
    QString mascara = titulo()->FindField("MASCARA") ? titulo()->FieldByName("MASCARA")->AsString() : QString();
    if (mascara.isEmpty()) mascara = QStringLiteral("##,###,##0.00");
    const double valor = titulo()->FieldByName("VALOR")->AsFloat();
    const bool linhas = !Q_Total_Custo->IsEmpty();
    const QString distribuido =
        FormatFloat(mascara, linhas ? Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")->AsFloat() : 0.0);
    // No totals row means no cost rows: nothing is distributed and the whole value is still open.
    const QString aDistribuir =
        FormatFloat(mascara, linhas ? Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat() : valor);
    L_ValorTitulo->setText(FormatFloat(mascara, valor));
    L_Distribuido->setText(distribuido);
    L_ADistribuir->setText(aDistribuir);
    F_Titulo_Pagar_Detalhe_Custo->MostraTotais(distribuido, aDistribuir);
    // Change and delete depend on the rows listed in the grid, not on the result of the totals
    // query.
    const bool temLinhas = TemLinhas();
    b_modifica->setEnabled(temLinhas);
    b_exclui->setEnabled(temLinhas);
}

// Returns true when there is no refusal; otherwise the user has already been told why when it
// returns false, so callers just stop.
bool PaginaCusto::VerificaPermissaoDistribuicao(AcaoDistribuicao acao) {
    const auto r = PermissaoDistribuicao(sessao(), acao, RetornaConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1,
                                         titulo()->FieldByName("SITUACAO_APROVACAO")->AsString(),
                                         titulo()->FieldByName("ORIGEM")->AsString());
    if (!r) return true;
    MostraRecusa(*r);
    return false;
}

// Lets the entry note's split replace the rows when its conditions hold. The list is reloaded only
// if rows were really written, because they change in the database behind the open dataset.
void PaginaCusto::GeraCustoTituloPagar() {
    // Taking the focus away makes the edit hand its typed text to the dataset, which has to happen
    // before the due date and the other title fields are read.
    if (editor_->DBEdit7->hasFocus()) editor_->dbMultaPerc->setFocus();
    const QDate vencimento = titulo()->FieldByName("DATA_VENCIMENTO")->AsDateTime().date();
    if (regeraCustoTitulo(sessao(), *titulo(), vencimento, [this] { editor_->Gravar(editor_->MainTable); }))
        Abre();
}

// Tells the editor whether the split allows it to go on. With AtivaOuDesativa off the check is
// skipped and counts as passed.
bool PaginaCusto::Verifica_Rateio() {
    if (!editor_->AtivaOuDesativa) return true;
    const auto r = VerificaRateio(sessao(), chave(), titulo()->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value(),
                                  titulo()->FieldByName("VALOR")->AsFloat());
    if (!r) return true;
    // On a refusal the title is put back into edit state before the message appears, so the user
    // can correct it as soon as the message is closed.
    editor_->ZeraParcelaGerada();
    if (!editando(titulo())) titulo()->Edit();
    MostraRecusa(*r);
    return false;
}

void PaginaCusto::b_adicionaClick(QObject*) {
    if (!VerificaPermissaoDistribuicao(AcaoDistribuicao::Adicionar)) return;
    TDataSet* t = titulo();
    // Has to be read before Gravar, which stores the value and would make the two equal.
    const bool mudouValor = valorMudou();
    if (t->State() == dsInsert || mudouValor || t->State() == dsEdit) {
        // The title is stored first because the cost rows carry its key and the remainder offered
        // to a new row is computed from the stored value.
        editor_->Gravar(editor_->MainTable);
        if (devolucao()) {
            Q_Custo_Titulo_Pagar->Insert();
            F_Titulo_Pagar_Detalhe_Custo->ShowModal();
        } else {
            // Storing may take the title out of edit state; it is put back before the dialog
            // opens.
            if (!editando(t)) t->Edit();
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
        }
        GeraCustoTituloPagar();
    }
    if (!editando(t)) t->Edit();
    ReabreTotal();
}

void PaginaCusto::b_modificaClick(QObject*) {
    // A double click on the grid calls this handler without going through the button, so the
    // button's state and the presence of rows are tested here as well.
    if (!b_modifica->isEnabled() || !TemLinhas()) return;
    if (!VerificaPermissaoDistribuicao(AcaoDistribuicao::Alterar)) return;
    TDataSet* t = titulo();
    const bool mudouValor = valorMudou();
    // Unlike adding, a title that is merely in edit state with the same value is not stored first;
    // the row's key link and the totals are already right in that case.
    if (t->State() == dsInsert || mudouValor) editor_->Gravar(editor_->MainTable);
    if (devolucao()) {
        Q_Custo_Titulo_Pagar->Edit();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
    // Runs after the dialog is closed, so a regeneration from the entry note can replace what was
    // just typed.
    GeraCustoTituloPagar();
    if (!editando(t)) t->Edit();
}

void PaginaCusto::b_excluiClick(QObject*) {
    if (!b_exclui->isEnabled() || !TemLinhas()) return;
    if (!VerificaPermissaoDistribuicao(AcaoDistribuicao::Excluir)) return;
    // Return mode sends the deletion to the database at once; otherwise the base class's delete
    // routine does it. BeforeDelete may stop either one.
    if (devolucao()) {
        Q_Custo_Titulo_Pagar->Delete();
        Q_Custo_Titulo_Pagar->ApplyUpdates();
        Q_Custo_Titulo_Pagar->CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    // The remainder is read after the deletion; the old result would still include the deleted
    // row.
    ReabreTotal();
    const bool vazio = Q_Total_Custo->IsEmpty();
    // With the last row gone the totals query is empty and the whole value is missing. A title of
    // 500.00 left with rows of 350.00 reports 150.00. This is a notice only: the deletion stands,
    // and a negative remainder gives no message.
    const double falta = vazio ? titulo()->FieldByName("VALOR")->AsFloat()
                               : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat();
    if (vazio || falta > 0)
        MessageDlg("Atenção! Faltam " + FormatFloat(QStringLiteral("#,##0.00"), falta) +
                       QString::fromUtf8(" a serem distribuídos na apuração dos custos!!!"),
                   mtWarning, mbOK);
}

// Puts the chosen table's number in the edit and its description in the label, which
// SpeedButton5Click quotes in its question. Nothing is applied yet.
void PaginaCusto::SpeedButton4Click(QObject*) {
    Edit2->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM KARVO_GER.TABELA_RATEIO"), 1, 2,
        1, pgWordSearch);
    if (v.isNull()) return;
    Edit2->setText(v.toString());
    Label44->setText(sessao()
                         .scalar("SELECT DESCRICAO FROM KARVO_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :R", {{"R", v}})
                         .toString());
}

// Fills the title's rows from an apportionment table through a database procedure, after a
// confirmation.
void PaginaCusto::SpeedButton5Click(QObject*) {
    TDataSet* t = titulo();
    const bool mudouValor = valorMudou();
    const bool pago = !t->FieldByName("DATA_BAIXA")->IsNull();
    // The procedure receives just the table and the title's key, so the editor's values must be
    // stored before it runs. A settled title, one with DATA_BAIXA filled, is not stored merely for
    // being in edit state; a changed value still causes it.
    if (t->State() == dsInsert || mudouValor || (t->State() == dsEdit && !pago)) editor_->Gravar(editor_->MainTable);
    bool ok = false;
    const qlonglong tabela = Edit2->Text().trimmed().toLongLong(&ok);
    // A blank table ends quietly, while text that is not a whole number, such as "12x", gets the
    // warning below.
    if (Edit2->Text().trimmed().isEmpty()) return;
    if (!ok) {
        MessageDlg(QString::fromUtf8("Tabela de rateio inválida!"), mtWarning, mbOK);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() + "?",
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    hostdb::Session& s = sessao();
    // The procedure runs in a transaction of its own: a failure undoes all its rows and the error
    // goes on to the caller, which also skips the reload.
    s.begin();
    try {
        s.execute("BEGIN karvo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:R, :T); END;",
                  {{"R", tabela}, {"T", chave()}});
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
    // The rows were written by the database and not through the dataset, so the list and totals
    // are loaded again.
    Abre();
}

}  // namespace payables
