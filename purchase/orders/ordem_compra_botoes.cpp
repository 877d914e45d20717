/*
 * Turns an order's state, the user's rights and the company's parameters into one set of on, off
 * or leave-alone decisions for the order detail. The rules run in layers on the same result: the
 * state of the query passed in, then the approval lock by the list record's state, then the
 * released first lot, and last the settlement button. A later layer overwrites what an earlier one
 * set, so their order is part of the rule. No widget or database is touched here.
 */
#include "purchase/orders/ordem_compra_botoes.h"

namespace purchase {

namespace {

// NULL counts as 0, so an unset ID_MODIFICA_OC fails the test for a value above zero.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

DecisaoBotoes decideBotoes(const EntradaBotoes& e) {
    DecisaoBotoes d;
    const QString s = e.situacao.trimmed();
    // Both are needed: the company works with approval and the user is among its approvers. It
    // decides the approve button for closed and approved orders; on an approved order that button
    // undoes the approval.
    const bool regraAprovar = e.aprovacaoOrdemCompra && e.aprovador;
    auto estado = [&](bool f, bool c, bool a) {
        d.fechar = f;
        d.cancelar = c;
        d.aprovar = a;
    };
    auto glifos = [&](Glifo f, const char* df, Glifo c, const char* dc, Glifo a, const char* da) {
        d.glifoFechar = f;
        d.glifoCancelar = c;
        d.glifoAprovar = a;
        d.dicaFechar = QString::fromUtf8(df);
        d.dicaCancelar = QString::fromUtf8(dc);
        d.dicaAprovar = QString::fromUtf8(da);
    };
    auto itens = [&](bool inclui, bool alteraExclui) {
        d.itemInclui = inclui;
        d.itemAltera = alteraExclui;
        d.itemExclui = alteraExclui;
    };
    auto negociado = [&](bool on) {
        d.precoNegociadoEditavel = on;
        d.alteraPreco = on;
    };
    auto formas = [&](bool on) {
        d.formaInclui = on;
        d.formaExclui = on;
    };
    // Step 2: by the state of the query passed in.
    if (s == "PE") {
        estado(true, true, false);
        glifos(Glifo::Fechar, "Fecha Ordem Compra", Glifo::Cancelar, "Cancela Aprovação", Glifo::Aprovar,
               "Aprova Ordem Compra");
        d.tabelaDesconto = true;
        d.mercadoFuturo = true;
        formas(true);
        d.formaEditavel = true;
        itens(true, true);
        negociado(true);
    } else if (s == "FE" && e.idModificaOc.isNull()) {
        // Closed with no change id: the close button stays on, as the way to undo the closing.
        // With an id above zero the next branch applies instead: closing is off, while items,
        // negotiated prices and payment forms open for the change. An id of 0 matches neither
        // branch.
        estado(true, e.direitoCancelar, regraAprovar);
        d.modificar = false;
        glifos(Glifo::Retorna, "Desfazer fechamento", Glifo::Cancelar, "Cancela Aprovação", Glifo::Aprovar,
               "Aprova Ordem Compra");
        d.tabelaDesconto = e.direitoDesconto;
        d.mercadoFuturo = false;
    } else if (s == "FE" && numero(e.idModificaOc) > 0) {
        estado(false, e.direitoCancelar, regraAprovar);
        d.modificar = false;
        glifos(Glifo::Fechar, "Desfazer fechamento", Glifo::Cancelar, "Cancela Aprovação", Glifo::Aprovar,
               "Aprova Ordem Compra");
        itens(true, true);
        negociado(true);
        formas(true);
        d.tabelaDesconto = e.direitoDesconto;
        d.mercadoFuturo = false;
    } else if (s == "CA") {
        estado(false, true, false);
        d.modificar = false;
        glifos(Glifo::Fechar, "Fecha Ordem Compra", Glifo::Retorna, "Desfazer cancelamento", Glifo::Aprovar,
               "Aprova Ordem Compra");
        d.tabelaDesconto = true;
        d.mercadoFuturo = false;
    } else if (s == "AC") {
        estado(false, false, false);
        d.modificar = false;
        glifos(Glifo::Fechar, "Fecha Ordem Compra", Glifo::Cancelar, "Cancela Aprovação", Glifo::Aprovar,
               "Aprova Ordem Compra");
        d.tabelaDesconto = true;
        d.mercadoFuturo = false;
    } else if (s == "AP") {
        estado(false, e.direitoCancelar, regraAprovar);
        d.modificar = true;
        glifos(Glifo::Fechar, "Fecha Ordem Compra", Glifo::Cancelar, "Cancela Aprovação", Glifo::Retorna,
               "Desfazer aprovação");
        d.tabelaDesconto = e.direitoDesconto;
        d.mercadoFuturo = false;
    } else if (s == "RE") {
        estado(false, false, false);
        d.modificar = true;
        glifos(Glifo::Fechar, "Fecha Ordem Compra", Glifo::Cancelar, "Cancela Aprovação", Glifo::Aprovar,
               "Aprova Ordem Compra");
        d.itemInclui = e.habilitaInclui;
        d.itemAltera = true;
        d.itemExclui = true;
        negociado(false);
        d.tabelaDesconto = e.direitoDesconto;
        d.mercadoFuturo = false;
    }
    // Step 3: the approval lock, by the list record's state.
    const QString r = e.situacaoRegistro.trimmed();
    if (e.aprovacaoOrdemCompra && (r == "AP" || r == "RE" || r == "FE")) {
        d.itemInclui = e.habilitaInclui;
        negociado(false);
        d.itemAltera = false;
        d.itemExclui = false;
        d.cabecalho = false;
        if (r == "RE" || r == "AP") {
            formas(false);
            d.formaEditavel = false;
        }
        d.datas = false;
        d.formaEditavel = false;
        // The parameter swaps what stays open on a locked order. With it set, the negotiation
        // fields and the payment forms close and both dates open; without it, the dates close and
        // the others open.
        const bool livre = !e.bloqNegociacaoAprovada;
        d.tipoAbate = livre;
        d.pesarBalanca = livre;
        d.basePeso = livre;
        d.moeda = livre;
        formas(livre);
        d.formaEditavel = livre;
        if (e.bloqNegociacaoAprovada) d.datas = true;
    }
    // Step 4: released lots keep their discount table.
    if (e.primeiroLoteLiberado) d.tabelaDesconto = false;
    // Step 5: the settlement list of a billed order.
    if (e.geraFaturamento) {
        // Without a complete lot price or a settlement the button goes off. In state AC it goes on
        // for a settlement with no note, or for a closed one with a note. A note on a settlement
        // still open gives no value, so the button keeps its last state.
        if (!e.precoLoteCompleto || !e.temAcerto)
            d.acerto = false;
        else if (r == "AC" && ((e.acertoTemNota && e.acertoEncerrado) || !e.acertoTemNota))
            d.acerto = true;
    }
    return d;
}

}  // namespace purchase
