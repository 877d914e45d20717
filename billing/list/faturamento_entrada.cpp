/*
 * Shows the purchase orders of the chosen company for billing, coloured by status, with totals and
 * the way into the detail and carcass screens. The constructor builds queries, columns and menu
 * items without opening anything; FormCreate makes the search and shortcut forms, and FormShow
 * picks a company, loads its parameters and runs the first search. From then on
 * MainTableAfterScroll decides, row by row, which actions are enabled. The list is refreshed by
 * calling SpeedButton1Click on the search form, so that form must exist before FormShow.
 */
#include "billing/list/faturamento_entrada.h"

#include "billing/posting/acerto_valores.h"
#include "billing/list/componentes.h"
#include "billing/list/consulta_carcacas.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/list/faturamento_entrada_sql.h"
#include "billing/list/faturamento_pesquisa.h"
#include "framework/logins/login_faturamento.h"
#include "billing/list/telas_faturamento.h"
#include "purchase/orders/list/ordem_compra_tela.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>
#include <ui/services.h>

TF_FaturamentoEntrada* F_FaturamentoEntrada = nullptr;

namespace billing {
// A function-local static is built at the first call, so the table is usable whatever order other
// globals are initialised in. Its FaturamentoDetalhe entry may be empty, and callers here test it
// before use.
TelasFaturamento& telas() {
    static TelasFaturamento t;
    return t;
}
}  // namespace billing

namespace {

const QString kNumeroOrdem = QStringLiteral("Número Ordem Compra");

using billing::numero;

TQuery* query(QObject* owner, const char* name, const QString& sql) { return billing::consulta(owner, name, sql); }

// Until the first search the parameters are Null: the list shows nothing.
void parametrosNulos(TQuery* q) {
    // Only parameters whose type is still unknown become strings; one that already has a type
    // keeps it.
    for (int i = 0; i < q->ParamCount(); ++i)
        if (q->Params().Items(i)->DataType() == ftUnknown) q->Params().Items(i)->setDataType(ftString);
}

void formata(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat("##,###,##0.00");
}

}  // namespace

// Pending wins unless there are orders and also a net value or a slaughter lot quantity. With 3
// orders, 3 cancelled gives Cancelada, 2 printed and 1 cancelled gives Impressa, and 1 printed and
// 1 cancelled gives Faturada because one order is still open.
CorOrdem CorDaOrdem(const QVariant& ordensCompra, const QVariant& vlLiquido, const QVariant& qtdLtAbate,
                    const QVariant& impressa, const QVariant& cancelada) {
    const double ordens = numero(ordensCompra);
    if (!(ordens > 0 && (numero(vlLiquido) != 0 || numero(qtdLtAbate) != 0))) return CorOrdem::Pendente;
    const double imp = numero(impressa), can = numero(cancelada);
    // Must be tested before the printed case: when everything is cancelled and nothing printed,
    // imp + can also equals ordens and the row would turn green.
    if (ordens == can) return CorOrdem::Cancelada;
    if (imp + can == ordens || imp == ordens) return CorOrdem::Impressa;
    return CorOrdem::Faturada;
}

// The legend and the grid rows both take their colours from here, so they can't drift apart. There
// is no default label, which lets the compiler warn when a new status is not handled; the last
// return covers a value outside the enum.
QColor CorDoTexto(CorOrdem cor) {
    switch (cor) {
    case CorOrdem::Pendente:
        return clBlack;
    case CorOrdem::Cancelada:
        return TColorValue(0x00043D91);
    case CorOrdem::Impressa:
        return clGreen;
    case CorOrdem::Faturada:
        return clBlue;
    }
    return clBlack;
}

TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* owner) : TCF_OrdemCompra(owner) {
    setObjectName("F_FaturamentoEntrada");
    setCaption("Faturamento de Entrada");

    // Lists only companies for which PERMISSAO_EMPRESA returns 1. Sorting is by the display text,
    // which is why the code is padded: "(07)" comes before "(12)", while an unpadded "(7)" would
    // come after it.
    Q_Empresa = query(this, "Q_Empresa",
                      "SELECT /*3320*/ CODIGO_EMPRESA,\n"
                      "       '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL,\n"
                      "       UF\n"
                      "  FROM KARVO_FIS.EMPRESA\n"
                      " WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                      " ORDER BY 2");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    DBLookupComboBox1->OnCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };

    Q_Parametros = query(this, "Q_Parametros",
                         "SELECT /*3320*/ FUNCAO, NVL(RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO\n"
                         "  FROM KARVO_PEC.PARAMETROS\n"
                         " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The flags default to 0 when null. For the default return type, both null and 'SD' become
    // 'OC', and other values pass through unchanged.
    Q_ParametrosMateriais = query(
        this, "Q_ParametrosMateriais",
        "SELECT /*3320*/ NVL(ABATIMENTO_TITULO_DEVOLUCAO, 0) ABATIMENTO_TITULO_DEVOLUCAO,\n"
        "       NVL(GERA_ADIANTAMENTO_DEVOLUCAO, 0) GERA_ADIANTAMENTO_DEVOLUCAO,\n"
        "       NVL(GERAR_TITULO_RECEBER, 0) GERAR_TITULO_RECEBER,\n"
        "       DECODE(NVL(DEVOLUCAO_MT_PRIMA_DEFAULT, 'SD'), 'SD', 'OC', DEVOLUCAO_MT_PRIMA_DEFAULT) "
        "DEVOLUCAO_FINANCEIRA_DEFAULT\n"
        "  FROM KARVO_MAT.PARAMETRO_MATERIAIS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    // Line-by-line copies of the unmodified statements, so the starting text is still at hand
    // after the SQL of a query has been edited.
    MainTableOld = QString::fromUtf8(billing::sql::kMainTable).split('\n');
    Q_TotalOrdemCompraOld = QString::fromUtf8(billing::sql::kTotalOrdemCompra).split('\n');
    Q_TotalGeralOld = QString::fromUtf8(billing::sql::kTotalGeral).split('\n');
    MainTable->SQL().Assign(MainTableOld);
    MainTable->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    Q_TotalOrdemCompra = query(this, "Q_TotalOrdemCompra", QString::fromUtf8(billing::sql::kTotalOrdemCompra));
    Q_TotalOrdemCompra->AfterOpen = [this](TDataSet* d) { Q_TotaisAfterOpen(d); };
    DSTotalOrdemCompra = new TDataSource(this);
    DSTotalOrdemCompra->setObjectName("DSTotalOrdemCompra");
    DSTotalOrdemCompra->setDataSet(Q_TotalOrdemCompra);
    Q_TotalGeral = query(this, "Q_TotalGeral", QString::fromUtf8(billing::sql::kTotalGeral));
    Q_TotalGeral->AfterOpen = [this](TDataSet* d) { Q_TotaisAfterOpen(d); };
    DS_TotalGeral = new TDataSource(this);
    DS_TotalGeral->setObjectName("DS_TotalGeral");
    DS_TotalGeral->setDataSet(Q_TotalGeral);
    auto bind = [](TDBEdit* e, TDataSource* s, const char* field) {
        e->setDataSource(s);
        e->setDataField(field);
    };
    // Has to follow the loading of the three statements, since the parameters come from their
    // text.
    for (TQuery* q : {MainTable, Q_TotalOrdemCompra, Q_TotalGeral}) parametrosNulos(q);
    // The head counts come from the order totals and the two money values from the general totals,
    // so the edits depend on two separate queries being opened.
    bind(DBEdit_TotalOrdemCompra, DSTotalOrdemCompra, "QUANTIDADE");
    bind(DBEdit_Bois, DSTotalOrdemCompra, "TOTAL BOI");
    bind(DBEdit_Vacas, DSTotalOrdemCompra, "TOTAL VACA");
    bind(DBEdit_ValorTotalCompra, DS_TotalGeral, "VALOR_TOTAL_COMPRA");
    bind(DBEdit_ValorTotalAcerto, DS_TotalGeral, "VALOR_TOTAL_ACERTO");

    // Columns as designed; showing the list widens "Comprador" and moves
    // "Data Abate" to the third place.
    const fw::GridColumn colunas[] = {{"Número Ordem Compra", {"Nº OC", "Nº OC", "PO No."}, 70},
                                      {"Data", {"Data", "Fecha", "Date"}, 80},
                                      {"Pecuarista", {"Pecuarista", "Ganadero", "Rancher"}, 300},
                                      {"Comprador", {"Comprador", "Comprador", "Buyer"}, 100},
                                      {"Valor Total Compra",
                                       {"Valor Total Compra", "Valor Total Compra", "Total Purchase"},
                                       130,
                                       QColor(255, 255, 217)},
                                      {"Valor Total Acerto",
                                       {"Valor Total Acerto", "Valor Total Liquidación", "Total Settlement"},
                                       130,
                                       QColor(255, 225, 225)},
                                      {"Data Abate", {"Data Abate", "Fecha Faena", "Slaughter Date"}, 100}};
    // The same array feeds the columns here and their translated titles at the end of the
    // constructor, which keeps the two in step.
    fw::addColumns(DBGrid1, colunas);
    // Without the focus the selected row keeps its colour on a light band.
    QPalette cores = DBGrid1->palette();
    cores.setColor(QPalette::Inactive, QPalette::Highlight, QColor(214, 220, 228));
    DBGrid1->setPalette(cores);
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, row, c, st, style);
    };

    AddLegenda("Label_Pendente", "Pendente", CorDoTexto(CorOrdem::Pendente));
    AddLegenda("Label_Cancelada", "Cancelada/Denegada", CorDoTexto(CorOrdem::Cancelada));
    AddLegenda("Label_Impressa", "Impressa", CorDoTexto(CorOrdem::Impressa));
    AddLegenda("Label_Faturada", "Faturada", CorDoTexto(CorOrdem::Faturada));

    CheckBox1 = new TCheckBox(this, "Visualizar Todos");
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setVisible(false);

    // Orders are not created or deleted from this list, so those actions are hidden. The inherited
    // print button is reused to open the carcass screen, and stays disabled until
    // MainTableAfterScroll finds a row with carcasses.
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
    B_Altera->setCaption("&Detalhe");
    B_Print->setCaption("&Carcaças");
    B_Print->setEnabled(false);
    B_Pesquisa_Principal->OnClick = [this](QObject* s) { B_Pesquisa_PrincipalClick(s); };
    for (TMenuItem* item : {Novo1, Exclui1, Imprime1}) item->setVisible(false);
    OrdensCompra1 = fw::menuItem(PopupMenu1, "OrdensCompra1", QString::fromUtf8("Ordens de Compra de Matéria Prima"));
    OrdensCompra1->OnClick = [this](QObject*) { purchase::abreOrdensCompra(this); };
    Atalhos1 = fw::menuItem(PopupMenu1, "Atalhos1", "Atalhos");
    // Not shown in the menu; AbreParametros gives it its key from the FUNCAO parameter of the
    // company.
    Atalhos1->setVisible(false);
    Atalhos1->OnClick = [this](QObject* s) { Atalhos1Click(s); };

    siLang_F_FaturamentoEntrada = fw::translator(this, "siLang_F_FaturamentoEntrada");
    fw::captions(siLang_F_FaturamentoEntrada,
                 {{"F_FaturamentoEntrada", {"Faturamento de Entrada", "Facturación de Entrada", "Purchase Billing"}},
                  {"B_Altera", {"&Detalhe", "&Detalle", "&Detail"}},
                  {"Altera1", {"&Altera", "&Modifica", "&Edit"}},
                  {"B_Print", {"&Carcaças", "&Canales", "&Carcasses"}},
                  {"Label_Pendente", {"Pendente", "Pendiente", "Pending"}},
                  {"Label_Cancelada", {"Cancelada/Denegada", "Cancelada/Denegada", "Cancelled/Denied"}},
                  {"Label_Impressa", {"Impressa", "Impresa", "Printed"}},
                  {"Label_Faturada", {"Faturada", "Facturada", "Billed"}},
                  {"OrdensCompra1",
                   {"Ordens de Compra de Matéria Prima", "Órdenes de Compra de Materia Prima", "Raw Material Purchase Orders"}},
                  {"Atalhos1", {"Atalhos", "Atajos", "Shortcuts"}}});
    fw::columnTitles(siLang_F_FaturamentoEntrada, DBGrid1, colunas);
    resize(1040, 620);
}

// The screens are registered and both helper forms created before the list is shown: FormShow uses
// the forms without a null test, and the detail button depends on the FaturamentoDetalhe entry
// being filled.
void TF_FaturamentoEntrada::FormCreate(QObject* Sender) {
    TCF_OrdemCompra::FormCreate(Sender);
    billing::registraFaturamentoDetalhe();
    billing::registraFaturamentoDetalheSituacao();
    billing::registraCalculoFaturamentoEntrada();
    F_FaturamentoPesquisa = TForm::Create<TF_FaturamentoPesquisa>(this);
    F_FaturamentoEntradaAtalhos = TForm::Create<TF_FaturamentoEntradaAtalhos>(this);
}

// The pointers are cleared as well as freed, because the company selector and the row-change
// handler can still fire while the form goes away and test them for null.
void TF_FaturamentoEntrada::FormDestroy(QObject* Sender) {
    TCF_OrdemCompra::FormDestroy(Sender);
    if (F_FaturamentoPesquisa) F_FaturamentoPesquisa->Free();
    F_FaturamentoPesquisa = nullptr;
    if (F_FaturamentoEntradaAtalhos) F_FaturamentoEntradaAtalhos->Free();
    F_FaturamentoEntradaAtalhos = nullptr;
}

// The order of steps matters: the company list must be open and positioned before AbreParametros
// reads its current row, and the search form is prepared before its search runs.
void TF_FaturamentoEntrada::FormShow(QObject* Sender) {
    TCF_OrdemCompra::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    const QVariant atual = EmpresaAtual();
    // Falls back to the first permitted company when there is no current one or when the user has
    // no permission for it.
    if (atual.isNull() || !Q_Empresa->Locate("CODIGO_EMPRESA", atual)) Q_Empresa->First();
    DBLookupComboBox1->setKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    AbreParametros();
    F_FaturamentoPesquisa->Prepara();
    F_FaturamentoPesquisa->SpeedButton1Click(this);
    form = "F";
    PreparaAtalhos();
    if (DBGrid1->Columns.Count() > 3) DBGrid1->Columns[3]->setWidth(165);
    // Looked up by field name, not by position. In the designed order it moves from index 6 to 2,
    // which pushes "Pecuarista" to 3 and "Comprador" to 4. The loop stops at once, since the move
    // changes the very collection it walks.
    for (int i = 0; i < DBGrid1->Columns.Count(); ++i)
        if (DBGrid1->Columns[i]->FieldName() == QLatin1String("Data Abate")) {
            DBGrid1->Columns[i]->setIndex(2);
            break;
        }
    DBGrid1->setFocus();
}

// Takes the company from the current row of Q_Empresa, not from the key value of the selector, so
// that row has to be the chosen company when this is called. Both queries are closed first so the
// new parameter takes effect.
void TF_FaturamentoEntrada::AbreParametros() {
    const QVariant empresa = Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    for (TQuery* q : {Q_Parametros, Q_ParametrosMateriais}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->setValue(empresa);
        q->Open();
    }
    // A company without a parameter row gets 0, which clears the key left by the previous company.
    // Otherwise the text is trimmed first, so "F9 " is read as F9.
    Atalhos1->setShortCut(
        Q_Parametros->IsEmpty() ? 0 : TextToShortCut(Q_Parametros->FieldByName("FUNCAO")->AsString().trimmed()));
}

void TF_FaturamentoEntrada::PreparaAtalhos() { F_FaturamentoEntradaAtalhos->Habilita(true, true, false, false); }

void TF_FaturamentoEntrada::DBLookupComboBox1CloseUp(QObject*) {
    // The selector also reports a close-up while the form hides or goes away.
    if (!F_FaturamentoPesquisa || !isVisible()) return;
    // Another company means another list, and also its own parameters and shortcut key, hence both
    // calls.
    F_FaturamentoPesquisa->SpeedButton1Click(this);
    AbreParametros();
}

// Formats are set after each open because they belong to the fields of the opened dataset. The
// base handler runs first.
void TF_FaturamentoEntrada::MainTableAfterOpen(TDataSet* DataSet) {
    TCF_OrdemCompra::MainTableAfterOpen(DataSet);
    formata(DataSet, {"Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total Compra",
                      "Valor Total Acerto", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_ICMS", "VALOR_FUNRURAL",
                      "ALIQUOTA_FUNRURAL", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA"});
    // An empty list scrolls nowhere: its buttons are set here.
    if (DataSet->IsEmpty()) MainTableAfterScroll(DataSet);
}

void TF_FaturamentoEntrada::Q_TotaisAfterOpen(TDataSet* DataSet) {
    formata(DataSet, {"TOTAL REAIS", "VALOR_TOTAL_COMPRA", "VALOR_TOTAL_ACERTO"});
}

// Decides what the current order allows. An order with producer notes can be opened in detail, and
// one without them is offered the real settlement instead, so the two are never enabled together.
// The carcass action depends only on the carcass count: an order with notes but a count of 0 has
// detail on and carcasses off.
void TF_FaturamentoEntrada::MainTableAfterScroll(TDataSet* DataSet) {
    bool temNotas = false;
    if (!DataSet->IsEmpty()) {
        // Runs one small query at each row change; only whether a row exists matters, not which.
        // The unique_ptr frees the query on leaving the block, also if opening it throws.
        std::unique_ptr<TQuery> q = routines::consulta(
            {"SELECT /*3320*/ id_nota_fiscal_produtor FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR",
             " WHERE id_ordem_compra_gado = :id_ordem_compra_gado"});
        q->ParamByName("id_ordem_compra_gado")->setValue(DataSet->FieldByName(kNumeroOrdem)->Value());
        q->Open();
        temNotas = !q->IsEmpty();
    }
    // Notes alone are not enough: without a registered detail screen the button would have nothing
    // to open.
    const bool detalhe = temNotas && bool(billing::telas().FaturamentoDetalhe);
    B_Altera->setEnabled(detalhe);
    Altera1->setEnabled(detalhe);
    // The list can scroll before FormCreate has made this form or after FormDestroy has freed it,
    // hence the test.
    if (F_FaturamentoEntradaAtalhos) F_FaturamentoEntradaAtalhos->HabilitaInsereAcertoReal(!temNotas);
    const bool carcacas = !DataSet->IsEmpty() && numero(DataSet->FieldByName("QUANTIDADE_CARCACAS")->Value()) > 0;
    B_Print->setEnabled(carcacas);
    Imprime1->setEnabled(carcacas);
}

// Paints the row in its status colour, except the selected row while the grid has the focus, which
// is white to stay readable on the highlight. Once the focus leaves, the light band set in the
// constructor lets the status colour show again.
void TF_FaturamentoEntrada::DBGrid1DrawColumnCell(QObject*, int Row, TColumn*, TGridDrawState State,
                                                  TCellStyle& Style) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    if ((State & gdSelected) && DBGrid1->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    // Values are read for the row being painted. Reading MainTable directly would give the current
    // record, and the whole grid would take on its colour.
    auto v = [&](const char* f) { return DBGrid1->RowValue(Row, QString::fromUtf8(f)); };
    Style.Foreground = CorDoTexto(
        CorDaOrdem(v("ORDENS_COMPRA"), v("VL_LIQUIDO"), v("QTD_LT_ABATE"), v("IMPRESSA"), v("CANCELADA")));
}

// Goes through the button, so a double-click does nothing on an order whose detail is disabled.
void TF_FaturamentoEntrada::DBGrid1DblClick(QObject* Sender) {
    if (B_Altera->isEnabled()) B_Altera->Click();
}

// Opens the detail screen only for an order whose SITUACAO_OC is "C"; for others it returns after
// the base handler, without a new search.
void TF_FaturamentoEntrada::B_AlteraClick(QObject* Sender) {
    TCF_OrdemCompra::B_AlteraClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    if (MainTable->FieldByName("SITUACAO_OC")->AsString() != QLatin1String("C")) return;
    const auto& abre = billing::telas().FaturamentoDetalhe;
    if (!abre) return;
    // The search is repeated on both ways out, so the list also shows what was changed before a
    // failure; the exception then goes on to the caller.
    try {
        abre();
    } catch (...) {
        F_FaturamentoPesquisa->SpeedButton1Click(this);
        throw;
    }
    F_FaturamentoPesquisa->SpeedButton1Click(this);
}

// The carcass screen is created with this form as owner because it finds the current order through
// its owner. It is modal and is freed on both paths, also when ShowModal throws.
void TF_FaturamentoEntrada::B_PrintClick(QObject* Sender) {
    TCF_OrdemCompra::B_PrintClick(Sender);
    auto* view = TForm::Create<TF_ConsultaCarcacas>(this);
    try {
        view->ShowModal();
    } catch (...) {
        view->Free();
        throw;
    }
    view->Free();
}

// The search form is not modal and is kept between uses, so it may already be open behind the
// list; raise brings it to the front.
void TF_FaturamentoEntrada::B_Pesquisa_PrincipalClick(QObject*) {
    F_FaturamentoPesquisa->Show();
    F_FaturamentoPesquisa->raise();
}

// Asks for the billing login each time, and a refusal leaves the panel as it was. The shortcuts
// are prepared again before showing, so the panel opens from the same starting set as in FormShow.
void TF_FaturamentoEntrada::Atalhos1Click(QObject*) {
    if (!billing::loginFaturamento(this)) return;
    PreparaAtalhos();
    F_FaturamentoEntradaAtalhos->Show();
    F_FaturamentoEntradaAtalhos->raise();
}
