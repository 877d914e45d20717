/*
 * Runs the advances of a purchase order on the order detail form, hooking into that form's
 * advances query, grid and toolbar and adding a dialog and totals. The buttons lead to the dialog
 * or the title helper, and changes to the query raise the handlers here: AfterInsert gives
 * defaults, BeforePost checks and may abort, OnUpdateRecord writes the row, AfterPost looks after
 * the registered account. When an action ends, AtivaAoSair reopens the page, and AfterOpen then
 * refreshes totals and buttons. The form's MainTable supplies the order, company and owner
 * throughout.
 */
#include "purchase/orders/advances/adiantamentos_ordem.h"

#include "purchase/orders/advances/adiantamentos_sql.h"
#include "purchase/orders/advances/ordem_compra_adiantamento.h"
#include "purchase/orders/advances/titulo_adiantamento.h"
#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace purchase {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Null counts as 0, so a flag that was never filled reads as not set.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// A text of spaces only counts as blank too.
bool vazio(TDataSet* d, const char* campo) { return d->FieldByName(u8(campo))->AsString().trimmed().isEmpty(); }

constexpr fw::GridColumn kColunas[] = {
    {"Data Pagamento", {"Data"}, 90},   {"Tipo", {"Tipo"}, 90},      {"Favorecido", {"Favorecido"}, 180},
    {"Banco", {"Banco"}, 55},           {"Agência", {"Agência"}, 65}, {"Conta Corrente", {"Conta Corrente"}, 115},
    {"Valor", {"Valor"}, 100},          {"Deduzir", {"Deduzir"}, 60}, {"SEQUENCIAL_TITULO_PAGAR", {"Chave"}, 70},
};

// The stored columns and the fields that hold them.
const std::pair<const char*, const char*> kGravados[] = {
    {"DATA", "Data Pagamento"},
    {"VALOR", "Valor"},
    {"TIPO", "Tipo"},
    {"FAVORECIDO", "Favorecido"},
    {"CNPJ", "CNPJ_CPF_FAVORECIDO"},
    {"PESSOA", "TIPO_PESSOA_FAVORECIDO"},
    {"BANCO", "Banco"},
    {"AGENCIA", "Agência"},
    {"DIGITO_AGENCIA", "DIGITO_AGENCIA"},
    {"CONTA", "Conta Corrente"},
    {"DIGITO_CONTA", "DIGITO_CONTA_CORRENTE"},
    {"TIPO_CONTA", "TIPO_CONTA"},
    {"DEDUZ", "DEDUZ_ACERTO_FINAL"},
    {"ESPECIE", "SEQUENCIAL_ESPECIE_TITULO"},
    {"EMPENHO", "CODIGO_EMPENHO"},
    {"LOCAL", "CODIGO_EMPRESA_LOCAL"},
};

// The page reopened when the action ends, also on failure, back on the
// advance it acted on when one is named.
struct AtivaAoSair {
    TF_OrdemCompraDetalhe& d;
    QVariant adiantamento = {};
    // Runs on each way out of the scope, including an exception. Errors are swallowed because a
    // second exception leaving a destructor during unwinding would end the program.
    ~AtivaAoSair() {
        try {
            if (auto* i = ItensOrdemCompra::de(d)) i->Ativa_Adiantamento();
            // A null key means no row is searched for, and Locate needs an open query.
            if (!adiantamento.isNull() && d.Q_Adiantamento->Active())
                d.Q_Adiantamento->Locate("ID_ADIANTAMENTO_COMPRA_GADO", adiantamento, {});
        } catch (...) {
        }
    }
};

void recusa(const char* texto, TMsgDlgType tipo = mtWarning) {
    // The message comes first, then Abort leaves by an exception. The checks that call this rely
    // on it: nothing after a failed check runs, and the post is cancelled.
    MessageDlg(u8(texto), tipo, mbOK);
    Abort();
}

}  // namespace

// Counts inactive matches, so an account that is not registered at all gives 0 and passes, while
// one inactive match gives false.
bool ValidaContaFavorecido(const QString& agencia, const QString& conta, double banco, double entidade) {
    TDatabase* db = TDatabase::FindDatabase("Data_Base");
    return db->Handle()
               ->scalar(u8(sql::adiantamentos::kContaInativa),
                        {{"ENTIDADE", entidade}, {"BANCO", banco}, {"AGENCIA", agencia}, {"CONTA", conta}})
               .toInt() == 0;
}

AdiantamentosOrdem::AdiantamentosOrdem(TF_OrdemCompraDetalhe& d) : QObject(&d), d_(d) {
    // de() finds the object by this name, so the two texts must stay equal.
    setObjectName("AdiantamentosOrdem");
    TQuery* q = d.Q_Adiantamento;
    q->SQL().setText(u8(sql::adiantamentos::kAdiantamento));
    // With cached updates a posted row is held in the dataset and written through OnUpdateRecord
    // when the updates are applied.
    q->setCachedUpdates(true);
    q->setRequestLive(true);
    // The fields carry display names such as "Data Pagamento", so the row is written with explicit
    // statements, and kGravados pairs each parameter with its field.
    q->OnUpdateRecord = [q](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
        hostdb::Session& s = q->session();
        // The key as last stored, which is what finds the row for a delete or a change.
        const QVariant antigo = ds->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->OldValue();
        if (kind == ukDelete) {
            s.execute("DELETE FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ADIANTAMENTO_COMPRA_GADO = :ID",
                      {{"ID", antigo}});
        } else {
            hostdb::Params p;
            for (const auto& [param, campo] : kGravados) p.push_back({param, ds->FieldByName(u8(campo))->Value()});
            if (kind == ukInsert) {
                p.push_back({"ID", ds->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->Value()});
                p.push_back({"ORDEM", ds->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()});
                s.execute(u8(sql::adiantamentos::kInsere), p);
            } else {
                // The title key is passed on a change only. An insert sends the new advance's key
                // and its order instead.
                p.push_back({"TITULO", ds->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()});
                p.push_back({"ID", antigo});
                s.execute(u8(sql::adiantamentos::kAltera), p);
            }
        }
        // Reports the row as written; reached only if the statement above did not throw.
        action = uaApplied;
    };
    q->AfterInsert = [this](TDataSet* ds) { Q_AdiantamentoAfterInsert(ds); };
    q->BeforePost = [this](TDataSet* ds) { Q_AdiantamentoBeforePost(ds); };
    q->AfterPost = [this](TDataSet* ds) { Q_AdiantamentoAfterPost(ds); };
    q->BeforeDelete = [this](TDataSet* ds) { Q_AdiantamentoBeforeDelete(ds); };
    q->AfterScroll = [this](TDataSet* ds) { Q_AdiantamentoAfterScroll(ds); };
    q->AfterOpen = [this](TDataSet* ds) {
        ds->FieldByName("Valor")->setDisplayFormat("##,###,##0.00");
        ativaBotoes();
        // Called directly so that the title button's hint is also right when the result is empty.
        Q_AdiantamentoAfterScroll(ds);
    };

    // The grid: read-only, whole rows, the value in bold.
    TDBGrid* g = d.DBGrid15;
    g->Columns.Clear();
    fw::addColumns(g, kColunas);
    g->setReadOnly(true);
    g->setOptions(g->Options() | dgRowSelect);
    g->OnDrawColumnCell = [](QObject*, int, TColumn* c, TGridDrawState, TCellStyle& style) {
        if (c && c->FieldName() == QLatin1String("Valor")) style.Bold = true;
    };
    g->OnDblClick = [this](QObject*) {
        // Double-click acts as the change button and does nothing while that button is disabled.
        if (SpeedButton19->isEnabled()) SpeedButton18Click(Altera);
    };

    // The page's toolbar.
    auto* barra = qobject_cast<TToolBar*>(d.SpeedButton8->parentWidget());
    SpeedButton18 = fw::speedButton(barra, "SpeedButton18", u8("Incluir"), QStyle::SP_FileIcon);
    SpeedButton19 = fw::speedButton(barra, "SpeedButton19", u8("Alterar"), QStyle::SP_FileDialogDetailedView);
    SpeedButton20 = fw::speedButton(barra, "SpeedButton20", u8("Excluir"), QStyle::SP_TrashIcon);
    SpeedButton7 = fw::speedButton(barra, "SpeedButton7", u8("Título"), QStyle::SP_FileDialogNewFolder);
    SpeedButton18->setToolTip(u8("Inclui Adiantamento na Ordem de Compra"));
    SpeedButton19->setToolTip(u8("Altera Adiantamento da Ordem de Compra"));
    SpeedButton20->setToolTip(u8("Exclui Adiantamento da Ordem de Compra"));
    SpeedButton7->setToolTip(u8("Gera Título"));
    // The receipt comes before the new buttons' order only in their row.
    SpeedButton18->OnClick = [this](QObject*) { SpeedButton18Click(Novo); };
    SpeedButton19->OnClick = [this](QObject*) { SpeedButton18Click(Altera); };
    SpeedButton20->OnClick = [this](QObject*) { SpeedButton18Click(Exclui); };
    SpeedButton7->OnClick = [this](QObject* s) { SpeedButton7Click(s); };
    // All four start disabled, and ativaBotoes decides on them once the advances are opened.
    for (TSpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton7}) b->setEnabled(false);

    // The totals under the grid.
    Q_Total_Adiantamento = new TQuery(&d);
    Q_Total_Adiantamento->setObjectName("Q_Total_Adiantamento");
    Q_Total_Adiantamento->setDatabaseName("Data_Base");
    Q_Total_Adiantamento->SQL().setText(u8(sql::adiantamentos::kTotal));
    Q_Total_Adiantamento->AfterOpen = [](TDataSet* ds) {
        for (const char* f : {"Valor Total", "TOTAL SIM"}) ds->FieldByName(u8(f))->setDisplayFormat("##,###,##0.00");
    };
    DS_Total_Adiantamento = new TDataSource(this);
    DS_Total_Adiantamento->setDataSet(Q_Total_Adiantamento);
    auto* rodape = new QHBoxLayout;
    // Makes one read-only total with its label and stores it in the member passed by reference.
    // DBEditDeducao, for example, shows the field "TOTAL SIM" beside the label "Dedução no
    // Acerto".
    auto total = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* campo) {
        e = new TDBEdit(d.TabSheet5);
        e->setObjectName(nome);
        e->setDataSource(DS_Total_Adiantamento);
        e->setDataField(u8(campo));
        e->setReadOnly(true);
        e->setFixedWidth(130);
        rodape->addWidget(fw::label(d.TabSheet5, (QByteArray(nome) + "Label").constData(), rotulo));
        rodape->addWidget(e);
    };
    rodape->addStretch(1);
    total(DBEditTotalAdiantamento, "DBEditTotalAdiantamento", "Valor Total", "Valor Total");
    total(DBEditDeducao, "DBEditDeducao", "Dedução no Acerto", "TOTAL SIM");
    if (auto* v = qobject_cast<QVBoxLayout*>(d.TabSheet5->layout())) v->addLayout(rodape);

    F_Adiantamento = TForm::Create<TF_OrdemCompraAdiantamento>(&d);
    F_OrdemCompraAdiantamento = F_Adiantamento;
}

AdiantamentosOrdem::~AdiantamentosOrdem() {
    // The global pointer is cleared only while it still names this page's dialog. If a second
    // detail form was opened later, the pointer is already that form's, and destroying the first
    // must leave it alone.
    if (F_OrdemCompraAdiantamento == F_Adiantamento) F_OrdemCompraAdiantamento = nullptr;
}

AdiantamentosOrdem* AdiantamentosOrdem::de(TF_OrdemCompraDetalhe& d) {
    // Searches direct children only, and gives null if the detail form has no advances page
    // object.
    return d.findChild<AdiantamentosOrdem*>("AdiantamentosOrdem", Qt::FindDirectChildrenOnly);
}

void AdiantamentosOrdem::SpeedButton18Click(Acao acao) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    // One button stands for the three, because ativaBotoes enables or disables new, change and
    // delete together.
    if (!SpeedButton18->isEnabled()) return;
    // Created after the two checks, so a refused click does not reopen the page. No advance is
    // named, so no row is searched for afterwards.
    const AtivaAoSair atualiza{d_};
    // An order still being inserted is saved first, so that its key is stored before an advance
    // refers to it. It then goes back to edit so the user can carry on.
    if (d_.MainTable->State() == dsInsert) {
        d_.Grava();
        d_.MainTable->Edit();
    }
    TQuery* q = d_.Q_Adiantamento;
    // The query may still be closed here, and it is then opened for the current order.
    if (!q->Active()) {
        q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
        q->Open();
    }
    switch (acao) {
    case Novo:
        F_Adiantamento->NovoRegistro(q);
        break;
    case Altera:
        // Change and delete need a current row, so on an empty list they do nothing.
        if (!q->IsEmpty()) F_Adiantamento->AlteraRegistro(q);
        break;
    case Exclui:
        if (!q->IsEmpty()) F_Adiantamento->ExcluiRegistro(q, true, mrNone);
        break;
    }
}

void AdiantamentosOrdem::SpeedButton7Click(QObject*) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    TQuery* q = d_.Q_Adiantamento;
    if (!q->Active() || q->IsEmpty()) return;
    // The key is read now, while the row is current, so that the reopened page can return to the
    // same advance.
    const AtivaAoSair atualiza{d_, q->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->Value()};
    TituloAdiantamento titulo(d_, *this);
    // An advance that already has a title goes to the change of that title and ends here; the
    // steps below are for a new one.
    if (!q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->IsNull()) {
        titulo.Modifica();
        return;
    }
    // When Prepara declines, neither the editor nor Conclui runs.
    if (!titulo.Prepara()) return;
    try {
        titulo.MostraEditor();
    } catch (...) {
        // Once Prepara has succeeded, Conclui must run on both ways out. Here it runs before the
        // editor's error is passed on, and below after a normal end.
        titulo.Conclui();
        throw;
    }
    titulo.Conclui();
}

void AdiantamentosOrdem::Q_AdiantamentoAfterInsert(TDataSet* ds) {
    TQuery* o = d_.MainTable;
    auto ordem = [o](const char* c) { return o->FieldByName(u8(c))->Value(); };
    // The key is drawn from the sequence at once, so the row has its identity before it is saved.
    // A cancelled insert leaves a gap in the numbers.
    ds->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")
        ->setValue(ProximaSequencia("KARVO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO"));
    ds->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem("ID_ORDEM_COMPRA_GADO"));
    // The server's date at midnight, so no time of day is stored with the default.
    ds->FieldByName("Data Pagamento")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    // Flag and text are set as a pair; BeforePost later rewrites the text from the flag.
    ds->FieldByName("DEDUZ_ACERTO_FINAL")->setValue(1);
    ds->FieldByName("Deduzir")->setValue("Sim");
    ds->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(ordem("Empresa"));
    ds->FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->setValue(BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, ordem("Empresa")));
    // The payee starts as the order's "Pecuarista", with the CPF or CNPJ of that same entity.
    ds->FieldByName("Favorecido")->setValue(ordem("Pecuarista"));
    ds->FieldByName("CNPJ_CPF_FAVORECIDO")
        ->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", {}, ordem("Código Pecuarista")));
    ds->FieldByName("TIPO_CONTA")->setValue("1");
    ds->FieldByName("TIPO_PESSOA_FAVORECIDO")->setValue("J");
}

// Fills the derived fields, then checks in order and stops at the first failure, so the user sees
// one message at a time. Cancelled settlements and those without an advance value do not block the
// post. The accounting account is checked only under the unified chart and when CODIGO_EMPENHO is
// filled.
void AdiantamentosOrdem::Q_AdiantamentoBeforePost(TDataSet* ds) {
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
    // 1, 2. The species chosen in the dialog; the deduction's text.
    if (F_Adiantamento->isVisible() && F_Adiantamento->Q_Especie_Titulo->Active())
        ds->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(F_Adiantamento->especieEscolhida());
    // Anything but 1 means no deduction: null or 0 becomes 0 with "Não", and 1 stays 1 with "Sim".
    const bool deduz = num(ds->FieldByName("DEDUZ_ACERTO_FINAL")->Value()) == 1;
    ds->FieldByName("DEDUZ_ACERTO_FINAL")->setValue(deduz ? 1 : 0);
    ds->FieldByName("Deduzir")->setValue(deduz ? u8("Sim") : u8("Não"));
    // 3. A settlement already deducts advances.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID "
                 "AND NVL(VALOR_ADIANTAMENTO, 0) > 0 AND NVL(CANCELADO, 0) = 0",
                 {{"ID", ordem}})
            .toInt() > 0)
        recusa("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
               "modificar Adiantamento(s)! ");
    // 4. The ICMS of the purchase is paid to a complete payee.
    if (ds->FieldByName("Tipo")->AsString() == QLatin1String("ICMS COMPRA") &&
        (vazio(ds, "Favorecido") || vazio(ds, "Banco") || vazio(ds, "Agência") || vazio(ds, "Conta Corrente")))
        recusa("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ",
               mtError);
    // 5. The accounting account, under the unified chart of accounts.
    if (F_Adiantamento->plano_contas_unificado == 1 && !ds->FieldByName("CODIGO_EMPENHO")->IsNull() &&
        s.scalar("SELECT COUNT(*) FROM KARVO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 "
                 "AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C "
                 "WHERE C.CONTA = E.CODIGO_EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                 "(SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                 "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)",
                 {{"EMPENHO", ds->FieldByName("CODIGO_EMPENHO")->Value()},
                  {"EMPRESA", d_.MainTable->FieldByName("Empresa")->Value()}})
                .toInt() == 0)
        recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
               "configurá-la no cadastro de Plano de Contas! ",
               mtError);
    // 6, 7. The bank and the payee's account.
    if (ds->FieldByName("Banco")->IsNull() ||
        s.scalar("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", ds->FieldByName("Banco")->Value()}})
                .toInt() == 0)
        recusa("ATENÇÃO: Banco Inexistente ou não informado! ");
    // Required for every type of advance. For "ICMS COMPRA" the joint check above has already
    // refused blanks in these fields with its own message.
    if (vazio(ds, "Favorecido")) recusa("ATENÇÃO: Nome do Favorecido não informado! ");
    if (vazio(ds, "Agência")) recusa("ATENÇÃO: Agência do Favorecido não informada! ");
    if (vazio(ds, "Conta Corrente")) recusa("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
}

void AdiantamentosOrdem::Q_AdiantamentoAfterPost(TDataSet* ds) {
    hostdb::Session& s = d_.MainTable->session();
    // Accounts are looked up and registered under the order's owner, even when the payee named in
    // the advance is someone else.
    const QVariant dono = d_.MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value();
    auto v = [ds](const char* c) { return ds->FieldByName(u8(c))->Value(); };
    // The supplier's bank data, inside the save's transaction, and the person
    // type of the advance's registered account.
    if (F_Adiantamento->atualizaFornecedor) {
        // Done before the lookup below, so that the lookup sees what this save wrote.
        gravaFornecedor(s, dono, F_Adiantamento->dadosBancarios(), QStringLiteral("F_OrdemCompraAdiantamento"));
        s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :P WHERE ID_ENTIDADE = :E "
                  "AND CODIGO_BANCO = :B AND CONTA = :C AND AGENCIA = :A",
                  {{"P", v("TIPO_PESSOA_FAVORECIDO")},
                   {"E", dono},
                   {"B", v("Banco")},
                   {"C", v("Conta Corrente")},
                   {"A", v("Agência")}});
    }
    const QVariant conta = s.scalar(u8(sql::adiantamentos::kContaRegistrada),
                                    {{"ENTIDADE", dono}, {"BANCO", v("Banco")}, {"CONTA", v("Conta Corrente")},
                                     {"AGENCIA", v("Agência")}});
    // A registered account is not asked about again. Its CNPJ or CPF is replaced by the advance's,
    // but a blank one does not erase what is stored.
    if (!conta.isNull()) {
        if (!vazio(ds, "CNPJ_CPF_FAVORECIDO"))
            s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :CNPJ "
                      "WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID",
                      {{"CNPJ", v("CNPJ_CPF_FAVORECIDO")}, {"ID", conta}});
        return;
    }
    // Only a yes registers the account. The advance is already posted at this point, so a no
    // leaves it as it is.
    if (MessageDlg(u8("Deseja incluir no cadastro de contas correntes?"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    s.execute(u8(sql::adiantamentos::kRegistraConta),
              {{"BANCO", v("Banco")},
               {"ENTIDADE", dono},
               {"CONTA", v("Conta Corrente")},
               {"AGENCIA", v("Agência")},
               {"NOME", v("Favorecido")},
               {"TIPO", v("Tipo")},
               {"CNPJ", v("CNPJ_CPF_FAVORECIDO")},
               {"PESSOA", v("TIPO_PESSOA_FAVORECIDO")},
               {"DIGITO_AGENCIA", v("DIGITO_AGENCIA")},
               {"DIGITO_CONTA", v("DIGITO_CONTA_CORRENTE")}});
}

// An advance without a title, or with a title that has no DATA_BAIXA, may be deleted. A settled
// title gives a count of 1, which leads to the message and the Abort.
void AdiantamentosOrdem::Q_AdiantamentoBeforeDelete(TDataSet* ds) {
    const QVariant titulo = ds->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    if (titulo.isNull()) return;
    if (d_.MainTable->session()
            .scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                    "AND DATA_BAIXA IS NOT NULL",
                    {{"T", titulo}})
            .toInt() == 0)
        return;
    // The key goes through qint64 to print as a whole number: 1234567 as a double would appear as
    // 1.23457e+06.
    Application.MessageBox(u8("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                              "Baixado(Liquidado).") +
                               "\r" + u8("Titulo a Pagar Chave: ") + QString::number(qint64(num(titulo))),
                           u8("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

void AdiantamentosOrdem::ativaBotoes() {
    TQuery* o = d_.MainTable;
    // Without an open order there is nothing to judge by, so totals and buttons stay as they are.
    if (!o || !o->Active() || o->IsEmpty()) return;
    // Closed and opened again so that the totals follow the current order and its latest advances.
    Q_Total_Adiantamento->Close();
    Q_Total_Adiantamento->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(o->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    Q_Total_Adiantamento->Open();
    const QString s = o->FieldByName(u8("Situação"))->AsString().trimmed();
    TQuery* p = d_.Q_Parametros;
    const bool aprovacao = p->Active() && !p->IsEmpty() && p->FieldByName("APROVACAO_ORDEM_COMPRA")->AsFloat() == 1;
    // "RE" and "CA" lock the order in any case, while "AP" locks it only if the approval parameter
    // is 1. With the parameter at 0, an "AP" order still accepts changes to its advances.
    const bool fixa = (aprovacao && s == QLatin1String("AP")) || s == QLatin1String("RE") || s == QLatin1String("CA");
    for (TSpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20}) b->setEnabled(!fixa);
    // The title and the receipt while the order has advances.
    const bool adiantamentos = d_.Q_Adiantamento->Active() && !d_.Q_Adiantamento->IsEmpty();
    // These two do not depend on the lock above, and a button without a click handler stays
    // disabled even when there are advances.
    for (TSpeedButton* b : {SpeedButton7, d_.SpeedButton8}) b->setEnabled(adiantamentos && bool(b->OnClick));
}

void AdiantamentosOrdem::Q_AdiantamentoAfterScroll(TDataSet* ds) {
    // IsEmpty is tested first, so the field is read only when there is a row. The hint follows the
    // same null test that SpeedButton7Click uses to choose between a new title and a change.
    const bool semTitulo = ds->IsEmpty() || ds->FieldByName("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    SpeedButton7->setToolTip(semTitulo ? u8("Gera Título") : u8("Modifica Título"));
}

}  // namespace purchase
