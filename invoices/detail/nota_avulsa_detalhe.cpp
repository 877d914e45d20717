/*
 * Drives the detail screen of one manual outgoing note, from loading and field look-ups to saving
 * and closing. The note is the current row of the list form's dataset, taken as MainTable in
 * FormShow, so both forms work on one cursor. Field exits look codes up and write descriptions
 * into that row; the category exit also rearranges panels and numbering. Items and tax lines have
 * their own forms, opened after salvaEReedita stores the note, and itens_ recalculates what they
 * change. Opening needs an order: the bulk enabling comes first, and the finer rules are applied
 * again over it.
 */
#include "invoices/detail/nota_avulsa_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/entry_grid2.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "invoices/item_form/nota_avulsa_detalhe_item.h"
#include "invoices/list/nota_avulsa.h"
#include "invoices/references/documentos_referenciados.h"
#include "invoices/tax_lines/dialog/nota_avulsa_detalhe_tributacao.h"
#include "invoices/tax_lines/tributacao_nota_avulsa.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QScopedValueRollback>

#include <functional>

// Points to the form built last: the constructor sets it, and the destructor clears it only while
// it still points to the form being destroyed.
TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe = nullptr;

namespace {

// The session belongs to the shared data module and is looked up at each use, so the look-ups here
// run on the same connection as the form's datasets on Database1.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Blanks count as empty, zero does not: "  " gives true and "0" gives false.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Goes through a double and drops the fraction, so 2.9 gives 2. Null and text that is no number
// give 0, which lets a missing flag read as switched off.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }
// A code typed into an edit as a number, or Null.
QVariant numero(const QVariant& v) {
    // The text must convert as a whole: " 12 " gives 12, while "12a", "12,5" and an empty text
    // give Null. A Null bound to an equality finds no row, so a mistyped code behaves like an
    // unknown one.
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(n) : QVariant();
}

// The query is closed before the parameter changes, and opening it runs it with the new value. Its
// AfterOpen handler runs as well, and several controls here get their state from such a handler.
void reabre(TQuery* q, const char* parametro, const QVariant& valor) {
    q->Close();
    q->ParamByName(parametro)->setValue(valor);
    q->Open();
}

// One category row by column name. A column that is absent reads as 0 or as an empty text, so a
// blank or unknown category acts like one with its flags off.
struct Categoria {
    QVariantMap c;
    int i(const char* coluna) const { return inteiro(c.value(QLatin1String(coluna))); }
    QString t(const char* coluna) const { return c.value(QLatin1String(coluna)).toString().trimmed(); }
};

// Reads the row from the database at each call, so a category just typed is seen at once. A blank
// key returns without a query, and a key that finds no row gives the same empty result.
Categoria categoria(const QVariant& seq) {
    Categoria r;
    if (vazio(seq)) return r;
    auto q = sessao().prepare(
        "SELECT /*PRG#4488*/ SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMITE_NOTA_AVULSA, ATIVA, NOTA_COMPLEMENTO, "
        "NOTA_SERVICO_ELETRONICA, CUPOM_FISCAL_REFERENCIADO, OPERACAO, INFORMAR_REF_NFE, OBRIGATORIO_TITULO_RECEBER, "
        "NFE_PRODUTOR_RURAL, NOTA_TRANSFERENCIA_ICMS, SUB_OPERACAO, GERA_DOC_SEM_VALIDADE_FISCAL, "
        "NFE_TRANSMITIDA_FORA_SISTEMA, INFORMAR_OS_TERCEIRO FROM KARVO_VEN.CATEGORIA_PEDIDO "
        "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C");
    q->bind("C", numero(seq));
    q->execute();
    if (!q->next()) return r;
    // The keys are stored in upper case because i() and t() look them up by exact, upper-case
    // names.
    for (int k = 0; k < q->columnCount(); ++k) r.c.insert(q->column(k).name.toUpper(), q->value(k));
    return r;
}

}  // namespace

// Sets the statements and connects the handlers. The queries are opened later, from FormShow and
// the page changes, because their parameter is the key of a note that is not known yet.
TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(QWidget* owner) : TCF_Nota_Avulsa_Detalhe(owner) {
    F_Nota_Avulsa_Detalhe = this;
    // CONTADOR numbers the items by their position in key order, whatever gaps the keys have:
    // items with keys 105 and 108 show as 1 and 2.
    Q_Item_Servico->SQL().setText(
        "SELECT /*PRG#4488*/ I.*, ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR,\n"
        "       SUBSTR(I.DESCRICAO, 1, 200) DESCRICAO_ITEM\n"
        "  FROM KARVO_MAT.ITEM_NOTA_SERVICO I\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO");
    // The titles are reached through the relationship table. The descriptions come by outer joins,
    // so a title with a missing species, client or representative is still listed. VALOR_LIQUIDO
    // treats Null as zero: 1000 with 300 received gives 700, and 1000 with nothing received stays
    // 1000.
    Q_Titulo_Receber->SQL().setText(
        "SELECT /*PRG#4488*/ T.*, E.DESCRICAO DESCRICAO_ESPECIE, EP.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, I.DESCRICAO DESCRICAO_INDICE,\n"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       SUBSTR(CE.NOME || ' - ' || T.NUMERO_TITULO, 1, 40) DESCRICAO_TITULO,\n"
        "       SUBSTR(RE.NOME, 1, 40) REPRESENTANTE, T.DATA_BAIXA DATA_LIQUIDACAO,\n"
        "       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO\n"
        "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KARVO_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN KARVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE CE ON CE.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KARVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = RP.ID_ENTIDADE\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
    // The nature of operation and the tax type are inner joins, so a tax line needs both
    // registered to be listed. A taxation type outside 1, 2, 3 and 5 gets a Null description.
    Q_Tributacao->SQL().setText(
        "SELECT /*PRG#4488*/ T.*,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 5, 'Substituição')\n"
        "         DESCRICAO_TIPO_TRIBUTACAO,\n"
        "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
        "       T.CODIGO_NATUREZA_OPERACAO || ' - ' || N.NOME CODIGO_NOME_NATUREZA_OPERACAO,\n"
        "       N.NOME NOME_NATUREZA_OPERACAO\n"
        "  FROM KARVO_FIS.TRIBUTACAO_SAIDA T\n"
        "  JOIN KARVO_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        "  JOIN KARVO_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY T.CODIGO_NATUREZA_OPERACAO, T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO");
    Q_Gera_Tributacao->SQL().setText(
        "BEGIN /*PRG#4488*/ KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;");
    Q_Gera_Titulo->SQL().setText(
        "BEGIN /*PRG#4488*/ KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;");
    // The '3.10' used for a Null XML version is the same value FormShow falls back on when the
    // company has no parameter row, so both cases list the same freight modes.
    Q_Parametros->SQL().setText(
        "SELECT /*PRG#4488*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, ESPECIE,\n"
        "       CONTROLA_NUMERACAO_NOTA, SERIE_NFE_SAI_PRODUTOR_RURAL, ESPECIE_NFE_SAI_PRODUTOR_RURAL,\n"
        "       NVL(VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE\n"
        "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
    Q_UF->SQL().setText("SELECT /*PRG#4488*/ UF UF_CLIENTE_FORNECEDOR FROM KARVO_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
    Q_Divergencias->SQL().setText("SELECT /*PRG#4488*/ * FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA "
                                  "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ORDER BY 1");
    Q_NotaSaidaDocumentos->SQL().setText(invoices::SqlDocumentosReferenciados());
    Q_Container->SQL().setText("SELECT /*PRG#4488*/ * FROM KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO "
                               "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ORDER BY 1");
    // Six modes are listed for any version, the others only when the version's first character is
    // a digit above 3. With '3.10' the test is 3 > 3 and they stay out; with '4.00' it is 4 > 3
    // and they come in. INSTR is the test for a first character that is no digit. CODIGO becomes
    // 'C' for mode 0, 'F' for mode 1 and the number itself for the others.
    Q_ModalidadeFrete->SQL().setText(
        "SELECT /*PRG#4488*/ CODIGO_MODALIDADE_FRETE,\n"
        "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESCRICAO,\n"
        "       DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) CODIGO\n"
        "  FROM KARVO_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
        "    OR (INSTR('0123456789', SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 0 AND TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3)\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE");

    // The category can be changed only while the note has no items and is being edited or
    // inserted. Since the rule sits in AfterOpen, each reopening of the items applies it again:
    // the first item locks the edit, and deleting the last one frees it.
    Q_Item_Servico->AfterOpen = [this](TDataSet* d) {
        const bool semItens = d->IsEmpty();
        const bool aberta = editando() || inserindo();
        escreve(DBEdit17, semItens && aberta, semItens && aberta ? clWindow : clBtnFace);
        b_categoria->setEnabled(semItens && aberta);
        for (const char* c : {"QUANTIDADE", "VALOR_TOTAL"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat("##,###,##0.00");
        if (TField* f = d->FindField("VALOR_UNITARIO")) f->setDisplayFormat("##,###,##0.00000000");
        if (TField* f = d->FindField("ICMS")) f->setDisplayFormat("##0.0000");
    };
    // The client is locked once the note has a title or its SITUACAO is 'I'. The handler does not
    // look at the edit state. Reopening the titles is the way other code refreshes this lock, as
    // HabilitaCliente does.
    Q_Titulo_Receber->AfterOpen = [this](TDataSet* d) {
        for (const char* c : {"VALOR", "VALOR_RECEBIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
                              "VALOR_LIQUIDO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat("##,###,##0.00");
        const bool semTitulos = d->IsEmpty();
        const bool livre = semTitulos && valor("SITUACAO").toString() != u"I";
        escreve(DBEdit1, livre, livre ? clWindow : clBtnFace);
        b_cliente->setEnabled(livre);
        habilitaTitulos();
    };
    Q_Tributacao->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_DEBITADO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
        if (TField* f = d->FindField("ALIQUOTA")) f->setDisplayFormat(",0.0000");
    };

    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit13->OnExit = [this](QObject* s) { DBEdit13Exit(s); };
    DBEdit17->OnEnter = [this](QObject* s) { DBEdit17Enter(s); };
    DBEdit17->OnExit = [this](QObject* s) { DBEdit17Exit(s); };
    DBEdit4->OnExit = [this](QObject* s) { SugereNumeroNota(s); };
    DBEdit5->OnExit = [this](QObject* s) { SugereNumeroNota(s); };
    DBEdit14->OnExit = [this](QObject* s) { DBEdit14Exit(s); };
    DBEdit6->OnExit = [this](QObject* s) { DBEdit6Exit(s); };
    DBEdit10->OnExit = [this](QObject* s) { DBEdit10Exit(s); };
    DBEdit11->OnExit = [this](QObject* s) { DBEdit11Exit(s); };
    DBEdit12->OnExit = [this](QObject* s) { DBEdit12Exit(s); };
    DBEdit16->OnExit = [this](QObject* s) { DBEdit16Exit(s); };
    DBEdit9->OnExit = [this](QObject* s) { DBEdit9Exit(s); };
    DBEdit15->OnEnter = [this](QObject* s) { DBEdit15Enter(s); };
    DBEdit15->OnExit = [this](QObject* s) { DBEdit15Exit(s); };
    // mudandoPagina_ is set while the code itself moves to another page. Without the test, such a
    // move would run the client check and the save of PageControl1Change again.
    PageControl1->OnChange = [this](QObject* s) {
        if (!mudandoPagina_) PageControl1Change(s);
    };
    for (TDBGrid* g : {DBGrid_Itens, DBGrid_Titulos, DBGrid_Tributacao})
        g->OnTitleClick = [g](TColumn* c) { CliqueTituloGrid(g, c); };
    ligaPesquisas();
    ligaItens();
    ligaFechamento();
    ligaTitulos();
    ligaReferencias();
}

// ---- items and tax lines

void TF_Nota_Avulsa_Detalhe::ligaItens() {
    // itens_ holds the calculations and knows no controls; the hooks below are its way to the
    // screen. They capture this form, so itens_ must not outlive it, which its ownership by the
    // form ensures.
    itens_ = std::make_unique<invoices::ItensNotaAvulsa>(sessao());
    invoices::ItensNotaAvulsa& i = *itens_;
    i.perguntaReprocessar = [] {
        return MessageDlg(QString::fromUtf8("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                          mtInformation, mbYesNo) == mrYes;
    };
    i.notaAtual = [this] {
        QVariantMap n;
        for (const char* c : {"TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "DESCONTO_VALOR"})
            n.insert(QString::fromLatin1(c), valor(c));
        return n;
    };
    // Totals are written only into a note being edited or inserted. A total whose name is not a
    // column of MainTable is skipped, so the calculation may return more values than the dataset
    // has.
    i.aplicaTotais = [this](const QVariantMap& t) {
        if (!editando() && !inserindo()) return;
        for (auto it = t.cbegin(); it != t.cend(); ++it)
            if (TField* f = MainTable->FindField(it.key())) f->setValue(it.value());
    };
    i.reabreItens = [this] { abreNota(Q_Item_Servico); };
    i.reabreTributacao = [this] { abreNota(Q_Tributacao); };
    // Answers from itemNaTela_, which B_ItemClick sets just around the modal call. A deletion also
    // loads the item form but does not show it, and so gets false here.
    i.formularioVisivel = [this] { return itemNaTela_; };
    DBEdit_Despesas->OnExit = [this](QObject* s) { DBEdit_DespesasExit(s); };
    for (TSpeedButton* b : {B_AdicionaItem, B_ModificaItem, B_ExcluiItem})
        b->OnClick = [this](QObject* s) { B_ItemClick(s); };
    DBGrid_Itens->OnDblClick = [this](QObject* s) { B_ItemClick(s); };
    for (TSpeedButton* b : {B_AdicionaTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_Reprocessar})
        b->OnClick = [this](QObject* s) { B_TributacaoClick(s); };
    DBGrid_Tributacao->OnDblClick = [this](QObject*) {
        if (B_ModificaTributacao->isEnabled()) B_ModificaTributacao->Click();
    };
    Q_Tributacao->AfterScroll = [this](TDataSet* d) { Q_TributacaoAfterScroll(d); };
    const std::pair<TMenuItem*, TSpeedButton*> menus[] = {
        {Adiciona2, B_AdicionaItem},       {Modifica2, B_ModificaItem},         {Exclui2, B_ExcluiItem},
        {Adiciona3, B_AdicionaTributacao}, {Modifica3, B_ModificaTributacao}, {Exclui3, B_ExcluiTributacao},
        {Reprocessar1, B_Reprocessar}};
    for (const auto& [m, b] : menus) {
        // A structured binding cannot be captured by a lambda in C++17, so the button is copied
        // into a plain variable first.
        TSpeedButton* botao = b;
        m->OnClick = [botao](QObject*) {
            if (botao->isEnabled()) botao->Click();
        };
    }
    // The menu array is local to this method and is therefore captured by copy. The items take
    // their buttons' state each time the menu opens, which spares the enabling code from knowing
    // about the menu.
    PopupMenu2->OnPopup = [this, menus](QObject*) {
        for (const auto& [m, b] : menus) m->setEnabled(b->isEnabled());
    };
}

// Gives an empty text when the list form does not exist, its company query is closed or the column
// is absent, so callers need no test before using it.
QString TF_Nota_Avulsa_Detalhe::ufEmpresaLista() const {
    if (!F_Nota_Avulsa || !F_Nota_Avulsa->Q_Empresa->Active()) return {};
    TField* f = F_Nota_Avulsa->Q_Empresa->FindField("UF");
    return f ? f->AsString().trimmed() : QString();
}

// A snapshot of the note and the category flags at the moment of the call. It does not follow
// later changes, which is why the methods that use itens_ assign a fresh context just before they
// start.
invoices::ContextoItensNota TF_Nota_Avulsa_Detalhe::contextoItens() const {
    invoices::ContextoItensNota c;
    c.nota = valor("SEQUENCIAL_NOTA_SAIDA");
    c.codigoEmpresa = valor("CODIGO_EMPRESA");
    c.ufEmpresa = ufEmpresaLista();
    c.notaServicoEletronica = NOTA_SERVICO_ELETRONICA;
    c.incideIss = F_Nota_Avulsa ? F_Nota_Avulsa->Incide_ISS : 0;
    c.utilizaNfe = utiliza_nfe;
    return c;
}

// SITUACAO 'G', 'I', 'C' and 'R' close the note to changes; other values, Null included, leave it
// open. Changing or deleting also needs a current row. This method must run again after anything
// that opens, empties or scrolls the item or tax queries.
void TF_Nota_Avulsa_Detalhe::habilitaItensTributacao() {
    const QString situacao = valor("SITUACAO").toString();
    const bool aberta = MainTable && situacao != u"G" && situacao != u"I" && situacao != u"C" && situacao != u"R";
    const bool temItem = aberta && Q_Item_Servico->Active() && !Q_Item_Servico->IsEmpty();
    B_AdicionaItem->setEnabled(aberta);
    B_ModificaItem->setEnabled(temItem);
    B_ExcluiItem->setEnabled(temItem);
    B_AdicionaTributacao->setEnabled(aberta);
    B_Reprocessar->setEnabled(aberta);
    const bool temLinha = aberta && Q_Tributacao->Active() && !Q_Tributacao->IsEmpty();
    // Having a row is not enough for a tax line: LinhaAlteravel also decides by the line's ORIGEM
    // and by whether the company uses NF-e.
    const bool alteravel =
        temLinha && invoices::LinhaAlteravel(Q_Tributacao->FieldByName("ORIGEM")->Value(), utiliza_nfe);
    B_ModificaTributacao->setEnabled(alteravel);
    B_ExcluiTributacao->setEnabled(alteravel);
}

// Two neighbouring tax lines may differ in ORIGEM, so the buttons are decided again for each row
// the cursor reaches.
void TF_Nota_Avulsa_Detalhe::Q_TributacaoAfterScroll(TDataSet*) { habilitaItensTributacao(); }

// Serves the three item buttons and the double click on the grid. A sender that is neither the add
// nor the delete button opens the current item for changes.
void TF_Nota_Avulsa_Detalhe::B_ItemClick(QObject* Sender) {
    // A double click reaches this method even when the buttons are disabled, so their state is
    // tested here; from the grid, the modify button must be enabled, which also means that there
    // is a current item.
    if (!B_AdicionaItem->isEnabled() && !B_ModificaItem->isEnabled() && !B_ExcluiItem->isEnabled()) return;
    if (Sender == DBGrid_Itens && !B_ModificaItem->isEnabled()) return;
    // The note is stored before the item form opens, because the item hangs on the note's key and
    // the recalculation works on the database. A refused save raises here and nothing has been
    // opened yet.
    salvaEReedita();
    // The item form is built once and used again on later clicks, with its hook set only at
    // creation. The hook reads the note's key and the number of items when it runs, so it serves
    // whichever note is current then.
    if (!F_Nota_Avulsa_Detalhe_Item) {
        F_Nota_Avulsa_Detalhe_Item = TForm::Create<TF_Nota_Avulsa_Detalhe_Item>(this, sessao());
        F_Nota_Avulsa_Detalhe_Item->AfterInsert = [this](invoices::NotaLinha& l) {
            invoices::NovoItem(l, valor("SEQUENCIAL_NOTA_SAIDA"), Q_Item_Servico->RecordCount());
        };
    }
    TF_Nota_Avulsa_Detalhe_Item* f = F_Nota_Avulsa_Detalhe_Item;
    invoices::ItemNotaAvulsa& item = f->item();
    gravou = false;
    itens_->ctx = contextoItens();
    item.valorTotalProdutosNota = valor("TOTAL_PRODUTOS").toDouble();
    // From here until Solta is destroyed, a save or a deletion in the item form triggers the
    // recalculation of this note. The context and the note's product total have to be in place
    // before that.
    itens_->liga(item);
    // The empty hook is back whatever happens, so that a save of the item
    // form made elsewhere recalculates nothing here.
    struct Solta {
        invoices::ItemNotaAvulsa& i;
        bool& naTela;
        ~Solta() {
            invoices::ItensNotaAvulsa::solta(i);
            naTela = false;
        }
    } solta{item, itemNaTela_};
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    if (Sender == B_AdicionaItem) {
        f->Abre(nota, QVariant());
    } else if (Sender == B_ExcluiItem) {
        // The item is loaded into the form without showing it, so that Exclui works on a filled
        // line and the hook recalculates the note. Answering no returns early, and Solta still
        // detaches the hook.
        if (MessageDlg(QString::fromUtf8("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
        f->Abre(nota, Q_Item_Servico->FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
        item.Exclui();
        gravou = itens_->gravou;
        habilitaItensTributacao();
        return;
    } else {
        f->Abre(nota, Q_Item_Servico->FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    }
    item.ctx.nfeTransferenciaIcms = NFE_transferencia_icms;
    // True just during the modal call, so that a recalculation started by a save in the form can
    // tell that the form is on screen. Solta resets it too, which covers a call that ends in an
    // exception.
    itemNaTela_ = true;
    f->ShowModal();
    itemNaTela_ = false;
    gravou = itens_->gravou;
    habilitaItensTributacao();
}

// Without an item form there is no item to commit, so the call does nothing.
void TF_Nota_Avulsa_Detalhe::ItemOnCommit(int) {
    if (F_Nota_Avulsa_Detalhe_Item) itens_->ItemOnCommit(F_Nota_Avulsa_Detalhe_Item->item());
}

// The item form may not have been created yet; a null pointer then tells the calculation that
// there is no loaded item to take into account.
void TF_Nota_Avulsa_Detalhe::Calcula_Valores() {
    itens_->ctx = contextoItens();
    itens_->Calcula_Valores(F_Nota_Avulsa_Detalhe_Item ? &F_Nota_Avulsa_Detalhe_Item->item() : nullptr);
}

void TF_Nota_Avulsa_Detalhe::RateiaDesconto() { invoices::RateiaDesconto(sessao(), valor("SEQUENCIAL_NOTA_SAIDA")); }

// The tax lines are regenerated with a context taken now, and the buttons are decided again
// afterwards because the set of lines may have changed.
void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int reprocesso) {
    itens_->ctx = contextoItens();
    itens_->GerarTributacaoNota(reprocesso);
    habilitaItensTributacao();
}

// The discount is spread over the items first, then the tax lines are regenerated, and the totals
// come last so that they see the outcome of both steps. Leaving the edit on a note that is only
// being viewed changes nothing.
void TF_Nota_Avulsa_Detalhe::DBEdit_DespesasExit(QObject*) {
    if (!editando() && !inserindo()) return;
    RateiaDesconto();
    GerarTributacaoNota(1);
    Calcula_Valores();
}

// Handles reprocessing and deletion on their own and returns; adding and modifying share the
// dialog at the end. The grid's double click arrives here through the modify button.
void TF_Nota_Avulsa_Detalhe::B_TributacaoClick(QObject* Sender) {
    if (Sender == B_Reprocessar) {
        // The regeneration runs in the database, so what was typed on the screen has to be stored
        // before it.
        salvaEReedita();
        GerarTributacaoNota(1);
        return;
    }
    if (Sender == B_ExcluiTributacao) {
        if (MessageDlg(QString::fromUtf8("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
        // The line is deleted directly by its key, without the dialog. The query is then reopened,
        // and the buttons are decided again because the last line may be gone.
        invoices::ExcluiLinhaTributacao(sessao(), Q_Tributacao->FieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA")->Value());
        abreNota(Q_Tributacao);
        habilitaItensTributacao();
        return;
    }
    // Adding needs the note stored, as the new line refers to its key. An existing line already
    // belongs to a stored note, so modifying goes on without a save.
    if (Sender == B_AdicionaTributacao) salvaEReedita();
    if (!F_Nota_Avulsa_Detalhe_Tributacao)
        F_Nota_Avulsa_Detalhe_Tributacao = TForm::Create<TF_Nota_Avulsa_Detalhe_Tributacao>(this, sessao());
    TF_Nota_Avulsa_Detalhe_Tributacao* d = F_Nota_Avulsa_Detalhe_Tributacao;
    d->ctx.nota = valor("SEQUENCIAL_NOTA_SAIDA");
    d->ctx.codigoEmpresa = valor("CODIGO_EMPRESA");
    d->ctx.ufEmpresa = ufEmpresaLista();
    d->ufEmpresaNota = valor("UF_EMPRESA").toString().trimmed();
    if (Sender == B_AdicionaTributacao) {
        d->Abre(invoices::NovaLinhaTributacao(sessao(), d->ctx.nota));
    } else {
        // The dialog works on a copy of the current row, with the column names in upper case, so
        // the grid's dataset is not touched while the user types.
        invoices::NotaLinha l;
        for (int k = 0; k < Q_Tributacao->FieldCount(); ++k) {
            TField* f = Q_Tributacao->Fields(k);
            l.set(f->FieldName().toUpper(), f->Value());
        }
        // The old values start equal to the current ones, so a line that nobody changes shows no
        // difference between the two.
        l.antigos = l.valores;
        d->Abre(l);
    }
    // The key is kept before the dialog runs, because reopening the query loses the cursor
    // position and Locate needs the key to find the line again. A new line has its key already
    // from NovaLinhaTributacao.
    const QVariant chave = d->linha.v("SEQUENCIAL_TRIBUTACAO_SAIDA");
    d->ShowModal();
    abreNota(Q_Tributacao);
    Q_Tributacao->Locate("SEQUENCIAL_TRIBUTACAO_SAIDA", chave);
    habilitaItensTributacao();
}

// A form created after this one has taken over the pointer and must keep it, hence the comparison.
TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() {
    if (F_Nota_Avulsa_Detalhe == this) F_Nota_Avulsa_Detalhe = nullptr;
}

// ---- small helpers

bool TF_Nota_Avulsa_Detalhe::editando() const { return MainTable && MainTable->State() == dsEdit; }
bool TF_Nota_Avulsa_Detalhe::inserindo() const { return MainTable && MainTable->State() == dsInsert; }

// Gives Null when there is no dataset or no such column. Callers convert the result directly and
// get 0 or an empty text in those cases, so they need no separate test.
QVariant TF_Nota_Avulsa_Detalhe::valor(const char* campo) const {
    TField* f = MainTable ? MainTable->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

// A missing dataset or column makes this a silent no-op. The edit state is not tested here, so a
// handler that depends on it tests it beforehand.
void TF_Nota_Avulsa_Detalhe::poe(const char* campo, const QVariant& v) {
    if (TField* f = MainTable ? MainTable->FindField(campo) : nullptr) f->setValue(v);
}

// A database edit becomes read-only instead of disabled, so its text can still be focused and
// copied, and the colour shows the state. Other widgets are enabled or disabled, and the colour is
// ignored.
void TF_Nota_Avulsa_Detalhe::escreve(QWidget* w, bool habilitado, const QColor& cor) {
    if (auto* e = qobject_cast<TDBEdit*>(w)) {
        e->setReadOnly(!habilitado);
        e->setColor(cor);
    } else {
        w->setEnabled(habilitado);
    }
}

// Works for queries whose parameter is :sequencial_nota_saida. It is also the usual way to refresh
// a page here, because the reopening runs the AfterOpen rules again.
void TF_Nota_Avulsa_Detalhe::abreNota(TQuery* q) { reabre(q, "sequencial_nota_saida", valor("SEQUENCIAL_NOTA_SAIDA")); }

// Looks the category up again instead of using a stored flag, so the answer is right even while
// the category edit is being left.
bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema() {
    return categoria(valor("SEQUENCIAL_CATEGORIA_PEDIDO")).i("NFE_TRANSMITIDA_FORA_SISTEMA") == 1;
}

void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora() {
    for (TDBEdit* e : {DBEdit14, DBEdit_EspecieVolumes, DBEdit_Volumes, DBEdit_PesoLiquido, DBEdit_PesoBruto,
                       DBEdit_Placa, DBEdit_UfPlaca})
        e->setReadOnly(false);
    b_transportadora->setEnabled(true);
}

// Closes the whole form first and then opens the few things that stay editable, so a control added
// to the form later is closed unless it is named here.
void TF_Nota_Avulsa_Detalhe::restringeATransferencia() {
    HabilitaControles(this, false);
    DBEdit2->setReadOnly(false);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
    // A field has a read-only flag of its own besides that of its edit; both must be off before
    // the user can type.
    if (MainTable)
        for (const char* c : {"NOTA_SAIDA", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS"})
            MainTable->FieldByName(c)->setReadOnly(false);
    B_Grava->setEnabled(true);
    B_Sair->setEnabled(true);
    habilita_campos_transportadora();
}

// Status 1 opens the screen for typing. Status 0 locks it and turns the close button and its menu
// item into "Reabrir". The text follows the note's state, and the button's own handler does the
// work.
void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(int Status) {
    if (Status == 0) {
        B_Fechar->setCaption("&Reabrir");
        B_Fechar->setToolTip("Reabri a Nota Fiscal");
        Fechar1->setText("&Reabrir");
    } else {
        B_Fechar->setCaption("Fec&har");
        B_Fechar->setToolTip("Efetua o Fechamento da Nota Fiscal");
        Fechar1->setText("Fecha&r");
    }
    // These two calls treat the controls alike, without regard to items, titles or documents. The
    // calls that follow must stay after them, since they take back what the finer rules do not
    // allow.
    HabilitaControles(Panel1, Status == 1);
    HabilitaControles(PageControl1, Status == 1);
    DBGrid_Container->setEnabled(Status == 1);
    // Enabled again after the bulk switch, as a closed note could otherwise not be reopened.
    B_Fechar->setEnabled(true);
    habilitaItensTributacao();
    habilitaTitulos();
    habilitaDocumentos();
    // The container rules normally run when the query opens. The query is not reopened here, so
    // the handler is called by hand, and only if there are rows loaded to judge.
    if (Q_Container->Active()) Q_ContainerAfterOpen(Q_Container);
    // The grids show their rows whatever the note's state.
    for (TDBGrid* g : {DBGrid_Itens, DBGrid_Titulos, DBGrid_Tributacao, DBGrid_Divergencias, DBGrid_Documentos})
        g->setEnabled(true);
}

// The button shows only for a category whose NF-e is transmitted outside the system and only on a
// note with SITUACAO 'I'. On a note whose SITUACAO_NOTA is already 'C' it is visible at most as a
// disabled button.
void TF_Nota_Avulsa_Detalhe::cancelaVisivel() {
    B_Cancela->setEnabled(valor("SITUACAO_NOTA").toString() != u"C");
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && valor("SITUACAO").toString() == u"I");
}

// Collects what the rules need to know about the screen, so that they can run without widgets. The
// panels are tested with isHidden, which tells the panel's own setting; isVisible would also be
// false whenever the panel sits on a page that is not showing.
invoices::ContextoNota TF_Nota_Avulsa_Detalhe::contextoTela() const {
    invoices::ContextoNota c;
    c.vCategoria = vCategoria;
    c.notaServicoEletronica = NOTA_SERVICO_ELETRONICA;
    c.nfeProdutorRural = NFE_PRODUTOR_RURAL;
    c.nfeTransferenciaIcms = NFE_transferencia_icms;
    c.painelNotaReferencia = !PainelNotaReferencia->isHidden();
    c.painelCupomFiscal = !PainelCupomFiscal->isHidden();
    // The group box keeps its own setting when the panel around it is hidden, so both are tested.
    c.finalidadeVisivel = !PainelNotaReferencia->isHidden() && !GroupBox2->isHidden();
    c.painelEmbarque = !pnlEmbarque->isHidden();
    // A Null date is passed as the blank mask, two blanks, a slash, two blanks, a slash and four
    // blanks, so the rules get the same text whatever the control displays for Null. A control
    // without a field hands over its own text.
    c.textoDataCupom = cxDBDateEdit1->Field() && cxDBDateEdit1->Field()->IsNull() ? QStringLiteral("  /  /    ")
                                                                                  : cxDBDateEdit1->Text();
    c.propriedadeInformada = !DBEdit13->isHidden() && !DBEdit13->Text().trimmed().isEmpty();
    return c;
}

// ---- creation, show, save, close

void TF_Nota_Avulsa_Detalhe::FormCreate(QObject* Sender) {
    TCF_Nota_Avulsa_Detalhe::FormCreate(Sender);
    // The item form and the tax-line and container dialogs come with the pages they serve.
}

// Loads the note into the screen in stages: the dataset, then the category flags and parameters,
// then the queries, then the panels and the enabling. Later stages read what earlier ones set, so
// a new step belongs after the values it uses.
void TF_Nota_Avulsa_Detalhe::FormShow(QObject* Sender) {
    hostdb::Session& s = sessao();
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    {
        // These two flags belong to the current company, while Q_Parametros further down is opened
        // for the company of the note. Without a parameter row both stay 0, which means no NF-e.
        auto q = s.prepare("SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE FROM KARVO_VEN.PARAMETROS "
                           "WHERE CODIGO_EMPRESA = :E");
        q->bind("E", EmpresaAtual());
        q->execute();
        utiliza_nfe = tipo_ambiente = 0;
        if (q->next()) {
            utiliza_nfe = inteiro(q->value(0));
            tipo_ambiente = inteiro(q->value(1));
        }
    }
    // From here on the form edits the list's own dataset row. It has to come before the calls to
    // valor() below, as they read from MainTable.
    if (F_Nota_Avulsa) MainTable = F_Nota_Avulsa->Q_Nota_Saida;
    // The series, species and number the note came with are what SugereNumeroNota is given later.
    // PageControl1Change takes them again after each save.
    serie_inicial = valor("SERIE").toString();
    especie_inicial = valor("ESPECIE").toString();
    nota_inicial = valor("NOTA_SAIDA").toDouble();
    const Categoria cat = categoria(valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    Fechar1->setEnabled(true);
    pnlEmbarque->setVisible(cat.t("SUB_OPERACAO") == u"EXP");
    vObrigatorioTituloReceber = cat.i("OBRIGATORIO_TITULO_RECEBER");
    NFE_transferencia_icms = cat.i("NOTA_TRANSFERENCIA_ICMS");
    {
        // Going to the first page by code must not run PageControl1Change, which would complain
        // about a new note's missing client or save the note while it is still loading.
        QScopedValueRollback guarda(mudandoPagina_, true);
        PageControl1->setActivePage(TabSheet1);
    }
    abreNota(Q_Item_Servico);
    // The parameters come first because the freight modes are filtered by the XML version found
    // there. The combo's list is reloaded after its query has been reopened with that version.
    reabre(Q_Parametros, "codigo_empresa", valor("CODIGO_EMPRESA"));
    reabre(Q_ModalidadeFrete, "VERSAO_XML_NFE",
           Q_Parametros->IsEmpty() ? QVariant("3.10") : Q_Parametros->FieldByName("VERSAO_XML_NFE")->Value());
    DBLookupComboBox_Frete->reloadList();
    cancelaVisivel();
    // controlaNumeracao_ has to be set before the next call, which decides from it whether the
    // number can be typed.
    controlaNumeracao_ = Q_Parametros->IsEmpty() ? 0 : Q_Parametros->FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger();
    numeracaoPorCategoria();
    const bool selo = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("UTILIZA_SELO_FISCAL")->AsInteger() == 1;
    DBEdit_SeloFiscal->setVisible(selo);
    DBEdit_SeloFiscal->setEnabled(selo);
    Label_SeloFiscal->setVisible(selo);
    if (selo && MainTable) MainTable->FieldByName("SELO_FISCAL")->setEditMask("0000000 0");
    const bool complemento = RetornaConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO").toInt() == 1;
    DBEdit7->setVisible(complemento);
    Label_A->setVisible(complemento);
    abreNota(Q_Titulo_Receber);
    abreNota(Q_Tributacao);
    if (MainTable) MainTable->FieldByName("PLACA_VEICULO")->setEditMask("aaa 9a99;0;_");
    const QString calculo = RetornaConfiguracao("calculo_faturamento").toString().trimmed();
    DBCheckBox1->setVisible(calculo == u"METODO_A");
    {
        // The order controls follow the parameter only when it is 0 (hidden) or 1 (shown). With
        // Null or any other value they keep the visibility they already had.
        const QVariant exibe =
            s.scalar("SELECT EXIBIR_PEDIDO_NOTA_AVULSA FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                     {{"E", EmpresaAtual()}});
        if (!exibe.isNull() && (inteiro(exibe) == 0 || inteiro(exibe) == 1))
            for (QWidget* w : std::initializer_list<QWidget*>{Label_Pedido, DBEdit6, DBEdit_EmissaoPedido, b_pedido})
                w->setVisible(inteiro(exibe) == 1);
    }
    // The text is put in only while a note is being inserted, so opening an existing note does not
    // overwrite its remarks.
    if (calculo == u"METODO_E" && inserindo())
        poe("OBSERVACOES_ADICIONAIS",
            QString::fromUtf8("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    HabilitaCliente();
    ConfiguraPaineisCategoria();
    // Needs ConfiguraPaineisCategoria to have run, since that decides whether the coupon panel is
    // there. The coupon fields are locked when the note's e-document has status 'A'; a note
    // without a document gives an empty status and leaves them open.
    if (!PainelCupomFiscal->isHidden() && editando()) {
        const QString sit = s.scalar("SELECT N.SITUACAO FROM KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :I",
                                     {{"I", valor("ID_NOTA_FISCAL")}})
                                .toString();
        const bool livre = sit != u"A";
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit26, DBEdit25, cxDBDateEdit1})
            escreve(w, livre, livre ? clWindow : clMenu);
    }
    // The same four values close the note as in habilitaItensTributacao; a new closing status has
    // to be added in both places.
    const QString situacao = valor("SITUACAO").toString();
    const bool fechada = situacao == u"G" || situacao == u"I" || situacao == u"C" || situacao == u"R";
    AtivaDesativaTela(fechada ? 0 : 1);
    // After the switch, so that the number stays as the numbering says.
    numeracaoPorCategoria();
    valida_cfop = inteiro(valor("VALIDA_CFOP"));
    // The discount stays disabled whatever the note's status, so these lines must come after
    // AtivaDesativaTela, which may have enabled it.
    DBEdit_Desconto->setEnabled(false);
    Label_Desconto->setEnabled(false);
    abreNota(Q_NotaSaidaDocumentos);
    TabSheet8->setTabVisible(cat.i("INFORMAR_OS_TERCEIRO") == 1);
    abreNota(Q_Container);
    // The items' after-open decides the category edit once the switch ran.
    if (Q_Item_Servico->Active()) Q_Item_Servico->AfterOpen(Q_Item_Servico);
    if (Q_Titulo_Receber->Active()) Q_Titulo_Receber->AfterOpen(Q_Titulo_Receber);
    // The switch opened every control: a transfer's note keeps its limits.
    if (somenteTransferencia) restringeATransferencia();
}

// Number, species, series and access key are the numbering's when the
// company controls it or issues NF-e in production.
void TF_Nota_Avulsa_Detalhe::numeracaoPorCategoria() {
    // With NF-e in use and tipo_ambiente 1 the fields are locked even if the company does not
    // control the numbering. With tipo_ambiente 2 the numbering control alone decides. A category
    // transmitted outside the system leaves them open in both cases, because the number then comes
    // from elsewhere.
    const bool bloqueia =
        !NFeTrasmitidaForaSistema() && (controlaNumeracao_ == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1));
    for (TDBEdit* e : {DBEdit2, DBEdit4, DBEdit5}) escreve(e, !bloqueia, bloqueia ? clBtnFace : clWindow);
    escreve(DBEdit8, !bloqueia, bloqueia ? clBtnFace : clWindow);
}

// Sets no control itself: reopening the titles runs their AfterOpen, and that locks or frees the
// client edit.
void TF_Nota_Avulsa_Detalhe::HabilitaCliente() {
    abreNota(Q_Titulo_Receber);
}

// Shows the panel that fits the category: reference note, fiscal coupon or neither, in that order
// of precedence. It also renews the category flags, and DBEdit17Exit relies on the vCategoria set
// here.
void TF_Nota_Avulsa_Detalhe::ConfiguraPaineisCategoria() {
    const Categoria cat = categoria(valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    NOTA_SERVICO_ELETRONICA = cat.i("NOTA_SERVICO_ELETRONICA");
    vObrigatorioTituloReceber = cat.i("OBRIGATORIO_TITULO_RECEBER");
    vCategoria = cat.i("NFE_PRODUTOR_RURAL");
    // The page starts hidden and is shown again only in the last branch, so a complementary note
    // and a note with a referenced coupon do not have it.
    TabSheet7->setTabVisible(false);
    if (editando() || inserindo()) poe("OPERACAO", cat.c.value("OPERACAO"));
    pnlAtividade->setVisible(NOTA_SERVICO_ELETRONICA == 1);
    // Empties the coupon data left by an earlier category, which would otherwise be saved with the
    // note while its panel is hidden. It writes only to a note being edited or inserted.
    auto limpaCupom = [this] {
        if (!editando() && !inserindo()) return;
        for (const char* c : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            poe(c, QVariant());
    };
    if (cat.i("NOTA_COMPLEMENTO") == 1) {
        PainelNotaReferencia->setVisible(true);
        PainelCupomFiscal->setVisible(false);
        resize(width(), 700);
        if (editando()) limpaCupom();
    } else if (cat.i("CUPOM_FISCAL_REFERENCIADO") == 1) {
        PainelCupomFiscal->setVisible(true);
        PainelNotaReferencia->setVisible(false);
        resize(width(), 700);
    } else {
        PainelNotaReferencia->setVisible(false);
        PainelCupomFiscal->setVisible(false);
        resize(width(), 660);
        limpaCupom();
        TabSheet7->setTabVisible(cat.i("INFORMAR_REF_NFE") == 1);
    }
}

// Saves the note and runs the commit hook in one transaction, then closes the form. If a
// transaction is already open, it is joined, and its commit or rollback stays with whoever started
// it.
void TF_Nota_Avulsa_Detalhe::B_GravaClick(QObject*) {
    TDatabase* db = MainTable->Database();
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        // The hook runs before the commit, so an error in it also undoes the note's own changes.
        if (OnCommit) OnCommit(0);
        if (propria) db->Commit();
    } catch (const EAbort&) {
        // EAbort has its own handler so that it goes on as EAbort; the general handler below would
        // turn it into a plain error with a message. In both cases the row returns to edit mode
        // and the user can correct it and save again.
        if (propria && db->InTransaction()) db->Rollback();
        MainTable->Edit();
        throw;
    } catch (const std::exception& e) {
        if (propria && db->InTransaction()) db->Rollback();
        MainTable->Edit();
        throw std::runtime_error(e.what());
    }
    // The cached changes are dropped only after the database has accepted them. After a failed
    // save they are still pending for the next attempt.
    MainTable->CommitUpdates();
    Close();
}

// The client may still be locked from the note shown before, one with titles for example, so it is
// opened again for the new one.
void TF_Nota_Avulsa_Detalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    escreve(DBEdit1, true, clWindow);
    b_cliente->setEnabled(true);
}

// Stores the note but keeps it in edit mode, so the user goes on typing after an item, a tax line
// or a page change. It does nothing while browsing, and an error from the save passes to the
// caller.
void TF_Nota_Avulsa_Detalhe::salvaEReedita() {
    if (!editando() && !inserindo()) return;
    Grava();
    MainTable->Edit();
}

// Counts in the database and not in the grid's query, which may be stale or closed when the form
// closes.
int TF_Nota_Avulsa_Detalhe::contaTitulos() {
    return sessao()
        .scalar("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {{"N", valor("SEQUENCIAL_NOTA_SAIDA")}})
        .toInt();
}

// Only runs the routine. A caller that shows the titles has to reopen Q_Titulo_Receber itself, as
// the titles page does.
void TF_Nota_Avulsa_Detalhe::geraTitulos() {
    Q_Gera_Titulo->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
    Q_Gera_Titulo->ExecSQL();
}

// Runs after the page has already changed, so refusing a move means going back to the first page.
// A client must be there first, then the note is saved, and only then does the new page load its
// data, which some routines read from the stored note.
void TF_Nota_Avulsa_Detalhe::PageControl1Change(QObject*) {
    if (DBEdit1->Text().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"),
                   mtInformation, mbOK);
        QScopedValueRollback guarda(mudandoPagina_, true);
        PageControl1->setActivePage(TabSheet1);
        return;
    }
    if (editando() || inserindo()) {
        try {
            salvaEReedita();
        } catch (...) {
            // A refused save keeps the user on the page the fields are on.
            QScopedValueRollback guarda(mudandoPagina_, true);
            PageControl1->setActivePage(TabSheet1);
            throw;
        }
        // The save may have settled another series, species or number, so the starting values for
        // the next number suggestion are taken again.
        serie_inicial = valor("SERIE").toString();
        especie_inicial = valor("ESPECIE").toString();
        nota_inicial = valor("NOTA_SAIDA").toDouble();
    }
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TabSheet5) {
        const QString pais = sessao()
                                 .scalar("SELECT P.CODIGO_PAIS FROM KARVO_FIS.PAIS P JOIN KARVO_FIS.EMPRESA E "
                                         "ON E.ID_PAIS = P.ID_PAIS WHERE E.CODIGO_EMPRESA = :E",
                                         {{"E", valor("CODIGO_EMPRESA")}})
                                 .toString()
                                 .trimmed();
        // The button shows only when the country code of the note's company is the text 55. A
        // company without a country gives an empty text and hides it.
        B_Reprocessar->setVisible(pais == u"55");
    } else if (pagina == TabSheet4) {
        abreNota(Q_Titulo_Receber);
        // Titles are generated on the first visit only: once the note has one, the query is not
        // empty and later visits just list them. A category with OBRIGATORIO_TITULO_RECEBER 2 gets
        // none here.
        if (vObrigatorioTituloReceber != 2 && Q_Titulo_Receber->IsEmpty()) {
            geraTitulos();
            abreNota(Q_Titulo_Receber);
        }
    } else if (pagina == TabSheet6) {
        abreNota(Q_Divergencias);
    }
}

// The base class decides first whether the form may close; on caNone nothing below runs. Otherwise
// the user may still generate a missing title, and the list is refreshed last so that it shows the
// outcome.
void TF_Nota_Avulsa_Detalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone) return;
    // The tests run from cheap to costly: the database count is made only if payment condition and
    // collection species are filled in, and the question is asked only if that count is 0.
    if (MainTable && vObrigatorioTituloReceber != 2 && !vazio(valor("SEQUENCIAL_CONDICAO_PAGAMENTO")) &&
        !vazio(valor("ID_ESPECIE_COBRANCA")) && contaTitulos() == 0 &&
        MessageDlg(QString::fromUtf8("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                   mtConfirmation, mbYesNo) == mrYes)
        geraTitulos();
    if (F_Nota_Avulsa && MainTable == F_Nota_Avulsa->Q_Nota_Saida) {
        // Reopened where it stood.
        const QVariant chave = valor("SEQUENCIAL_NOTA_SAIDA");
        // An edit still open at this point is given up, so that the dataset can be closed and read
        // again. The key was taken before that, as Cancel and Close move away from the row.
        if (MainTable->State() != dsBrowse) MainTable->Cancel();
        MainTable->Close();
        MainTable->Open();
        if (!chave.isNull()) MainTable->Locate("SEQUENCIAL_NOTA_SAIDA", chave);
    }
}

// ---- field exits

void TF_Nota_Avulsa_Detalhe::DBEdit1Exit(QObject*) {
    // Fills in the client's name and state, refuses an inactive client and then decides whether a
    // rural property can be informed. On a note that is only being viewed it does nothing.
    if (!editando() && !inserindo()) return;
    hostdb::Session& s = sessao();
    const QVariant cliente = numero(valor("CODIGO_CLIENTE"));
    // A blank or non-numeric code ends here: without a client there is no property to choose, so
    // that edit and its button are disabled before the abort.
    if (cliente.isNull()) {
        DBEdit13->setEnabled(false);
        b_propriedade->setEnabled(false);
        Abort();
    }
    auto q = s.prepare("SELECT /*PRG#4488*/ E.NOME, C.UF, C.ID_ENTIDADE FROM KARVO_FIN.CLIENTE C "
                       "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :C");
    q->bind("C", cliente);
    q->execute();
    const bool existe = q->next();
    poe("RAZAO_SOCIAL_CLIENTE", existe ? q->value(0) : QVariant());
    poe("ESTADO_CLIENTE", existe ? q->value(1) : QVariant());
    const QVariant entidade = existe ? q->value(2) : QVariant();
    // A client that does not exist, or has no entity, gets the same message as an inactive one.
    // The null test comes first so that EntidadeAtiva is not asked about a missing id.
    if (entidade.isNull() || EntidadeAtiva(entidade.toDouble()) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                     "Entidades! "),
                   mtError, mbOK);
        Abort();
    }
    // Tells whether the client's entity is related to the given type code. It counts the rows, so
    // several relationships of the same type still mean yes.
    auto temTipo = [&](int tipo) {
        return s.scalar("SELECT COUNT(*) FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE R "
                        "JOIN KARVO_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
                        "JOIN KARVO_FIN.CLIENTE C ON C.ID_ENTIDADE = R.ID_ENTIDADE "
                        "WHERE C.CODIGO_CLIENTE = :C AND T.CODIGO_TIPO_ENTIDADE = :codigo_tipo_entidade",
                        {{"C", cliente}, {"codigo_tipo_entidade", tipo}})
                   .toInt() > 0;
    };
    auto propriedade = [this](bool on) {
        DBEdit13->setEnabled(on);
        b_propriedade->setEnabled(on);
    };
    // Under this method, type 9 alone decides about the property and the company's branch of
    // activity is not looked at. For the others, FRIG and SOAP ask for type 5, AGRI always allows
    // it, and any other branch hides the property controls.
    if (RetornaConfiguracao("Calculo_Faturamento").toString().trimmed() == u"METODO_A") {
        propriedade(temTipo(9));
        return;
    }
    const QString ramo = RamoAtividadeEmpresa(valor("CODIGO_EMPRESA").toDouble());
    if (ramo == u"FRIG" || ramo == u"SOAP") {
        propriedade(temTipo(5));
    } else if (ramo == u"AGRI") {
        propriedade(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Label_Propriedade, DBEdit13, b_propriedade, Txt_Propriedade})
            w->setVisible(false);
    }
}

void TF_Nota_Avulsa_Detalhe::DBEdit13Exit(QObject*) {
    if ((!editando() && !inserindo()) || vazio(valor("CODIGO_CLIENTE"))) return;
    // The property is searched together with the client, so one that belongs to somebody else
    // finds nothing and leaves the description Null.
    poe("DESCRICAO", sessao().scalar("SELECT P.DESCRICAO FROM KARVO_VEN.V_PROPRIEDADE_RURAL P "
                                     "JOIN KARVO_FIN.CLIENTE C ON C.ID_ENTIDADE = P.ID_ENTIDADE "
                                     "WHERE C.CODIGO_CLIENTE = :codigo_cliente AND P.ID_PROPRIEDADE_RURAL = :P",
                                     {{"codigo_cliente", numero(valor("CODIGO_CLIENTE"))},
                                      {"P", numero(valor("ID_PROPRIEDADE_RURAL"))}}));
}

// The category on entering is kept so that the exit can tell a real change from merely passing
// through the edit.
void TF_Nota_Avulsa_Detalhe::DBEdit17Enter(QObject*) { OldCategoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble(); }

// Applies a category to the whole screen: first the flags, then the validation in the list form,
// then buttons, numbering and panels, and last the defaults that depend on those panels. The flags
// must be renewed before contextoItens or contextoTela is used again.
void TF_Nota_Avulsa_Detalhe::DBEdit17Exit(QObject*) {
    const Categoria cat = categoria(valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (editando() || inserindo())
        poe("DESCRICAO_CATEGORIA",
            cat.i("PERMITE_NOTA_AVULSA") == 1 && cat.i("ATIVA") == 1 ? cat.c.value("DESCRICAO") : QVariant());
    NewCategoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble();
    NOTA_SERVICO_ELETRONICA = cat.i("NOTA_SERVICO_ELETRONICA");
    vObrigatorioTituloReceber = cat.i("OBRIGATORIO_TITULO_RECEBER");
    NFE_PRODUTOR_RURAL = cat.i("NFE_PRODUTOR_RURAL");
    NFE_transferencia_icms = cat.i("NOTA_TRANSFERENCIA_ICMS");
    // The validation runs when inserting, or when the category differs from the one on entering.
    // Going from 12 to 12 while editing skips it, from 12 to 15 runs it.
    // GERA_DOC_SEM_VALIDADE_FISCAL picks which of the two validations.
    if (F_Nota_Avulsa && !vazio(valor("SEQUENCIAL_CATEGORIA_PEDIDO")) &&
        (inserindo() || (editando() && OldCategoria != NewCategoria))) {
        if (cat.i("GERA_DOC_SEM_VALIDADE_FISCAL") != 1) F_Nota_Avulsa->ValidarCategoria_ComValidacao();
        else F_Nota_Avulsa->ValidarCategoria_SemValidacao();
    }
    cancelaVisivel();
    numeracaoPorCategoria();
    ConfiguraPaineisCategoria();
    // The panel state was just set by ConfiguraPaineisCategoria. The reference takes the note's
    // own species and series only where it is blank, so typed values stay. A blank purpose or '1'
    // becomes '2', and a '3' is left alone.
    if (!PainelNotaReferencia->isHidden()) {
        if (vazio(valor("ESPECIE_REFERENCIADA"))) poe("ESPECIE_REFERENCIADA", valor("ESPECIE"));
        if (vazio(valor("SERIE_REFERENCIADA"))) poe("SERIE_REFERENCIADA", valor("SERIE"));
        if (PageControl1->ActivePage() == TabSheet1 && DBEdtNotaRef->isVisible()) DBEdtNotaRef->setFocus();
        const QString f = valor("FINALIDADE_EMISSAO").toString().trimmed();
        if (f.isEmpty() || f == u"1") poe("FINALIDADE_EMISSAO", QStringLiteral("2"));
    }
    // Has to follow ConfiguraPaineisCategoria, which renews vCategoria. The rural producer's
    // species and series from the parameters replace whatever the note had.
    if (vCategoria == 1 && !Q_Parametros->IsEmpty()) {
        poe("ESPECIE", Q_Parametros->FieldByName("ESPECIE_NFE_SAI_PRODUTOR_RURAL")->Value());
        poe("SERIE", Q_Parametros->FieldByName("SERIE_NFE_SAI_PRODUTOR_RURAL")->Value());
    }
    pnlAtividade->setVisible(NOTA_SERVICO_ELETRONICA == 1);
    pnlEmbarque->setVisible(cat.t("SUB_OPERACAO") == u"EXP");
    TabSheet8->setTabVisible(cat.i("INFORMAR_OS_TERCEIRO") == 1);
    // A second exit without a new entry now compares equal and does not repeat the validation.
    OldCategoria = NewCategoria;
}

// Works only when the company controls the numbering; otherwise the number is left as typed. The
// values from loading or from the last page-change save go along with the current series, species
// and company.
void TF_Nota_Avulsa_Detalhe::SugereNumeroNota(QObject*) {
    if ((!editando() && !inserindo()) || controlaNumeracao_ != 1) return;
    invoices::NotaLinha n;
    for (const char* c : {"SERIE", "ESPECIE", "CODIGO_EMPRESA"}) n.set(c, valor(c));
    poe("NOTA_SAIDA", invoices::SugereNumeroNota(sessao(), n, serie_inicial, especie_inicial, nota_inicial));
}

void TF_Nota_Avulsa_Detalhe::DBEdit14Exit(QObject*) {
    if (!editando() && !inserindo()) return;
    const QVariant t = numero(valor("SEQUENCIAL_TRANSPORTADORA"));
    auto q = sessao().prepare("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KARVO_VEN.TRANSPORTADORA "
                              "WHERE SEQUENCIAL_TRANSPORTADORA = :T");
    q->bind("T", t);
    q->execute();
    const bool existe = q->next();
    poe("RAZAO_SOCIAL_TRANSPORTADORA", existe ? q->value(0) : QVariant());
    // No transporter, or code 0, is accepted without a check. An unknown code is checked as entity
    // 0. The name has already been written at this point, so the user sees whom the message is
    // about.
    if (!t.isNull() && t.toDouble() != 0 && EntidadeAtiva(existe ? q->value(1).toDouble() : 0) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                     "Cadastro de Entidades! "),
                   mtError, mbOK);
        Abort();
    }
}

void TF_Nota_Avulsa_Detalhe::DBEdit6Exit(QObject*) {
    // A blank order number is fine and leaves the order fields as they are.
    if ((!editando() && !inserindo()) || valor("NUMERO_PEDIDO").toString().trimmed().isEmpty()) return;
    // The number is searched within the note's company, and orders in situation F, C or R do not
    // count. One of those gets the same message as a number that does not exist.
    auto q = sessao().prepare("SELECT DATA_EMISSAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM KARVO_VEN.PEDIDO "
                              "WHERE NUMERO_PEDIDO = :P AND CODIGO_EMPRESA = :E AND SITUACAO NOT IN ('F', 'C', 'R')");
    q->bind("P", valor("NUMERO_PEDIDO").toString().trimmed());
    q->bind("E", valor("CODIGO_EMPRESA"));
    q->execute();
    if (q->next()) {
        poe("EMISSAO_PEDIDO", q->value(0));
        poe("SEQUENCIAL_PEDIDO", q->value(1));
        poe("SEQUENCIAL_ROMANEIO", q->value(2));
        return;
    }
    MessageDlg("Pedido inexistente!", mtError, mbOK);
    if (DBEdit6->isVisible()) DBEdit6->setFocus();
}

void TF_Nota_Avulsa_Detalhe::DBEdit10Exit(QObject*) {
    if (!editando() && !inserindo()) return;
    // A code that is not found clears the description without a message, and the user sees the
    // empty text beside it.
    poe("DESCRICAO_INDICE", sessao().scalar("SELECT DESCRICAO FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :C",
                                            {{"C", numero(valor("CODIGO_INDICE"))}}));
}

void TF_Nota_Avulsa_Detalhe::DBEdit11Exit(QObject*) {
    if (!editando() && !inserindo()) return;
    // An unknown code clears the key as well as the description, so FormClose does not offer a
    // title for a condition that was not found.
    auto q = sessao().prepare("SELECT DESCRICAO, SEQUENCIAL_CONDICAO_PAGAMENTO FROM KARVO_VEN.CONDICAO_PAGAMENTO "
                              "WHERE CODIGO_CONDICAO_PAGAMENTO = :C");
    q->bind("C", valor("CODIGO_CONDICAO_PAGAMENTO").toString().trimmed());
    q->execute();
    const bool existe = q->next();
    poe("DESCRICAO_CONDICAO_PAGAMENTO", existe ? q->value(0) : QVariant());
    // The closing question reads the condition before the rules store it.
    poe("SEQUENCIAL_CONDICAO_PAGAMENTO", existe ? q->value(1) : QVariant());
}

void TF_Nota_Avulsa_Detalhe::DBEdit12Exit(QObject*) {
    if (!editando() && !inserindo()) return;
    poe("DESCRICAO_ESPECIE_COBRANCA",
        sessao().scalar("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C",
                        {{"C", numero(valor("ID_ESPECIE_COBRANCA"))}}));
}

void TF_Nota_Avulsa_Detalhe::DBEdit16Exit(QObject*) {
    if (DBEdit16->Text().trimmed().isEmpty()) return;
    poe("DESC_PORTO", sessao().scalar("SELECT DESCRICAO FROM KARVO_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P",
                                      {{"P", numero(valor("SEQUENCIAL_PORTO"))}}));
}

void TF_Nota_Avulsa_Detalhe::DBEdit9Exit(QObject*) {
    if (DBEdit9->Text().trimmed().isEmpty()) return;
    const QVariant d = sessao().scalar("SELECT DESCRICAO FROM KARVO_MAT.CODIGO_ATIVIDADE WHERE CODIGO_ATIVIDADE = :C",
                                       {{"C", valor("CODIGO_ATIVIDADE_SERVICO").toString().trimmed()}});
    // Unlike the plain descriptions above, an unknown activity code stops the exit. The abort
    // comes before the write, so the former description stays.
    if (d.isNull()) {
        MessageDlg(QString::fromUtf8("Código Atividade não cadastrado!"), mtWarning, mbOK);
        Abort();
    }
    poe("DESCRICAO_COD_ATIVIDADE", d);
}

// Remembers the weighing on entering. A Null reads as 0, so the first weighing typed counts as a
// change.
void TF_Nota_Avulsa_Detalhe::DBEdit15Enter(QObject*) { pesagemAnterior = valor("ID_PESAGEM").toDouble(); }

void TF_Nota_Avulsa_Detalhe::DBEdit15Exit(QObject*) {
    // An unchanged weighing is not read again, so weights corrected by hand survive a pass through
    // the edit: 500 left as 500 does nothing, 500 changed to 501 loads the weights and plate of
    // 501.
    if (vazio(valor("ID_PESAGEM")) || DBEdit15->ReadOnly() || valor("ID_PESAGEM").toDouble() == pesagemAnterior) return;
    const QVariant id = numero(valor("ID_PESAGEM"));
    auto q = sessao().prepare("SELECT PESO_LIQUIDO, PESO_BRUTO, PLACA, UF_PLACA, CANCELADO FROM KARVO_PEC.PESAGEM "
                              "WHERE ID_PESAGEM = :P");
    q->bind("P", id);
    q->execute();
    // The null test stands before next(), so text that is no number is reported just like a
    // missing weighing. Focus returns to the edit and the note keeps its weights.
    if (id.isNull() || !q->next()) {
        MessageDlg(QString::fromUtf8("Pesagem inválida ou não cadastrada no sistema!"), mtError, mbOK);
        if (DBEdit15->isVisible()) DBEdit15->setFocus();
        return;
    }
    if (inteiro(q->value(4)) == 1) {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), mtError, mbOK);
        for (const char* c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"}) poe(c, QVariant());
        if (DBEdit15->isVisible()) DBEdit15->setFocus();
        return;
    }
    poe("PESO_LIQUIDO", q->value(0));
    poe("PESO_BRUTO", q->value(1));
    poe("PLACA_VEICULO", q->value(2));
    poe("UF_PLACA", q->value(3));
    // The weighing just loaded becomes the one to compare with, so leaving the edit again does not
    // overwrite later corrections.
    pesagemAnterior = id.toDouble();
}

// ---- look-ups: the button opens the dialog, writes the chosen code and
// runs the edit's exit; F3 in the edit clicks the button.

void TF_Nota_Avulsa_Detalhe::ligaPesquisas() {
    // All the look-ups are rows of one table, and a single loop connects them. A new look-up needs
    // a row with its button, edit, column, statement and exit, and no handler of its own.
    enum Dialogo { Global, Global2 };
    // resultado is the position of the code in the select list, counted from 1: the client
    // statement lists name, code and CNPJ, so 2 returns the code. Reordering a statement's columns
    // means changing this number too.
    struct Pesquisa {
        TSpeedButton* botao;
        TDBEdit* campo;
        const char* coluna;
        Dialogo dialogo;
        const char* sql;
        int resultado;
        bool palavra;
        std::function<void(QObject*)> saida;
        // F3 only while the note is edited or inserted.
        bool soEditando;
    };
    // In the rows that use Global, a true palavra goes with a :WordSearch in the statement; keep
    // the two together. The parameters :codigo_empresa and :codigo_cliente are filled in by the
    // click handler wherever a statement has them.
    const std::vector<Pesquisa> pesquisas{
        {b_cliente, DBEdit1, "CODIGO_CLIENTE", Global2,
         "SELECT /*PRG#4488*/ V.NOME \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CNPJ\" "
         "FROM KARVO_FIN.CLIENTE C JOIN KARVO_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = C.ID_ENTIDADE ORDER BY V.NOME",
         2, true, [this](QObject* s) { DBEdit1Exit(s); }, true},
        {b_categoria, DBEdit17, "SEQUENCIAL_CATEGORIA_PEDIDO", Global,
         "SELECT /*PRG#4488*/ DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Número\" "
         "FROM KARVO_VEN.CATEGORIA_PEDIDO C WHERE PERMITE_NOTA_AVULSA = 1 AND ATIVA = 1 "
         "AND (NVL(PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_EMPRESA E "
         "WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND E.CODIGO_EMPRESA = :codigo_empresa)) "
         "ORDER BY DESCRICAO",
         2, false, [this](QObject* s) { DBEdit17Exit(s); }, true},
        {b_propriedade, DBEdit13, "ID_PROPRIEDADE_RURAL", Global,
         "SELECT /*PRG#4488*/ P.CODIGO \"Código\", P.INSCRICAO \"Inscrição\", P.NOME \"Nome\", P.ENDERECO \"Endereço\" "
         "FROM KARVO_VEN.V_PROPRIEDADE_RURAL P JOIN KARVO_FIN.CLIENTE C ON C.ID_ENTIDADE = P.ID_ENTIDADE "
         "WHERE C.CODIGO_CLIENTE = :codigo_cliente AND UPPER(P.DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY 1",
         1, true, [this](QObject* s) { DBEdit13Exit(s); }, false},
        {b_pedido, DBEdit6, "NUMERO_PEDIDO", Global,
         "SELECT /*PRG#4488*/ DATA_EMISSAO \"Data Emissão\", NUMERO_PEDIDO \"Número\", SEQUENCIAL_ROMANEIO \"Romaneio\" "
         "FROM KARVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = :codigo_empresa AND SEQUENCIAL_ROMANEIO IS NOT NULL "
         "AND SITUACAO NOT IN ('F', 'C', 'R') ORDER BY DATA_EMISSAO DESC",
         2, false, [this](QObject* s) { DBEdit6Exit(s); }, false},
        {b_transportadora, DBEdit14, "SEQUENCIAL_TRANSPORTADORA", Global,
         "SELECT /*PRG#4488*/ V.NOME \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\" "
         "FROM KARVO_VEN.TRANSPORTADORA T JOIN KARVO_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = T.ID_ENTIDADE "
         "WHERE UPPER(V.NOME) LIKE UPPER(:WordSearch) ORDER BY V.NOME",
         2, true, [this](QObject* s) { DBEdit14Exit(s); }, true},
        {b_indice, DBEdit10, "CODIGO_INDICE", Global,
         "SELECT /*PRG#4488*/ DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KARVO_FIN.INDICE ORDER BY DESCRICAO",
         2, false, [this](QObject* s) { DBEdit10Exit(s); }, false},
        {b_condicao, DBEdit11, "CODIGO_CONDICAO_PAGAMENTO", Global,
         "SELECT /*PRG#4488*/ DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" "
         "FROM KARVO_VEN.CONDICAO_PAGAMENTO ORDER BY DESCRICAO",
         2, false, [this](QObject* s) { DBEdit11Exit(s); }, true},
        {b_especie_cobranca, DBEdit12, "ID_ESPECIE_COBRANCA", Global,
         "SELECT /*PRG#4488*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\", "
         "DECODE(TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista') \"Tipo\" "
         "FROM KARVO_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY DESCRICAO",
         2, true, [this](QObject* s) { DBEdit12Exit(s); }, true},
        {b_porto, DBEdit16, "SEQUENCIAL_PORTO", Global,
         "SELECT /*PRG#4488*/ SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\" FROM KARVO_VEN.PORTO "
         "WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY DESCRICAO",
         1, true, [this](QObject* s) { DBEdit16Exit(s); }, false},
        {b_atividade, DBEdit9, "CODIGO_ATIVIDADE_SERVICO", Global2,
         "SELECT /*PRG#4488*/ CODIGO_ATIVIDADE \"Código\", DESCRICAO \"Descrição\" FROM KARVO_MAT.CODIGO_ATIVIDADE "
         "ORDER BY CODIGO_ATIVIDADE",
         1, true, [this](QObject* s) { DBEdit9Exit(s); }, false},
        {b_pesagem, DBEdit15, "ID_PESAGEM", Global,
         "SELECT /*PRG#4488*/ P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\", P.DATA \"Data\", "
         "P.OBSERVACAO \"Observação\" FROM KARVO_PEC.PESAGEM P WHERE P.CODIGO_EMPRESA = :codigo_empresa "
         "AND NVL(P.PESO_BRUTO, 0) > 0 AND NVL(P.CANCELADO, 0) = 0 ORDER BY P.DATA DESC, P.ID_PESAGEM",
         3, false, [this](QObject* s) { DBEdit15Exit(s); }, false},
    };
    for (const Pesquisa& p : pesquisas) {
        // The table is gone when this method ends, so the key handler keeps its own copies of the
        // button and the flag instead of a reference to the row.
        TSpeedButton* botao = p.botao;
        const bool soEditando = p.soEditando;
        p.campo->OnKeyDown = [this, botao, soEditando](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !botao->isEnabled()) return;
            if (soEditando && !editando() && !inserindo()) return;
            botao->Click();
        };
        // The row is captured by value for the same reason. The edit state is tested first, so F3
        // on a note being viewed opens nothing, even for rows without soEditando.
        botao->OnClick = [this, p](QObject*) {
            if (!editando() && !inserindo()) return;
            // The edit takes the focus before the dialog opens, so the user returns to the field
            // being filled.
            if (p.campo->isVisible()) p.campo->setFocus();
            QVariant v;
            if (p.dialogo == Global2) {
                v = F_PesquisaGlobal2->Open(QString::fromUtf8(p.sql), p.resultado, 1, 3,
                                            p.palavra ? pgWordSearch : pgSingle);
            } else {
                F_PesquisaGlobal->Query->Close();
                F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(p.sql));
                // FindParam gives null when the statement lacks the parameter, which lets one
                // piece of code serve statements with and without it. The values are read at the
                // click, so they follow the note's current company and client.
                if (TParam* c = F_PesquisaGlobal->Query->Params().FindParam("codigo_empresa"))
                    c->setValue(valor("CODIGO_EMPRESA"));
                if (TParam* c = F_PesquisaGlobal->Query->Params().FindParam("codigo_cliente"))
                    c->setValue(numero(valor("CODIGO_CLIENTE")));
                F_PesquisaGlobal->ResultField = p.resultado;
                F_PesquisaGlobal->WordSearch = p.palavra;
                v = F_PesquisaGlobal->Open();
            }
            // Null means that nothing was chosen, and the note keeps its code. The edit state is
            // tested again because the dialog ran in between.
            if (v.isNull() || (!editando() && !inserindo())) return;
            MainTable->FieldByName(p.coluna)->setValue(v);
            // Setting the field does not make the edit lose focus, so its exit is called by hand;
            // it fills in the description and checks the code just as if it had been typed.
            p.saida(p.campo);
        };
    }
}
