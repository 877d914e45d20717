#pragma once
// What each bank page of the modality form shows for a launch form: the
// sub-page, the panels and options, and the values a rule writes into the
// row. Widget-free: the form applies the result to its controls by name.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace payables::modalidade {

// The row and title facts the rules look at.
struct EstadoLinha {
    int banco = 0;                // CODIGO_BANCO_MODALIDADE
    QString leiaute;              // the form's leiaute_pagfor
    QString modalidade;           // MODALIDADE_PAGAMENTO
    bool inserindo = false;       // the row is being inserted
    int pagamentoFgts = 0;        // PAGAMENTO_FGTS
    bool temFavorecido = false;   // the title's CODIGO_FAVORECIDO > 0
    QVariant bancoFornecedor;     // CODIGO_BANCO_FORNECEDOR
    QString textoLancamento;      // the launch-form combo's text, else DESCRICAO_MODALIDADE
};

struct Exibicao {
    // Sub-page shown: made active in its page control, its tab visible and
    // the tabs in `ocultas` hidden. Empty: the sub-pages stay as they were.
    QString controle;
    QString subPagina;
    QStringList ocultas;
    QString legenda;                         // caption of the sub-page; empty: unchanged
    QString paginaAtiva;                     // bank page made active in PageControl1
    QMap<QString, bool> visivel;             // control, or tab sheet's tab, by name
    QMap<QString, bool> habilitado;
    QMap<QString, bool> somenteLeitura;
    QMap<QString, QString> textos;           // label captions
    QMap<QString, QMap<QString, bool>> opcoes;  // radio group -> option value -> enabled
    QMap<QString, QString> escolha;          // radio group -> value chosen
    QVariantMap valores;                     // column -> value written into the row
    bool reconstroiBoleto = false;           // the slip fields are rebuilt
    QString rotinaContas;                    // the bills routine runs with this kind
    QMap<QString, int> tamanhos;             // edit -> maximum length
    QStringList editsVazios;                 // free-text edits emptied
    QStringList legendasVazias;              // label captions emptied
    bool fechaGrade = false;                 // the slip-field grid is closed
    bool saiBancoFornecedor = false;         // the favoured bank's exit runs
    bool saiBancoTitulo = false;             // the slip bank's exit runs
    bool pixFornecedor = false;              // an empty PIX key and key type take the supplier's
    bool lembraModalidade = false;           // the form remembers the launch form handled
};

// Adds what `b` sets to `a`; `b` decides where both set the same thing.
void Mescla(Exibicao& a, const Exibicao& b);

// The bank page a paying bank shows (empty: none).
QString PaginaDoBanco(int banco, const QString& leiaute);

// The display switch for the row.
Exibicao AtualizaTelaModalidade(const EstadoLinha& e);

// The extra set-up of the Bradesco Pag-For and HSBC pages at showing.
Exibicao PreparaPaginaNaExibicao(const EstadoLinha& e);

// Banco do Brasil's launch-form mapping by the combo's item (-1: none chosen).
Exibicao AjustaModalidadeBB(const EstadoLinha& e, int item);

// The title's data the favoured-party defaults copy.
struct DadosTitulo {
    QVariant razaoFornecedor, tipoPessoaFornecedor, cgcFornecedor;
    QVariant cgcFavorecido, razaoFavorecido, bancoFavorecido, agenciaFavorecido, digitoAgenciaFavorecido,
        contaFavorecido, digitoContaFavorecido;
    // The company of the title (payer), when found.
    bool temEmpresa = false;
    QVariant razaoEmpresa, tipoPessoaEmpresa, cgcEmpresa;
};

// Defaults of the favoured party, drawer and payer: the row's values (upper
// case column names) are read and changed in place. `marcado` tells whether
// a panel or tab is marked visible.
void DefaultsFavorecido(const EstadoLinha& e, const std::function<bool(const QString&)>& marcado,
                        const DadosTitulo& t, QVariantMap& linha);

}  // namespace payables::modalidade
