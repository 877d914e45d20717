#pragma once
// Layout of the billing shortcuts: a stay-on-top panel of privileged actions
// with their keys in the form's pop-up menu.

#include "framework/forms/single_form.h"

class TDataSource;
class TQuery;

class TCF_FaturamentoEntradaAtalhos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_FaturamentoEntradaAtalhos(QWidget* owner = nullptr);

    TBitBtn* btnVisualizaTodos;  // "&Visualiza Todos os Registros"
    TBitBtn* btnInsereAcertoReal;  // "&Insere Acerto Real"
    TBitBtn* btnRecalcularAcerto;  // "&Recalcular Acerto sobre a Pauta"
    TBitBtn* btnVisualizaAliquota;  // "Visualiza &Alíquota " + the rate's name
    TCheckBox* CheckBox1;  // "&Utilizar 2.3 para a Alíquota " + the rate's name
    TMenuItem* VisualizaTodos1;  // Ctrl+T
    TMenuItem* InsereAcertoReal1;  // Ctrl+R
    TMenuItem* RecalcularAcerto1;  // Ctrl+F
    TMenuItem* VisualizaAliquota1;  // Ctrl+A
    TQuery* Q_Parametros;  // KARVO_PEC.PARAMETROS of :codigo_empresa
    TsiLang* siLang_CF_FaturamentoEntradaAtalhos;
};
