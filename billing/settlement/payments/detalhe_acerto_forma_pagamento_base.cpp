/*
 * Connects the payment-line form to its handlers and carries the behaviour shared by the dialogs
 * built on it. The constructor creates the species query and wires the events; FormShow then
 * reloads the list and sets up the due date and commitment caption for the current line. Both
 * searches write the picked code into the line and then call that field's exit handler, so a
 * picked code is treated like a typed one. Derived classes supply the line, the company and the
 * remaining handlers.
 */
#include "billing/settlement/payments/detalhe_acerto_forma_pagamento_base.h"

#include "billing/list/componentes.h"
#include "billing/settlement/payments/empenho_linha.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

namespace {
// Null counts as 0, so an empty code and a zero code are treated alike.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
}  // namespace

TF_DetalheAcertoFormaPagamentoBase::TF_DetalheAcertoFormaPagamentoBase(QWidget* owner, const char* marca)
    : TCF_DetalheAcertoFormaPagamento(owner), marca_(QStringLiteral("/*%1*/").arg(QString::fromLatin1(marca))) {
    Q_EspecieTitulo = billing::consulta(this, "Q_EspecieTitulo",
                                        "SELECT " + marca_ +
                                            " SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR,\n"
                                            "       CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR\n"
                                            "  FROM KARVO_FIN.ESPECIE_TITULO\n"
                                            " ORDER BY CODIGO_ESPECIE");
    DS_EspecieTitulo = billing::fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);
    DBLookupComboBox1->setListSource(DS_EspecieTitulo);

    // The handlers are set here but run later, when the derived object is complete, so the virtual
    // ones reach the derived dialog's versions.
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit3->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit4->OnEnter = [this](QObject* s) { DBEdit4Enter(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    // F3 in a code field does the same as the search button beside it.
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton12Click(DBEdit1);
    };
    DBEdit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(DBEdit2);
    };
}

// The company is joined in as text, so callers must pass a plain number. For company 5 this lists
// the accounts of 5 and of every company having a FILIAL row that names 5 as its branch; accounts
// with children are left out.
QString TF_DetalheAcertoFormaPagamentoBase::contasDaEmpresa(const QString& empresa) {
    return "SELECT c.conta FROM KARVO_FIS.conta_contabil c\n"
           " WHERE (c.codigo_empresa = " +
           empresa +
           " OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM KARVO_FIS.filial f WHERE f.codigo_empresa_filial = " +
           empresa + "))\n   AND KARVO_FIS.pkg_conta_contabil.possui_filhos(c.conta, c.codigo_empresa) = 0";
}

void TF_DetalheAcertoFormaPagamentoBase::FormShow(QObject* Sender) {
    TCF_DetalheAcertoFormaPagamento::FormShow(Sender);
    TQuery* q = linha();
    // Reopened at each show so that the list has the current species before it is placed on the
    // line's own.
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->Open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // Applies to an existing line only. On a new one there is no form code to judge by yet, and
    // DBEdit1Exit decides once it is entered.
    if (q->State() == dsEdit) {
        const bool digitada = num(q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value()) == 99;
        AdrockDBDateTimeEdit1->setReadOnly(!digitada);
        AdrockDBDateTimeEdit1->setEnabled(digitada);
    }
    // Kept in a public field because the commitment search below and the item dialog's BeforePost
    // both depend on it.
    plano_contas_unificado = int(num(RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
    Label7->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
}

void TF_DetalheAcertoFormaPagamentoBase::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        "SELECT " + marca_ +
            QString::fromUtf8(" CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM KARVO_MAT.FORMA_PAGAMENTO"),
        1, 2, 1);
    // Null means that nothing was picked, and the line stays untouched.
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(codigo);
    // Called directly so that the description, due date and commitment follow the picked form at
    // once.
    DBEdit1Exit(DBEdit1);
}

// Offers active financial commitments of the configured group. With the unified chart of accounts
// the list is narrowed further to the company's accounts without children.
void TF_DetalheAcertoFormaPagamentoBase::SpeedButton1Click(QObject*) {
    DBEdit2->setFocus();
    const QString empresa = empresaLinha();
    QString sql = "SELECT " + marca_ +
                  QString::fromUtf8(" codigo_empenho \"Código\", descricao \"Descrição\"\n"
                                    "  FROM KARVO_GER.EMPENHO\n WHERE codigo_grupo_empenho = ") +
                  QString::number(qlonglong(num(RetornaConfiguracao("GRUPO_EMPENHO")))) +
                  "\n   AND ativo = 1\n   AND tipo_empenho_financeiro = 1";
    if (plano_contas_unificado == 1) sql += "\n   AND codigo_empenho IN (" + contasDaEmpresa(empresa) + ")";
    const QVariant codigo = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_EMPENHO")->setValue(codigo);
    DBEdit2Exit(DBEdit2);
}

// Refreshes the description, then checks the commitment. Abort ends the exit when there is a
// warning, with the focus back in the field, so the user must correct or clear the code to leave
// it.
void TF_DetalheAcertoFormaPagamentoBase::DBEdit2Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_EMPENHO")->Value();
    if (!codigo.isNull() && num(codigo) != 0)
        q->FieldByName("Empenho")->setValue(
            BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", QString(), codigo));
    // An empty commitment is allowed here and skips the check.
    if (DBEdit2->Text().trimmed().isEmpty()) return;
    const QString aviso = billing::AvisoEmpenho(q->session(), codigo);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        DBEdit2->setFocus();
        Abort();
    }
}
