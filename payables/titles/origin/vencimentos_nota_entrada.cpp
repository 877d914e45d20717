/*
 * Shows a read-only grid of the payable titles tied to one entry note. The constructor builds the
 * query and grid without loading; the opener then sets pb_Sequencial_Nota_Entrada, and FormShow
 * opens the query, whose BeforeOpen handler binds that key. Setting the key after showing has no
 * effect until the query is reopened.
 */
#include "payables/titles/origin/vencimentos_nota_entrada.h"

#include "payables/titles/origin/origem_titulo_sql.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <QVBoxLayout>

// Set by the constructor; the code that frees the form must set it back to null, as
// TOrigemTitulo::SpeedButton6Click does.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    setCaption("Vencimentos da Nota de Entrada");
    F_Titulo_Pagar_Vencimentos_Notas_Entrada = this;
    Q_VencimentosNotaEntrada = new TQuery(this);
    Q_VencimentosNotaEntrada->setObjectName("Q_VencimentosNotaEntrada");
    Q_VencimentosNotaEntrada->setDatabaseName("Data_Base");
    Q_VencimentosNotaEntrada->SQL().setText(QString::fromUtf8(payables::sql::kVencimentosNotaEntrada));
    // Binding at opening time, not in the constructor, is what lets the caller assign the key
    // after creating the form.
    Q_VencimentosNotaEntrada->BeforeOpen = [this](TDataSet*) {
        Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(pb_Sequencial_Nota_Entrada);
    };
    // Runs after each opening, so the formats are renewed when the form is shown again.
    Q_VencimentosNotaEntrada->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            Q_VencimentosNotaEntrada->FieldByName(c)->setDisplayFormat(",0.00");
        for (const char* c : {"DATA_EMISSAO", "DATA_VENCIMENTO"})
            Q_VencimentosNotaEntrada->FieldByName(c)->setDisplayFormat("dd/mm/yyyy");
    };
    DS_VencimentosNotaEntrada = new TDataSource(this);
    DS_VencimentosNotaEntrada->setDataSet(Q_VencimentosNotaEntrada);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_VencimentosNotaEntrada);
    DBGrid1->setReadOnly(true);
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect);
    const fw::GridColumn colunas[] = {{"ORIGEM", {"Origem"}, 130},
                                      {"SEQUENCIAL_TITULO_PAGAR", {"Chave"}, 60},
                                      {"CODIGO_ESPECIE", {"Espécie"}, 60},
                                      {"NUMERO_TITULO", {"Número Título"}, 110},
                                      {"DATA_EMISSAO", {"Emissão"}, 80},
                                      {"DATA_VENCIMENTO", {"Vencimento"}, 80},
                                      {"VALOR", {"Valor"}, 100},
                                      {"VALOR_ABERTO", {"Aberto"}, 100},
                                      {"VALOR_LIQUIDADO", {"Liquidado"}, 100}};
    fw::addColumns(DBGrid1, colunas);
    // With no layout from the base form the grid remains a plain child, owned by the form but not
    // resized with it.
    if (auto* corpo = fw::layoutOf(this)) corpo->addWidget(DBGrid1, 1);
    resize(880, 360);
}

// The query is closed before it is opened so that showing the form again binds the current key and
// reads fresh rows.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}
