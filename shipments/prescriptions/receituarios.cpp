/*
 * Shows the issued prescriptions in a grid, passes the chosen ones to printing, and lays one
 * prescription out on the pre-printed form. The form and the printing share selection key 0: the
 * print handler empties it, writes the id of each selected row and then calls the routine plugged
 * into Imprime_Receituario. The two page functions do not know the form; they work on a text page
 * and on the current row of a data set.
 */
#include "shipments/prescriptions/receituarios.h"

#include "shipments/prescriptions/receituario_regras.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/text_pages.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

// The query gets its text here but stays closed: whoever shows the form fills selection key 1 with
// the notes and then opens it.
TF_Receituarios::TF_Receituarios(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_Receituarios");
    setCaption("Receituarios");
    Q_ReceituarioB = new TQuery(this);
    Q_ReceituarioB->setObjectName("Q_ReceituarioB");
    Q_ReceituarioB->setDatabaseName("Data_Base");
    Q_ReceituarioB->SQL().setText(shipments::SqlReceituarioLista());
    DS_ReceituarioB = new TDataSource(this);
    DS_ReceituarioB->setObjectName("DS_ReceituarioB");
    DS_ReceituarioB->setDataSet(Q_ReceituarioB);

    B_Seleciona_Todos = fw::speedButton(ToolBar1, "B_Seleciona_Todos", "&Selecionar Todos", QStyle::SP_DialogApplyButton);
    B_Seleciona_Todos->OnClick = [this](QObject* s) { B_Seleciona_TodosClick(s); };
    B_Imprimir = fw::speedButton(ToolBar1, "B_Imprimir", "&Imprimir", QStyle::SP_FileDialogContentsView);
    B_Imprimir->OnClick = [this](QObject* s) { B_ImprimirClick(s); };
    auto* menu = new TPopupMenu(this);
    menu->setObjectName("PopupMenu1");
    Imprimir1 = fw::menuItem(menu, "Imprimir1", "Imprimir", "Ctrl+P");
    // The menu item, with its Ctrl+P, runs the same handler as the button, so both go through the
    // same selection check.
    Imprimir1->OnClick = [this](QObject* s) { B_ImprimirClick(s); };

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_ReceituarioB);
    // The option is added to the existing ones instead of replacing them. Both handlers work on
    // SelectedRows and count on the grid accepting several rows.
    DBGrid1->setOptions(DBGrid1->Options() | dgMultiSelect);
    DBGrid1->setReadOnly(true);
    ui::setPopupMenu(DBGrid1, menu);
    // Each entry holds the field, its title and its width. PRODUTO comes from the extra columns of
    // the list query, so this grid cannot be fed by the print query.
    const fw::GridColumn colunas[] = {{"NUMERO_RECEITA", {"Receita"}, 60},
                                      {"NOTA_SAIDA", {"Nota"}, 140},
                                      {"PRODUTO", {"Produto"}, 220},
                                      {"RAZAO_SOCIAL_CLIENTE", {"Cliente"}, 200},
                                      {"NOME_PROPRIEDADE", {"Propriedade"}, 220},
                                      {"DESCRICAO_CULTURA", {"Cultura"}, 110},
                                      {"DIAGNOSTICO", {"Diagnóstico"}, 140}};
    fw::addColumns(DBGrid1, colunas);
    fw::layoutOf(this)->addWidget(DBGrid1, 1);
    resize(1100, 480);
}

// The selection call acts on the current row, so the cursor has to visit each one; the controls
// are disabled meanwhile so that the grid does not follow every step. Ending on the last row
// leaves the cursor on a selected row, which B_ImprimirClick requires.
void TF_Receituarios::B_Seleciona_TodosClick(QObject*) {
    Q_ReceituarioB->DisableControls();
    for (Q_ReceituarioB->First(); !Q_ReceituarioB->Eof(); Q_ReceituarioB->Next())
        DBGrid1->SelectedRows.setCurrentRowSelected(true);
    Q_ReceituarioB->Last();
    Q_ReceituarioB->EnableControls();
}

void TF_Receituarios::B_ImprimirClick(QObject*) {
    // Cleared before the check, so that ids of an earlier print can neither be printed again nor
    // remain after a refusal.
    LimpaClausulaIn(0);
    // The row under the cursor must itself be selected: with other rows marked and the cursor on
    // an unmarked one, the message appears and nothing prints. Active is tested first, so the
    // later tests run on an open query.
    if (!Q_ReceituarioB->Active() || Q_ReceituarioB->IsEmpty() || !DBGrid1->SelectedRows.CurrentRowSelected()) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"), mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    const TBookmark atual = Q_ReceituarioB->GetBookmark();
    Q_ReceituarioB->DisableControls();
    // Puts the cursor back and enables the controls on every way out, also when an insert or the
    // print routine throws. The bookmark comes first, so the grid wakes up on the row the user
    // left. As the guard lives to the end of the method, the controls stay disabled while printing
    // runs.
    struct Volta {
        TQuery* q;
        TBookmark b;
        ~Volta() {
            q->GotoBookmark(b);
            q->EnableControls();
        }
    } volta{Q_ReceituarioB, atual};
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_ReceituarioB->GotoBookmark(DBGrid1->SelectedRows[i]);
        InsereClausulaIn(0, Q_ReceituarioB->FieldByName("ID_EMISSAO_RECEITUARIO")->AsFloat());
    }
    // Calling an empty std::function throws, hence the test; without a routine the ids are just
    // left in key 0.
    if (Imprime_Receituario) Imprime_Receituario();
}

namespace shipments {

// ImprimeReceita's fixed rows and columns assume this frame. Its lowest row is 56 of the 66, so a
// change of line count or spacing here shifts the text against the pre-printed form.
void PreparaPaginaReceituario(textprint::TextPages& p) {
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 166;
    p.TamanhoQteLPP = textprint::Espacamento::Seis;
    p.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
}

// Positions are row, then column, and match the boxes of the paper form. The function neither
// moves the data set nor starts a page, so the caller does both for each prescription.
void ImprimeReceita(textprint::TextPages& p, TDataSet& r) {
    using textprint::Comp17;
    auto texto = [&r](const char* campo) { return r.FieldByName(campo)->AsString(); };
    // A null number gives an empty text instead of "0", so its box stays blank.
    auto numero = [&r](const char* campo, const char* formato) {
        TField* f = r.FieldByName(campo);
        return f->IsNull() ? QString() : FormatFloat(QString::fromLatin1(formato), f->AsFloat());
    };
    auto imp = [&p](int l, int c, const QString& t, unsigned estilo = textprint::Normal) {
        if (!t.isEmpty()) p.ImpF(l, c, t, estilo);
    };
    imp(5, 49, AlinhaDireita(numero("NUMERO_RECEITA", "0"), 8));
    imp(5, 70, AlinhaDireita(numero("NUMERO_ART", "0"), 12));
    imp(8, 5, texto("RAZAO_SOCIAL_CLIENTE"));
    imp(10, 60, texto("NOTA_SAIDA"));
    imp(11, 5, texto("NOME_PROPRIEDADE"));
    imp(14, 5, texto("DESCRICAO_CULTURA"));
    imp(14, 30, texto("DIAGNOSTICO"));
    imp(18, 5, texto("NOME_COMERCIAL"), Comp17);
    // Two decimals are always shown and up to four more when present, which fits the six decimals
    // the query rounds to: 3.5 prints as 3.50 and 0.123456 in full, with the locale's separators.
    imp(18, 30, AlinhaDireita(numero("AREA", ",0.00####"), 12), Comp17);
    imp(18, 40, texto("DESCRICAO_UNIDADE_AREA"), Comp17);
    imp(18, 50, texto("DOSAGEM_APLICACAO"));
    imp(18, 78, AlinhaDireita(texto("NUMERO_APLICACAO"), 3));
    imp(21, 5, texto("FORMULACAO"), Comp17);
    imp(21, 30, texto("MODALIDADE_APLICACAO"));
    imp(21, 71, numero("TOTAL_ADQUIRIR", ",0.0000"));
    imp(21, 90, texto("MEDIDA_ADQUIRIR"));
    imp(24, 5, texto("CONCENTRACAO"), Comp17);
    imp(24, 30, texto("EPOCA_APLICACAO"));
    imp(24, 71, texto("INTERVALO_SEGURANCA"));
    // With one row per source line, the 11 lines of this block take rows 26 to 36 and the 13 of
    // the next take 37 to 49, above the agronomist's data at 52. The row advances even for an
    // empty line, which prints nothing but keeps its space.
    int linha = 26;
    for (const QString& l : LinhasTexto(texto("MANEJO"), 11)) imp(linha++, 5, RemoveAcentos(l), Comp17);
    linha = 37;
    for (const QString& l : LinhasTexto(texto("RECOMENDACAO"), 13)) imp(linha++, 5, RemoveAcentos(l), Comp17);
    imp(52, 26, texto("NOME_AGRONOMO"));
    imp(54, 12, texto("ENDERECO_AGRONOMO"));
    TField* emissao = r.FieldByName("DATA_EMISSAO");
    imp(56, 7, emissao->IsNull() ? QString() : emissao->AsDateTime().toString("dd/MM/yyyy"));
    imp(56, 32, texto("CPF_AGRONOMO"));
    imp(56, 60, texto("CREA_AGRONOMO"));
    imp(56, 82, texto("VISTO_AGRONOMO"));
}

}  // namespace shipments
