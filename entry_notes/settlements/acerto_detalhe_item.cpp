/*
 * Edits one payment line of a settlement directly in the row of the owner's Q_FormaPagamento,
 * which the handlers reach through linha(). FormShow must run first: it opens the species list,
 * sets whether the due date can be typed, and loads plano_contas_unificado, which the budget item
 * search reads later. Both searches write the chosen code into the row and then call the field's
 * exit handler, so a picked code is completed and checked like a typed one. From the payment form
 * come the description, due date and budget item; from the share comes a value still missing. The
 * net value and company used on the way belong to the owner's current settlement.
 */
#include "entry_notes/settlements/acerto_detalhe_item.h"

#include "entry_notes/settlements/acerto.h"
#include "entry_notes/settlements/acerto_detalhe.h"
#include "entry_notes/settlements/acerto_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>

#include <stdexcept>

TF_AcertoDetalheItem* F_AcertoDetalheItem = nullptr;

namespace {

// Dereferenced without a test, so the library data module and its database must exist before a
// handler of this form runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Null, blanks and 0 all count as "not filled". Text that is no number converts to 0 and counts
// the same.
bool zero(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0; }

// A single-search look-up of the code in the first column; Null when nothing was chosen.
QVariant pesquisaCodigo(QWidget* dono, const QString& sql) {
    auto* dialogo = TForm::Create<TF_PesquisaGlobal5>(dono);
    QVariant codigo;
    try {
        codigo = dialogo->Open(sql, 1, 1, 1, pgSingle);
    } catch (...) {
        // The dialog is freed on the failing path too; the rethrow keeps the caller from going on
        // as if nothing had been chosen.
        dialogo->Free();
        throw;
    }
    dialogo->Free();
    return codigo;
}

}  // namespace

TF_AcertoDetalheItem::TF_AcertoDetalheItem(QWidget* owner) : TCF_DetalheAcertoFormaPagamento(owner) {
    setObjectName("F_AcertoDetalheItem");
    setCaption("Itens do Acerto Forma de Pagamento");
    // The form shares the owner's query instead of opening its own, so edits land in the row the
    // detail grid shows. With an owner of another class the source stays unbound and linha()
    // throws on first use.
    if (auto* d = qobject_cast<TF_AcertoDetalhe*>(owner)) DS_FormaPagamento->setDataSet(d->Q_FormaPagamento);
    Q_EspecieTitulo = new TQuery(this);
    Q_EspecieTitulo->setObjectName("Q_EspecieTitulo");
    Q_EspecieTitulo->setDatabaseName("Data_Base");
    Q_EspecieTitulo->SQL().setText(
        "SELECT /*PRG# 7347*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR, CODIGO_FORNECEDOR, "
        "OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM KARVO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE");
    DS_EspecieTitulo = new TDataSource(this);
    DS_EspecieTitulo->setDataSet(Q_EspecieTitulo);
    // List source and data source differ on purpose: the choices come from the species query,
    // while the chosen key is stored in the payment line.
    DBLookupComboBox1->setListSource(DS_EspecieTitulo);
    DBLookupComboBox1->setDataSource(DS_FormaPagamento);
    DBLookupComboBox1->setDataField("SEQUENCIAL_ESPECIE_TITULO");
    // The line carries its due date as text.
    AdrockDBDateTimeEdit1->setDataSource(nullptr);
    AdrockDBDateTimeEdit1->hide();
    DBEdit_Vencimento = new TDBEdit(AdrockDBDateTimeEdit1->parentWidget());
    DBEdit_Vencimento->setObjectName("DBEdit_Vencimento");
    DBEdit_Vencimento->setDataSource(DS_FormaPagamento);
    DBEdit_Vencimento->setDataField("DATA");
    DBEdit_Vencimento->setFixedWidth(110);
    // The text field takes over the exact cell and spans of the hidden date editor, read from the
    // layout so that a moved editor needs no change here.
    if (auto* g = qobject_cast<QGridLayout*>(AdrockDBDateTimeEdit1->parentWidget()->layout())) {
        int r = 0, c = 0, rs = 1, cs = 1;
        g->getItemPosition(g->indexOf(AdrockDBDateTimeEdit1), &r, &c, &rs, &cs);
        g->addWidget(DBEdit_Vencimento, r, c, rs, cs);
    }
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton12Click(DBEdit1);
    };
    DBEdit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(DBEdit2);
    };
}

TF_AcertoDetalheItem::~TF_AcertoDetalheItem() {
    // Cleared only while it still points to this instance, so destroying an older form does not
    // wipe the pointer to a newer one.
    if (F_AcertoDetalheItem == this) F_AcertoDetalheItem = nullptr;
}

// Throws rather than returning null because the callers use the result without testing it.
TQuery* TF_AcertoDetalheItem::linha() const {
    auto* d = qobject_cast<TF_AcertoDetalhe*>(parent());
    if (!d) throw std::runtime_error("Itens do Acerto Forma de Pagamento sem o Detalhe Acerto");
    return d->Q_FormaPagamento;
}

// May return null, and callers must allow for it: the payment form then counts as no transfer, the
// share computes no value, and the budget item search leaves out the company filter.
TDataSet* TF_AcertoDetalheItem::acertoAtual() const {
    auto* d = qobject_cast<TF_AcertoDetalhe*>(parent());
    return d ? d->MainTable : nullptr;
}

double TF_AcertoDetalheItem::Redonda(double valor, unsigned char casas) {
    return entry_notes::acerto::Redonda(valor, casas);
}

// Switches the due date between typed (true) and computed (false).
void TF_AcertoDetalheItem::vencimentoDigitado(bool digitado) {
    DBEdit_Vencimento->setReadOnly(!digitado);
    DBEdit_Vencimento->setEnabled(digitado);
}

void TF_AcertoDetalheItem::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TQuery* q = linha();
    // Closed and reopened at each show, so species added since the last time appear. The key is
    // set after the list is reloaded, because it has to be found in it.
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->Open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // An existing line gets its due date opened or locked by its stored form. For a line being
    // inserted, DBEdit1Exit decides once a form is entered.
    if (q->State() == dsEdit)
        vencimentoDigitado(q->FieldByName("CODIGO_FORMA_PAGAMENTO")->AsInteger() ==
                           entry_notes::acerto::kFormaVencimentoDigitado);
    // A missing or non-numeric setting becomes 0, which means the label "Empenho" and no account
    // filter in SpeedButton1Click.
    plano_contas_unificado = RetornaConfiguracao("plano_contas_unificado").toInt();
    Label7->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
}

void TF_AcertoDetalheItem::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = pesquisaCodigo(this, QString::fromUtf8("SELECT /*PRG# 7347*/ CODIGO_FORMA_PAGAMENTO "
                                                                    "\"Código\", DESCRICAO \"Descrição\" "
                                                                    "FROM KARVO_MAT.FORMA_PAGAMENTO"));
    if (codigo.isNull()) return;
    TQuery* q = linha();
    // A row merely browsed has to enter edit state before a field is assigned; one already being
    // edited or inserted stays as it is.
    if (q->State() == dsBrowse) q->Edit();
    q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(codigo);
    DBEdit1Exit(DBEdit1);
}

// Completes the line from its payment form. A form of 30 days entered on 10 March gives 9 April as
// due date and, in an ordinary purchase, the EMPENHO_A_PRAZO item, since 30 is more than 10. Each
// run with a code sets the budget item anew, replacing one picked by hand before.
void TF_AcertoDetalheItem::DBEdit1Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value();
    if (zero(codigo)) return;
    hostdb::Session& s = sessao();
    const entry_notes::acerto::FormaPagamento forma = entry_notes::acerto::LeFormaPagamento(s, codigo);
    // An unknown code clears the description, and the due date keeps its content.
    q->FieldByName("Forma Pagamento")->setValue(forma.existe ? QVariant(forma.descricao) : QVariant());
    if (codigo.toInt() != entry_notes::acerto::kFormaVencimentoDigitado) {
        if (forma.existe) {
            // A form without days falls due today.
            q->FieldByName("DATA")->setValue(entry_notes::acerto::VencimentoDaForma(hostdb::clock::today(),
                                                                                    forma.dias.value_or(0)));
            vencimentoDigitado(false);
            DBLookupComboBox1->setFocus();
        }
    } else {
        // For this form the date already in the row is kept and opened for typing.
        vencimentoDigitado(true);
    }
    TDataSet* a = acertoAtual();
    const bool transferencia = a && a->FieldByName("COMPRA_TRANSFERENCIA")->AsInteger() != 0;
    QVariant transferenciaEmpenho;
    // The transfer item comes from the parameters of the settlement list. If that form is absent
    // or its query is closed or empty, the item stays Null and the line gets no budget item.
    if (transferencia && F_Acerto && F_Acerto->Q_Parametros->Active() && !F_Acerto->Q_Parametros->IsEmpty())
        transferenciaEmpenho = F_Acerto->Q_Parametros->FieldByName("EMPENHO_TRANSFERENCIA")->Value();
    const QVariant empenho = entry_notes::acerto::EmpenhoDaForma(
        transferencia, forma.dias, transferenciaEmpenho,
        transferencia ? QVariant() : RetornaConfiguracao("EMPENHO_A_PRAZO"),
        transferencia ? QVariant() : RetornaConfiguracao("EMPENHO_A_VISTA"));
    q->FieldByName("CODIGO_EMPENHO")->setValue(empenho);
    q->FieldByName("Empenho")->setValue(
        s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", empenho}}));
}

// Derives the value from the share of the settlement's net value, but only while the value is
// empty or 0, so a typed value is kept. Example: 33.33 % of 1000.50 is 333.46665, stored as
// 333.47.
void TF_AcertoDetalheItem::DBEdit3Exit(QObject*) {
    TQuery* q = linha();
    TDataSet* a = acertoAtual();
    if (!zero(q->FieldByName("VALOR")->Value()) || !a) return;
    if (q->State() == dsBrowse) q->Edit();
    q->FieldByName("VALOR")->setValue(
        Redonda(q->FieldByName("PERCENTAGEM")->AsFloat() * a->FieldByName("VALOR_LIQUIDO")->AsFloat() / 100, 2));
}

void TF_AcertoDetalheItem::SpeedButton1Click(QObject*) {
    DBEdit2->setFocus();
    // Offers active items of the configured group that are enabled for finance, the same two
    // conditions DBEdit2Exit checks for a typed code.
    QString sql = QStringLiteral(
                      "SELECT G.CODIGO_EMPENHO \"Código\", G.DESCRICAO \"Descrição\" FROM KARVO_GER.EMPENHO G "
                      "WHERE G.CODIGO_GRUPO_EMPENHO = %1 AND G.ATIVO = 1 AND G.TIPO_EMPENHO_FINANCEIRO = 1")
                      .arg(RetornaConfiguracao("GRUPO_EMPENHO").toLongLong());
    TDataSet* a = acertoAtual();
    // With the unified chart of accounts the item must also be an account of the settlement's
    // company, or of a company that has it as a branch, and must have no child accounts. The
    // single arg() call fills both %1 places with the same company.
    if (plano_contas_unificado == 1 && a)
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = G.CODIGO_EMPENHO "
                   "AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F "
                   "WHERE F.CODIGO_EMPRESA_FILIAL = %1)) "
                   "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)")
                   .arg(a->FieldByName("Empresa")->AsInteger());
    const QVariant codigo = pesquisaCodigo(this, sql);
    if (codigo.isNull()) return;
    TQuery* q = linha();
    if (q->State() == dsBrowse) q->Edit();
    q->FieldByName("CODIGO_EMPENHO")->setValue(codigo);
    DBEdit2Exit(DBEdit2);
}

void TF_AcertoDetalheItem::DBEdit2Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_EMPENHO")->Value();
    hostdb::Session& s = sessao();
    if (!zero(codigo))
        q->FieldByName("Empenho")->setValue(
            s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", codigo}}));
    // An emptied field may be left without a check.
    if (DBEdit2->text().trimmed().isEmpty()) return;
    auto e = s.prepare("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :C");
    e->bind("C", codigo);
    e->execute();
    if (!e->next()) return;
    const bool ativo = e->value(0).toInt() != 0, financeiro = e->value(1).toInt() != 0;
    // The statement is released before the message box, which would otherwise hold it open until
    // the user answers.
    e.reset();
    // An inactive item is reported first, so one that fails both conditions shows just the first
    // message.
    const char* aviso = !ativo ? "Empenho Desativado!!" : !financeiro ? "Empenho não ativado para Financeiro!!" : nullptr;
    if (!aviso) return;
    MessageDlg(QString::fromUtf8(aviso), mtWarning, mbOK);
    // Focus goes back before Abort, which, as in the VCL, raises a silent exception and lets
    // nothing after it run.
    DBEdit2->setFocus();
    Abort();
}
