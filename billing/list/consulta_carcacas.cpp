/*
 * Shows, read only, the carcass weighings of the purchase order that is current in the billing
 * list. The constructor builds the query, the banded grid and the translated titles; each FormShow
 * then reads the order number from the owner and reopens the query, whose AfterOpen handler sets
 * number formats and hides the key columns. The form depends on its owner being the billing list,
 * since that is where the order comes from.
 */
#include "billing/list/consulta_carcacas.h"

#include "billing/list/faturamento_entrada.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

namespace {

// The quoted aliases become the field names used by the grid columns and by Q_CarcacasAfterOpen,
// so they must match there accent for accent. The outer joins keep a carcass that has no species,
// class, quality or typing yet. NVL is needed in the total because a null operand makes the whole
// sum null in Oracle: 120 and null give 120, not an empty cell.
const char* kCarcacas = R"(SELECT /*3320*/ DISTINCT
       CP.ID_CARCACA_PESAGEM,
       E.DESCRICAO "Espécie",
       CP.CARCACA1 "Número Carcaça1",
       CP.PESO1 "Peso",
       CP.CARCACA2 "Número Carcaça2",
       CP.PESO2 "Peso2",
       (NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) "Total",
       T.DESCRICAO "Tipificação",
       T.SIGLA,
       Q.DESCRICAO "Qualidade",
       CL.DESCRICAO "Classificação",
       CP.ID_ESPECIE_GADO,
       CP.ID_CLASSIFICACAO_PESAGEM,
       CP.ID_QUALIDADE_CARCACA,
       CP.ID_TIPIFICACAO_GADO,
       CP.ID_LOTE_ABATE
  FROM KARVO_PEC.CARCACA_PESAGEM CP
  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE
  LEFT OUTER JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO
  LEFT OUTER JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM
  LEFT OUTER JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA
  LEFT OUTER JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO
 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND CP.MODIFICADO = 1
 ORDER BY CP.ID_CARCACA_PESAGEM)";

}  // namespace

TF_ConsultaCarcacas::TF_ConsultaCarcacas(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_ConsultaCarcacas");
    setCaption(QString::fromUtf8("Consulta Classificação das Carcaças"));
    Q_Carcacas = new TQuery(this);
    Q_Carcacas->setObjectName("Q_Carcacas");
    Q_Carcacas->setDatabaseName("Data_Base");
    Q_Carcacas->SQL().setText(QString::fromUtf8(kCarcacas));
    // Attached before the first open, because formats and visibility are set on fields that exist
    // once the query is open.
    Q_Carcacas->AfterOpen = [this](TDataSet* d) { Q_CarcacasAfterOpen(d); };
    DS_Carcacas = new TDataSource(this);
    DS_Carcacas->setObjectName("DS_Carcacas");
    DS_Carcacas->setDataSet(Q_Carcacas);

    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1DBBandedTableView1 = new TcxGridDBBandedTableView(cxGrid1);
    cxGrid1DBBandedTableView1->setObjectName("cxGrid1DBBandedTableView1");
    cxGrid1DBBandedTableView1->setDataSource(DS_Carcacas);
    cxGrid1DBBandedTableView1->setEditing(false);
    TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    // Four bands, addressed by position in the table below: 0 and 3 are untitled and hold the
    // shared data, 1 and 2 hold the number and weight of each carcass.
    v->AddBand({});
    v->AddBand(QString::fromUtf8("Carcaça 1"));
    v->AddBand(QString::fromUtf8("Carcaça 2"));
    v->AddBand({});
    struct C {
        const char* field;
        const char* title;
        int band;
        int width;
    };
    for (const C& c : {C{"Espécie", "Espécie", 0, 110}, C{"Número Carcaça1", "Número", 1, 70},
                       C{"Peso", "Peso 1", 1, 80}, C{"Número Carcaça2", "Número", 2, 70}, C{"Peso2", "Peso2", 2, 80},
                       C{"Total", "Total", 3, 80}, C{"Tipificação", "Tipificacao", 3, 120},
                       C{"Qualidade", "Qualidade", 3, 110}, C{"Classificação", "Classificação", 3, 130}}) {
        TcxGridDBColumn* col = v->CreateColumn();
        col->setObjectName(QString::fromUtf8(c.field));
        col->setFieldName(QString::fromUtf8(c.field));
        col->setCaption(QString::fromUtf8(c.title));
        col->setBandIndex(c.band);
        col->setWidth(c.width);
        col->setEditing(false);
        // Both sides are decoded from UTF-8 before comparing, so the accented name matches; the
        // tint sets the classification apart.
        if (QString::fromUtf8(c.field) == QString::fromUtf8("Classificação"))
            col->column()->setColor(QColor(169, 226, 243));
    }
    v->arrange();
    cxGrid1->setActiveView(v);
    cxGrid1->setReadOnly(true);
    fw::layoutOf(this)->addWidget(cxGrid1, 1);

    siLang_F_ConsultaCarcacas = fw::translator(this, "siLang_F_ConsultaCarcacas");
    // The translator addresses the titles by object name, so the inner table needs one of its own.
    cxGrid1->table()->setObjectName("cxGrid1Table");
    // Each language lists nine titles in the order the columns were created. A column added or
    // moved above needs the same change in all three lists, or the titles shift.
    siLang_F_ConsultaCarcacas->Items(
        "cxGrid1Table",
        {"Espécie", "Número", "Peso 1", "Número", "Peso2", "Total", "Tipificacao", "Qualidade", "Classificação"},
        {"Especie", "Número", "Peso 1", "Número", "Peso 2", "Total", "Tipificación", "Calidad", "Clasificación"},
        {"Species", "Number", "Weight 1", "Number", "Weight 2", "Total", "Typing", "Quality", "Class"});
    siLang_F_ConsultaCarcacas->Caption("F_ConsultaCarcacas", QString::fromUtf8("Consulta Classificação das Carcaças"),
                                       QString::fromUtf8("Consulta Clasificación de las Canales"),
                                       "Carcass Classification");
    resize(920, 420);
}

// Runs on each showing and closes the query first, so the new order number takes effect when it
// reopens. With another kind of owner the parameter is null, and as nothing equals null in SQL the
// grid is simply empty.
void TF_ConsultaCarcacas::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    auto* lista = qobject_cast<TF_FaturamentoEntrada*>(Owner());
    Q_Carcacas->Close();
    Q_Carcacas->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(lista ? lista->MainTable->FieldByName(QString::fromUtf8("Número Ordem Compra"))->Value()
                         : QVariant());
    Q_Carcacas->Open();
}

// Carcass numbers are padded to four digits, so 57 shows as 0057, and weights get one decimal, so
// 245 shows as 245.0.
void TF_ConsultaCarcacas::Q_CarcacasAfterOpen(TDataSet* DataSet) {
    for (const char* f : {"Número Carcaça1", "Número Carcaça2"})
        DataSet->FieldByName(QString::fromUtf8(f))->setDisplayFormat("0000");
    for (const char* f : {"Peso", "Peso2", "Total"})
        DataSet->FieldByName(QString::fromUtf8(f))->setDisplayFormat("##,###,##0.0");
    // These stay in the dataset and can still be read by code; they are just not displayed.
    for (const char* f : {"ID_CARCACA_PESAGEM", "SIGLA", "ID_ESPECIE_GADO", "ID_CLASSIFICACAO_PESAGEM",
                          "ID_QUALIDADE_CARCACA", "ID_TIPIFICACAO_GADO", "ID_LOTE_ABATE"})
        DataSet->FieldByName(f)->setVisible(false);
}
