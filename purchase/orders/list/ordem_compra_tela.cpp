/*
 * Turns the purchase order list into a planner of orders by slaughter day, with totals for the
 * period and buttons that move an order between its states. The screen object hangs on the form,
 * is built on the first show and hooks its handlers into the form's controls and datasets. A
 * search sets the window of days, opens MainTable and copies its parameters to the totals query;
 * later opens, posts and scrolls of MainTable keep planner and buttons in step. The state buttons
 * lend MainTable to a short-lived detail object that makes the change, while the code here saves,
 * logs and cleans up around it.
 */
#include "purchase/orders/list/ordem_compra_tela.h"

#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/list/planejador_ordens.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/ordem_compra_sql.h"
#include "purchase/orders/printout/ordem_compra_impressao.h"
#include "purchase/orders/schedule/previsao_escala.h"
#include "purchase/orders/search/ordem_compra_pesquisa.h"
#include "purchase/orders/states/estados_ordem_compra.h"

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

#include <memory>

namespace purchase {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString u8(const char* s) { return QString::fromUtf8(s); }

// B_LocalizaClick puts these into SITUACAO1 to SITUACAO6 in this order, so a search starts with
// all six states selected.
constexpr const char* kEstados[] = {"PE", "FE", "RE", "AC", "AP", "CA"};

// The totals over the list's filters; an item's species (0 without items)
// stands for the species filter.
QString sqlTotais() {
    // The WHERE text is cut out of the list's own SQL, so that list and totals keep the same
    // filters. The search texts must stand in kMainTable exactly as spelled here, because the
    // positions found are used as they come.
    const QString main = QString::fromUtf8(sql::kMainTable);
    const int ini = main.indexOf(QLatin1String(" WHERE C.TIPO_REGISTRO"));
    const int fim = main.indexOf(QLatin1String(") W\n"), ini);
    QString where = main.mid(ini, fim - ini);
    // The list's EXISTS test would let all items of a matching order into the sums, so the test
    // moves to the joined item. With species 3 as filter, an order with items of species 3 and 5
    // adds only its species 3 items.
    const int e0 = where.indexOf(QLatin1String("   AND (:ID_ESPECIE_GADO = 0 OR EXISTS"));
    const int e1 = where.indexOf(QLatin1String("= :ID_ESPECIE_GADO))"), e0) + int(strlen("= :ID_ESPECIE_GADO))"));
    where.replace(e0, e1 - e0,
                  QStringLiteral("   AND (:ID_ESPECIE_GADO = 0 OR NVL(I.ID_ESPECIE_GADO, 0) = :ID_ESPECIE_GADO)"));
    // The join repeats an order once per item, hence COUNT(DISTINCT): an order with three items
    // counts once while its three quantities are summed.
    return QStringLiteral(
               "SELECT /*PRG# 3356*/ COUNT(DISTINCT C.ID_ORDEM_COMPRA_GADO) QUANTIDADE,\n"
               "       NVL(SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE END), 0) \"TOTAL BOI\",\n"
               "       NVL(SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE END), 0) \"TOTAL VACA\",\n"
               "       ROUND(NVL(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 0), 2) \"TOTAL REAIS\"\n"
               "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
               "  LEFT JOIN KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
               "  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n") +
           where;
}

TSpeedButton* botaoDepois(TToolBar* barra, const char* nome, const char* texto, QStyle::StandardPixmap glifo) {
    TSpeedButton* b = fw::speedButton(barra, nome, u8(texto), glifo);
    b->setEnabled(false);
    return b;
}

}  // namespace

// An unknown code gives an invalid QColor, which DBPeriodSource1FieldsToItem tests so as to leave
// the item's colour alone.
QColor corSituacao(const QString& s) {
    if (s == "PE") return Qt::black;
    if (s == "FE") return Qt::red;
    if (s == "RE") return QColor(0, 128, 0);
    if (s == "AP") return Qt::blue;
    if (s == "AC") return QColor(128, 0, 128);
    if (s == "CA") return QColor(255, 0, 255);
    return {};
}

// The detail works on the list's own MainTable, not on a copy, so a change or an open edit it
// leaves behind is seen by the method that holds this object.
struct TelaOrdemCompra::Detalhe {
    std::unique_ptr<TF_OrdemCompraDetalhe> d;
    explicit Detalhe(TF_OrdemCompra& lista) : d(new TF_OrdemCompraDetalhe(nullptr)) {
        F_OrdemCompraDetalhe = d.get();
        d->MainTable = lista.MainTable;
    }
    ~Detalhe() {
        d->v_atualizando_situacao = false;
        // Runs before the unique_ptr deletes the form, so the global is not left pointing to a
        // deleted one. It is cleared only if it still names this detail.
        if (F_OrdemCompraDetalhe == d.get()) F_OrdemCompraDetalhe = nullptr;
    }
    TF_OrdemCompraDetalhe* operator->() { return d.get(); }
};

// The form is the QObject parent and deletes this object with itself. The object name set here is
// what de() searches for.
TelaOrdemCompra::TelaOrdemCompra(TF_OrdemCompra& l) : QObject(&l), l_(l) {
    setObjectName("TelaOrdemCompra");
    // The line selector and the base date.
    l.DBLookupComboBox1->setListSource(l.DS_Linha);
    l.DBLookupComboBox1->setKeyField("ID_LINHA_PRODUCAO");
    l.DBLookupComboBox1->setListField("DESCRICAO");
    l.Label_Empresa->setCaption(u8("Linha de Produção"));
    l.DBLookupComboBox1->OnCloseUp = [this](QObject*) {
        // Q_Empresa must stand on the chosen line before the click, because the search reads both
        // the company and the line from its current record.
        l_.Q_Empresa->Locate("ID_LINHA_PRODUCAO", l_.DBLookupComboBox1->KeyValue());
        l_.B_Localiza->Click();
    };
    auto* linha = qobject_cast<QHBoxLayout*>(l.Panel_Empresa->layout());
    lblPeriodo = fw::label(l.Panel_Empresa, "lblPeriodo", "Data Base");
    cxDatePeriodo = new TDateEdit(l.Panel_Empresa);
    cxDatePeriodo->setObjectName("cxDatePeriodo");
    cxDatePeriodo->setFixedWidth(120);
    linha->insertWidget(2, lblPeriodo);
    linha->insertWidget(3, cxDatePeriodo);
    // The toolbar: search, print, e-mail and the schedule dialogs.
    l.B_Localiza->setVisible(true);
    l.B_Localiza->setText(u8("&Localiza"));
    l.B_Pesquisa_Principal->setText(u8("&Pesquisa"));
    l.B_Print->setText(u8("&Imprime"));
    TToolBar* barra = l.ToolBar1;
    b_enviar = botaoDepois(barra, "b_enviar", "&Enviar", QStyle::SP_DirIcon);
    btnReprogramar = botaoDepois(barra, "btnReprogramar", "&Reprogramar", QStyle::SP_BrowserReload);
    btnFecharPrevisao = botaoDepois(barra, "btnFecharPrevisao", "&Fechar Previsão Abate", QStyle::SP_DialogApplyButton);
    btnFecharPrevisao->setToolTip(u8("Fechar previsão de Escala de Abate por linha"));
    btnFecharPrevisao->setVisible(false);
    // The legend.
    for (auto [nome, texto, s] : {std::tuple{"lblAprovadas", "Aprovadas", "AP"},
                                  {"lblPendentes", "Pendentes", "PE"},
                                  {"lblFechadas", "Fechadas", "FE"},
                                  {"lblRecebidas", "Recebidas", "RE"},
                                  {"lblCalculadas", "Calculadas", "AC"},
                                  {"lblCanceladas", "Canceladas", "CA"}})
        l.AddLegenda(nome, u8(texto), corSituacao(s));
    // The planner in the grid's place.
    DBPeriodSource1 = new TDBPeriodSource(this);
    DBPeriodSource1->setObjectName("DBPeriodSource1");
    DBPeriodSource1->DataSource = l.DS_MainTable;
    DBPeriodSource1->StartTimeField = "Data Abate";
    // The order number is the key: the planner hands it back in it.Key, and the handlers find the
    // record with Locate on this same field.
    DBPeriodSource1->KeyField = u8("Número Ordem Compra");
    DBPeriodSource1->ResourceField = "CAMPO_RESOURCE";
    DBPeriodSource1->NotesField = "NUMERO_DESCRICAO_OC";
    DBPeriodSource1->NumberOfResources = 100;
    DBPeriodSource1->OnFieldsToItem = [this](TDataSet* d, TPlannerItem& it) { DBPeriodSource1FieldsToItem(d, it); };
    DBPlanner2 = new TDBPlanner(&l);
    DBPlanner2->setObjectName("DBPlanner2");
    DBPlanner2->ItemSource = DBPeriodSource1;
    DBPlanner2->OnItemDblClick = [this](TPlannerItem& it) { DBPlanner2ItemDblClick(it); };
    DBPlanner2->OnItemMove = [this](TPlannerItem& it, int c) { DBPlanner2ItemMove(it, c); };
    DBPlanner2->OnItemSelect = [this](TPlannerItem& it) { l_.MainTable->Locate(u8("Número Ordem Compra"), it.Key); };
    if (QVBoxLayout* v = fw::layoutOf(&l); v && v->indexOf(l.DBGrid1) >= 0) {
        // Inserted at the grid's own index, the planner takes over its place. The grid is only
        // hidden and stays in the layout.
        v->insertWidget(v->indexOf(l.DBGrid1), DBPlanner2, 1);
        l.DBGrid1->setVisible(false);
    }
    // The totals of the period.
    Q_TotalOrdemCompra = new TQuery(this);
    Q_TotalOrdemCompra->setObjectName("Q_TotalOrdemCompra");
    Q_TotalOrdemCompra->setDatabaseName("Data_Base");
    Q_TotalOrdemCompra->SQL().setText(sqlTotais());
    Q_TotalOrdemCompra->AfterOpen = [](TDataSet* d) {
        d->FieldByName("TOTAL REAIS")->setDisplayFormat("##,###,##0.00");
    };
    DSTotalOrdemCompra = new TDataSource(this);
    DSTotalOrdemCompra->setObjectName("DSTotalOrdemCompra");
    DSTotalOrdemCompra->setDataSet(Q_TotalOrdemCompra);
    for (auto [e, f] : {std::pair{l.DBEdit_TotalOrdemCompra, "QUANTIDADE"},
                        {l.DBEdit_Bois, "TOTAL BOI"},
                        {l.DBEdit_Vacas, "TOTAL VACA"},
                        {l.DBEdit_ValorTotalCompra, "TOTAL REAIS"}}) {
        e->setDataSource(DSTotalOrdemCompra);
        e->setDataField(f);
    }
    l.Label_ValorTotalAcerto->setVisible(false);
    l.DBEdit_ValorTotalAcerto->setVisible(false);
    // The dataset events; until the first search the list selects nothing.
    TQuery* m = l.MainTable;
    for (int i = 0; i < m->ParamCount(); ++i) {
        TParam* p = m->Params().Items(i);
        // The start of the name decides the type: SITUACAO1 gets text, DATA_INICIO the server's
        // date at midnight, and the remaining parameters the number 0.
        if (p->Name().startsWith(QLatin1String("SITUACAO")))
            p->setValue(QString());
        else if (p->Name().startsWith(QLatin1String("DATA_")))
            p->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        else
            p->setValue(0);
    }
    // The handler already set is kept and run first; a plain assignment would drop it.
    auto abriu = m->AfterOpen;
    m->AfterOpen = [this, abriu](TDataSet* d) {
        if (abriu) abriu(d);
        DBPlanner2->Refresh();
    };
    // A post can move an order to another day or change its state, so the planner is rebuilt from
    // the dataset afterwards.
    auto gravou = m->AfterPost;
    m->AfterPost = [this, gravou](TDataSet* d) {
        if (gravou) gravou(d);
        DBPlanner2->Refresh();
    };
    m->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    auto parametros = l.Q_Parametro_Compra->AfterOpen;
    l.Q_Parametro_Compra->AfterOpen = [this, parametros](TDataSet* d) {
        if (parametros) parametros(d);
        Q_Parametro_CompraAfterOpen(d);
    };
    // The state buttons.
    l.SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    l.SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    l.SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    for (TSpeedButton* b : {l.SpeedButton1, l.SpeedButton2, l.SpeedButton3, l.SpeedButton4}) b->setEnabled(false);
    // These calls come last because they take the query and the buttons created above.
    ligaPesquisa(l, Q_TotalOrdemCompra);
    ligaImpressao(l, b_enviar);
    ligaEscalaLista(l, btnReprogramar, btnFecharPrevisao);
    l.resize(1280, 720);
}

// Gives null before the form's first show, so callers have to test the result.
TelaOrdemCompra* TelaOrdemCompra::de(TF_OrdemCompra& l) {
    return l.findChild<TelaOrdemCompra*>("TelaOrdemCompra", Qt::FindDirectChildrenOnly);
}

// The company follows the selected production line; without a line EmpresaAtual() stands in.
QVariant TelaOrdemCompra::empresa() const {
    if (l_.Q_Empresa->Active() && !l_.Q_Empresa->IsEmpty()) return l_.Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    return EmpresaAtual();
}
// Gives no state code when the list is closed or empty, so the handlers' comparisons with FE, PE
// or AP simply fail.
QString TelaOrdemCompra::situacao() const {
    TQuery* m = l_.MainTable;
    return m->Active() && !m->IsEmpty() ? m->FieldByName(u8("Situação"))->AsString() : QString();
}
// Reads the current record, so a caller that needs the number after a step that may move or reload
// the list has to take it first.
double TelaOrdemCompra::idOrdem() const { return num(l_.MainTable->FieldByName(u8("Número Ordem Compra"))->Value()); }

// The order counts: the lines open first because empresa() reads them, and the permission opens
// before the search because AtivaBotoes needs it as soon as the list scrolls.
void TelaOrdemCompra::FormShow() {
    l_.Q_Empresa->Close();
    l_.Q_Empresa->Open();
    l_.Q_Empresa->First();
    l_.DBLookupComboBox1->setKeyValue(
        l_.Q_Empresa->IsEmpty() ? QVariant() : l_.Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->Value());
    // The search takes its window from this date, so it is set before the click below.
    cxDatePeriodo->setDate(DataHoraServidor().date());
    l_.Q_Permissao->Close();
    l_.Q_Permissao->ParamByName("EMPRESA")->setValue(empresa());
    l_.Q_Permissao->ParamByName("USUARIO")->setValue(likeExato(UsuarioAtual().trimmed()));
    l_.Q_Permissao->Open();
    l_.B_Localiza->Click();
    l_.form = u'O';
    l_.Q_Parametro_Compra->Close();
    l_.Q_Parametro_Compra->ParamByName("EMPRESA")->setValue(empresa());
    // Its AfterOpen decides whether btnFecharPrevisao is shown.
    l_.Q_Parametro_Compra->Open();
    AtivaBotoes(l_.MainTable);
}

void TelaOrdemCompra::B_LocalizaClick() {
    // Puts the filters back to their starting values, so that values from an earlier search don't
    // narrow the list, and then runs list and totals over the same window.
    l_.AbreParametros(empresa());
    TQuery* m = l_.MainTable;
    m->Close();
    m->ParamByName("EMPRESA")->setValue(empresa());
    m->ParamByName("ID_LINHA_PRODUCAO")
        ->setValue(l_.Q_Empresa->IsEmpty() ? QVariant(0) : l_.Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->Value());
    // For ID_ESPECIE_GADO a 0 switches the filter off, since its test begins with :ID_ESPECIE_GADO
    // = 0 OR.
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO", "ID_ORDEM_COMPRA_GADO",
                          "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    m->ParamByName("ABATE")->setValue(1);
    for (int i = 0; i < 6; ++i) m->ParamByName(QStringLiteral("SITUACAO%1").arg(i + 1))->setValue(kEstados[i]);
    // Must come before the two dates below, since it works out StartDate and EndDate: a base date
    // of the 15th of March gives the 1st to the 29th.
    ReposicionarCalendario();
    m->ParamByName("DATA_INICIO")->setValue(QDateTime(DBPeriodSource1->StartDate, QTime(0, 0)));
    m->ParamByName("DATA_FIM")->setValue(QDateTime(DBPeriodSource1->EndDate, QTime(0, 0)));
    m->Open();
    // The totals over the same filters.
    Q_TotalOrdemCompra->Close();
    // Copied by name, because the totals share only the WHERE part of the list's SQL. A parameter
    // that the totals don't have is passed over.
    for (int i = 0; i < m->ParamCount(); ++i) {
        TParam* p = m->Params().Items(i);
        if (TParam* t = Q_TotalOrdemCompra->Params().FindParam(p->Name())) t->setValue(p->Value());
    }
    Q_TotalOrdemCompra->Open();
    ReposicionarCalendario();
    AtivaBotoes(m);
}

// Changes the planner's window and position but fetches no orders; for another period the list has
// to be opened again.
void TelaOrdemCompra::ReposicionarCalendario() {
    QDate base = cxDatePeriodo->Date();
    // An invalid date falls back to the server's date, not the workstation's.
    if (!base.isValid()) base = DataHoraServidor().date();
    const QVariant mes = l_.MainTable->session().scalar(
        "SELECT /*PRG# 7173*/ TO_CHAR(:D, 'MM') || TO_CHAR(:D, 'YYYY') FROM DUAL",
        {{"D", QDateTime(base, QTime(0, 0))}});
    // The text has the form MMYYYY: from 072031, left(2) gives month 7 and mid(2) gives year 2031.
    DBPlanner2->Month = mes.toString().left(2).toInt();
    DBPlanner2->Year = mes.toString().mid(2).toInt();
    DBPeriodSource1->StartDate = base.addDays(-14);
    DBPeriodSource1->EndDate = base.addDays(14);
    DBPlanner2->BaseDate = base;
    // StartDate is column 0, so column 14 is the base date. Both dates must be set first, because
    // the scroll range that limits this position comes from them.
    DBPlanner2->setLeftCol(14);
}

// Runs while Items() stands on the order's record, so it may read fields but must not move the
// dataset.
void TelaOrdemCompra::DBPeriodSource1FieldsToItem(TDataSet* d, TPlannerItem& it) {
    const QColor cor = corSituacao(d->FieldByName(u8("Situação"))->AsString());
    if (cor.isValid()) it.FontColor = cor;
    TQuery* p = l_.Q_Parametro_Compra;
    // Comes after the state colour so that it wins: where closing of forecasts is in use, an order
    // whose schedule is F shows in light grey whatever its state.
    if (p->Active() && !p->IsEmpty() && p->FieldByName("UTILIZA_FECHAMENTO_PREVISAO")->AsFloat() == 1 &&
        d->FieldByName("SITUACAO_ESCALA_OC")->AsString() == QLatin1String("F"))
        it.FontColor = QColor(240, 240, 240);
}

void TelaOrdemCompra::DBPlanner2ItemDblClick(TPlannerItem& it) {
    // The list is put on the clicked order before the edit button is pressed. Where that button is
    // disabled, the double click opens nothing either.
    l_.MainTable->Locate(u8("Número Ordem Compra"), it.Key);
    if (l_.B_Altera->isEnabled()) l_.B_Altera->Click();
}

// Stores the column's day at midnight as the slaughter date: with a base date on the 15th, a drop
// on column 16 gives the 17th. A post makes the planner rebuild its items, so the item passed in
// must not be used after the save.
void TelaOrdemCompra::DBPlanner2ItemMove(TPlannerItem& it, int coluna) {
    const QDateTime inicio = DBPlanner2->CellToDateTime(coluna);
    TQuery* m = l_.MainTable;
    if (!m->Locate(u8("Número Ordem Compra"), it.Key)) return;
    m->Edit();
    m->FieldByName("Data Abate")->setValue(inicio);
    try {
        gravaRegistro(m);
    } catch (...) {
        // The edit and the pending change are both dropped, and the refresh puts the item back on
        // its old day before the error goes on to the caller.
        if (m->State() != dsBrowse) m->Cancel();
        m->CancelUpdates();
        DBPlanner2->Refresh();
        throw;
    }
}

void TelaOrdemCompra::MainTableAfterScroll(TDataSet* d) {
    // Items() walks through the whole dataset to collect the orders. Without this exit, its steps
    // would change buttons and selection although the user hasn't moved.
    if (DBPeriodSource1->Reading()) return;
    AtivaBotoes(l_.MainTable);
    DBPlanner2->setSelectedKey(d->IsEmpty() ? QVariant() : d->FieldByName(u8("Número Ordem Compra"))->Value());
    // With P the button offers to close the forecast, with any other value to reopen it. An empty
    // list gets the closing text.
    const bool aberta = d->IsEmpty() || d->FieldByName("SITUACAO_ESCALA_OC")->AsString() == QLatin1String("P");
    btnFecharPrevisao->setText(aberta ? u8("&Fechar Previsão Abate") : u8("&Reabrir Previsão Abate"));
    btnFecharPrevisao->setToolTip(aberta ? u8("Fechar previsão de Escala de Abate por linha")
                                         : u8("Reabrir previsão de Escala de Abate por linha"));
}

void TelaOrdemCompra::Q_Parametro_CompraAfterOpen(TDataSet* d) {
    btnFecharPrevisao->setVisible(!d->IsEmpty() && d->FieldByName("UTILIZA_FECHAMENTO_PREVISAO")->AsFloat() == 1);
}

// A button can carry both an action and its undo, such as close in PE and reopen in FE, so glyph
// and hint have to follow the state along with the enabling.
void TelaOrdemCompra::AtivaBotoes(TQuery* q) {
    TSpeedButton* fechar = l_.SpeedButton1;
    TSpeedButton* cancelar = l_.SpeedButton2;
    TSpeedButton* calcular = l_.SpeedButton3;
    TSpeedButton* aprovar = l_.SpeedButton4;
    const QString s = q->Active() && !q->IsEmpty() ? q->FieldByName(u8("Situação"))->AsString() : QString();
    // An approver needs the approval parameter switched on and a permission record whose user,
    // trimmed, equals the current one.
    const bool aprovador = l_.Q_Parametros->Active() && !l_.Q_Parametros->IsEmpty() &&
                           l_.Q_Parametros->FieldByName("APROVACAO_ORDEM_COMPRA")->AsFloat() == 1 &&
                           l_.Q_Permissao->Active() && !l_.Q_Permissao->IsEmpty() &&
                           l_.Q_Permissao->FieldByName("USUARIO")->AsString().trimmed() == UsuarioAtual().trimmed();
    auto glifo = [this](TSpeedButton* b, QStyle::StandardPixmap g, const char* dica) {
        b->setGlyph(l_.style()->standardIcon(g));
        b->setToolTip(u8(dica));
    };
    // Puts the normal glyphs and hints back, so that an undo arrow from the record shown before
    // doesn't remain. A state's own arrow must be set after this call.
    auto proprios = [&] {
        glifo(fechar, QStyle::SP_DialogApplyButton, "Fecha Ordem Compra");
        glifo(cancelar, QStyle::SP_DialogCancelButton, "Cancela Aprovação");
        glifo(calcular, QStyle::SP_BrowserReload, "Calcula Ordem Compra");
        glifo(aprovar, QStyle::SP_DialogYesButton, "Aprova Ordem Compra");
    };
    // The arguments are close, cancel and approve, in that order; calculate is off in each case.
    auto liga = [&](bool f, bool c, bool a) {
        fechar->setEnabled(f);
        cancelar->setEnabled(c);
        calcular->setEnabled(false);
        aprovar->setEnabled(a);
    };
    if (s == "PE") {
        liga(true, true, false);
        proprios();
    } else if (s == "FE") {
        // A closed order can be reopened or, by an approver, approved. To cancel it, the user has
        // to reopen it first.
        liga(true, false, aprovador);
        proprios();
        glifo(fechar, QStyle::SP_ArrowBack, "Desfazer fechamento");
    } else if (s == "CA") {
        liga(false, true, false);
        proprios();
        glifo(cancelar, QStyle::SP_ArrowBack, "Desfazer cancelamento");
    } else if (s == "AC") {
        liga(false, false, false);
        proprios();
        glifo(calcular, QStyle::SP_ArrowBack, "Desfazer calculo de acerto");
    } else if (s == "AP") {
        // Only an approver may take an approval back; until then the order can be neither reopened
        // nor cancelled.
        liga(false, false, aprovador);
        proprios();
        glifo(aprovar, QStyle::SP_ArrowBack, "Desfazer aprovação");
    } else if (s == "RE") {
        liga(false, false, false);
        proprios();
    } else if (s.isEmpty()) {
        liga(false, false, false);
    }
}

// ---- state buttons

void TelaOrdemCompra::SpeedButton1Click(QObject*) {
    TQuery* m = l_.MainTable;
    if (m->IsEmpty()) return;
    // Taken now, because fecha() changes the state it is read from.
    const bool fechada = situacao() == QLatin1String("FE");
    // Only a reopening has to pass this check; a close goes straight on to fecha().
    if (fechada && !l_.ValidaPlanejamentos()) return;
    // Kept for the catch block, where the list may no longer stand on this order.
    const double id = idOrdem();
    // Each step commits on its own: a failure after FECHAR reopens the
    // order, so that the user closes it again.
    try {
        fecha(fechada);
    } catch (...) {
        desfazFechamentoIncompleto(m, id);
        if (m->State() != dsBrowse) m->Cancel();
        AtivaBotoes(m);
        throw;
    }
}

// Fechar works in both directions, so the state found after it tells which one took place: PE
// means reopened, anything else closed. The parameter only decides whether the price check runs.
void TelaOrdemCompra::fecha(bool fechada) {
    TQuery* m = l_.MainTable;
    Detalhe d(l_);
    l_.validaFormaPagamento(idOrdem());
    // Read-only, so that a refusal leaves the order as it was.
    if (!fechada && !l_.validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
    if (!d->Fechar(m)) return;
    if (situacao() != QLatin1String("PE")) {
        d->v_atualizando_situacao = true;
        l_.fecharOrdemCompraGado();
        aposFechamento(l_, idOrdem());
        // An edit still open after these steps is dropped, so the list is back in browse state
        // when the buttons are set.
        if (m->State() != dsBrowse) m->Cancel();
        AtivaBotoes(m);
        return;
    }
    // The reopened order has no closing date or user, as the detail's close leaves it.
    if (m->State() == dsBrowse) m->Edit();
    m->FieldByName("DATA_FECHAMENTO")->setValue(QVariant());
    m->FieldByName("USUARIO_FECHAMENTO")->setValue(QVariant());
    TQuery* pc = l_.Q_Parametro_Compra;
    // Reopening voids an earlier answer on the futures negotiation: it goes back to pending,
    // without answer or reason for refusal. This applies only where the acceptance is in use and
    // the order is marked for such a negotiation.
    if (pc->Active() && !pc->IsEmpty() && pc->FieldByName("ACEITE_NEGOCIACAO_FUTURA")->AsFloat() == 1 &&
        num(m->FieldByName("NEGOCIACAO_MERCADO_FUTURO")->Value()) == 1) {
        m->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->setValue("P");
        m->FieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")->setValue("Pendente");
        m->FieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO")->setValue(QVariant());
        m->FieldByName("JUSTIFICA_RECUSA_NEGOCIACAO")->setValue(QVariant());
    }
    d->v_atualizando_situacao = true;
    // Saves only if a field has changed; otherwise the edit is just cancelled.
    if (m->State() != dsBrowse && m->Modified()) gravaRegistro(m);
    if (m->State() != dsBrowse) m->Cancel();
    AtivaBotoes(m);
}

void TelaOrdemCompra::SpeedButton2Click(QObject*) {
    TQuery* m = l_.MainTable;
    if (m->IsEmpty()) return;
    const double id = idOrdem();
    // The list shows what is stored after a failure too, so that the next
    // press takes the right direction.
    try {
        cancela();
    } catch (...) {
        // A failure while reading again is swallowed here, so that the throw below passes on the
        // first error.
        try {
            releRegistro(m, id);
            if (m->State() != dsBrowse) m->Cancel();
            AtivaBotoes(m);
        } catch (...) {
        }
        throw;
    }
}

// Cancelling and undoing it share this path: Cancelar gets no direction, and the state stored
// afterwards tells how it ended.
void TelaOrdemCompra::cancela() {
    TQuery* m = l_.MainTable;
    const double id = idOrdem();
    QString guardada;
    {
        // The inner block ends the detail before the update and the reading below, so its flag and
        // the global are cleared by then.
        Detalhe d(l_);
        d->v_atualizando_situacao = true;
        d->Cancelar(m);
        if (m->State() != dsBrowse) m->Cancel();
        AtivaBotoes(m);
        guardada = TF_OrdemCompraDetalhe::situacao_ordem_compra(id);
    }
    // The reason belongs only to a cancelled order. If the order is not in CA, as after an undo,
    // the reason is cleared and the record read again so that the list shows it.
    if (guardada != QLatin1String("CA")) {
        m->session().execute(
            "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_CANCELAMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"ID", id}});
        releRegistro(m, id);
        if (m->State() != dsBrowse) m->Cancel();
    }
}

void TelaOrdemCompra::SpeedButton4Click(QObject*) {
    TQuery* m = l_.MainTable;
    if (m->IsEmpty()) return;
    QString usuario;
    // The login fills usuario, and the permission check below uses that name instead of
    // UsuarioAtual().
    if (!loginOrdemCompra(&l_, &usuario)) {
        MessageDlg(u8("Usuário e Senha não conferem!"), mtWarning, mbOK);
        return;
    }
    // The approver is the user who confirmed the password.
    if (!aprovador(empresa(), usuario)) {
        MessageDlg(u8("Usuário sem permissão para esta operação!"), mtWarning, mbOK);
        return;
    }
    // Created after both checks, so a refused login or a missing permission builds no detail.
    Detalhe d(l_);
    // Read before Aprovar, since it decides between approving and taking the approval back.
    const bool aprovadaAntes = situacao() == QLatin1String("AP");
    if (!d->Aprovar(m)) return;
    const double id = idOrdem();
    if (m->State() == dsBrowse) m->Edit();
    if (!aprovadaAntes) {
        m->FieldByName(u8("Situação"))->setValue("AP");
        m->FieldByName(u8("Descrição Situação"))->setValue("Aprovada");
        gravaRegistro(m);
        // Logged after the save, so a save that throws leaves no entry.
        l_.InsereLog("AP", id);
    } else {
        // An approval taken back returns the order to FE, not to PE, with the server's date and
        // the current user as its new closing.
        m->FieldByName(u8("Situação"))->setValue("FE");
        m->FieldByName(u8("Descrição Situação"))->setValue("Fechada");
        m->FieldByName("DATA_FECHAMENTO")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        m->FieldByName("USUARIO_FECHAMENTO")->setValue(UsuarioAtual());
        gravaRegistro(m);
        // In the log CA marks the withdrawn approval, while the order itself stands in FE.
        l_.InsereLog("CA", id);
    }
    d->atualizarSituacao();
    if (m->State() != dsBrowse) m->Cancel();
    AtivaBotoes(m);
}

}  // namespace purchase

namespace purchase {

void abreOrdensCompra(QWidget* owner) {
    auto* f = TForm::Create<TF_OrdemCompra>(owner);
    F_OrdemCompra = f;
    // Frees the form also when ShowModal throws. The global is cleared before Free, and only if it
    // still names this form, so that it doesn't lead to a form that is gone.
    struct Libera {
        TF_OrdemCompra* f;
        ~Libera() {
            if (F_OrdemCompra == f) F_OrdemCompra = nullptr;
            f->Free();
        }
    } libera{f};
    f->ShowModal();
}

}  // namespace purchase

void TF_OrdemCompra::FormShow(QObject* Sender) {
    // The screen is made before the inherited FormShow, so its handlers are in place when that
    // runs. A later show finds the existing screen and doesn't hook the events twice.
    auto* tela = purchase::TelaOrdemCompra::de(*this);
    if (!tela) tela = new purchase::TelaOrdemCompra(*this);
    TCF_OrdemCompra::FormShow(Sender);
    tela->FormShow();
}

void TF_OrdemCompra::B_LocalizaClick(QObject* Sender) {
    // The inherited search runs first; the screen then closes the list and opens it again with its
    // own parameters. Before the first show only the inherited part runs.
    TCF_OrdemCompra::B_LocalizaClick(Sender);
    if (auto* tela = purchase::TelaOrdemCompra::de(*this)) tela->B_LocalizaClick();
}
