#pragma once
// "Gera Pesagem das Carcaças": carcass weighings made up for the lot focused
// in the order detail from a head count, a species and a mean weight, and
// the undo of a generation.

#include "framework/forms/single_form.h"
#include "purchase/orders/weighings/gerador_pesagens.h"

#include <functional>
#include <memory>

class QDateTimeEdit;
class TLabel;
class TNumEdit;

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_GeraPesagemCarcaca(QWidget* owner = nullptr);

    TNumEdit* NumEdit1;  // "Quantidade Cabeças"
    TNumEdit* NumEdit3;  // "Espécie"
    TNumEdit* NumEdit2;  // "Média"
    QDateTimeEdit* AdrockDateTimeEdit1;  // "Data Abate"
    TLabel* lblDescricaoEspecie;
    TLabel* lblEmpresa;
    TLabel* lblOrdemCompra;
    TLabel* lblDataAbate;
    TLabel* lblLote;
    TSpeedButton* SpeedButton1;  // "&Sair"
    TSpeedButton* SpeedButton2;  // "&Desfazer"
    TSpeedButton* SpeedButton12;  // species look-up

    // The random numbers of a run; the product's are seeded from the clock.
    std::unique_ptr<purchase::Aleatorio> aleatorio;
    // Replaces the clock-seeded generator (tests).
    static std::function<std::unique_ptr<purchase::Aleatorio>()> fabricaAleatorio;

    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;  // "&Executa"
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void NumEdit3Exit(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);

private:
    QVariant lote(const char* campo) const;
    double prevista() const;
};
