#pragma once
// "Anexos": the attachments page of the payable-title editor, the dialog that
// attaches one file, and the list of an entry note's attachments.

#include "framework/forms/detail_grid5.h"
#include "framework/forms/single_form.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TF_Titulo_Pagar_Detalhe;
class TOpenDialog;
class TQuery;
class TTabSheet;
class TUpdateSQL;

namespace payables {
class PastaAnexos;
}

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* editor, TDataSource* anexos);

    TDBEdit* edtArquivo;
    TSpeedButton* B_Anexo;
    TDBMemo* edtDescricao;
    TOpenDialog* OpenDialogAnexo;

    // The full path of the file chosen during this showing, empty otherwise.
    QString arquivoAnexado;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_AnexoClick(QObject* Sender);
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner, payables::PastaAnexos* pasta);

    TQuery* Q_NotaEntradaAnexos;
    TDataSource* DS_NotaEntradaAnexos;
    TDBGrid* cxGridAnexos;

    // The copy of the current row's attachment, opened by the desktop.
    void AbreAnexo();

private:
    payables::PastaAnexos* pasta_;
};

namespace payables {

// Writes the copy and hands it to the desktop; a refusal is shown.
void AbreCopiaAnexo(PastaAnexos& pasta, bool notaEntrada, const QVariant& id);

class PaginaAnexos : public QObject {
    Q_OBJECT
public:
    PaginaAnexos(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina);
    ~PaginaAnexos() override;

    TQuery* Q_TituloPagarAnexos;
    TUpdateSQL* UPD_TituloPagarAnexos;
    TDataSource* DS_TituloPagarAnexos;
    TDBGrid* cxGridAnexos;
    TSpeedButton* B_AdicionaAnexos;
    TSpeedButton* B_ModificaAnexos;
    TSpeedButton* B_ExcluiAnexos;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
    // The private folder the copies are opened from, removed with the editor.
    std::unique_ptr<PastaAnexos> Pasta;

    void Abre();
    void tabAnexosShow();
    void B_AdicionaAnexosClick(QObject* Sender);
    void B_ModificaAnexosClick(QObject* Sender);
    void B_ExcluiAnexosClick(QObject* Sender);
    void AbreAnexo();
    // " &Anexos" of the linked-note page: the attachments of the note and its titles.
    void AnexosNotaEntrada(const QVariant& sequencialNotaEntrada);

private:
    TDataSet* titulo() const;
    bool devolucao() const;
    void botoes();
    TF_Titulo_Pagar_Detalhe* editor_;
};

}  // namespace payables
