/*
 * Builds the conversion page of the title editor and fills it for the title being shown: the
 * titles that went into a conversion above, those that came out of it below. The constructor
 * creates queries, labels and grids once and opens nothing. AoMostrar then finds the conversion of
 * the editor's current title, reopens both queries on its number and hides the tab when there are
 * no resulting titles. It has to run again whenever the editor moves to another title, since
 * nothing here follows the main table by itself.
 */
#include "payables/titles/values/campos_conversao.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The titles of one side of a conversion: "Valor" is the converted amount on
// the origin side and the title's value on the destination side.
QString sqlLado(const char* chave, const char* valor) {
    // Items are summed per title first, so a title split over several items is one row: origin 10
    // converted into 20 for 60.00 and 30 for 40.00 is listed once with 100.00. The conversion must
    // belong to the title's own company, while a missing species or supplier just leaves its
    // column empty. The quoted aliases are the field names used by the grids and labels below.
    return QString::fromUtf8(
               "SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\", T.DATA_EMISSAO \"Emissão\", "
               "       T.DATA_VENCIMENTO \"Vencimento\", %2 \"Valor\", T.CODIGO_EMPRESA_LOCAL \"Local\", "
               "       T.CODIGO_EMPRESA \"Empresa\", T.NUMERO_TITULO \"Número Título\", C.SEQUENCIAL_CONVERSAO \"Conversão\", "
               "       C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\", C.VALOR VALOR_CONVERSAO "
               "  FROM (SELECT %1 SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_CONVERSAO, SUM(VALOR) VALOR "
               "          FROM KARVO_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_CONVERSAO = :C "
               "         GROUP BY %1, SEQUENCIAL_CONVERSAO) I "
               "  JOIN KARVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR "
               "  JOIN KARVO_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "
               "   AND C.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
               "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
               "  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
               " ORDER BY T.SEQUENCIAL_TITULO_PAGAR")
        .arg(QString::fromUtf8(chave), QString::fromUtf8(valor));
}

}  // namespace

// Being a child of the editor, this object is destroyed with it, which keeps the reference e_
// valid.
TConversaoTitulo::TConversaoTitulo(TF_Titulo_Pagar_Detalhe& editor) : QObject(&editor), e_(editor) {
    setObjectName("ConversaoTitulo");
    // The page is found by position, so adding or moving pages before it in the editor requires
    // changing this index.
    Pagina = e_.PageControl1->Pages(9);
    Pagina->setEnabled(true);
    auto consulta = [&](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(sql);
        // The formats are applied after an open, when the result's fields exist; AoMostrar closes
        // and reopens the queries, so they are set again then.
        q->AfterOpen = [q](TDataSet*) {
            q->FieldByName("Valor")->setDisplayFormat(",0.00;-,0.00");
            for (const char* c : {"Emissão", "Vencimento", "Data"})
                q->FieldByName(QString::fromUtf8(c))->setDisplayFormat("dd/mm/yyyy");
        };
        return q;
    };
    // The two sides differ in the item column that names the title and in the amount shown as
    // "Valor".
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", sqlLado("SEQUENCIAL_TITULO_ORIGEM", "I.VALOR"));
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", sqlLado("SEQUENCIAL_TITULO_DESTINO", "T.VALOR"));
    DS_ConversaoOrigem = new TDataSource(this);
    DS_ConversaoOrigem->setDataSet(Q_ConversaoOrigem);
    DS_ConversaoDestino = new TDataSource(this);
    DS_ConversaoDestino->setDataSet(Q_ConversaoDestino);

    auto* corpo = new QVBoxLayout(Pagina);
    corpo->setContentsMargins(6, 6, 6, 6);
    auto* cab = new QHBoxLayout;
    auto rotulo = [&](const char* nome, const char* texto) {
        cab->addWidget(fw::label(Pagina, (QByteArray("Label_") + nome).constData(), texto));
        auto* l = new TLabel(Pagina);
        l->setObjectName(nome);
        l->setMinimumWidth(90);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        cab->addWidget(l);
        cab->addSpacing(16);
        return l;
    };
    L_Conversao = rotulo("L_Conversao", "Conversão");
    L_Data = rotulo("L_Data", "Data");
    L_Valor = rotulo("L_Valor", "Valor");
    cab->addStretch(1);
    corpo->addLayout(cab);
    const fw::GridColumn colunas[] = {{"Chave", {"Chave"}, 60},         {"Esp", {"Esp"}, 40},
                                      {"Número Título", {"Número Título"}, 100}, {"Fornecedor", {"Fornecedor"}, 200},
                                      {"Emissão", {"Emissão"}, 80},     {"Vencimento", {"Vencimento"}, 80},
                                      {"Valor", {"Valor"}, 100},        {"Local", {"Local"}, 45},
                                      {"Empresa", {"Empresa"}, 55}};
    auto grade = [&](const char* titulo, const char* nome, TDataSource* ds) {
        auto* g = new TGroupBox(Pagina, QString::fromUtf8(titulo));
        auto* v = new QVBoxLayout(g);
        auto* grid = new TDBGrid(g);
        grid->setObjectName(nome);
        grid->setDataSource(ds);
        grid->setReadOnly(true);
        grid->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect);
        fw::addColumns(grid, colunas);
        // Colours are decided here because the editor's own title can stand in either grid and is
        // picked out in bold navy.
        grid->OnDrawColumnCell = [this, grid](QObject*, int linha, TColumn*, TGridDrawState estado, TCellStyle& estilo) {
            // The focused selection keeps white text, as navy or black would be hard to read on
            // the highlight. Without focus the row is coloured like the others.
            if ((estado & gdSelected) && grid->hasFocus()) {
                estilo.Foreground = clWhite;
                return;
            }
            const bool proprio = grid->RowValue(linha, "Chave").toDouble() ==
                                 e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
            estilo.Foreground = proprio ? clNavy : clBlack;
            estilo.Bold = proprio;
        };
        v->addWidget(grid);
        corpo->addWidget(g, 1);
        return grid;
    };
    DBGrid_Origem = grade("Títulos Convertidos", "DBGrid_Origem", DS_ConversaoOrigem);
    DBGrid_Destino = grade("Títulos Gerados", "DBGrid_Destino", DS_ConversaoDestino);
}

// The order matters: the number is found first, the queries run on it, and the tab and captions
// follow from their result.
void TConversaoTitulo::AoMostrar() {
    const QVariant chave = e_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // A title may be origin or result, so both columns are searched. MIN settles on one conversion
    // when there are several: with 12 and 15, number 12 is shown. A title without a key yet
    // searches for 0.
    const QVariant c = sessao().scalar(
        "SELECT MIN(SEQUENCIAL_CONVERSAO) FROM KARVO_FIN.ITEM_CONVERSAO_PAGAR "
        " WHERE SEQUENCIAL_TITULO_ORIGEM = :T OR SEQUENCIAL_TITULO_DESTINO = :T",
        {{"T", chave.isNull() ? QVariant(0) : chave}});
    // MIN over no rows gives null, kept as 0 so that the queries still open with a bound
    // parameter.
    Conversao = c.isNull() ? 0 : c.toInt();
    for (TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("C")->setValue(Conversao);
        q->Open();
    }
    // The destination side decides: without a resulting title the tab disappears and the captions
    // are blanked, so those of the previous title do not linger.
    const bool tem = !Q_ConversaoDestino->IsEmpty();
    Pagina->setTabVisible(tem);
    L_Conversao->setCaption(tem ? Q_ConversaoDestino->FieldByName(QString::fromUtf8("Conversão"))->AsString() : QString());
    L_Data->setCaption(tem ? Q_ConversaoDestino->FieldByName("Data")->DisplayText() : QString());
    L_Valor->setCaption(tem ? Q_ConversaoDestino->FieldByName("Valor")->DisplayText() : QString());
}
