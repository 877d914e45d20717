#pragma once
// What both consoles share around their freight letters: the letters over
// the console's selection, buttons and report device, and the tick of a CT-e
// in the trip or CT-e grid (the selection rebuilt in key 1 and the operation
// buttons set by the kind of the document the selection returns last).
// Both consoles carry the same members under the same names.

#include "shipments/freight_letters/carta_frete.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>

#include <memory>

namespace edoc {

// The console's letters, made on first use.
template <class Console>
CartaFrete& cartaFreteDoConsole(Console& c, std::unique_ptr<CartaFrete>& carta) {
    if (!carta) {
        ConsoleCartaFrete o;
        o.selecionarCTe = [&c] { return c.selecionarCTe(); };
        o.cteSelecionado = [&c] { return c.Q_CTeSelecionado; };
        o.habilitarBotoes = [&c](bool h, bool m) { c.habilitarBotoes(h, m); };
        o.mostrarRelatorio = [&c](report::Document& d, bool tela) { c.mostrarRelatorio(d, tela); };
        o.logotipo = [] { return LogotipoEmpresa(); };
        carta = std::make_unique<CartaFrete>(std::move(o), &c);
    }
    return *carta;
}

// "CTe": every operation; "CT" (printed only): print and preview; anything
// else, or nothing ticked: none. A document issued outside the system can
// also be cancelled. A button without a command stays disabled.
template <class Console>
void marcacaoCTeAlterada(Console& c, bool viagem) {
    LimpaClausulaIn(1);
    if (viagem)
        c.selecionarCTeViagem();
    else
        c.selecionarCTeAvulso();
    TQuery* q = c.Q_CTeSelecionado;
    q->Close();
    q->Open();
    q->Last();
    const bool vazio = q->IsEmpty();
    const QString especie = vazio ? QString() : q->FieldByName(QStringLiteral("especie"))->AsString();
    auto habilita = [&c](auto* botao, bool ligado) { botao->setEnabled(ligado && c.temComando(botao)); };
    if (especie == QLatin1String("CTe")) {
        c.habilitarBotoes(true, true);
    } else if (especie == QLatin1String("CT")) {
        habilita(c.btnImprime, true);
        habilita(c.btnPreview, true);
        for (auto* b : {c.btnEnvia, c.btnResolve, c.btnCancela, c.btnEncerra, c.btnReenvia, c.btnExporta, c.btnInutiliza,
                        c.btnDocumentos})
            b->setEnabled(false);
        c.btnTermoCompromisso->setVisible(false);
        c.BtnCertificados->setEnabled(false);
    } else {
        c.habilitarBotoes(false, false);
    }
    if (!vazio && q->FieldByName(QStringLiteral("documento_emitido_fora_sistema"))->AsInteger() == 1)
        habilita(c.btnCancela, true);
}

}  // namespace edoc
