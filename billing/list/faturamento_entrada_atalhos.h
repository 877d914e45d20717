#pragma once
// "Atalhos para o Faturamento de Entrada": privileged billing actions shown
// after the settlement login. Its openers decide which buttons are enabled.

#include "billing/list/cf_faturamento_entrada_atalhos.h"

class TF_FaturamentoEntrada;

class TF_FaturamentoEntradaAtalhos : public TCF_FaturamentoEntradaAtalhos {
    Q_OBJECT
public:
    // owner: the billing list.
    explicit TF_FaturamentoEntradaAtalhos(QWidget* owner = nullptr);

    TF_FaturamentoEntrada* Lista() const;
    // The buttons an opener wants; one whose form is not built yet stays disabled.
    void Habilita(bool visualizaTodos, bool insereAcertoReal, bool recalcularAcerto, bool visualizaAliquota);
    void HabilitaInsereAcertoReal(bool on);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void btnVisualizaTodosClick(QObject* Sender);
    void btnInsereAcertoRealClick(QObject* Sender);
    void btnRecalcularAcertoClick(QObject* Sender);
    void btnVisualizaAliquotaClick(QObject* Sender);

    QString DescricaoFunrural() const;
};
