// "Pesquisa CEP": looks one postal code up through the postal-code service,
// or searches codes by address and resolves the one picked.
#pragma once

#include "integrations/postal_codes/servico_cep.h"

#include <ui/form.h>

#include <memory>

#include <data/dataset.h>

#include <QStringList>

class QSpinBox;
class TButton;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;

// The results of a search, held in memory; read-only.
class TMemResultadosCEP : public TDataSet {
    Q_OBJECT
public:
    explicit TMemResultadosCEP(QObject* owner = nullptr);
    // Recreates the set with these rows (Cep, Endereco, Bairro, Municipio, Uf) and opens it.
    void Recria(const QList<QStringList>& rows);
    bool CanModify() const override { return false; }

protected:
    void openCursor() override { next_ = 0; }
    std::vector<data::FieldDef> fieldDefs() const override;
    bool fetchRow(QVariant* values) override;
    void closeCursor() override {}
    void writeChange(TUpdateKind) override {}

private:
    QList<QStringList> rows_;
    int next_ = 0;
};

class TF_CEP : public TForm {
    Q_OBJECT
    std::unique_ptr<edoc::cep::ServicoCEP> servico_;  // before Dados, which refers to it

public:
    explicit TF_CEP(QWidget* owner = nullptr);
    ~TF_CEP() override;

    // 0 found, -1 unknown, 9 failure (see edoc::cep::ServicoCEP::Consulta).
    int Consulta(const QString& pCEP);
    // The dialog: after OK, Consulta on the chosen row's code; after Cancel -2.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    edoc::cep::TDadosCEP& Dados;

    TLabel* lblMunic;
    TEdit* edtMunic;
    TLabel* lblUf;
    TEdit* edtUf;
    TLabel* lblEnd;
    TEdit* edtEnd;
    TLabel* lblBairro;
    TEdit* edtBairro;
    TLabel* lblLimite;
    QSpinBox* spnLimite;
    TLabel* lblResultados;
    TMemResultadosCEP* mdResultados;
    TDataSource* dsResultados;
    TDBGrid* grdResultados;
    TButton* B_OK;
    TButton* B_Cancela;
    TButton* B_Localizar;
    TPopupMenu* PopupMenu1;
    TMenuItem* Localizar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;

    virtual void B_LocalizarClick(QObject* Sender);

    // The postal code of the chosen row; empty when none is.
    QString cepSelecionado() const;
    QString ultimoErro() const { return servico_->ultimoErro; }

    static constexpr int kLimiteMaximo = 999;

private:
    static hostdb::Session& sessao();
};

