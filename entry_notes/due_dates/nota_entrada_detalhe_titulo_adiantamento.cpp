/*
 * Builds a grid of a supplier's open titles and ties the rows picked there to the current entry
 * note. The base constructor lays out the query, data source, grid and button; the derived form
 * only wires the click and publishes itself in a global. The opener has to set CGC and
 * CODIGO_EMPRESA and open the query before showing the form. A click then gathers the marked rows,
 * hands them to VinculaAdiantamentos, reopens the query and calls AposVincular.
 */
#include "entry_notes/due_dates/nota_entrada_detalhe_titulo_adiantamento.h"

#include "entry_notes/due_dates/vencimentos_nota.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QVBoxLayout>

TF_NotaEntradaDetalheTituloAdiantamento* F_NotaEntradaDetalheTituloAdiantamento = nullptr;

TCF_OrdemCompraTituloAdiantamento::TCF_OrdemCompraTituloAdiantamento(QWidget* owner) : TF_Single_Form5(owner) {
    setCaption(QString::fromUtf8("Título Adiantamento"));
    Q_Titulo_Adiantamento = new TQuery(this);
    Q_Titulo_Adiantamento->setObjectName("Q_Titulo_Adiantamento");
    Q_Titulo_Adiantamento->setDatabaseName("Data_Base");
    Q_Titulo_Adiantamento->SQL().setText(entry_notes::vencimentos::SqlTitulosAdiantamento());
    // Runs at each open, so the formats also hold after the click closes and reopens the query.
    Q_Titulo_Adiantamento->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            Q_Titulo_Adiantamento->FieldByName(c)->setDisplayFormat(",0.00");
        for (const char* c : {"DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA"})
            Q_Titulo_Adiantamento->FieldByName(c)->setDisplayFormat("dd/mm/yyyy");
    };
    DS_Titulo_Adiantamento = new TDataSource(this);
    DS_Titulo_Adiantamento->setDataSet(Q_Titulo_Adiantamento);
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "Adiciona no Vencimento", QStyle::SP_DialogApplyButton);
    ToolBar1->moveControl(SpeedButton1, 0);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Titulo_Adiantamento);
    DBGrid1->setReadOnly(true);
    // Whole rows are selected and several can be marked; the click reads these marks through
    // SelectedRows.
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgMultiSelect);
    const fw::GridColumn colunas[] = {{"CODIGO_EMPRESA", {"Empresa"}, 60},
                                      {"DATA_EMISSAO", {"Data Emissão"}, 85},
                                      {"NUMERO_TITULO", {"Número Título"}, 110},
                                      {"DESCRICAO_ORIGEM", {"Origem"}, 95},
                                      {"DATA_VENCIMENTO", {"Vencimento"}, 85},
                                      {"VALOR", {"Valor Título"}, 95},
                                      {"VALOR_ABERTO", {"Valor Aberto"}, 95},
                                      {"RESSARCIMENTO_ABERTO", {"Ressarcimento em Aberto"}, 150},
                                      {"DATA_BAIXA", {"Data Liquidação"}, 95},
                                      {"CODIGO_FORNECEDOR", {"Fornecedor"}, 75},
                                      {"RAZAO_SOCIAL_FORNECEDOR", {"Razão Social"}, 240}};
    fw::addColumns(DBGrid1, colunas);
    if (auto* corpo = fw::layoutOf(this)) corpo->addWidget(DBGrid1, 1);
    resize(1180, 380);
}

TF_NotaEntradaDetalheTituloAdiantamento::TF_NotaEntradaDetalheTituloAdiantamento(QWidget* owner)
    : TCF_OrdemCompraTituloAdiantamento(owner) {
    setObjectName("F_NotaEntradaDetalheTituloAdiantamento");
    F_NotaEntradaDetalheTituloAdiantamento = this;
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
}

TF_NotaEntradaDetalheTituloAdiantamento::~TF_NotaEntradaDetalheTituloAdiantamento() {
    // The global is cleared only while it still points here, so an instance created later keeps
    // its own entry.
    if (F_NotaEntradaDetalheTituloAdiantamento == this) F_NotaEntradaDetalheTituloAdiantamento = nullptr;
}

void TF_NotaEntradaDetalheTituloAdiantamento::SpeedButton1Click(QObject*) {
    TQuery& q = *Q_Titulo_Adiantamento;
    // A closed or empty query is refused just like a missing selection; Abort ends the click, so
    // nothing below runs.
    if (!q.Active() || q.IsEmpty() || DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), mtError, mbOK);
        DBGrid1->setFocus();
        Abort();
    }
    // The list's table has priority and the editor's table is the fallback. With neither form
    // alive there is no note to tie to, and the click ends without a message.
    TDataSet* nota = F_NotaEntrada ? static_cast<TDataSet*>(F_NotaEntrada->MainTable)
                                   : (F_NotaEntradaDetalhe ? F_NotaEntradaDetalhe->MainTable : nullptr);
    if (!nota) Abort();
    // The chosen titles in grid order, with their open values.
    std::vector<entry_notes::vencimentos::Adiantamento> titulos;
    // CurrentRowSelected tests the row under the cursor, so the loop must walk the whole query.
    // The bookmark and the disabled controls keep the grid from following that walk.
    const TBookmark atual = q.GetBookmark();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        if (DBGrid1->SelectedRows.CurrentRowSelected())
            titulos.push_back({q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(),
                               q.FieldByName("VALOR_ABERTO")->AsFloat()});
    q.GotoBookmark(atual);
    q.EnableControls();
    // The order of the vector matters, because earlier titles take the note's uncovered value
    // first. If this throws, the query is not reopened and AposVincular is not called.
    entry_notes::vencimentos::VinculaAdiantamentos(*DataModule_Library->Database1->Handle(),
                                                   nota->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value(),
                                                   nota->FieldByName("CODIGO_FORNECEDOR")->Value(), titulos);
    // The parameters stay as the opener set them; titles with no open value left drop out of the
    // new result.
    q.Close();
    q.Open();
    if (AposVincular) AposVincular();
}
