#pragma once
// The set-up dialog of the text-print component: where the pages go (a
// printer, a matrix-printer queue, the screen, a text or PDF file), the
// queue's model, the pages, the copies and the file.

#include "textprint/rdprint.h"

#include <ui/form.h>

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;

class TF_RDprintSetup : public TForm {
    Q_OBJECT
public:
    explicit TF_RDprintSetup(QWidget* owner = nullptr);

    TRadioGroup* rgDestino;
    TComboBox* cbImpressora;
    TEdit* edtFila;
    TComboBox* cbModelo;
    TEdit* edtDe;
    TEdit* edtAte;
    TEdit* edtCopias;
    TEdit* edtArquivo;
    TSpeedButton* btnArquivo;
    TLabel* lblPaginas;
    TButton* B_OK;
    TButton* B_Cancelar;

    void carrega(const textprint::OpcoesSaida& opcoes, int paginas);
    textprint::OpcoesSaida opcoes() const;

    void rgDestinoClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void btnArquivoClick(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;

private:
    bool valida();
    int paginas_ = 0;
};

// The screen output: the pages in a preview, printable from there.
class QPrinter;
namespace report {
class PreviewWidget;
}

class TF_RDprintPreview : public TForm {
    Q_OBJECT
public:
    explicit TF_RDprintPreview(QWidget* owner = nullptr);
    ~TF_RDprintPreview() override;
    report::PreviewWidget* ppViewer;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Sair;
    void mostra(const report::Layout& paginas);

private:
    std::unique_ptr<QPrinter> printer_;
};
