#pragma once
// "Conhecimento de Transportes Rodoviário de Cargas": a company's road
// freight bills by period and situation. From here a bill is typed (the
// detail), printed on the pre-printed form or previewed (printing makes its
// titles first), cancelled, returned to pending, and released for CT-e
// emission or back to alteration. The forms it opens find it through
// F_Fretes_CTRC.

#include "shipments/freight/rules/fretes_ctrc_regras.h"

#include "framework/forms/list_screen.h"

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBLookupComboBox;
class TQuery;
class TRDprint;
class TUpdateSQL;
class TF_Fretes_CTRC_Detalhe;
namespace textprint {
class TextPages;
}

class TCF_Fretes_CTRC : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TCF_Fretes_CTRC(QWidget* owner = nullptr);

    TQuery *Q_Fretes, *Q_Empresa;
    TDataSource *DS_Fretes, *DS_Empresa;
    TUpdateSQL* upd_Fretes;
    TDBLookupComboBox* DBLookupComboBox1;
    TDateEdit *AdrockDateTimeEdit1, *AdrockDateTimeEdit2;
    TCheckBox *cbPendentes, *cbImpressos, *cbCancelados;
    TSpeedButton *B_Visualiza, *B_Cancela, *B_Libera, *SpeedButton1, *SpeedButton2, *b_liberar_emissao;
    TRDprint* RDprint1;
    TRDprint* RDprint;  // the cargo manifests'
};

class TF_Fretes_CTRC : public TCF_Fretes_CTRC {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC(QWidget* owner = nullptr);
    ~TF_Fretes_CTRC() override;

    // The title data the titles dialog fills and GeraNotaFrete passes on.
    shipments::DadosTitulos titulos;
    // The titles decision of the row current when the action started.
    shipments::DecisaoTitulos decisao;
    bool Imprimir = false;
    int editar_frete = 0;
    // The chosen company's freight parameters (`Q_Parametros`).
    shipments::ParametrosFrete Parametros;
    // The number a new bill was shown with: saved unchanged, it is taken again.
    qlonglong numero_proposto = 0;

    QVariant empresa() const;
    // Reads the chosen company's parameters again; the CT-e button follows.
    void AbreParametros();
    // Reopens the list with the boxes, the company and the period.
    void FiltrarTipo();
    // Column → value of the current row, with the company's city.
    QVariantMap linhaAtual() const;
    // The keys of the selected bills, in selection order; the last stays current.
    QList<QVariant> selecionados();
    // GERA_NOTA for the selected bills with the title data; 0 (print) marks
    // them printed. False after a refusal it showed.
    bool GeraNotaFrete(int argumento);
    // The bill's page onto `p` for the current row.
    void ImprimeFrete(textprint::TextPages& p);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender);
    void B_LiberaClick(QObject* Sender);
    void b_liberar_emissaoClick(QObject* Sender);
    // "&Manifesto": a new cargo manifest for the current bill.
    void SpeedButton1Click(QObject* Sender);
    // "&Imprime Manifesto": the notes of the current bill's manifests.
    void SpeedButton2Click(QObject* Sender);
    void Q_FretesBeforeOpen(TDataSet* DataSet);
    void Q_FretesAfterScroll(TDataSet* DataSet);
    void Q_FretesAfterInsert(TDataSet* DataSet);
    void Q_FretesBeforePost(TDataSet* DataSet);
    void ExcluirFretes();

private:
    // The titles dialog when the bill needs titles; false when the run stops.
    bool pedeTitulos();
    void mostraRecusa(const shipments::RecusaFreteCTRC& r);
    TF_Fretes_CTRC_Detalhe* Detalhe = nullptr;
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;
