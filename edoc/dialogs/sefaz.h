// "Consulta Cadastro" on screen: the user picks the state, the registry is
// asked, and the address of the postal code it gave is offered beside the
// registry's own address.
#pragma once

#include "edoc/shared/sefaz.h"

#include <ui/form.h>

#include <memory>

class QLabel;
class QRadioButton;
class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;

class TF_CEP;

class TF_SEFAZ : public TForm {
    Q_OBJECT
    std::unique_ptr<edoc::TF_SEFAZ> consulta_;  // before XMLCadastro, which refers to it

public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    // Shows the window modally on that CNPJ; returns _Resultado: -1 no usable
    // answer, 0 enabled (or its postal code found), 1 not enabled, 3 postal
    // code not found, 9 postal-code service unreachable.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    QString NomeDocumento() const;

    double _CodigoEmpresa = 0;
    edoc::TTipoDocumentoConsulta _TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;
    edoc::TXMLCadastro& XMLCadastro;

    TLabel* LUF;
    TComboBox* cmbUF;
    TLabel* LTipoDocumento;
    TEdit* edDocumento;
    TLabel* LProgresso;
    TButton* B_Prosseguir;
    TPanel* pnlResultado;
    QLabel* LNome;
    QRadioButton* R_endereco1;
    QRadioButton* R_endereco2;
    QLabel* LCEP;
    TButton* B_Confirmar;

    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void B_ProsseguirClick(QObject* Sender);
    virtual void B_ConfirmarClick(QObject* Sender);

private:
    void progresso(const QString& texto);
    static hostdb::Session& sessao();
};

