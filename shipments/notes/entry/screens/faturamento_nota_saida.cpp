/*
 * Drives the editing of an outgoing note and, in a second window, of one of its items with the
 * item's weighings. The note's row comes from MainTable through DS_Nota, while items, discounts,
 * tax lines and titles have queries of their own, reopened by the note's key after each change. A
 * detail change is written to the database first; then Atualiza_Totais computes the totals from
 * what is written and puts them in the note's row, which stays in edit until it is saved.
 * GravaNotaE saves the note before rows that refer to it are added, and can tie a further write to
 * that save. The item window is created once by the note editor, finds it again through its owner,
 * and shares the note list's current row with it.
 */
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"

#include "shipments/notes/list/nota_faturada.h"

#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/entry_grid2.h"
#include "framework/routines/audit_log.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QLocale>

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

namespace {

using namespace shipments;

// The session belongs to the same Database1 on which emTransacao opens its transaction, so
// statements run through it take part in that transaction.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
TDatabase* banco() { return DataModule_Library->Database1; }

// Blanks count as empty, but a 0 does not. Where 0 stands for "no order", the callers test for it
// separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool emEdicao(TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// A write of its own, all or nothing.
template <class F>
void emTransacao(F escrita) {
    // Only the call that opened the transaction ends it. When one is already open, the write joins
    // it and a failure is passed on, leaving the rollback to whoever opened it.
    TDatabase* db = banco();
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        escrita();
        // The transaction is looked at again because the write may have ended it itself, as
        // GeraTitulos does with its own commit; a second commit would then have nothing to end.
        if (propria && db->InTransaction()) db->Commit();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        throw;
    }
}

// A dataset's pending change written at once; on a failure the change is
// dropped and the failure goes on.
void gravaJa(TQuery* q, const std::function<void()>& junto = {}) {
    // The cached change goes to the database together with `junto`, so either both are kept or
    // neither is. After a failure the cache has to be emptied, or the refused change would be sent
    // again with the next ApplyUpdates.
    try {
        emTransacao([&] {
            q->ApplyUpdates();
            if (junto) junto();
        });
    } catch (...) {
        q->CancelUpdates();
        throw;
    }
    // The cache is marked as written only after emTransacao has returned without a failure.
    q->CommitUpdates();
}

QVariant pesquisa(const QString& sql, int resultado, int campo) {
    return F_PesquisaGlobal2->Open(sql, resultado, campo, 1, pgWordSearch);
}

// The query is closed first so that it runs again with the new value; opening a query that is
// already open would leave the old rows in place.
void reabre(TQuery* q, const char* parametro, const QVariant& valor) {
    q->Close();
    q->ParamByName(parametro)->setValue(valor);
    q->Open();
}

// Brazilian form with grouped thousands and two decimals: 1234.5 gives "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}  // namespace

// ---- the note editor

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(QWidget* owner) : TCF_Faturamento_Nota_Saida(owner) {
    // The global follows the editor created last. The destructor clears it only while it still
    // points to the object being destroyed, so a newer editor is not lost.
    F_Faturamento_Nota_Saida = this;
    Upd_Item_Saida->InsertSQL().setText(SqlInsereItem());
    Upd_Item_Saida->ModifySQL().setText(SqlAlteraItem());
    Upd_Item_Saida->DeleteSQL().setText(SqlExcluiItem());
    // With cached updates a posted row stays in memory until ApplyUpdates sends it through the
    // update object's insert, modify or delete statement.
    Q_Item_Saida->setCachedUpdates(true);
    Q_Item_Saida->setUpdateObject(Upd_Item_Saida);
    // This form of the query is provisional: FormShow sets it again once the company's kind is
    // known, and does the same with the titles' query.
    Q_Item_Saida->SQL().setText(SqlItensNota(false));
    // The computed quantity and total are numbers with decimals whatever the
    // first row holds.
    for (const char* c : {"ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
                          "VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "TIPO_UNIDADE_MEDIDA", "DESCRICAO_TIPO_UNIDADE",
                          "SEQUENCIAL_CONTA_CORRENTE", "DESCONTO", "PESO", "CODIGO_NATUREZA_OPERACAO", "ALIQUOTA_ICMS",
                          "ALIQUOTA_REDUCAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
                          "ESPECIE_VOLUME", "MARCA", "VALOR_TOTAL", "QTDE_PESAGENS"}) {
        const QString n = QString::fromLatin1(c);
        // A column is text by its prefix or by being one of the four names listed; the rest become
        // numbers, keys included. CODIGO_PRODUTO is text by name, while CODIGO_NATUREZA_OPERACAO
        // matches nothing and is a number. A new text column without either prefix has to be added
        // to this test.
        const bool texto = n.startsWith("TIPO_") || n.startsWith("DESCRICAO_") || n == u"CODIGO_UNIDADE_MEDIDA" ||
                           n == u"CODIGO_PRODUTO" || n == u"ESPECIE_VOLUME" || n == u"MARCA";
        if (texto)
            Q_Item_Saida->AddField<TStringField>(n);
        else
            Q_Item_Saida->AddField<TFloatField>(n);
    }
    Upd_Desconto_Nota->InsertSQL().setText(SqlInsereDesconto());
    Upd_Desconto_Nota->ModifySQL().setText(SqlAlteraDesconto());
    Upd_Desconto_Nota->DeleteSQL().setText(SqlExcluiDesconto());
    Q_Desconto_Nota->setCachedUpdates(true);
    Q_Desconto_Nota->setUpdateObject(Upd_Desconto_Nota);
    Q_Desconto_Nota->SQL().setText(SqlDescontos());
    Q_Total_Desconto->SQL().setText(SqlTotalDesconto());
    Q_Tributacao_Saida->SQL().setText(SqlTributacao());
    Q_Titulos->SQL().setText(SqlTitulos(false));

    // The formats are set at each opening and concern display only; a column the query does not
    // bring is passed over.
    Q_Item_Saida->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.000");
        if (TField* f = d->FindField("VALOR_TOTAL")) f->setDisplayFormat(",0.00");
        if (TField* f = d->FindField("DESCONTO")) f->setDisplayFormat("0.00");
        if (TField* f = d->FindField("VALOR_UNITARIO_PAUTA")) f->setDisplayFormat("0.000");
    };
    // The key is drawn from the sequence when the row is created, so weighings can refer to the
    // item from the start. METODO_B begins by unit with a weight of 0; the other methods begin by
    // weight and leave PESO without a value until it is typed.
    Q_Item_Saida->OnNewRecord = [this](TDataSet* d) {
        d->FieldByName("ID_ITEM_SAIDA_PRODUTO")->setValue(ProximaSequencia("KARVO_VEN.SQ_ITEM_SAIDA_PRODUTO"));
        d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
        for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"}) d->FieldByName(c)->setValue(0);
        if (calculo_faturamento == u"METODO_B") {
            d->FieldByName("PESO")->setValue(0);
            d->FieldByName("TIPO_UNIDADE_MEDIDA")->setValue("U");
        } else {
            d->FieldByName("TIPO_UNIDADE_MEDIDA")->setValue("P");
        }
    };
    // Completes the row before it is posted. PreparaItem receives the tax values as typed and
    // gives back those to be saved, so typed values and those of the ICMS group both pass through
    // `item`.
    Q_Item_Saida->BeforePost = [this](TDataSet* d) {
        ItemAntesGravar item;
        item.codigoProduto = d->FieldByName("CODIGO_PRODUTO")->Value();
        item.categoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO");
        item.cliente = valor("CODIGO_CLIENTE");
        item.valorPauta = d->FieldByName("VALOR_UNITARIO_PAUTA")->Value();
        item.natureza = d->FieldByName("CODIGO_NATUREZA_OPERACAO")->Value();
        item.aliquota = d->FieldByName("ALIQUOTA_ICMS")->Value();
        item.reducao = d->FieldByName("ALIQUOTA_REDUCAO")->Value();
        try {
            PreparaItem(sessao(), item);
        } catch (const RecusaNotaRomaneio& r) {
            // The refusal is shown here and Abort then stops the post silently, so the row stays
            // open with what was typed.
            MessageDlg(r.mensagem, mtInformation, mbOK);
            Abort();
        }
        d->FieldByName("SEQUENCIAL_PRODUTO")->setValue(item.sequencialProduto);
        // Only 'U' reads as a unit; any other content, an empty one included, is described as
        // weight.
        d->FieldByName("DESCRICAO_TIPO_UNIDADE")
            ->setValue(d->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == u"U" ? "Unidade" : "Peso");
        d->FieldByName("VALOR_UNITARIO_PAUTA")->setValue(item.valorPauta);
        d->FieldByName("CODIGO_NATUREZA_OPERACAO")->setValue(item.natureza);
        d->FieldByName("ALIQUOTA_ICMS")->setValue(item.aliquota);
        d->FieldByName("ALIQUOTA_REDUCAO")->setValue(item.reducao);
    };
    // Logs the values as posted. B_ModificaItemClick logs the same item before the window opens,
    // so the two entries give the state before and after the change.
    Q_Item_Saida->AfterPost = [this](TDataSet* d) {
        auditoria(QString::fromUtf8("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ") +
                      d->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsString() + " - Quantidade: " +
                      d->FieldByName("QUANTIDADE")->AsString() + " - Peso: " + d->FieldByName("PESO")->AsString() +
                      " - Total: " + d->FieldByName("VALOR_TOTAL")->AsString() + usuarioData(),
                  "update");
    };
    Q_Desconto_Nota->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) f->setDisplayFormat(",0.00");
    };
    // The grid lets the user type a description, and the code is derived from it. The description
    // is then rewritten from the code, so a text that matches no kind becomes 'TR' with the
    // description of 'TR'.
    Q_Desconto_Nota->BeforePost = [](TDataSet* d) {
        const QString tipo = TipoDesconto(d->FieldByName("DESCRICAO_TIPO")->AsString());
        d->FieldByName("TIPO")->setValue(tipo);
        d->FieldByName("DESCRICAO_TIPO")->setValue(DescricaoTipoDesconto(tipo));
    };
    // A discount is written as soon as its row is posted. The write must come before
    // Atualiza_Totais, which reads the discounts from the database and reopens this very query; a
    // failed write throws and leaves the totals alone.
    Q_Desconto_Nota->AfterPost = [this](TDataSet*) {
        gravaJa(Q_Desconto_Nota);
        Atualiza_Totais();
    };
    Q_Tributacao_Saida->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_DEBITADO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat("0.00");
        if (TField* f = d->FindField("ALIQUOTA")) f->setDisplayFormat("0.0000");
    };
    Q_Titulos->AfterOpen = [this](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) {
            // The first title's MASCARA decides how the whole column is shown; without titles, or
            // with an empty mask, the usual two decimals apply.
            const QString mascara = d->IsEmpty() ? QString() : d->FieldByName("MASCARA")->AsString();
            f->setDisplayFormat(mascara.isEmpty() ? QStringLiteral(",0.00") : mascara);
        }
        if (TField* f = d->FindField("VALOR_RECEBIDO")) f->setDisplayFormat("0.00");
        const bool tem = !d->IsEmpty();
        // Existing titles fill the collection and agent boxes from the first row. Setting a text
        // in code is not leaving the box, so the exit routines are called by hand to bring the
        // descriptions.
        if (tem) {
            Edit_Cobranca->setText(d->FieldByName("ID_ESPECIE_COBRANCA")->AsString());
            Edit_Agente->setText(d->FieldByName("CODIGO_REPRESENTANTE")->AsString());
            CobrancaExit();
            AgenteExit();
        }
        // Once the note has titles, the generation button, its three boxes and their look-ups are
        // disabled; an opening that finds none enables them again.
        for (QWidget* w : {static_cast<QWidget*>(B_GerarTitulos), static_cast<QWidget*>(Edit_Cobranca),
                           static_cast<QWidget*>(Edit_Agente), static_cast<QWidget*>(Edit_Condicao),
                           static_cast<QWidget*>(b_cobranca), static_cast<QWidget*>(b_agente),
                           static_cast<QWidget*>(b_condicao)})
            w->setEnabled(!tem);
    };

    b_pedido->OnClick = [this](QObject*) { PesquisaPedido(); };
    b_cliente->OnClick = [this](QObject*) { PesquisaCliente(); };
    b_categoria->OnClick = [this](QObject*) { PesquisaCategoria(); };
    b_transportadora->OnClick = [this](QObject*) { PesquisaTransportadora(); };
    DBEdit_Pedido->OnExit = [this](QObject*) { PedidoExit(); };
    DBEdit_Cliente->OnExit = [this](QObject*) { ClienteExit(); };
    DBEdit_Transportadora->OnExit = [this](QObject*) { TransportadoraExit(); };
    // Freight is part of the note's total, so leaving either freight box computes the totals
    // again.
    DBEdit_Frete->OnExit = [this](QObject*) { Atualiza_Totais(); };
    DBEdit_AliquotaFrete->OnExit = [this](QObject*) { Atualiza_Totais(); };
    B_AdicionaItem->OnClick = [this](QObject*) { B_AdicionaItemClick(); };
    B_ModificaItem->OnClick = [this](QObject*) { B_ModificaItemClick(); };
    B_ExcluiItem->OnClick = [this](QObject*) { B_ExcluiItemClick(); };
    B_AdicionaDesconto->OnClick = [this](QObject*) { B_AdicionaDescontoClick(); };
    B_ModificaDesconto->OnClick = [this](QObject*) { B_ModificaDescontoClick(); };
    B_ExcluiDesconto->OnClick = [this](QObject*) { B_ExcluiDescontoClick(); };
    B_GerarTributacao->OnClick = [this](QObject*) { B_GerarTributacaoClick(); };
    B_GerarTitulos->OnClick = [this](QObject*) { B_GerarTitulosClick(); };
    B_AdicionarTitulos->OnClick = [this](QObject*) { B_AdicionarTitulosClick(); };
    B_ModificarTitulos->OnClick = [this](QObject*) { B_ModificarTitulosClick(); };
    // A Null from the look-up means nothing was chosen and leaves the box as it is; a chosen code
    // goes through the same exit routine as a typed one. The agent and condition look-ups below
    // work alike.
    b_cobranca->OnClick = [this](QObject*) {
        const QVariant v = pesquisa(SqlPesquisaCobrancas(), 2, 1);
        if (v.isNull()) return;
        Edit_Cobranca->setText(v.toString());
        CobrancaExit();
    };
    b_agente->OnClick = [this](QObject*) {
        const QVariant v = pesquisa(SqlPesquisaAgentes(), 2, 1);
        if (v.isNull()) return;
        Edit_Agente->setText(v.toString());
        AgenteExit();
    };
    b_condicao->OnClick = [this](QObject*) {
        const QVariant v = pesquisa(SqlPesquisaCondicoes(valor("CODIGO_CLIENTE")), 2, 1);
        if (v.isNull()) return;
        Edit_Condicao->setText(v.toString());
        CondicaoExit();
    };
    Edit_Cobranca->OnExit = [this](QObject*) { CobrancaExit(); };
    Edit_Agente->OnExit = [this](QObject*) { AgenteExit(); };
    Edit_Condicao->OnExit = [this](QObject*) { CondicaoExit(); };
    // F3 opens the box's look-up.
    for (auto [e, b] : {std::pair<QWidget*, TSpeedButton*>{DBEdit_Pedido, b_pedido},
                        {DBEdit_Cliente, b_cliente},
                        {DBEdit_Categoria, b_categoria},
                        {DBEdit_Transportadora, b_transportadora},
                        {Edit_Cobranca, b_cobranca},
                        {Edit_Agente, b_agente},
                        {Edit_Condicao, b_condicao}})
        ui::control(e)->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            // The key respects the button's state, so a look-up disabled with the header cannot be
            // reached through F3 either.
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    DBGrid_Titulos->OnDblClick = [this](QObject*) {
        if (B_ModificarTitulos->isEnabled()) B_ModificarTitulosClick();
    };
    // The grids' menus click a button only when it is enabled; the discounts'
    // "Modifica" edits at once.
    auto menu = [this](QWidget* grade, const char* nome) {
        auto* m = new TPopupMenu(this);
        m->setObjectName(nome);
        ui::setPopupMenu(grade, m);
        return m;
    };
    auto item = [](TPopupMenu* m, const char* nome, const char* texto, const char* atalho, TSpeedButton* b) {
        TMenuItem* i = fw::menuItem(m, nome, QString::fromUtf8(texto), atalho);
        i->OnClick = [b](QObject*) {
            if (b->isEnabled()) b->Click();
        };
        return i;
    };
    TPopupMenu* itens = menu(DBGrid_Itens, "PopupMenu_Itens");
    item(itens, "AdicionaItem1", "Adiciona", "", B_AdicionaItem);
    item(itens, "ModificaItem1", "Modifica", "", B_ModificaItem);
    item(itens, "ExcluiItem1", "Exclui", "", B_ExcluiItem);
    TPopupMenu* descontos = menu(DBGrid_Descontos, "PopupMenu_Descontos");
    item(descontos, "AdicionaDesconto1", "Adiciona", "Ins", B_AdicionaDesconto);
    fw::menuItem(descontos, "ModificaDesconto1", "Modifica", "Enter")->OnClick = [this](QObject*) {
        B_ModificaDescontoClick();
    };
    item(descontos, "ExcluiDesconto1", "Exclui", "Ctrl+Del", B_ExcluiDesconto);
    TPopupMenu* titulos = menu(DBGrid_Titulos, "PopupMenu_Titulos");
    item(titulos, "GerarTitulos1", "Gerar Títulos", "Ctrl+G", B_GerarTitulos);
    item(titulos, "AdicionarTitulos1", "Adicionar Títulos", "Ins", B_AdicionarTitulos);
    item(titulos, "ModificarTitulos1", "Modificar Títulos", "Enter", B_ModificarTitulos);
    DBGrid_Itens->OnTitleClick = [this](TColumn* c) { CliqueTituloGrid(DBGrid_Itens, c); };
    // The total's query is first opened by FormShow. Until then a change of page has no note to
    // read for and does nothing.
    PageControl1->OnChange = [this](QObject*) {
        if (Q_Total_Desconto->Active()) AbreDescontos();
    };
    // The item window lives as long as this editor and is reused for each item. This editor must
    // be its owner, because nota() gets back to it through Owner().
    F_Faturamento_Nota_Saida_Item = TForm::Create<TF_Faturamento_Nota_Saida_Item>(this);
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() {
    if (F_Faturamento_Nota_Saida == this) F_Faturamento_Nota_Saida = nullptr;
}

void TF_Faturamento_Nota_Saida::FormDestroy(QObject* Sender) {
    TCF_Faturamento_Nota_Saida::FormDestroy(Sender);
    // The item window is freed here and its global emptied, so nothing reaches it after the note
    // editor is gone.
    if (F_Faturamento_Nota_Saida_Item) {
        F_Faturamento_Nota_Saida_Item->Free();
        F_Faturamento_Nota_Saida_Item = nullptr;
    }
}

// The list may not exist, so callers test the result before using it.
TF_Nota_Faturada* TF_Faturamento_Nota_Saida::lista() const { return F_Nota_Faturada; }

QVariant TF_Faturamento_Nota_Saida::valor(const char* campo) const {
    TDataSet* d = DS_Nota->DataSet();
    if (!d || !d->Active()) return {};
    TField* f = d->FindField(campo);
    return f ? f->Value() : QVariant();
}

// Writing a value puts the note in edit when it is not there yet. Code that merely reacts to
// leaving a box therefore checks editando() first, so that moving through the form does not open
// the note for change.
void TF_Faturamento_Nota_Saida::poe(const char* campo, const QVariant& v) {
    TDataSet* d = DS_Nota->DataSet();
    if (!d) return;
    if (!emEdicao(d)) d->Edit();
    d->FieldByName(campo)->setValue(v);
}

bool TF_Faturamento_Nota_Saida::editando() const { return emEdicao(DS_Nota->DataSet()); }

// The date is the database server's, not the workstation's, so entries made on different machines
// agree.
QString TF_Faturamento_Nota_Saida::usuarioData() const {
    return QString::fromUtf8(" - Usuário: ") + UsuarioAtual() + " - Data: " +
           DataHoraServidor().date().toString("dd/MM/yyyy");
}

void TF_Faturamento_Nota_Saida::auditoria(const QString& texto, const char* acao) {
    RegistraLogAuditoria(texto, QLatin1String(acao), QStringLiteral("F_Faturamento_Nota_Saida"));
}

// Edits become read-only, buttons and dates disabled, the discounts' grid
// read-only, so that HabilitaControles undoes it.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (TDBEdit* e : {DBEdit_Frete, DBEdit_AliquotaFrete, DBEdit_Numero, DBEdit_Pedido, DBEdit_Cliente, DBEdit_Categoria})
        e->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(B_AdicionaItem), static_cast<QWidget*>(B_ModificaItem),
                       static_cast<QWidget*>(B_ExcluiItem), static_cast<QWidget*>(DBDateEdit_Emissao),
                       static_cast<QWidget*>(DBDateEdit_Saida), static_cast<QWidget*>(b_pedido),
                       static_cast<QWidget*>(b_cliente), static_cast<QWidget*>(b_categoria),
                       static_cast<QWidget*>(B_AdicionaDesconto), static_cast<QWidget*>(B_ModificaDesconto),
                       static_cast<QWidget*>(B_ExcluiDesconto)})
        w->setEnabled(false);
    DBGrid_Descontos->setReadOnly(true);
}

// The order matters: the first box, the dataset and the locked state are set before the inherited
// FormShow runs. The configuration and the company's kind are read before the detail queries are
// opened, since both the SQL and the totals depend on them.
void TF_Faturamento_Nota_Saida::FormShow(QObject* Sender) {
    FirstTabField = DBEdit_Numero;
    DS_Nota->setDataSet(MainTable);
    DesabilitaAlteracoes();
    TCF_Faturamento_Nota_Saida::FormShow(Sender);
    DBGrid_Titulos->Columns[5]->setTitleCaption(RetornaConfiguracao("plano_contas_unificado").toInt() == 1
                                               ? QString::fromUtf8("Conta Contábil")
                                               : QStringLiteral("Empenho"));
    calculo_faturamento = RetornaConfiguracao("calculo_faturamento").toString();
    frigOuSoap = FrigOuSoap(RamoDaEmpresa(sessao(), valor("CODIGO_EMPRESA")));
    // Both queries are closed before their text is replaced, because the form of the SQL depends
    // on whether the company is FRIG or SOAP.
    Q_Item_Saida->Close();
    Q_Item_Saida->SQL().setText(SqlItensNota(frigOuSoap));
    Q_Titulos->Close();
    Q_Titulos->SQL().setText(SqlTitulos(frigOuSoap));
    AbreItens();
    AbreTributacao();
    AbreDescontos();
    AbreTitulos();
    DBEdit_Esp->setEnabled(!frigOuSoap);
    DBEdit_Serie->setEnabled(!frigOuSoap);
    const QVariant condicao = valor("SEQUENCIAL_CONDICAO_PAGAMENTO");
    Label_Condicao->setCaption({});
    // The note keeps the condition's internal key while the box works with its visible code, so
    // the code and description are looked up; "0" in the box stands for no condition.
    if (vazio(condicao)) {
        Edit_Condicao->setText("0");
    } else {
        auto q = sessao().prepare("SELECT CODIGO_CONDICAO_PAGAMENTO, DESCRICAO FROM KARVO_VEN.CONDICAO_PAGAMENTO "
                                  "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C");
        q->bind("C", condicao);
        q->execute();
        if (q->next()) {
            Edit_Condicao->setText(q->value(0).toString());
            Label_Condicao->setCaption(q->value(1).toString());
        }
    }
    // Remembering the number the note came with lets PedidoExit tell a changed order from a box
    // that was merely passed through.
    numeroPedidoAnterior_ = valor("NUMERO_PEDIDO");
    PageControl1->setActivePage(TabSheet_Itens);
    const ContextoRomaneio& c = ContextoAtual();
    // The form has been locked above and is opened again only for a resale or distribution context
    // in which nothing was distributed yet. A missing list or a closed Q_Distribuido counts as
    // nothing distributed. Once a quantity was distributed, only the exit button is enabled here.
    if (c.revendaOuDistribuicao()) {
        const bool distribuido = lista() && lista()->Q_Distribuido->Active() &&
                                 lista()->Q_Distribuido->FieldByName("QUANTIDADE")->AsInteger() > 0;
        if (!distribuido) {
            HabilitaControles(this, true);
            DBGrid_Descontos->setReadOnly(false);
            // HabilitaControles has just opened the whole form, so the display-only boxes are made
            // read-only again after it.
            for (TDBEdit* e : Exibicao) e->setReadOnly(true);
        } else {
            B_Sair->setEnabled(true);
        }
    }
    // The seal boxes appear only when the company's parameter is exactly 1; a Null converts to 0
    // and hides them.
    const bool selo =
        sessao()
            .scalar("SELECT UTILIZA_SELO_FISCAL FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                    {{"E", valor("CODIGO_EMPRESA")}})
            .toInt() == 1;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit_SeloNumero), static_cast<QWidget*>(DBEdit_SeloDigito),
                       static_cast<QWidget*>(DBEdit_SeloSerie), static_cast<QWidget*>(Label_Selo),
                       static_cast<QWidget*>(Label_SeloSerie)})
        w->setVisible(selo);
    // Totals are a note's: its computed columns read only.
    for (TDBEdit* e : {DBEdit_Esp, DBEdit_Serie})
        if (frigOuSoap) e->setColor(clBtnFace);
}

void TF_Faturamento_Nota_Saida::AbreItens() {
    reabre(Q_Item_Saida, "SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
}

// The rows and their sum come from two queries, so they are reopened together; otherwise the label
// could show a sum that does not match the grid.
void TF_Faturamento_Nota_Saida::AbreDescontos() {
    reabre(Q_Desconto_Nota, "SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
    reabre(Q_Total_Desconto, "SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
    Label_TotalDesconto->setCaption(moeda(Q_Total_Desconto->FieldByName("TOTAL_DESCONTO")->AsFloat()));
}

void TF_Faturamento_Nota_Saida::AbreTributacao() {
    reabre(Q_Tributacao_Saida, "SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
}

// This query takes two parameters, and both must be set between closing and opening, which is why
// reabre does not serve here.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
    Q_Titulos->Close();
    Q_Titulos->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
    Q_Titulos->ParamByName("SEQUENCIAL_PEDIDO")->setValue(valor("SEQUENCIAL_PEDIDO"));
    Q_Titulos->Open();
}

// Saves the note and runs `escrita` with it. If the note is in edit, the write is hooked to the
// commit event of the save; if not, there is nothing to save and it runs in a transaction of its
// own. Without an `escrita` this is simply a save that returns to edit.
void TF_Faturamento_Nota_Saida::GravaNotaE(const std::function<void()>& escrita) {
    if (editando()) {
        TCommitEvent antes = OnCommit;
        // The previous handler is put back when the block is left, even if Grava throws. Otherwise
        // a later save of the note would run this write again.
        struct Restaura {
            TF_Faturamento_Nota_Saida* f;
            TCommitEvent h;
            ~Restaura() { f->OnCommit = h; }
        } restaura{this, antes};
        // The handler already installed runs first, and the further write only for a `tipo` of 0.
        // Both functions are captured by copy, because OnCommit itself is being replaced.
        OnCommit = [antes, escrita](int tipo) {
            if (antes) antes(tipo);
            if (tipo == 0 && escrita) escrita();
        };
        Grava();
        // Grava ends the edit, so the note is opened again and the user goes on typing as before.
        // If the save fails, the exception skips this line.
        DS_Nota->DataSet()->Edit();
        return;
    }
    if (escrita) emTransacao(escrita);
}

// CalculaTotais reads items, discounts and tax lines as written, so pending detail changes must be
// in the database before this is called; only the freight is taken as typed. The results go into
// the note's row and are stored with its next save.
void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    EntradaTotais e;
    e.nota = valor("SEQUENCIAL_NOTA_SAIDA");
    e.frigOuSoap = frigOuSoap;
    e.calculoFaturamento = calculo_faturamento;
    e.frete = valor("FRETE").toDouble();
    e.categoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO");
    const TotaisNota t = CalculaTotais(sessao(), e);
    AbreDescontos();
    poe("VALOR_TOTAL", t.total);
    poe("TOTAL_PRODUTOS", t.produtos);
    poe("QUANTIDADE_VOLUMES", t.volumes);
}

// ---- header

void TF_Faturamento_Nota_Saida::PesquisaPedido() {
    const QVariant v = pesquisa(SqlPesquisaPedidos(ContextoAtual().SEQUENCIAL_ROMANEIO), 1, 3);
    if (v.isNull()) return;
    poe("NUMERO_PEDIDO", v);
    PedidoExit();
}

// Brings the order's key and category into the note. A found order fixes the category and closes
// its box; with an empty or unknown number the category becomes 0 and may be chosen by hand.
void TF_Faturamento_Nota_Saida::PedidoExit() {
    const QVariant numero = valor("NUMERO_PEDIDO");
    auto categoria = [this](bool aberta) {
        DBEdit_Categoria->setEnabled(aberta);
        b_categoria->setEnabled(aberta);
    };
    if (vazio(numero)) {
        if (!editando()) return;
        poe("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        poe("DESCRICAO_CATEGORIA", QString());
        categoria(true);
        return;
    }
    const ContextoRomaneio& c = ContextoAtual();
    // This check comes before the comparison with the previous number, so a FRIG or SOAP order
    // outside the shipment is refused each time the box is left, even when its number has not
    // changed.
    if (frigOuSoap && !PedidoNoRomaneio(sessao(), numero, c.SEQUENCIAL_ROMANEIO)) {
        MessageDlg(QString::fromUtf8("O Pedido digitado não consta no Romaneio a ser Faturado !!!"), mtCustom, mbOK);
        // The focus is moved before Abort, since Abort leaves the method by an exception.
        DBEdit_Pedido->setFocus();
        Abort();
    }
    // An unchanged number ends here: leaving the box with 1520 when the note already had 1520
    // reads no order and keeps the category as it stands.
    if (numero.toString() == numeroPedidoAnterior_.toString()) return;
    numeroPedidoAnterior_ = numero;
    if (auto p = PedidoPorNumero(sessao(), numero, c.CODIGO_EMPRESA)) {
        poe("SEQUENCIAL_PEDIDO", p->sequencial);
        poe("SEQUENCIAL_CATEGORIA_PEDIDO", p->categoria);
        poe("DESCRICAO_CATEGORIA", p->descricaoCategoria);
        categoria(false);
    } else {
        poe("SEQUENCIAL_PEDIDO", 0);
        poe("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        poe("DESCRICAO_CATEGORIA", QString());
        categoria(true);
    }
}

void TF_Faturamento_Nota_Saida::PesquisaCliente() {
    const QVariant pedido = valor("SEQUENCIAL_PEDIDO");
    // The order's key is tested for 0 as well as for empty, because PedidoExit writes 0 when the
    // number matches no order; such a note lists clients without regard to a representative.
    const bool porRepresentante = calculo_faturamento != u"METODO_C" && !vazio(pedido) && pedido.toDouble() != 0;
    const QVariant v = pesquisa(SqlPesquisaClientes(pedido, porRepresentante), 3, 1);
    if (v.isNull()) return;
    poe("CODIGO_CLIENTE", v);
    ClienteExit();
}

// The blocked client is refused even when the note is not in edit, while the name is fetched only
// in edit, since poe would otherwise open the note for change.
void TF_Faturamento_Nota_Saida::ClienteExit() {
    const QVariant cliente = valor("CODIGO_CLIENTE");
    if (vazio(cliente)) return;
    if (ClienteBloqueado(sessao(), cliente)) {
        MessageDlg(QString::fromUtf8("Não é possível realizar esta operação com um cliente bloqueado !"), mtError, mbOK);
        DBEdit_Cliente->setFocus();
        Abort();
    }
    if (!editando()) return;
    poe("RAZAO_SOCIAL", sessao().scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                        {{"C", cliente}}));
}

void TF_Faturamento_Nota_Saida::PesquisaCategoria() {
    const QVariant v = pesquisa(SqlPesquisaCategorias(), 2, 1);
    if (v.isNull()) return;
    poe("SEQUENCIAL_CATEGORIA_PEDIDO", v);
    poe("DESCRICAO_CATEGORIA",
        sessao().scalar("SELECT DESCRICAO FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                        {{"C", v}}));
    // Choosing a category goes straight on to adding an item, which also saves the note first.
    B_AdicionaItemClick();
}

void TF_Faturamento_Nota_Saida::PesquisaTransportadora() {
    const QVariant v = pesquisa(SqlPesquisaTransportadoras(), 2, 1);
    if (v.isNull()) return;
    poe("SEQUENCIAL_TRANSPORTADORA", v);
    TransportadoraExit();
}

void TF_Faturamento_Nota_Saida::TransportadoraExit() {
    if (!editando()) return;
    poe("RAZAO_SOCIAL_TRANSPORTADORA",
        sessao().scalar("SELECT RAZAO_SOCIAL FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T",
                        {{"T", valor("SEQUENCIAL_TRANSPORTADORA")}}));
}

// ---- items

void TF_Faturamento_Nota_Saida::B_AdicionaItemClick() {
    // The entry is logged before the note is saved and the item window opens, so it records the
    // attempt with the note's total before the new item.
    auditoria(QString::fromUtf8("(Inclusão - Itens NF) - Nota Saída: ") + valor("NOTA_SAIDA").toString() +
                  " - Valor Total: " + valor("VALOR_TOTAL").toString() + usuarioData(),
              "insert");
    // The note is saved first because the new item carries its key. Only then is the item window
    // given the dataset and asked for a new record.
    GravaNotaE();
    F_Faturamento_Nota_Saida_Item->DS_Item->setDataSet(Q_Item_Saida);
    F_Faturamento_Nota_Saida_Item->NovoRegistro(Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
    // Under METODO_B the note's weights are computed from its items by a routine that commits, so
    // the item must already be written; the list is then reloaded to show them. Deleting an item
    // ends the same way.
    if (calculo_faturamento == u"METODO_B") {
        CalculaPesoB(sessao(), valor("SEQUENCIAL_NOTA_SAIDA"));
        if (lista()) lista()->Ativa_Query(ContextoAtual().SEQUENCIAL_ROMANEIO);
    }
}

void TF_Faturamento_Nota_Saida::B_ModificaItemClick() {
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty()) return;
    auditoria(QString::fromUtf8("(Alteração - Itens NF) - ID Item Saida Produto: ") +
                  Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsString() + " - Quantidade: " +
                  Q_Item_Saida->FieldByName("QUANTIDADE")->AsString() + " - Peso: " +
                  Q_Item_Saida->FieldByName("PESO")->AsString() + " - Total: " +
                  Q_Item_Saida->FieldByName("VALOR_TOTAL")->AsString() + usuarioData(),
              "update");
    // The shared item window is tied to this query before the record is opened, as its boxes and
    // its valor read through DS_Item.
    F_Faturamento_Nota_Saida_Item->DS_Item->setDataSet(Q_Item_Saida);
    F_Faturamento_Nota_Saida_Item->AlteraRegistro(Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::B_ExcluiItemClick() {
    if (!Q_Item_Saida->Active() || Q_Item_Saida->IsEmpty()) return;
    auditoria(QString::fromUtf8("(Exclusão - Itens NF [Antes]) - ID Item Saida Produto: ") +
                  Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsString() + " - Quantidade: " +
                  Q_Item_Saida->FieldByName("QUANTIDADE")->AsString() + " - Peso: " +
                  Q_Item_Saida->FieldByName("PESO")->AsString() + " - Total: " +
                  Q_Item_Saida->FieldByName("VALOR_TOTAL")->AsString() + usuarioData(),
              "delete");
    // The key is read now and captured by value, because the row is no longer the current one when
    // the commit event runs.
    const QVariant item = Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO")->Value();
    const bool liberaLotes = frigOuSoap && ContextoAtual().revendaOuDistribuicao();
    TF_Faturamento_Nota_Saida_Item* e = F_Faturamento_Nota_Saida_Item;
    // The item's weighings and, when distributed, its batches go with it.
    e->OnCommit = [item, liberaLotes](int tipo) {
        // Only a `tipo` of 1 triggers the clean-up, unlike the note's save in GravaNotaE, which
        // acts on 0.
        if (tipo != 1) return;
        // The item's weighings are rows of this table. For FRIG or SOAP in a resale or
        // distribution context, the order's batches marked with this item are also released, so
        // they can be distributed again.
        sessao().execute("DELETE FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :I", {{"I", item}});
        if (liberaLotes)
            sessao().execute("UPDATE KARVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                             "WHERE ID_ITEM_SAIDA_PRODUTO = :I AND DISTRIBUIDO = 1",
                             {{"I", item}});
    };
    struct Restaura {
        TF_Faturamento_Nota_Saida_Item* e;
        // The item window outlives this deletion. An empty handler is left in place so that a
        // later commit there does not repeat the clean-up for this item.
        ~Restaura() { e->OnCommit = [](int) {}; }
    } restaura{e};
    e->ExcluiRegistro(Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
    if (calculo_faturamento == u"METODO_B") {
        CalculaPesoB(sessao(), valor("SEQUENCIAL_NOTA_SAIDA"));
        if (lista()) lista()->Ativa_Query(ContextoAtual().SEQUENCIAL_ROMANEIO);
    }
}

// ---- discounts

void TF_Faturamento_Nota_Saida::B_AdicionaDescontoClick() {
    // As with items, the note is saved before a row with its key is added. The discount itself is
    // written when the grid posts the row, through the AfterPost handler.
    GravaNotaE();
    Q_Desconto_Nota->Append();
    Q_Desconto_Nota->FieldByName("ID_NOTA_SAIDA_DESCONTO")->setValue(ProximaSequencia("KARVO_MAT.SQ_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
    Q_Desconto_Nota->FieldByName("TIPO")->setValue("PR");
    Q_Desconto_Nota->FieldByName("DESCRICAO_TIPO")->setValue("Promocional");
    DBGrid_Descontos->setFocus();
}

void TF_Faturamento_Nota_Saida::B_ModificaDescontoClick() {
    if (Q_Desconto_Nota->IsEmpty()) return;
    Q_Desconto_Nota->Edit();
    DBGrid_Descontos->setFocus();
}

void TF_Faturamento_Nota_Saida::B_ExcluiDescontoClick() {
    if (Q_Desconto_Nota->IsEmpty()) return;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    Q_Desconto_Nota->Delete();
    // Deleting does not raise AfterPost, so the write and the new totals are called for here.
    gravaJa(Q_Desconto_Nota);
    Atualiza_Totais();
}

// ---- taxes

void TF_Faturamento_Nota_Saida::B_GerarTributacaoClick() {
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    // The tax lines are generated along with the note's save, so they are built from the header as
    // it now stands. The key is copied beforehand and does not depend on the dataset's state
    // during the save.
    GravaNotaE([nota] { GeraTributacao(sessao(), nota); });
    AbreTributacao();
    // The database's functions are asked only after the tax lines exist, and the description is
    // cut to 20 characters. The totals follow last, because IPI and ICMS substitution come from
    // those lines.
    poe("CODIGO_NATUREZA_OPERACAO", sessao().scalar("SELECT KARVO_VEN.CODIGO_NATUREZA(:N) FROM DUAL", {{"N", nota}}));
    poe("DESCRICAO_NATUREZA_OPERACAO",
        sessao().scalar("SELECT SUBSTR(KARVO_VEN.DESCRICAO_NATUREZA(:N), 1, 20) FROM DUAL", {{"N", nota}}));
    Atualiza_Totais();
}

// ---- titles

void TF_Faturamento_Nota_Saida::CobrancaExit() {
    const QString t = Edit_Cobranca->Text().trimmed();
    if (t.isEmpty() || t == u"0") return;
    Label_Cobranca->setCaption(
        sessao()
            .scalar("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                    {{"E", CodigoInteiro(t)}})
            .toString());
}

void TF_Faturamento_Nota_Saida::AgenteExit() {
    const QString t = Edit_Agente->Text().trimmed();
    if (t.isEmpty() || t == u"0") return;
    Label_Agente->setCaption(
        sessao()
            .scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                    {{"R", CodigoInteiro(t)}})
            .toString());
}

// The condition's code is bound as text, whereas the collection and agent codes pass through
// CodigoInteiro as whole numbers.
void TF_Faturamento_Nota_Saida::CondicaoExit() {
    const QString t = Edit_Condicao->Text().trimmed();
    if (t.isEmpty() || t == u"0") return;
    Label_Condicao->setCaption(
        sessao()
            .scalar("SELECT DESCRICAO FROM KARVO_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :C", {{"C", t}})
            .toString());
}

void TF_Faturamento_Nota_Saida::B_GerarTitulosClick() {
    QVariant condicao;
    QVariant agente, cobranca;
    try {
        agente = CodigoInteiro(Edit_Agente->Text());
        cobranca = CodigoInteiro(Edit_Cobranca->Text());
        condicao = VerificaGeracaoTitulos(sessao(), agente, cobranca, Edit_Condicao->Text());
    } catch (const RecusaTitulo& r) {
        MessageDlg(r.mensagem, mtWarning, mbOK);
        TEdit* e = r.campo == CampoTitulo::Agente ? Edit_Agente : r.campo == CampoTitulo::Cobranca ? Edit_Cobranca
                                                                                                   : Edit_Condicao;
        // The page is brought to the front before the focus is set, as a box on a hidden page
        // cannot take it.
        PageControl1->setActivePage(TabSheet_Titulos);
        e->setFocus();
        Abort();
    } catch (const RecusaNotaRomaneio& r) {
        MessageDlg(r.mensagem, mtWarning, mbOK);
        Abort();
    }
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    // The checked values are captured by copy, with the condition as its key rather than the code
    // typed. Reopening the titles afterwards fills the grid and, through AfterOpen, locks the
    // generation boxes.
    GravaNotaE([=] { GeraTitulos(sessao(), nota, agente, cobranca, condicao); });
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::abreTituloReceber(bool novo) {
    auto* l = TForm::Create<TF_Titulo_Receber_Novo>(this);
    // The titles window is freed and its global emptied on leaving the method, including when
    // something below throws.
    struct Libera {
        TF_Titulo_Receber_Novo* l;
        ~Libera() {
            l->Free();
            F_Titulo_Receber_Novo = nullptr;
        }
    } libera{l};
    l->avulsa = false;
    l->F_Nota_Faturada = lista();
    l->notaFaturada = valor("SEQUENCIAL_NOTA_SAIDA");
    l->pedidoFaturado = valor("SEQUENCIAL_PEDIDO");
    l->F_Faturamento_Nota_Saida = this;
    l->Q_Empresa->Close();
    l->Q_Empresa->Open();
    TQuery* q = l->Q_Titulo_Receber;
    q->Close();
    // A new title takes the note's company and opens with key 0; an existing one takes both
    // company and key from the current row of the titles' grid, which must therefore not be empty.
    q->ParamByName("EMPRESA")->setValue(novo ? valor("CODIGO_EMPRESA") : Q_Titulos->FieldByName("CODIGO_EMPRESA")->Value());
    q->ParamByName("CHAVE")->setValue(novo ? QVariant(0) : Q_Titulos->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
    q->Open();
    l->Detalhe->AdrockDBRadioGroup1->setEnabled(false);
    l->Detalhe->B_Novo->setVisible(false);
    l->Detalhe->Novo1->setVisible(false);
    if (novo) {
        const auto depois = q->AfterInsert;
        // Both codes are read before the window opens, so a code that is not a whole number is
        // refused before a title is started.
        const QVariant cobranca = CodigoInteiro(Edit_Cobranca->Text()), agente = CodigoInteiro(Edit_Agente->Text());
        // The handler must be in place before B_Novo is clicked below. The window's own handler
        // runs first, so the note's values written after it prevail.
        q->AfterInsert = [this, depois, cobranca, agente](TDataSet* d) {
            if (depois) depois(d);
            d->FieldByName("CODIGO_CLIENTE")->setValue(valor("CODIGO_CLIENTE"));
            d->FieldByName("CODIGO_EMPRESA")->setValue(valor("CODIGO_EMPRESA"));
            d->FieldByName("DATA_EMISSAO")->setValue(valor("DATA_EMISSAO"));
            d->FieldByName("ORIGEM")->setValue("F");
            auto e = sessao().prepare("SELECT E.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_ESPECIE, E.CODIGO_EMPENHO "
                                      "FROM KARVO_FIN.ESPECIE_COBRANCA E LEFT JOIN KARVO_FIN.ESPECIE_TITULO T "
                                      "ON T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO "
                                      "WHERE E.ID_ESPECIE_COBRANCA = :E");
            e->bind("E", cobranca);
            e->execute();
            // The title kind and account code come from the collection kind; when it is not found,
            // the fields stay as the earlier handler left them.
            if (e->next()) {
                d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(e->value(0));
                if (TField* f = d->FindField("CODIGO_ESPECIE")) f->setValue(e->value(1));
                d->FieldByName("CODIGO_EMPENHO")->setValue(e->value(2));
            }
            d->FieldByName("CODIGO_REPRESENTANTE")->setValue(agente);
            d->FieldByName("ID_ESPECIE_COBRANCA")->setValue(cobranca);
            if (frigOuSoap) {
                d->FieldByName("VALOR")->setValue(valor("VALOR_TOTAL"));
                // The new title proposes the note's whole total and a number made of the note and
                // a counter. Note 4512 without titles gives "4512-1"; with titles whose CONTADOR
                // is 3 it gives "4512-3". Only the FRIG and SOAP form of the query brings that
                // column.
                const int contador = Q_Titulos->IsEmpty() ? 1 : Q_Titulos->FieldByName("CONTADOR")->AsInteger();
                d->FieldByName("NUMERO_TITULO")->setValue(valor("NOTA_SAIDA").toString() + "-" + QString::number(contador));
            }
        };
        l->B_Novo->Click();
    } else {
        l->B_Altera->Click();
    }
}

void TF_Faturamento_Nota_Saida::B_AdicionarTitulosClick() {
    // A note still being inserted is saved first, so the title can refer to it; a note merely in
    // edit is not saved here.
    if (DS_Nota->DataSet() && DS_Nota->DataSet()->State() == dsInsert) GravaNotaE();
    try {
        // A single title needs agent and collection kind but no payment condition, so a fixed "1"
        // is passed for it. The condition is checked last, so a refusal about it means the other
        // two are set, and it is ignored.
        VerificaGeracaoTitulos(sessao(), CodigoInteiro(Edit_Agente->Text()), CodigoInteiro(Edit_Cobranca->Text()),
                               QStringLiteral("1"));
    } catch (const RecusaTitulo& r) {
        if (r.campo != CampoTitulo::Condicao) {
            MessageDlg(r.mensagem, mtWarning, mbOK);
            (r.campo == CampoTitulo::Agente ? Edit_Agente : Edit_Cobranca)->setFocus();
            Abort();
        }
    } catch (const RecusaNotaRomaneio& r) {
        MessageDlg(r.mensagem, mtWarning, mbOK);
        Abort();
    }
    abreTituloReceber(true);
    if (lista()) MainTable = lista()->Q_Nota_Fiscal;
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::B_ModificarTitulosClick() {
    if (!Q_Titulos->Active() || Q_Titulos->IsEmpty()) return;
    abreTituloReceber(false);
    if (lista()) MainTable = lista()->Q_Nota_Fiscal;
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::FormClose(QObject* Sender, TCloseAction& Action) {
    TCF_Faturamento_Nota_Saida::FormClose(Sender, Action);
    // The inherited close may refuse; the window then stays open and nothing below may run.
    if (Action == caNone) return;
    if (emEdicao(Q_Desconto_Nota)) {
        // Posting a half-typed discount writes it and computes the totals through AfterPost, which
        // puts the note in edit. The note is therefore saved afterwards, or the new totals would
        // be lost with the window.
        Q_Desconto_Nota->Post();
        if (editando()) Grava();
    }
    if (lista()) {
        lista()->novo_registro = 0;
        // The list is reloaded after the last save so that it shows the note as written.
        lista()->Ativa_Query(ContextoAtual().SEQUENCIAL_ROMANEIO);
    }
}

// ---- the item editor

TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(QWidget* owner) : TCF_Faturamento_Nota_Saida_Item(owner) {
    F_Faturamento_Nota_Saida_Item = this;
    Upd_Pesagens->InsertSQL().setText(SqlInserePesagem());
    Upd_Pesagens->ModifySQL().setText(SqlAlteraPesagem());
    Upd_Pesagens->DeleteSQL().setText(SqlExcluiPesagem());
    Q_Pesagens->SQL().setText(SqlPesagens());
    Q_Pesagens->setCachedUpdates(true);
    Q_Pesagens->setUpdateObject(Upd_Pesagens);
    Q_Pesagens->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("PESO")) f->setDisplayFormat(",0.000");
    };
    Q_Pesagens->BeforePost = [this](TDataSet* d) {
        // The weight before the change is kept while the row still has it: 0 for a new weighing,
        // so its full weight counts, otherwise the value before the edit. gravaPesagem needs it
        // after the post to find the difference.
        pesoAntes_ = d->State() == dsInsert ? 0 : d->FieldByName("PESO")->OldValue().toDouble();
    };
    Q_Pesagens->AfterPost = [this](TDataSet*) { gravaPesagem(); };
    for (TDBEdit* e : {DBEdit_Quantidade, DBEdit_ValorUnitario, DBEdit_Desconto, DBEdit_Peso})
        e->OnExit = [this](QObject*) { CalculaTotal(); };
    DBRadioGroup_Unidade->OnClick = [this](QObject*) { CalculaTotal(); };
    DBEdit_Produto->OnExit = [this](QObject*) { ProdutoExit(); };
    b_produto->OnClick = [this](QObject*) { PesquisaProduto(); };
    DBEdit_Produto->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_produto->isEnabled()) b_produto->Click();
    };
    B_AdicionaPesagem->OnClick = [this](QObject*) { B_AdicionaPesagemClick(); };
    B_ModificaPesagem->OnClick = [this](QObject*) { B_ModificaPesagemClick(); };
    B_ExcluiPesagem->OnClick = [this](QObject*) { B_ExcluiPesagemClick(); };
}

TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item() {
    if (F_Faturamento_Nota_Saida_Item == this) F_Faturamento_Nota_Saida_Item = nullptr;
}

// The result is null when the owner is not the note editor, so callers test it.
TF_Faturamento_Nota_Saida* TF_Faturamento_Nota_Saida_Item::nota() const {
    return qobject_cast<TF_Faturamento_Nota_Saida*>(Owner());
}

QVariant TF_Faturamento_Nota_Saida_Item::valor(const char* campo) const {
    TDataSet* d = DS_Item->DataSet();
    return d && d->Active() ? d->FieldByName(campo)->Value() : QVariant();
}

// Unlike the note editor's poe, this does not test for a dataset: DS_Item must have been given one
// before the window is used.
void TF_Faturamento_Nota_Saida_Item::poe(const char* campo, const QVariant& v) {
    TDataSet* d = DS_Item->DataSet();
    if (!emEdicao(d)) d->Edit();
    d->FieldByName(campo)->setValue(v);
}

void TF_Faturamento_Nota_Saida_Item::FormShow(QObject* Sender) {
    // The company comes from the list's current note; without a list no branch matches and the
    // window keeps its usual layout. FRIG hides the weighings and shortens the window.
    TF_Faturamento_Nota_Saida* n = nota();
    const bool frig = n && RamoDaEmpresa(sessao(), F_Nota_Faturada ? F_Nota_Faturada->Q_Nota_Fiscal->FieldByName(
                                                                         "CODIGO_EMPRESA")
                                                                         ->Value()
                                                                   : QVariant()) == u"FRIG";
    GroupBox_Pesagens->setVisible(!frig);
    if (frig) {
        resize(width(), 218);
        DBEdit_Peso->setColor(clWindow);
    }
    // The product of an existing item cannot be changed, so its box is closed and typing begins at
    // the quantity. This has to be settled before the inherited FormShow, since it chooses the
    // first box.
    const bool alterando = MainTable && MainTable->State() == dsEdit;
    DBEdit_Produto->setEnabled(!alterando);
    b_produto->setEnabled(!alterando);
    FirstTabField = alterando ? static_cast<QWidget*>(DBEdit_Quantidade) : static_cast<QWidget*>(DBEdit_Produto);
    TCF_Faturamento_Nota_Saida_Item::FormShow(Sender);
    AbrePesagens();
    // The discount is hidden but still enters CalculaTotal: 0 on a new item, the stored percentage
    // on an existing one.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit_Desconto), static_cast<QWidget*>(Label_Desconto),
                       static_cast<QWidget*>(Label_DescontoPct)})
        w->setVisible(false);
}

void TF_Faturamento_Nota_Saida_Item::AbrePesagens() {
    reabre(Q_Pesagens, "ID_ITEM_SAIDA_PRODUTO", valor("ID_ITEM_SAIDA_PRODUTO"));
}

// Runs only in edit, so leaving a box never opens the item for change. For a FRIG item by weight
// with weight 12.5, price 8 and discount 10, the base is 12.5 and the total 12.5 × 8 × 0.9 =
// 90.00. Without a list the branch is empty and the quantity is the base.
void TF_Faturamento_Nota_Saida_Item::CalculaTotal() {
    TDataSet* d = DS_Item->DataSet();
    if (!emEdicao(d)) return;
    const QString ramo = F_Nota_Faturada ? RamoDaEmpresa(sessao(), F_Nota_Faturada->Q_Nota_Fiscal->FieldByName(
                                                                       "CODIGO_EMPRESA")
                                                                       ->Value())
                                         : QString();
    const double base = BaseItemEditor(ramo == u"FRIG", valor("TIPO_UNIDADE_MEDIDA").toString(),
                                       valor("QUANTIDADE").toDouble(), valor("PESO").toDouble());
    poe("VALOR_TOTAL", TotalItemEditor(base, valor("VALOR_UNITARIO").toDouble(), valor("DESCONTO").toDouble()));
}

void TF_Faturamento_Nota_Saida_Item::PesquisaProduto() {
    TF_Faturamento_Nota_Saida* n = nota();
    const QVariant pedido = F_Nota_Faturada ? F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO")->Value()
                                            : QVariant();
    // Only the order's products are offered, unless the method is METODO_C or the note has no
    // order, which may be stored as empty or as 0.
    const bool doPedido =
        n && n->calculo_faturamento != u"METODO_C" && !vazio(pedido) && pedido.toDouble() != 0;
    const QVariant v = pesquisa(SqlPesquisaProdutos(pedido, doPedido), 2, 1);
    if (v.isNull()) return;
    poe("CODIGO_PRODUTO", v);
    ProdutoExit();
}

void TF_Faturamento_Nota_Saida_Item::ProdutoExit() {
    if (!emEdicao(DS_Item->DataSet())) return;
    auto q = sessao().prepare("SELECT DESCRICAO, CODIGO_UNIDADE_MEDIDA FROM KARVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C");
    q->bind("C", valor("CODIGO_PRODUTO").toString().trimmed());
    q->execute();
    // An unknown product clears description and unit, so those of the product typed before do not
    // remain beside the new code.
    const bool achou = q->next();
    poe("DESCRICAO_PRODUTO", achou ? q->value(0) : QVariant());
    poe("CODIGO_UNIDADE_MEDIDA", achou ? q->value(1) : QVariant());
}

void TF_Faturamento_Nota_Saida_Item::postaPesagem() {
    // Posting is enough to store the weighing, since AfterPost calls gravaPesagem.
    if (emEdicao(Q_Pesagens)) Q_Pesagens->Post();
}

// The weighing and the note's net weight, in one transaction; the list's
// row follows.
void TF_Faturamento_Nota_Saida_Item::gravaPesagem() {
    // Only the difference moves the note's net weight: a weighing corrected from 10.000 to 12.500
    // adds 2.500, and a new one of 10.000 adds 10.000.
    const double diferenca = Q_Pesagens->FieldByName("PESO")->AsFloat() - pesoAntes_;
    const QVariant notaSaida = valor("SEQUENCIAL_NOTA_SAIDA");
    gravaJa(Q_Pesagens, [&] { AjustaPesoLiquido(sessao(), notaSaida, diferenca); });
    // If the list's row is in edit it still holds the net weight from before this write, so the
    // same difference is added there. A failed write throws in gravaJa and never gets this far.
    if (F_Nota_Faturada && emEdicao(F_Nota_Faturada->Q_Nota_Fiscal)) {
        TField* f = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO");
        f->setValue(f->AsFloat() + diferenca);
    }
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    // A weighing still being typed is posted first, so that it takes part in the count and the
    // sum.
    postaPesagem();
    int pesagens = 0;
    double soma = 0;
    for (Q_Pesagens->First(); !Q_Pesagens->Eof(); Q_Pesagens->Next()) {
        ++pesagens;
        soma += Q_Pesagens->FieldByName("PESO")->AsFloat();
    }
    // By unit the number of weighings is compared with the quantity, otherwise the sum of their
    // weights is. Quantity 3 by unit with 2 weighings is refused; an item without weighings
    // passes.
    const QString m = VerificaPesagens(valor("TIPO_UNIDADE_MEDIDA").toString() == u"U", pesagens, soma,
                                       valor("QUANTIDADE").toDouble());
    if (m.isEmpty()) return;
    MessageDlg(m, mtError, mbOK);
    // The item is put back in edit so that the quantity can be corrected at once, and Abort then
    // stops the caller.
    if (!emEdicao(DS_Item->DataSet())) DS_Item->DataSet()->Edit();
    Abort();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(QObject* Sender) {
    // The current item must pass before the inherited method starts a new one; afterwards the
    // weighings are reopened for the new item's key.
    Verifica_Pesagens();
    TCF_Faturamento_Nota_Saida_Item::B_NovoClick(Sender);
    AbrePesagens();
}

void TF_Faturamento_Nota_Saida_Item::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_Faturamento_Nota_Saida* n = nota();
    // Under METODO_C the weighings need not match the quantity, so a pending one is merely posted.
    // With the other methods, or without a note editor, a mismatch keeps the window open.
    if (!n || n->calculo_faturamento != u"METODO_C") {
        try {
            Verifica_Pesagens();
        } catch (const EAbort&) {
            Action = caNone;
            return;
        }
    } else {
        postaPesagem();
    }
    TCF_Faturamento_Nota_Saida_Item::FormClose(Sender, Action);
    if (Action != caNone && n) n->AbreItens();
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaPesagemClick() {
    TDataSet* d = DS_Item->DataSet();
    // The weighing refers to the item, so an item in edit is saved first and then opened again for
    // further typing.
    if (emEdicao(d)) {
        Grava();
        d->Edit();
    }
    Q_Pesagens->Append();
    Q_Pesagens->FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
        ->setValue(ProximaSequencia("karvo_ven.sq_item_saida_produto_lote"));
    Q_Pesagens->FieldByName("ID_ITEM_SAIDA_PRODUTO")->setValue(valor("ID_ITEM_SAIDA_PRODUTO"));
    DBGrid_Pesagens->setFocus();
}

void TF_Faturamento_Nota_Saida_Item::B_ModificaPesagemClick() {
    if (Q_Pesagens->IsEmpty()) return;
    Q_Pesagens->Edit();
    DBGrid_Pesagens->setFocus();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiPesagemClick() {
    if (Q_Pesagens->IsEmpty()) return;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    // Weight and note are read before Delete, after which the current row is another one or none.
    const double peso = Q_Pesagens->FieldByName("PESO")->AsFloat();
    const QVariant notaSaida = valor("SEQUENCIAL_NOTA_SAIDA");
    Q_Pesagens->Delete();
    // The deleted weight leaves the note's net weight in the same transaction as the row. Deleting
    // does not pass through gravaPesagem, so the list's row is adjusted below as well.
    gravaJa(Q_Pesagens, [&] { AjustaPesoLiquido(sessao(), notaSaida, -peso); });
    if (F_Nota_Faturada && emEdicao(F_Nota_Faturada->Q_Nota_Fiscal)) {
        TField* f = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO");
        f->setValue(f->AsFloat() - peso);
    }
}
