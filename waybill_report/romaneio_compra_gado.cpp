/*
 * Asks for company, rancher and period, and turns them into the cattle purchase waybill on screen
 * or on paper. The constructor builds the controls, creates the queries closed, connects the
 * events and lastly has the report layout made. A click on either report button ends in
 * B_VisualizaClick, which lets PreparaRelatorio bind the filters, open the main query and update
 * the layout before it picks the device. Detail queries are rerun for a new key through reabre.
 * The cost analysis stands apart from the form and works from plain totals.
 */
#include "waybill_report/romaneio_compra_gado.h"

#include "waybill_report/romaneio_sql.h"

#include "framework/forms/base_layout.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <ui/dbcontrols.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>

#include <cmath>

// The constructor does not set this; whoever creates the form assigns it. The destructor clears
// it.
TF_Romaneio_Compra_Gado* F_Romaneio_Compra_Gado = nullptr;

namespace waybill {

namespace {

// Half away from zero, to cents.
double centavos(double value) {
    // Rounding works on the absolute value and the sign returns at the end, so -1.005 and 1.005
    // mirror each other. The 1e-9 makes up for binary fractions: 1.005 * 100 is stored as slightly
    // less than 100.5 and would drop to 1.00 without it, while here it gives 1.01.
    const double scaled = std::fabs(value) * 100.0;
    const double rounded = std::floor(scaled + 0.5 + 1e-9) / 100.0;
    return value < 0 ? -rounded : rounded;
}

// A purchase without heads or without weight yields 0 instead of infinity or NaN, which would
// otherwise run through the rounding into the totals.
double divide(double a, double b) { return b == 0 ? 0 : a / b; }

}  // namespace

AnaliseCompra calculaAnalise(double compra, double frete, double comissao, double quantidade, double peso) {
    AnaliseCompra a;
    const double arrobas = peso / 15.0;
    a.compraCabeca = centavos(divide(compra, quantidade));
    a.freteCabeca = centavos(divide(frete, quantidade));
    a.comissaoCabeca = centavos(divide(comissao, quantidade));
    a.compraArroba = centavos(divide(compra, arrobas));
    a.freteArroba = centavos(divide(frete, arrobas));
    a.comissaoArroba = centavos(divide(comissao, arrobas));
    a.compraKilo = centavos(divide(compra, peso));
    a.freteKilo = centavos(divide(frete, peso));
    a.comissaoKilo = centavos(divide(comissao, peso));
    // Totals add the rounded parts so that they agree with the figures they sum up. Three parts of
    // 0.334 give 0.99, not the 1.00 of the unrounded sum. The outer rounding removes the binary
    // residue of the addition.
    a.totalCabeca = centavos(a.compraCabeca + a.freteCabeca + a.comissaoCabeca);
    a.totalArroba = centavos(a.compraArroba + a.freteArroba + a.comissaoArroba);
    a.totalKilo = centavos(a.compraKilo + a.freteKilo + a.comissaoKilo);
    return a;
}

}  // namespace waybill

namespace {

// Only prepares the query; nothing runs until Open, after the parameters are bound. The owner
// deletes it with the form.
TQuery* novaQuery(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// The object name is more than a label for debugging: the translation calls in the constructor
// address controls by it.
TLabel* rotulo(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new TLabel(parent, caption);
    l->setObjectName(name);
    return l;
}

}  // namespace

// The order matters toward the end: queries, then events, then texts, and the report layout last,
// when the objects it may need exist.
TF_Romaneio_Compra_Gado::TF_Romaneio_Compra_Gado(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName("F_Romaneio_Compra_Gado");
    setCaption("Romaneio de Compra de Gado");
    resize(560, 220);

    auto* body = new TPanel(this);
    body->setObjectName("Panel_Parametros");
    body->setBevelOuter(bvNone);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);

    Label1 = rotulo(body, "Label1", "Empresa");
    DBLookupComboBox1 = new TDBLookupComboBox(body);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    Label1->setFocusControl(DBLookupComboBox1);

    Label3 = rotulo(body, "Label3", "Pecuarista");
    NumEdit1 = new TNumEdit(body);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->setDecimals(0);
    NumEdit1->setDisplayFormat("0");
    // Zero means no particular rancher, the convention NumEdit1Exit and CodigoPecuarista share.
    NumEdit1->setValue(0);
    NumEdit1->setFixedWidth(90);
    NumEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setFocusControl(NumEdit1);
    SpeedButton1 = new TSpeedButton(body);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Label2 = rotulo(body, "Label2", "<Todos>");

    Label4 = rotulo(body, "Label4", "Período");
    AdrockDateTimeEdit1 = new TDateEdit(body);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setFixedWidth(110);
    Label4->setFocusControl(AdrockDateTimeEdit1);
    Label5 = rotulo(body, "Label5", "a");
    AdrockDateTimeEdit2 = new TDateEdit(body);
    AdrockDateTimeEdit2->setObjectName("AdrockDateTimeEdit2");
    AdrockDateTimeEdit2->setFixedWidth(110);

    chkContasBancarias = new TCheckBox(body, "Imprimir Contas Bancárias");
    chkContasBancarias->setObjectName("chkContasBancarias");

    // Both rows are created without a parent; addLayout below hands them to the grid, which then
    // owns them.
    auto* rancher = new QHBoxLayout;
    rancher->addWidget(NumEdit1);
    rancher->addWidget(SpeedButton1);
    rancher->addWidget(Label2, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(AdrockDateTimeEdit1);
    period->addWidget(Label5);
    period->addWidget(AdrockDateTimeEdit2);
    period->addStretch(1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addLayout(rancher, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addLayout(period, 2, 1);
    grid->addWidget(chkContasBancarias, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    fw::layoutOf(this)->addWidget(body, 1);

    using namespace waybill::sql;
    Q_Empresa = novaQuery(this, "Q_Empresa", empresa());
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    DBLookupComboBox1->setListSource(DS_Empresa);
    // Key and list field name columns of the company query, accents included, so renaming a column
    // there has to be followed here.
    DBLookupComboBox1->setKeyField("Código");
    DBLookupComboBox1->setListField("Razão Social");
    Q_Relatorio = novaQuery(this, "Q_Relatorio", relatorio());
    Q_PesoMorto = novaQuery(this, "Q_PesoMorto", pesoMorto());
    Q_PesoVivo = novaQuery(this, "Q_PesoVivo", pesoVivo());
    Q_Transportatora = novaQuery(this, "Q_Transportatora", transportadora());
    Q_Titulos = novaQuery(this, "Q_Titulos", titulos());
    Q_Ocorrencia = novaQuery(this, "Q_Ocorrencia", ocorrencia());
    qryContasBancarias = novaQuery(this, "qryContasBancarias", contasBancarias());
    MainTable = Q_Relatorio;
    ppRelatorio = &Relatorio;

    // Both buttons produce the report; the sender tells the device.
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { NumEdit1KeyDown(s, k, m); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };

    // The texts are given in the order Portuguese, Spanish, English. A control is found by its
    // object name, so a renamed control needs its entry changed too.
    siLang_F_Romaneio_Compra_Gado = fw::translator(this, "siLang_F_Romaneio_Compra_Gado");
    TsiLang* t = siLang_F_Romaneio_Compra_Gado;
    t->Caption(objectName(), "Romaneio de Compra de Gado", "Romaneo de Compra de Ganado", "Cattle Purchase Waybill");
    fw::caption(t, "Label1", {"Empresa", "Empresa", "Company"});
    fw::caption(t, "Label3", {"Pecuarista", "Ganadero", "Rancher"});
    fw::caption(t, "Label4", {"Período", "Período", "Period"});
    fw::caption(t, "Label5", {"a", "a", "to"});
    fw::caption(t, "chkContasBancarias",
                {"Imprimir Contas Bancárias", "Imprimir Cuentas Bancarias", "Print Bank Accounts"});
    t->Hint("SpeedButton1", "Pesquisar pecuarista (F3)", "Buscar ganadero (F3)", "Search rancher (F3)");
    t->Text("IDS_DATAS", "A Data inicial não pode ser maior que a final!",
            "¡La fecha inicial no puede ser mayor que la final!",
            "The initial date cannot be later than the final date!");
    t->Text("IDS_TODAS", "<Todas>", "<Todas>", "<All>");

    // Builds the layout once; later runs change the elements of this same layout.
    montaRelatorio();
}

TF_Romaneio_Compra_Gado::~TF_Romaneio_Compra_Gado() {
    // Clears the pointer only if it still refers to this form, so destroying an older instance
    // does not wipe out a newer one.
    if (F_Romaneio_Compra_Gado == this) F_Romaneio_Compra_Gado = nullptr;
}

// Each showing reloads the company list and puts the company and both dates back to their
// defaults. Code that wants other filters has to set them after the form is shown.
void TF_Romaneio_Compra_Gado::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    const QDate hoje = hostdb::clock::today();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
}

// An empty field counts as 0. The edit delivers a number that may be floating point, so it is
// rounded and not cut: 1000.9999 becomes 1001.
qint64 TF_Romaneio_Compra_Gado::CodigoPecuarista() const {
    const QVariant v = NumEdit1->Value();
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

void TF_Romaneio_Compra_Gado::SpeedButton1Click(QObject*) {
    // A null result means no rancher was chosen, and the field keeps its content. Otherwise
    // NumEdit1Exit is called directly, so the name beside the code is updated without waiting for
    // the field to lose focus.
    const QVariant codigo = F_PesquisaGlobal5->Open(waybill::sql::pesquisaPecuarista(), 1, 2, 1, pgWordSearch,
                                                    QString());
    if (codigo.isNull()) return;
    NumEdit1->setValue(codigo);
    NumEdit1Exit(NumEdit1);
}

void TF_Romaneio_Compra_Gado::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) SpeedButton1Click(Sender);
}

// Keeps code and name in step. Zero shows the text for all, and a code not found in the registry
// is set back to 0 with that same text, so the label does not show a name that does not belong to
// the number.
void TF_Romaneio_Compra_Gado::NumEdit1Exit(QObject*) {
    const QString todas = siLang_F_Romaneio_Compra_Gado->GetTextOrDefault("IDS_TODAS");
    const qint64 codigo = CodigoPecuarista();
    if (codigo == 0) {
        NumEdit1->setValue(0);
        Label2->setCaption(todas);
        return;
    }
    const QVariant nome = BuscaCampo("KARVO_VEN.ENTIDADE", "nome", "codigo_entidade", QString(), codigo);
    if (nome.isNull()) {
        NumEdit1->setValue(0);
        Label2->setCaption(todas);
        return;
    }
    Label2->setCaption(nome.toString());
}

void TF_Romaneio_Compra_Gado::B_VisualizaClick(QObject* Sender) {
    // False means the user has already been told why, so nothing more is shown here.
    if (!PreparaRelatorio()) return;
    // The sender alone decides the device: the print button opens the print dialog, and another
    // sender gets the preview.
    if (Sender == B_Imprime) {
        report::PrintOptions opcoes;
        opcoes.dialog = true;
        report::print(Relatorio.layOut(), Printer, opcoes);
        return;
    }
    Preview(Sender, Relatorio);
}

bool TF_Romaneio_Compra_Gado::PreparaRelatorio() {
    const QDate inicial = AdrockDateTimeEdit1->Date();
    const QDate final_ = AdrockDateTimeEdit2->Date();
    // Kept in a member so that the company bound here is the one the form goes on using for this
    // report, even if the combo box changes.
    empresa_ = DBLookupComboBox1->KeyValue();
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName("EMPRESA")->setValue(empresa_);
    // Both limits carry the time 00:00, so a period from 10 May to 10 May binds the same instant
    // twice.
    Q_Relatorio->ParamByName("DATA_INICIAL")->setAsDateTime(QDateTime(inicial, QTime(0, 0)));
    Q_Relatorio->ParamByName("DATA_FINAL")->setAsDateTime(QDateTime(final_, QTime(0, 0)));
    Q_Relatorio->ParamByName("PECUARISTA")->setAsInteger(CodigoPecuarista());
    Q_Relatorio->Open();

    // The layout is reused from run to run, so visibility and period are written again every time;
    // otherwise the previous report's values would remain.
    Relatorio.element("ppSubReportContasBancarias").visible = chkContasBancarias->Checked();
    Relatorio.element("ppLabelPeriodo").text = AdrockDateTimeEdit1->Text() + " a " + AdrockDateTimeEdit2->Text();

    // Equal dates pass as a one-day period. With the end before the start, the warning appears and
    // the caller produces no report.
    if (final_ < inicial) {
        MessageDlg(siLang_F_Romaneio_Compra_Gado->GetTextOrDefault("IDS_DATAS"), mtWarning, mbOK);
        return false;
    }
    // The language is read at each run, so a change made while the form is open reaches the next
    // report.
    traduzRelatorio(siLang_F_Romaneio_Compra_Gado->ActiveLanguage());
    Relatorio.element("ppLabelUsuarioNome").text = UsuarioAtual();
    return true;
}

// Closing first is what makes Open run the statement again with the new value; the other
// parameters keep what they had.
void TF_Romaneio_Compra_Gado::reabre(TQuery* query, const char* parametro, const QVariant& valor) {
    query->Close();
    query->ParamByName(parametro)->setValue(valor);
    query->Open();
}
