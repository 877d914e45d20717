#pragma once
// The cattle-purchase waybill: per purchase order slaughtered in a period,
// the rancher and the order, the animals bought by dead or by live weight,
// the settlement summary, the due dates, the purchase analysis per head, per
// arroba and per kilogram and, on request, the rancher's bank accounts.

#include "framework/reports/print_form.h"

#include <report/document.h>

#include <QDate>
#include <QPrinter>

#include <memory>
#include <vector>

class TCheckBox;
class TDBLookupComboBox;
class TDataSource;
class TDateEdit;
class TLabel;
class TNumEdit;
class TQuery;
class TsiLang;

namespace report {
class DataSetPipeline;
}

namespace waybill {

// The purchase analysis of one order from the sums of its animal lines:
// purchase, freight and commission per head, per arroba (15 kg) and per
// kilogram, each rounded to cents; a row's total is the sum of its three
// figures. A zero quantity or weight gives 0 in its row.
struct AnaliseCompra {
    double compraCabeca = 0, freteCabeca = 0, comissaoCabeca = 0, totalCabeca = 0;
    double compraArroba = 0, freteArroba = 0, comissaoArroba = 0, totalArroba = 0;
    double compraKilo = 0, freteKilo = 0, comissaoKilo = 0, totalKilo = 0;
};
AnaliseCompra calculaAnalise(double compra, double frete, double comissao, double quantidade, double peso);

}  // namespace waybill

class TF_Romaneio_Compra_Gado : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Romaneio_Compra_Gado(QWidget* owner = nullptr);
    ~TF_Romaneio_Compra_Gado() override;

    TLabel* Label1;  // "Empresa"
    TDBLookupComboBox* DBLookupComboBox1;
    TLabel* Label3;  // "Pecuarista"
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton1;
    TLabel* Label2;  // the rancher's name
    TLabel* Label4;  // "Período"
    TDateEdit* AdrockDateTimeEdit1;
    TLabel* Label5;  // "a"
    TDateEdit* AdrockDateTimeEdit2;
    TCheckBox* chkContasBancarias;
    TsiLang* siLang_F_Romaneio_Compra_Gado;

    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Relatorio;
    TQuery* Q_PesoMorto;
    TQuery* Q_PesoVivo;
    TQuery* Q_Transportatora;
    TQuery* Q_Titulos;
    TQuery* Q_Ocorrencia;
    TQuery* qryContasBancarias;

    // The report and the printer "&Imprime" prints on (through the print dialog).
    report::Document Relatorio;
    QPrinter Printer;

    void FormShow(QObject* Sender) override;
    // Previews (from B_Visualiza) or prints (from B_Imprime) the waybill.
    void B_VisualizaClick(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void NumEdit1Exit(QObject* Sender);

    // The rancher code typed; an empty edit counts as 0 (every rancher).
    qint64 CodigoPecuarista() const;
    // Opens the report's rows for the choices of the screen; false, after
    // the warning, when the final date is before the initial one.
    bool PreparaRelatorio();

private:
    // A text of the report that follows the language of the screen.
    struct TextoRelatorio {
        QString elemento;
        QString pt, es, en;
    };
    void montaRelatorio();
    report::Element& rotuloRelatorio(report::Band& band, const QString& nome, const QRectF& rect, const char* pt,
                                     const char* es, const char* en, bool negrito = false);
    void traduzRelatorio(int idioma);
    void cabecalhoGrupo();
    void registraAnalise(const waybill::AnaliseCompra& analise);
    QVariant valorRelatorio(const char* campo) const;
    void reabre(TQuery* query, const char* parametro, const QVariant& valor);

    std::vector<TextoRelatorio> textos_;

    std::unique_ptr<report::DataSetPipeline> pipeRelatorio_, pipePesoMorto_, pipePesoVivo_, pipeTransportatora_,
        pipeTitulos_, pipeOcorrencia_, pipeContas_;
    QVariant empresa_;  // the company of the running report
};

extern TF_Romaneio_Compra_Gado* F_Romaneio_Compra_Gado;
