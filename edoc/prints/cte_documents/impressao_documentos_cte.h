#pragma once
// "Impressão de Documentos" of the CT-e selected in a console: the service
// contract of a subcontracted trip and the declarations the payer asks for,
// document models filled once per CT-e, then the freight letter and the
// trip's fuellings, which the console that opened the screen prints.

#include "framework/reports/print_form.h"

#include "edoc/prints/models/modelos_documento.h"
#include "edoc/prints/models/relatorio_modelo.h"

#include <QPrinter>

#include <functional>
#include <memory>

class TCheckBox;
class TDataSource;
class TQuery;
class TsiLang;

namespace edoc {

// What the screen asks of the console that opened it, on the CT-e selected
// there; `p_imprimir` true prints without a dialog, false previews. A missing
// operation leaves its box disabled.
struct ConsoleDocumentosCTe {
    std::function<void(bool p_imprimir)> imprimeCartaFrete;
    std::function<void(bool p_imprimir)> previewAbastecimentoViagem;
};

}  // namespace edoc

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(QWidget* owner = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    TCheckBox* chkContrato;
    TCheckBox* chkDeclaracao;
    TCheckBox* chkCartaFrete;
    TCheckBox* chkAbastecimento;
    TQuery* ppQ_Reports;  // the documents of the CT-e under key 16
    TQuery* Q_Reports;  // the model row of a report model
    TDataSource* ppDS_Reports;
    TsiLang* siLang_F_eDocImpressaoDocumentos;
    // The job printer of the report models, set up from the current printer.
    QPrinter Printer;

    edoc::ConsoleDocumentosCTe console;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;

    // The text models' files and programs (the queue's wait is replaceable).
    modelos::DocumentosTexto& Documentos() { return *textos_; }
    const QString& DiretorioTemp() const { return DiretorioTemp_; }
    int cont = 0;
    QString Software;

private:
    void CriaConsultasModelo(const QString& tipo, double id);
    void LiberaConsultasModelo(double id);
    void AtualizaDetalhes(TDataSet* DataSet);
    modelos::ModeloDocumento modeloDaLinha() const;
    bool preparaRelatorio(double id);
    void VisualizaRelatorio(double id);
    void ImprimeRelatorio(double id);
    bool GeraDocumentoOpenOffice(QObject* Sender, double id);
    void ImprimeDocumentoOpenOffice(QObject* Sender, double id);
    void FechaEditorTexto();

    QString DiretorioTemp_;
    std::unique_ptr<modelos::ConsultasModelo> consultas_;
    std::unique_ptr<modelos::DocumentosTexto> textos_;
    modelos::RelatorioModelo relatorio_;
    QStringList documentosDaExecucao_;
};

extern TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos;

namespace edoc {

// The console's documents action: the CT-e under key 16 of the selection
// list, the screen shown modally over them into F_eDocImpressaoDocumentos and
// released.
void ImprimeDocumentosCTe(QWidget* console, const QList<double>& ctes, ConsoleDocumentosCTe operacoes);

// Registers the CT-e documents screen with karvo-screen.
void registraTelasDocumentosCTe();

}  // namespace edoc
