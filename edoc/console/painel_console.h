#pragma once
// The pieces of the consoles' screens that both consoles show alike: the
// progress log and the communication-failure text, and the interface handed
// out by the factory, which frees its console when released.

#include "edoc/gerenciador_edoc.h"

#include <QColor>
#include <QString>

class TMemo;
class QTextEdit;

namespace edoc {

// Appends one line to the log pane in `cor`, bold unless black; with the
// configuration's country 5860 a non-empty line also opens its warning. The
// window repaints meanwhile; input waits.
void exibirLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor);
// A text over 99 characters small and left-aligned, else large, bold and centred after two line breaks.
void mostrarTextoFalha(TMemo* memo, const QString& texto);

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
