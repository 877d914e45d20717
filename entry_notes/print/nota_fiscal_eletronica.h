#pragma once
// " Nota Fiscal Eletrônica": the progress window of a producer-invoice run.
// The caller creates it, shows it, calls gerarNFe and releases it; failures
// reach the caller as exceptions.

#include "edoc/nfe/generation/geracao_nfe.h"

#include <ui/controls.h>
#include <ui/form.h>

class QProgressBar;
class TDanfeConferencia;

class TF_NFe : public TForm, private nfe::EtapasNFe {
    Q_OBJECT
public:
    explicit TF_NFe(QWidget* owner = nullptr);

    TLabel* lblBuscandoNFs;
    TLabel* lblMontandoNFe;
    TLabel* lblGravandoNFe;
    QProgressBar* GaugeProgressao;
    TDanfeConferencia* Relatorio;

    void gerarNFe(nfe::TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

private:
    void buscando(int count) override;
    void montando() override;
    void passo() override;
    void gravando() override;
    void arquivoGerado(const QString& nome, const QString& pasta) override;
    void destaca(TLabel* label);
    void transmite(const nfe::ParametrosNFe& p);
};
