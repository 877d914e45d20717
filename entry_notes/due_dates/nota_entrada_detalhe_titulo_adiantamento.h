#pragma once
// "Título Adiantamento": the supplier's open advance and contract titles
// offered to the entry note of the list's current row; "Adiciona no
// Vencimento" ties the chosen ones to it.

#include "framework/forms/single_form.h"

#include <functional>

class TDataSource;
class TDBGrid;
class TQuery;

// The layout: the multi-select grid of titles and its one button.
class TCF_OrdemCompraTituloAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraTituloAdiantamento(QWidget* owner = nullptr);

    TQuery* Q_Titulo_Adiantamento;
    TDataSource* DS_Titulo_Adiantamento;
    TDBGrid* DBGrid1;
    TSpeedButton* SpeedButton1;  // "Adiciona no Vencimento"
};

class TF_NotaEntradaDetalheTituloAdiantamento : public TCF_OrdemCompraTituloAdiantamento {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTituloAdiantamento(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheTituloAdiantamento() override;

    // Run after titles were tied: the opener reopens its own due dates.
    std::function<void()> AposVincular;

    void SpeedButton1Click(QObject* Sender);
};

extern TF_NotaEntradaDetalheTituloAdiantamento* F_NotaEntradaDetalheTituloAdiantamento;
