#pragma once
// "Impressão de Documentos": one document model chosen by its number among
// those of the user's document groups, its parameter panel (texts, numbers,
// dates and lists, with look-ups where the model has them), and the preview
// or print of the model with those values. The consoles print through it
// without showing it (ImprimeDocumentoSemTela).

#include "framework/reports/print_form.h"

#include "edoc/prints/models/modelos_documento.h"
#include "edoc/prints/models/relatorio_modelo.h"

#include <QIcon>
#include <QPrinter>

#include <memory>

class TDataSource;
class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TParams;
class TQuery;
class TsiLang;

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* owner = nullptr);
    ~TF_ImprimeDocumento() override;

    TLabel* Label1;  // "Documento"
    TEdit* edtDocumento;
    TSpeedButton* btnDocumento;
    TLabel* lblDocumento;
    TGroupBox* gbParametros;
    QIcon ImageList;  // the glyph of the parameters' search buttons
    TQuery* qryParametros;
    TQuery* Q_Reports;
    TDataSource* ppDS_Reports;
    TsiLang* siLang_F_ImprimeDocumento;
    // The printer of the print dialog.
    QPrinter Printer;

    // Prints (previews) model ID with the values of Params, one entry per
    // parameter named like it, without showing the screen. A model the user
    // cannot reach ends in the silent abort, which reaches the caller.
    void ImprimeDocumentoSemTela(double ID, const TParams& Params, QObject* Sender);
    void VisualizaDocumentoSemTela(double ID, const TParams& Params, QObject* Sender);

    void FormCreate(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void btnDocumentoClick(QObject* Sender);
    void edtDocumentoExit(QObject* Sender);
    void edtDocumentoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtDocumentoChange(QObject* Sender);
    void edtDocumentoEnter(QObject* Sender);
    void gbParametrosEnter(QObject* Sender);
    void B_VisualizaClick(QObject* Sender) override;
    // The exit of a parameter with a description: the look-up's second column
    // for the typed value of its first.
    void ParametroExit(QObject* Sender);
    // The panel's values into the model's datasets, and the lists' lines into
    // the selection list under each list's ORDEM (all or none).
    void AtribuiParametros(double id);

    // The text models' files and programs (the queue's wait is replaceable).
    modelos::DocumentosTexto& Documentos() { return *textos_; }
    const QString& DiretorioTemp() const { return DiretorioTemp_; }

private:
    void executa(bool imprimir, QObject* Sender);
    void semTela(double ID, const TParams& Params, QObject* Sender, bool imprimir);

    void MontaParametros(double id);
    void LimpaParametros();
    QString ComandoPesquisaParametro(int id, const QString& nome);
    void ParametroKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ParametroListaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void PesquisaParametroClick(QObject* Sender);
    void PesquisaListaClick(QObject* Sender);
    void preencheListas();
    int alturaLimite() const;
    void cresce(int pixels);

    QString DetectaEditorTexto();
    void CriaConsultasModelo(const QString& tipo, double id);
    void LiberaConsultasModelo(double id);
    void VisualizaRelatorio(double id);
    void ImprimeRelatorio(double id);
    bool preparaRelatorio(double id);
    bool GeraDocumentoOpenOffice(QObject* Sender, double id);
    void VisualizaDocumentoTexto(QObject* Sender, double id);
    void ImprimeDocumentoTexto(QObject* Sender, double id);
    void ImprimeDocumentoOpenOffice(QObject* Sender, double id);
    int TrabalhosNaFila();
    void FechaEditorTexto();

    QString NovoDocumento;
    QString AntigoDocumento;
    QString DiretorioTemp_;
    std::unique_ptr<modelos::ConsultasModelo> consultas_;
    std::unique_ptr<modelos::DocumentosTexto> textos_;
    modelos::RelatorioModelo relatorio_;
};

extern TF_ImprimeDocumento* F_ImprimeDocumento;

namespace edoc {
// Registers "Impressão de Documentos" with karvo-screen.
void registraTelasImpressaoDocumentos();
}  // namespace edoc
