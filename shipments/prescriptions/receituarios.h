#pragma once
// "Receituarios": the prescriptions issued for the selected notes of a
// shipment, from which the chosen ones are printed on the pre-printed
// prescription forms; and that form's page.

#include "framework/forms/single_form.h"

#include <functional>

class TDataSet;
class TDataSource;
class TDBGrid;
class TQuery;

namespace textprint {
class TextPages;
}

class TF_Receituarios : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Receituarios(QWidget* owner = nullptr);

    TQuery* Q_ReceituarioB;
    TDataSource* DS_ReceituarioB;
    TDBGrid* DBGrid1;
    TSpeedButton* B_Seleciona_Todos;
    TSpeedButton* B_Imprimir;
    TMenuItem* Imprimir1;

    // Prints the prescriptions of selection list 0 (the list form's routine).
    std::function<void()> Imprime_Receituario;

    void B_Seleciona_TodosClick(QObject* Sender);
    void B_ImprimirClick(QObject* Sender);
};

namespace shipments {
// The print frame: 66 lines of 166 columns at 12 characters per inch.
void PreparaPaginaReceituario(textprint::TextPages& p);
// One prescription (the current row of the print query) on the current page.
void ImprimeReceita(textprint::TextPages& p, TDataSet& receita);
}  // namespace shipments
