#pragma once
// A console's coupon operations: the point-of-sale engine on Global_Library's
// connection (the shared one while no plug-in made it), with the console's
// message boxes, file opening, certificate check, environment label and mode list.

#include "edoc/coupons/nfce/cupons_pdv.h"

#include <ui/consts.h>

#include <functional>
#include <memory>

namespace edoc {

class CuponsConsole : public pdv::InterfaceConsolePDV {
public:
    struct Ganchos {
        std::function<bool(const QString&)> certificadoVencido;
        std::function<void(const QString&)> ambiente;
        std::function<void()> modoFSDA;
        std::function<QString()> lerAmbiente;
        std::function<void(const QString&, pdv::CorFita)> log;
        std::function<void()> limparProgresso;
    };
    explicit CuponsConsole(Ganchos ganchos);
    ~CuponsConsole() override;

    // Made on first use, on the connections as they are then.
    pdv::CuponsPDV& cupons();

    void erro(const QString& texto) override;
    void informacao(const QString& texto) override;
    void aviso(const QString& texto) override;
    bool confirmar(const QString& texto) override;
    bool abrirArquivo(const QString& caminho) override;
    void processarMensagens() override;
    bool verificarCertificadoVencido(const QString& retorno) override;
    void definirAmbiente(const QString& texto) override;
    void selecionarModoFSDA() override;
    QString ambiente() override;
    void exibirLog(const QString& texto, pdv::CorFita cor) override;
    void limparProgresso() override;
    bool imprimirArquivo(const QString& caminho) override;

private:
    Ganchos ganchos_;
    std::unique_ptr<pdv::CuponsPDV> cupons_;
};

// A console's hooks: its certificate check, environment label, and the FS-DA
// entry of its mode list with the contingency-reason group shown.
template <typename Console>
CuponsConsole::Ganchos ganchosConsole(Console& c) {
    return {[&c](const QString& r) { return c.verificarCertificadoVencido(r); },
            [&c](const QString& t) { c.lblAmbiente->setCaption(t); },
            [&c] {
                c.comboModo->setItemIndex(1);
                c.GroupBoxMotivoContingencia->setVisible(true);
            },
            [&c] { return c.lblAmbiente->Caption(); },
            [&c](const QString& t, pdv::CorFita cor) {
                c.exibirLog(t, cor == pdv::CorFita::Vermelho ? clRed : cor == pdv::CorFita::Verde ? clGreen : clBlack);
            },
            [&c] { c.RichProgresso->clear(); }};
}

}  // namespace edoc
