#pragma once
// The order detail's button and edit rules by order state, user rights and
// parameters, as a decision without widgets: each control is switched on,
// off, or left as it was (no value).

#include <QString>
#include <QVariant>

#include <optional>

namespace purchase {

struct EntradaBotoes {
    QString situacao;  // state of the query passed in
    QVariant idModificaOc;  // its ID_MODIFICA_OC (Null when empty)
    QString situacaoRegistro;  // state of the list's record (the approval lock)
    bool direitoCancelar = false;  // cancelar_ordem_compra_gado = 1
    bool direitoDesconto = false;  // altera_tab_desconto_gado = 1
    bool aprovacaoOrdemCompra = false;  // APROVACAO_ORDEM_COMPRA = 1
    bool aprovador = false;  // the user has a row among the approvers
    bool bloqNegociacaoAprovada = false;  // BLOQ_NEGOCIACAO_OC_APROVADA = 1
    bool habilitaInclui = false;  // the items' add rule
    bool primeiroLoteLiberado = false;  // the first lot is released for billing
    // The settlement button, only decided when the order is billed through it.
    bool geraFaturamento = false;  // gera_faturamento_ordem_compra = 1
    bool precoLoteCompleto = false;  // a lot price with every settlement column set
    bool temAcerto = false;  // the first settlement row (ordered by its last note)
    bool acertoEncerrado = false;
    bool acertoTemNota = false;
};

enum class Glifo { Fechar, Cancelar, Aprovar, Retorna };

struct DecisaoBotoes {
    using Liga = std::optional<bool>;
    Liga fechar, cancelar, aprovar, modificar;
    std::optional<Glifo> glifoFechar, glifoCancelar, glifoAprovar;
    QString dicaFechar, dicaCancelar, dicaAprovar;  // empty: unchanged
    Liga itemInclui, itemAltera, itemExclui, precoNegociadoEditavel, alteraPreco;
    Liga formaInclui, formaExclui, formaEditavel;
    Liga tabelaDesconto, mercadoFuturo;
    // The approval lock: the header's people and ranch, both dates, the
    // slaughter type, weighing, negotiation basis and currency.
    Liga cabecalho, datas, tipoAbate, pesarBalanca, basePeso, moeda;
    Liga acerto;
};

DecisaoBotoes decideBotoes(const EntradaBotoes& e);

}  // namespace purchase
