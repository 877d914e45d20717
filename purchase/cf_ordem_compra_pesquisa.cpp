/*
 * Builds the purchase-order search window, with its criteria spread over three tabs, and gives the
 * screens derived from it the helpers that read and check them. The constructor creates widgets,
 * queries and translations but opens no query. AbreConsultas has to run first, since it binds the
 * entity-type codes, loads the species and fills the dates. After that Entidade turns a typed code
 * into an entity id and shows the name, and Relacionada tells whether such an id has a given role,
 * reading the type ids from Q_Tipo_Entidade.
 */
#include "purchase/cf_ordem_compra_pesquisa.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/dbcontrols.h>
#include <ui/lang.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Codes are whole numbers, hence no decimals. The edit starts at 0, the same code Entidade assumes
// for an edit with no value.
TNumEdit* codeEdit(QWidget* parent, const char* name) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(name);
    e->setDecimals(0);
    e->setValue(0);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(90);
    return e;
}

// Only the look and the hint are set here; no click action is attached.
TSpeedButton* lookupButton(QWidget* parent, const char* name, const char* hint) {
    auto* b = new TSpeedButton(parent, "...");
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// Prepares the query without opening it, so that parameters can still be bound. The owner keeps
// it, which is why the form holds plain pointers.
TQuery* query(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace

TCF_OrdemCompraPesquisa::TCF_OrdemCompraPesquisa(QWidget* owner) : TF_Pesquisa5(owner) {
    setObjectName("CF_OrdemCompraPesquisa");
    setCaption("Pesquisa Ordem de Compra");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Panel_ToolBar = new TPanel(this);
    Panel_ToolBar->setObjectName("Panel_ToolBar");
    Panel_ToolBar->setBevelOuter(bvNone);
    auto* bar = new QHBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    ToolBar1 = new TToolBar(Panel_ToolBar);
    ToolBar1->setObjectName("ToolBar1");
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "&Localizar", QStyle::SP_FileDialogContentsView);
    SpeedButton1->setToolTip(QString::fromUtf8("Localizar informações - Use F9"));
    bar->addWidget(ToolBar1);
    bar->addStretch(1);
    root->addWidget(Panel_ToolBar);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    root->addWidget(PageControl1, 1);

    TabSheet1 = new TTabSheet(PageControl1, "Detalhes");
    TabSheet1->setObjectName("TabSheet1");
    auto* det = new QGridLayout(TabSheet1);
    det->setContentsMargins(10, 10, 10, 10);
    det->setHorizontalSpacing(6);
    Label1 = fw::label(TabSheet1, "Label1", "Número OC");
    NumEdit6 = codeEdit(TabSheet1, "NumEdit6");
    det->addWidget(Label1, 0, 0);
    det->addWidget(NumEdit6, 0, 1);
    // Lays out one entity criterion in four columns: caption, code, search button and name. The
    // references let each call fill four members. The name label starts empty and is the kind of
    // label Entidade writes to; its minimum width reserves room for the name.
    auto entityRow = [&](int row, TLabel*& caption, const char* cname, const char* text, TNumEdit*& edit,
                         const char* ename, TSpeedButton*& button, const char* bname, const char* hint,
                         TLabel*& nameLabel, const char* nname) {
        caption = fw::label(TabSheet1, cname, text);
        edit = codeEdit(TabSheet1, ename);
        button = lookupButton(TabSheet1, bname, hint);
        nameLabel = fw::label(TabSheet1, nname, "");
        nameLabel->setMinimumWidth(220);
        caption->setFocusControl(edit);
        det->addWidget(caption, row, 0);
        det->addWidget(edit, row, 1);
        det->addWidget(button, row, 2);
        det->addWidget(nameLabel, row, 3);
    };
    // The member numbers do not follow the rows, so the pairing has to be read here: the agent is
    // NumEdit4 with Label6, the order rancher NumEdit5 with Label7, and the invoice rancher
    // NumEdit1 with Label8.
    entityRow(1, Label2, "Label2", "Assessor", NumEdit4, "NumEdit4", SpeedButton2, "SpeedButton2",
              "Pesquisa assessores", Label6, "Label6");
    entityRow(2, Label3, "Label3", "Pecuarista OC", NumEdit5, "NumEdit5", SpeedButton3, "SpeedButton3",
              "Pesquisa proprietários", Label7, "Label7");
    entityRow(3, Label4, "Label4", "Pecuarista Nota", NumEdit1, "NumEdit1", SpeedButton4, "SpeedButton4",
              "Pesquisa proprietários", Label8, "Label8");
    Label5 = fw::label(TabSheet1, "Label5", "Espécie");
    DBLookupComboBox1 = new TDBLookupComboBox(TabSheet1);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    Label5->setFocusControl(DBLookupComboBox1);
    det->addWidget(Label5, 4, 0);
    // Spans columns 1 to 3, so the combo is as wide as code, button and name together.
    det->addWidget(DBLookupComboBox1, 4, 1, 1, 3);
    det->setColumnStretch(3, 1);
    // Row 5 holds no widget; it absorbs the spare height and keeps the rows above together at the
    // top.
    det->setRowStretch(5, 1);

    TabSheet2 = new TTabSheet(PageControl1, "Período");
    TabSheet2->setObjectName("TabSheet2");
    auto* per = new QGridLayout(TabSheet2);
    per->setContentsMargins(10, 10, 10, 10);
    CheckBox7 = new TCheckBox(TabSheet2, "Selecionar Data");
    CheckBox7->setObjectName("CheckBox7");
    // Matches the enabled state in which the date kind and the two dates are created;
    // SelecionaData keeps them in step later.
    CheckBox7->setChecked(true);
    RadioGroup1 = new TRadioGroup(TabSheet2);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setItems({"Ordem de Compra", "Abate", "Fechamento", QString::fromUtf8("Emissão")});
    RadioGroup1->setColumns(2);
    // The index counts from 0, so 1 preselects "Abate".
    RadioGroup1->setItemIndex(1);
    Label9 = fw::label(TabSheet2, "Label9", "Data Inicial");
    AdrockDateTimeEdit1 = new TDateEdit(TabSheet2);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    Label10 = fw::label(TabSheet2, "Label10", "Data Final");
    AdrockDateTimeEdit2 = new TDateEdit(TabSheet2);
    AdrockDateTimeEdit2->setObjectName("AdrockDateTimeEdit2");
    Label9->setFocusControl(AdrockDateTimeEdit1);
    Label10->setFocusControl(AdrockDateTimeEdit2);
    per->addWidget(CheckBox7, 0, 0, 1, 4);
    per->addWidget(RadioGroup1, 1, 0, 1, 4);
    per->addWidget(Label9, 2, 0);
    per->addWidget(AdrockDateTimeEdit1, 2, 1);
    per->addWidget(Label10, 2, 2);
    per->addWidget(AdrockDateTimeEdit2, 2, 3);
    per->setRowStretch(3, 1);

    TabSheet3 = new TTabSheet(PageControl1, "Situação");
    TabSheet3->setObjectName("TabSheet3");
    auto* sit = new QGridLayout(TabSheet3);
    sit->setContentsMargins(10, 10, 10, 10);
    const char* states[] = {"Pendentes", "Fechadas", "Recebidas", "Calculadas", "Aprovadas", "Canceladas"};
    // Pointers to the members let the loop create all six boxes. Both arrays must keep the same
    // order and length, and the loop limit must match them, because position i links the caption,
    // the member and the object name.
    TCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = new TCheckBox(TabSheet3, QString::fromUtf8(states[i]));
        (*boxes[i])->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Two boxes per row: i = 3, "Calculadas", gives row 1, column 1, and i = 5, "Canceladas",
        // gives row 2, column 1.
        sit->addWidget(*boxes[i], i / 2, i % 2);
    }
    // "Recebidas" is the one state ticked by the constructor.
    CheckBox3->setChecked(true);
    sit->setRowStretch(3, 1);

    // Two scalar subqueries over DUAL give exactly one row, even when a code is not found; that
    // column is then null. The quoted aliases are the field names Relacionada receives in its tipo
    // argument, so they must stay the same in both.
    Q_Tipo_Entidade = query(this, "Q_Tipo_Entidade",
                            "SELECT (SELECT ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE\n"
                            "         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR) \"Assessor\",\n"
                            "       (SELECT ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE\n"
                            "         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA) \"Pecuarista\"\n"
                            "  FROM DUAL");
    // Maps the code a user types to the internal id; Entidade binds :ENTIDADE before each opening.
    Q_Entidade = query(this, "Q_Entidade",
                       "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM KARVO_VEN.ENTIDADE\n"
                       " WHERE CODIGO_ENTIDADE = :ENTIDADE");
    // The added row with id 0 gives the combo an entry for no species filter. ORDER BY 1 sorts by
    // id, not by description, which puts "<Todas>" first as long as the real ids are positive.
    Q_EspecieGado = query(this, "Q_EspecieGado",
                          "SELECT 0 ID_ESPECIE_GADO, '<Todas>' DESCRICAO FROM DUAL\n"
                          "UNION ALL\n"
                          "SELECT ID_ESPECIE_GADO, DESCRICAO FROM KARVO_PEC.ESPECIE_GADO\n"
                          "ORDER BY 1");
    DS_EspecieGado = new TDataSource(this);
    DS_EspecieGado->setObjectName("DS_EspecieGado");
    DS_EspecieGado->setDataSet(Q_EspecieGado);
    // Only the list side is set: the combo shows DESCRICAO and its key is ID_ESPECIE_GADO. The
    // list has rows once AbreConsultas opens the query.
    DBLookupComboBox1->setListSource(DS_EspecieGado);
    DBLookupComboBox1->setKeyField("ID_ESPECIE_GADO");
    DBLookupComboBox1->setListField("DESCRICAO");

    siLang_CF_OrdemCompraPesquisa = fw::translator(this, "siLang_CF_OrdemCompraPesquisa");
    fw::captions(
        siLang_CF_OrdemCompraPesquisa,
        {{"CF_OrdemCompraPesquisa", {"Pesquisa Ordem de Compra", "Búsqueda Orden de Compra", "Purchase Order Search"}},
         {"SpeedButton1", {"&Localizar", "&Localizar", "&Find"}},
         {"TabSheet1", {"Detalhes", "Detalles", "Details"}},
         {"TabSheet2", {"Período", "Período", "Period"}},
         {"TabSheet3", {"Situação", "Situación", "Status"}},
         {"Label1", {"Número OC", "Número OC", "PO Number"}},
         {"Label2", {"Assessor", "Asesor", "Agent"}},
         {"Label3", {"Pecuarista OC", "Ganadero OC", "PO Rancher"}},
         {"Label4", {"Pecuarista Nota", "Ganadero Nota", "Invoice Rancher"}},
         {"Label5", {"Espécie", "Especie", "Species"}},
         {"CheckBox7", {"Selecionar Data", "Seleccionar Fecha", "Select Date"}},
         {"Label9", {"Data Inicial", "Fecha Inicial", "Start Date"}},
         {"Label10", {"Data Final", "Fecha Final", "End Date"}},
         {"CheckBox1", {"Pendentes", "Pendientes", "Pending"}},
         {"CheckBox2", {"Fechadas", "Cerradas", "Closed"}},
         {"CheckBox3", {"Recebidas", "Recibidas", "Received"}},
         {"CheckBox4", {"Calculadas", "Calculadas", "Calculated"}},
         {"CheckBox5", {"Aprovadas", "Aprobadas", "Approved"}},
         {"CheckBox6", {"Canceladas", "Canceladas", "Cancelled"}}});
    // The items must stay in the same order in all three languages and in setItems, because the
    // choice is known by its index: 1 is "Abate", "Faena" and "Slaughter".
    siLang_CF_OrdemCompraPesquisa->Items("RadioGroup1",
                                         {"Ordem de Compra", "Abate", "Fechamento", QString::fromUtf8("Emissão")},
                                         {"Orden de Compra", "Faena", "Cierre", QString::fromUtf8("Emisión")},
                                         {"Purchase Order", "Slaughter", "Closing", "Issue"});
    siLang_CF_OrdemCompraPesquisa->Hint("SpeedButton1", QString::fromUtf8("Localizar informações - Use F9"),
                                        QString::fromUtf8("Localizar informaciones - Use F9"), "Find - Use F9");
    siLang_CF_OrdemCompraPesquisa->Hint("SpeedButton2", "Pesquisa assessores", "Busca asesores", "Search agents");
    // Both rancher buttons share one hint, the same text they were created with.
    for (const char* b : {"SpeedButton3", "SpeedButton4"})
        siLang_CF_OrdemCompraPesquisa->Hint(b, QString::fromUtf8("Pesquisa proprietários"), "Busca propietarios",
                                            "Search owners");
    resize(560, 250);
}

// Position carries the meaning: index 0 is "Pendentes" and index 5 "Canceladas". The boxes stay
// owned by the form, and callers get only pointers to them.
QList<TCheckBox*> TCF_OrdemCompraPesquisa::Situacoes() const {
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
}

// Each query is closed before it is opened, so a repeated call reads fresh data instead of keeping
// the old rows. Every call also overwrites both dates, whatever was typed in them.
void TCF_OrdemCompraPesquisa::AbreConsultas() {
    Q_Tipo_Entidade->Close();
    // These codes are bound nowhere else in this class, and Relacionada depends on them.
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_ASSESSOR")->setValue(6);
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_PECUARISTA")->setValue(5);
    Q_Tipo_Entidade->Open();
    Q_EspecieGado->Close();
    Q_EspecieGado->Open();
    // The clock is read once, so both ends of the period get the same day even around midnight.
    const QDate hoje = hostdb::clock::today();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
}

// Any change of the box discards the typed dates: ticking it again brings back today, not the
// earlier period.
void TCF_OrdemCompraPesquisa::SelecionaData() {
    const bool on = CheckBox7->Checked();
    // The list type is written out because the three widgets have different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, AdrockDateTimeEdit1, AdrockDateTimeEdit2})
        w->setEnabled(on);
    // A default QDate is null, which leaves the edits without a date rather than with an old one.
    const QDate data = on ? hostdb::clock::today() : QDate();
    AdrockDateTimeEdit1->setDate(data);
    AdrockDateTimeEdit2->setDate(data);
}

// Works in two lookups by the same code: BuscaCampo supplies the name for the label, and
// Q_Entidade supplies the id. The query stays open afterwards, on the entity found.
double TCF_OrdemCompraPesquisa::Entidade(TNumEdit* edit, TLabel* nome) {
    // An edit with no value counts as code 0, so a cleared edit still goes through both lookups.
    const int code = edit->Value().isNull() ? 0 : edit->Value().toInt();
    nome->setCaption(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, code).toString());
    Q_Entidade->Close();
    Q_Entidade->ParamByName("ENTIDADE")->setAsInteger(code);
    Q_Entidade->Open();
    // The emptiness test comes before the field is read, so an unknown code gives 0. Callers
    // should treat 0 as no entity, not as an id.
    return Q_Entidade->IsEmpty() ? 0 : Q_Entidade->FieldByName("ID_ENTIDADE")->AsFloat();
}

// Looks for a row joining the entity to the type id held in the column named by tipo, which must
// be "Assessor" or "Pecuarista".
bool TCF_OrdemCompraPesquisa::Relacionada(double idEntidade, const char* tipo) {
    // Reopens the type query if it was closed, but binds nothing: the codes must already have been
    // set by AbreConsultas.
    if (!Q_Tipo_Entidade->Active()) Q_Tipo_Entidade->Open();
    std::unique_ptr<TQuery> q = routines::consulta(
        {"SELECT 1 FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE",
         " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"});
    q->ParamByName("ID_ENTIDADE")->setAsFloat(idEntidade);
    // If the type code was not found, this value is null; an SQL comparison with null matches no
    // row, and the answer is false.
    q->ParamByName("ID_TIPO_ENTIDADE")->setValue(Q_Tipo_Entidade->FieldByName(tipo)->Value());
    q->Open();
    // Only the existence of a row matters, hence SELECT 1. The temporary query is freed on return
    // by its unique_ptr.
    return !q->IsEmpty();
}
