/*
 * Ties the editor's occurrences tab to two windows it opens. PaginaOcorrencias holds the dataset
 * and hands its data source to the dialog, so both work on the same current row, and it takes the
 * title from the editor when needed. The editor must outlive these objects, since the page and the
 * dialog keep a plain pointer to it. Abre() has to be called for a title before its occurrences
 * appear.
 */
#pragma once
// "Ocorrências": the occurrences page of the payable-title editor, the
// dialog that records one occurrence, and the viewer of an observation.

#include "framework/forms/detail_grid2.h"
#include "framework/forms/single_form.h"

#include <QObject>

class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TMemo;
class TQuery;
class TTabSheet;
class TUpdateSQL;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* editor, TDataSource* ocorrencias);

    TDBDateEdit* DBDateEdit1;
    TDBEdit* DBEdit1;
    TSpeedButton* b_ocorrencia;
    TDBEdit* DBText1;
    // Its text reaches COMPLEMENTO through a change handler, because its mask and content depend
    // on the kind chosen.
    TEdit* AdrockMaskEdit1;
    TDBMemo* DBMemo1;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void DBEdit1Exit(QObject* Sender);
    void b_ocorrenciaClick(QObject* Sender);

private:
    void complemento(bool habilita, const QColor& cor);
    TF_Titulo_Pagar_Detalhe* editor_;
    // True while the box carries the date mask; the change handler then strips separators before
    // storing. It must change together with the input mask.
    bool mascaraData_ = false;
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* owner = nullptr);
    TMemo* mObservacao;
};

namespace payables {

class PaginaOcorrencias : public QObject {
    Q_OBJECT
public:
    PaginaOcorrencias(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina);

    TQuery* Q_HistoricoOcorrencia;
    TUpdateSQL* Upd_HistoricoOcorrencia;
    TDataSource* DS_HistoricoOcorrencia;
    TDBGrid* DBGrid4;
    TSpeedButton* b_add_ocorrencia;
    TSpeedButton* b_del_ocorrencia;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;
    TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia;

    void Abre();
    void b_add_ocorrenciaClick(QObject* Sender);
    void b_del_ocorrenciaClick(QObject* Sender);

private:
    TDataSet* titulo() const;
    bool devolucao() const;
    // Saves the title and leaves it in editing.
    void gravaTitulo();
    TF_Titulo_Pagar_Detalhe* editor_;
};

}  // namespace payables
