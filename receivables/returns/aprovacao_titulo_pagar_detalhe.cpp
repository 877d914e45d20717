/*
 * Shows the details behind one receivable title of a return: its order, invoice and agent on top,
 * three grids on tabs, and the commission totals at the foot. The constructor creates four closed
 * queries and ties each to a data source that the edits and grids read. FormShow fills them, so
 * sequencial_titulo_receber, sequencial_pedido and titulo_historico must be set before the form is
 * shown. The header and the instructions follow the title key, the other two grids and the totals
 * the order key. Nothing is edited here, and the two buttons lead to the title and the order.
 */
#include "receivables/returns/aprovacao_titulo_pagar_detalhe.h"

#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Points to the form created last; the constructor sets it and the destructor clears it.
TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// DISTINCT folds several relation rows of the same order into one, so the title gives a single row
// as long as it has one order, which FormShow checks first. A title tied to no order still
// appears, with order and invoice empty. LPAD makes agent 123 read '00000123 - ' before the name.
const char* kDetalhes =
    "SELECT /*PRG #4050*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, P.SEQUENCIAL_PEDIDO, "
    "       LPAD(TO_CHAR(T.CODIGO_REPRESENTANTE), 8, '0') || ' - ' || R.RAZAO_SOCIAL REPRESENTANTE, "
    "       SUBSTR(KARVO_VEN.NOTAS_PEDIDO(P.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA "
    "  FROM KARVO_FIN.TITULO_RECEBER T "
    "  JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
    "  LEFT JOIN (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO "
    "               FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO IS NOT NULL) P "
    "    ON P.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber";

// Shipment, return and user are outer joins, so an instruction not yet sent or answered is still
// listed. The creator comes out as USERNAME, which the grid shows, while the name from ALL_USERS
// is NOME_USUARIO.
const char* kInstrucoes =
    "SELECT /*PRG #4050*/ IT.DATA, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO, "
    "       IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO username, IC.DESCRICAO, "
    "       U.USERNAME NOME_USUARIO, R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, "
    "       IT.SEQUENCIAL_RETORNO, SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_mostrar, IT.OBSERVACAO "
    "  FROM KARVO_FIN.INSTRUCAO_TITULO IT "
    "  JOIN KARVO_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
    "  LEFT JOIN ALL_USERS U ON U.USER_ID = IT.USUARIO "
    "  LEFT JOIN KARVO_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA "
    "  LEFT JOIN KARVO_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO "
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
    " ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER";

// The commission taken back by the order's discounts: its rows of a
// discounting species (or of none), summed once per item.
const char* kComissao =
    "SELECT /*PRG #4050*/ P.DESCRICAO \"Produto\", I.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\", I.DESCONTO \"Desconto\", "
    "       (SELECT SUM(X.DESCONTO) FROM KARVO_VEN.ITEM_PEDIDO X "
    "         WHERE X.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND NVL(X.DESCONTO, 0) <> 0) Desconto_Total, "
    "       M.DESCRICAO \"Motivo\", "
    "       NVL((SELECT SUM(C.VALOR) FROM KARVO_FIN.CONTA_CORRENTE_AGENTE C "
    "              LEFT JOIN KARVO_FIN.ESPECIE_COMISSAO E ON E.ID_ESPECIE_COMISSAO = C.ID_ESPECIE_COMISSAO "
    "             WHERE C.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND NVL(E.OPERACAO, 'D') = 'D'), 0) "
    "           \"Desc. Comissão\", "
    "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso', "
    "              'R', 'Refaturamento') \"tipo_devolução\" "
    "  FROM KARVO_VEN.ITEM_PEDIDO I "
    "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "  LEFT JOIN KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.ID_MOTIVO_DEVOLUCAO_VENDA = I.ID_MOTIVO_DEVOLUCAO_VENDA "
    " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(I.DESCONTO, 0) <> 0 "
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// Rows of type 'D' are reversals, and all others, null included, count as 'C'. The three totals
// cover the whole order and repeat on each row. With one untyped row of base 1000 and value 50 and
// one 'D' row of value 20, both rows carry VALOR_PEDIDO 1000, VALOR_COMISSAO 50 and
// EXTORNO_COMISSAO 20.
const char* kContaCorrente =
    "SELECT /*PRG #4050*/ C.*, DECODE(C.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO, "
    "       (SELECT SUM(X.VALOR_BASE) FROM KARVO_FIN.CONTA_CORRENTE_AGENTE X "
    "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_PEDIDO, "
    "       (SELECT SUM(X.VALOR) FROM KARVO_FIN.CONTA_CORRENTE_AGENTE X "
    "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_COMISSAO, "
    "       (SELECT SUM(X.VALOR) FROM KARVO_FIN.CONTA_CORRENTE_AGENTE X "
    "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND X.TIPO_LIBERACAO = 'D') EXTORNO_COMISSAO "
    "  FROM KARVO_FIN.CONTA_CORRENTE_AGENTE C WHERE C.SEQUENCIAL_PEDIDO = :sequencial_pedido "
    " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE";

// OBSERVACAO_MOSTRAR is the note cut to its first 250 characters for the grid; the full text stays
// in OBSERVACAO.
const fw::GridColumn kInstrucao[] = {
    {"DATA", {"Data"}, 85},           {"CODIGO_INSTRUCAO_COBRANCA", {"Instrução"}, 60},
    {"DESCRICAO", {"Descrição"}, 200}, {"COMPLEMENTO", {"Complemento"}, 90},
    {"USERNAME", {"Usuário"}, 90},     {"NUMERO_REMESSA", {"Remessa"}, 60},
    {"DATA_REMESSA", {"Data Remessa"}, 85}, {"SEQUENCIAL_RETORNO", {"Retorno"}, 60},
    {"DATA_RETORNO", {"Data Retorno"}, 85}, {"OBSERVACAO_MOSTRAR", {"Observação"}, 260},
};
// These names repeat the quoted aliases of kComissao, accents included, so both must change
// together. Only items with a discount other than zero are listed. "Desc. Comissão" is a figure of
// the whole order: an order with three such items shows it three times, and the rows must not be
// added up.
const fw::GridColumn kItens[] = {
    {"Produto", {"Produto"}, 220},   {"Qtd Devolvida", {"Qtd Devolvida"}, 90}, {"Desconto", {"Desconto"}, 90},
    {"Motivo", {"Motivo"}, 180},     {"Desc. Comissão", {"Desc. Comissão"}, 100},
    {"tipo_devolução", {"Tipo"}, 110},
};
// TIPO is the computed 'D' or 'C' of kContaCorrente and not the stored TIPO_LIBERACAO, so a null
// type shows as 'C'.
const fw::GridColumn kConta[] = {
    {"ID_CONTA_CORRENTE_AGENTE", {"Conta Corrente"}, 80}, {"DATA_CRIACAO", {"Criação"}, 85},
    {"DATA_LIBERACAO", {"Liberação"}, 85},                {"DOCUMENTO", {"Documento"}, 90},
    {"VALOR_BASE", {"Valor Base"}, 100},                  {"ALIQUOTA_COMISSAO", {"Alíquota"}, 70},
    {"VALOR", {"Valor"}, 90},                             {"TIPO", {"Tipo"}, 45},
    {"STATUS", {"Status"}, 50},
};

// The text is read as UTF-8 because kComissao has accents in its aliases and literals. The query
// is left closed, as its key is known only when the form is shown.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}
TDataSource* fonte(QObject* dono, const char* nome, TDataSet* d) {
    auto* ds = new TDataSource(dono);
    ds->setObjectName(nome);
    ds->setDataSet(d);
    return ds;
}
TDBGrid* grade(QWidget* pai, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    fw::addColumns(g, colunas);
    return g;
}
// A name the data set lacks is skipped, since FindField is tested before use. Names are converted
// from UTF-8 so that "Desc. Comissão" matches its field.
void formato(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat("##,###,##0.00");
}

}  // namespace

// Builds everything once in dependency order: queries, the data sources over them, then the
// controls bound to those sources. No data is read at this point.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* owner) : TF_Consult_Form(owner) {
    setObjectName("F_AprovacaoTituloPagarDetalhe");
    setCaption(QString::fromUtf8("Detalhes da Devolução"));
    F_AprovacaoTituloPagarDetalhe = this;
    // The base form's buttons get new roles: b_detalhe opens the receivable title and b_imprime,
    // despite its name, opens the order and prints nothing.
    b_detalhe->setCaption(QString::fromUtf8("&Título Receber"));
    fw::caption(siLang_F_Single_Form, "b_detalhe", {"&Título Receber"});
    b_imprime->setCaption("&Pedido");
    fw::caption(siLang_F_Single_Form, "b_imprime", {"&Pedido"});
    B_Localiza->setVisible(false);
    b_detalhe->OnClick = [this](QObject* s) { b_detalheClick(s); };
    b_imprime->OnClick = [this](QObject* s) { b_imprimeClick(s); };

    Q_Detalhes = consulta(this, "Q_Detalhes", kDetalhes);
    Q_Instrucao = consulta(this, "Q_Instrucao", kInstrucoes);
    Q_Comissao = consulta(this, "Q_Comissao", kComissao);
    Q_ContaCorrente = consulta(this, "Q_ContaCorrente", kContaCorrente);
    DS_Detalhes = fonte(this, "DS_Detalhes", Q_Detalhes);
    DS_Instrucao = fonte(this, "DS_Instrucao", Q_Instrucao);
    DS_Comissao = fonte(this, "DS_Comissao", Q_Comissao);
    DS_ContaCorrente = fonte(this, "DS_ContaCorrente", Q_ContaCorrente);
    // Formats are set after each opening because FormShow closes and reopens these queries
    // whenever the form is shown.
    Q_Comissao->AfterOpen = [](TDataSet* d) { formato(d, {"Qtd Devolvida", "Desconto", "Desc. Comissão"}); };
    Q_ContaCorrente->AfterOpen = [](TDataSet* d) {
        formato(d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };

    // Makes a bound edit that cannot be typed in and gives it the button-face colour, so it reads
    // as information. The header and the footer share it.
    auto leitura = [](QWidget* pai, const char* nome, TDataSource* ds, const char* campo, int largura) {
        TDBEdit* e = fw::dbEdit(pai, nome, ds, campo, largura);
        e->setReadOnly(true);
        e->setColor(clBtnFace);
        return e;
    };
    auto* cab = new QWidget(this);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(8, 6, 8, 6);
    DBEdit_Pedido = leitura(cab, "DBEdit_Pedido", DS_Detalhes, "SEQUENCIAL_PEDIDO", 90);
    DBEdit_NotaFiscal = leitura(cab, "DBEdit_NotaFiscal", DS_Detalhes, "NOTA_SAIDA", 0);
    DBEdit_Titulo = leitura(cab, "DBEdit_Titulo", DS_Detalhes, "NUMERO_TITULO", 130);
    DBEdit_Agente = leitura(cab, "DBEdit_Agente", DS_Detalhes, "REPRESENTANTE", 0);
    g->addWidget(fw::label(cab, "Label_Pedido", "Pedido"), 0, 0);
    g->addWidget(DBEdit_Pedido, 0, 1);
    g->addWidget(fw::label(cab, "Label_NotaFiscal", "Nota Fiscal"), 0, 2);
    g->addWidget(DBEdit_NotaFiscal, 0, 3);
    g->addWidget(fw::label(cab, "Label_Titulo", "Título"), 1, 0);
    g->addWidget(DBEdit_Titulo, 1, 1);
    g->addWidget(fw::label(cab, "Label_Agente", "Agente"), 1, 2);
    g->addWidget(DBEdit_Agente, 1, 3);
    // Invoice and agent sit in column 3, the only one that stretches, so these long texts gain the
    // space when the window widens.
    g->setColumnStretch(3, 1);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    // The grid comes in by reference, so the call also sets the form's own pointer to it. Those
    // pointers are used further down to attach the popup menu.
    auto aba = [&](const char* nome, const char* texto, TDBGrid*& grid, const char* nomeGrade, TDataSource* ds,
                   std::span<const fw::GridColumn> colunas) {
        auto* t = new TTabSheet(PageControl1, QString::fromUtf8(texto));
        t->setObjectName(nome);
        auto* l = new QVBoxLayout(t);
        l->setContentsMargins(4, 4, 4, 4);
        grid = grade(t, nomeGrade, ds, colunas);
        l->addWidget(grid);
        return t;
    };
    TabInstrucoes = aba("TabInstrucoes", "Instruções", DBGrid_Instrucao, "DBGrid_Instrucao", DS_Instrucao, kInstrucao);
    TabItens = aba("TabItens", "Itens Devolvidos", DBGrid_Comissao, "DBGrid_Comissao", DS_Comissao, kItens);
    TabContaCorrente =
        aba("TabContaCorrente", "Conta Corrente", DBGrid_ContaCorrente, "DBGrid_ContaCorrente", DS_ContaCorrente, kConta);

    auto* rodape = new QWidget(this);
    auto* h = new QHBoxLayout(rodape);
    h->setContentsMargins(8, 4, 8, 6);
    h->addStretch(1);
    // The totals need no query of their own, as each row of the account carries them: moving
    // through the grid leaves them unchanged. An order without account rows leaves the three edits
    // empty.
    DBEdit_ValorPedido = leitura(rodape, "DBEdit_ValorPedido", DS_ContaCorrente, "VALOR_PEDIDO", 110);
    DBEdit_ValorComissao = leitura(rodape, "DBEdit_ValorComissao", DS_ContaCorrente, "VALOR_COMISSAO", 110);
    DBEdit_ExtornoComissao = leitura(rodape, "DBEdit_ExtornoComissao", DS_ContaCorrente, "EXTORNO_COMISSAO", 110);
    for (auto [nome, texto, e] : {std::tuple{"Label_ValorPedido", "Total Valor Base", DBEdit_ValorPedido},
                                  std::tuple{"Label_ValorComissao", "Comissão", DBEdit_ValorComissao},
                                  std::tuple{"Label_ExtornoComissao", "Extorno Comissão", DBEdit_ExtornoComissao}}) {
        h->addWidget(fw::label(rodape, nome, texto));
        e->setAlignment(Qt::AlignRight);
        h->addWidget(e);
    }
    // The page control alone has a stretch factor, so extra height goes to the grids while header
    // and footer keep theirs. Without a layout the three parts are not placed.
    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(cab);
        corpo->addWidget(PageControl1, 1);
        corpo->addWidget(rodape);
    }

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    TituloReceber1 = fw::menuItem(PopupMenu1, "TituloReceber1", QString::fromUtf8("Título Receber"), "Ctrl+T");
    Pedido1 = fw::menuItem(PopupMenu1, "Pedido1", "Pedido", "Ctrl+P");
    // The menu item obeys the button's state, so Ctrl+T cannot open the title while b_detalhe is
    // disabled.
    TituloReceber1->OnClick = [this](QObject* s) {
        if (b_detalhe->isEnabled()) b_detalheClick(s);
    };
    // One menu serves the three grids, so its entries act on the form's title or order and not on
    // the row clicked.
    for (TDBGrid* grid : {DBGrid_Instrucao, DBGrid_Comissao, DBGrid_ContaCorrente}) ui::setPopupMenu(grid, PopupMenu1);
    resize(900, 560);
}

// Clears the global only if it still points here. If a second form was opened meanwhile, the
// global belongs to that one and has to survive the end of the first.
TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    if (F_AprovacaoTituloPagarDetalhe == this) F_AprovacaoTituloPagarDetalhe = nullptr;
}

// Loads the data afresh at each showing. The check for a second order comes before the queries are
// touched, and its exception leaves them as they were. COUNT(DISTINCT) ignores null orders, so a
// title with none gives 0 and passes.
void TF_AprovacaoTituloPagarDetalhe::FormShow(QObject* Sender) {
    TF_Consult_Form::FormShow(Sender);
    // The title's order must be one: the database refuses a title of two orders.
    if (sessao()
            .scalar("SELECT COUNT(DISTINCT SEQUENCIAL_PEDIDO) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                    " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"T", sequencial_titulo_receber}})
            .toInt() > 1)
        throw hostdb::Error(1427, QStringLiteral("single-row subquery returns more than one row"));
    // Each query is closed, given its key and opened again, since a new parameter value takes
    // effect only when the query is next opened.
    Q_Detalhes->Close();
    Q_Detalhes->ParamByName("sequencial_titulo_receber")->setValue(sequencial_titulo_receber);
    Q_Detalhes->Open();
    Q_Instrucao->Close();
    Q_Instrucao->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(sequencial_titulo_receber);
    Q_Instrucao->Open();
    // These two use the order key handed to the form, not the one Q_Detalhes finds. If it is null
    // the SQL comparison matches no row, and both grids stay empty.
    for (TQuery* q : {Q_Comissao, Q_ContaCorrente}) {
        q->Close();
        q->ParamByName("sequencial_pedido")->setValue(sequencial_pedido);
        q->Open();
    }
    // A form shown again returns to the instructions, whichever tab was left open.
    PageControl1->setActivePage(TabInstrucoes);
    // For a historical title the order cannot be opened from here. Button and menu item are
    // disabled together, as each can be used without the other.
    b_imprime->setEnabled(!titulo_historico);
    Pedido1->setEnabled(!titulo_historico);
}

// The title is opened under the company current at the moment of the click, not one stored when
// the form was shown.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(QObject*) {
    abrirTituloReceberConsulta(this, EmpresaAtual().toInt(), sequencial_titulo_receber);
}

// AbrePedido is a callback held by the form and may be unset. Without it, or without an order key,
// the click does nothing.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(QObject*) {
    if (AbrePedido && !sequencial_pedido.isNull()) AbrePedido(this, sequencial_pedido);
}
