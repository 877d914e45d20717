#pragma once
// The pieces of the consoles' screens that both consoles show alike: the
// progress log and the communication-failure text, and the interface handed
// out by the factory, which frees its console when released.

#include "edoc/shared/gerenciador_edoc.h"

#include <ui/controls.h>

#include <QColor>
#include <QLatin1String>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

class TQuery;
class QTextEdit;

namespace edoc {

// Appends one line to the log pane in `cor`, bold unless black; with the
// configuration's country 5860 a non-empty line also opens its warning. The
// window repaints meanwhile; input waits.
void exibirLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor);
// A text over 99 characters small and left-aligned, else large, bold and centred after two line breaks.
void mostrarTextoFalha(TMemo* memo, const QString& texto);

// The commitment term of the shipments of the notes that `selecionarNotas`
// puts into selection key 1, printed without a screen on the document model
// ID_DOCUMENTO_TERMO_COMPROMISSO of the sales parameters `parametrosVendas`
// (opened, when closed, with `parametroEmpresa` set to the company of
// `atual`'s current row); a company without the model is warned and nothing
// is selected. No ticked note with a shipment prints nothing.
void imprimeTermoCompromisso(TQuery* parametrosVendas, const char* parametroEmpresa, TQuery* atual,
                             const std::function<void()>& selecionarNotas);

// An open query with rows.
bool temLinhas(TQuery* q);
// A query of the console on the shared connection, named, with its text.
TQuery* consultaConsole(QObject* dono, const char* nome, const char* sql);

// The operation buttons: each enabled when `habilitado` and a command is
// defined for it; `manterExtras` keeps the side buttons enabled.
template <class F>
void habilitarBotoesConsole(F& f, const QSet<TBitBtn*>& comandos, bool habilitado, bool manterExtras) {
    auto aplica = [&](TBitBtn* b, bool on) { b->setEnabled(on && comandos.contains(b)); };
    for (TBitBtn* b : {f.btnEnvia, f.btnResolve, f.btnCancela, f.btnImprime, f.btnPreview, f.btnReenvia, f.btnExporta,
                       f.btnInutiliza, f.btnEncerra, f.btnAtualizaStatus, f.btnObservacoesRomaneio, f.btnDocumentos,
                       f.btnTermoCompromisso, f.btnObservacoesCompraGado, f.btnComprovante})
        aplica(b, habilitado);
    if (manterExtras)
        for (TBitBtn* b : {f.btnObservacoesRomaneio, f.btnDocumentos, f.btnTermoCompromisso, f.btnObservacoesCompraGado,
                           f.btnComprovante})
            aplica(b, true);
}

// The tab's documents: the first query with rows; the destined notes only for the entry-note caller.
template <class F>
TQuery* datasetAtualConsole(const F& f) {
    for (TQuery* q : {f.Q_NFe, f.Q_Romaneio, f.Q_OrdemCompra, f.Q_Cte, f.Q_Viagem, f.Q_NFSe, f.Q_MDFe})
        if (temLinhas(q)) return q;
    if (temLinhas(f.Q_NotasDestinadas) && f.vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo"))
        return f.Q_NotasDestinadas;
    return nullptr;
}

// The console behind the interface; releasing it clears `global` and frees the form.
template <class F>
class ConsoleLiberada : public IImplementsEdoc {
public:
    ConsoleLiberada(F* f, F** global) : f_(f), global_(global) {}
    ~ConsoleLiberada() override {
        if (global_ && *global_ == f_) *global_ = nullptr;
        f_->Free();
    }
    void parametroControleDataFaturamento(int a, const QString& b, int c) override {
        f_->parametroControleDataFaturamento(a, b, c);
    }
    void gerenciarRomaneio() override { f_->gerenciarRomaneio(); }
    void gerenciarCTe() override { f_->gerenciarCTe(); }
    void gerenciarMDFe() override { f_->gerenciarMDFe(); }
    void gerenciarViagem() override { f_->gerenciarViagem(); }
    void gerenciarNFSe(int id) override { f_->gerenciarNFSe(id); }
    void gerenciarOrdemCompra(int id) override { f_->gerenciarOrdemCompra(id); }
    TNFe gerenciarNFe(int id) override { return f_->gerenciarNFe(id); }
    void fncSetIdentificador(const QString& p) override { f_->fncSetIdentificador(p); }
    void fncSetEmitenteCTe(double p) override { f_->fncSetEmitenteCTe(p); }
    TQuery* selecionarNFe() override { return f_->selecionarNFe(); }
    TQuery* selecionarCTe() override { return f_->selecionarCTe(); }

private:
    F* f_;
    F** global_;
};

}  // namespace edoc
