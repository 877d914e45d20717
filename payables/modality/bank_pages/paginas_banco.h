#pragma once
// The Banrisul, Safra, Sofisa and Sicoob pages of the modality form: their
// controls, the page each launch form from the database lays out, the
// defaults and clearings of a new row, and the clearing-house click.
// Widget-free: the form applies the results by name.

#include "payables/modality/regras_paginas.h"

#include <QString>
#include <QVariantMap>

namespace payables::modalidade {

// The controls of one of the four pages, by role.
struct ControlesBanco {
    int banco;
    const char* s;                 // suffix of the controls the form names itself
    const char* pagina;            // bank page
    const char* combo;             // launch-form look-up
    const char* paginas;           // page control of the launch forms
    const char* conta;             // account page
    const char* titulo;            // title-liquidation page
    const char* contas;            // bills and taxes with a bar code (nullptr: none)
    const char* tributo;           // tax page (nullptr: none)
    const char* pix;               // PIX page (nullptr: none)
    const char* favorecido;        // favoured-party panel
    const char* camara;            // clearing-house group
    const char* bancoFornecedor;   // supplier bank edit and its search button
    const char* buscaBanco;
    const char* bancoTitulo;       // title-bank edit
    const char* codBarraTitulo;    // bar-code text edit of the title page
    const char* lblBancoTitulo;    // bank and bar-code-type captions of the title page
    const char* lblTipoCodBar;
    const char* leiauteContas;     // layout group of the bills page
    const char* lblReferencia, *edtReferencia;
    const char* lblCodPagamento, *edtCodPagamento, *btnCodPagamento, *ettCodPagamento;
    const char* lblExercicio, *edtExercicio;
    const char* fgts;              // "Pagamento de FGTS" of the bills page
    const char* registro;          // "Cadastrar Bancos"
};

// nullptr for a bank that is not one of the four.
const ControlesBanco* ControlesDoBanco(int banco);

struct EstadoPagina {
    int banco = 0;
    QString modalidade;            // MODALIDADE_PAGAMENTO
    bool inserindo = false;
    bool editando = false;         // edit or insert
    QVariantMap linha;             // the row's values, upper-case names
    bool textoBancoTitulo = false; // the title-bank edit holds non-blank text
    bool linhaDigitavel = false;   // the bills layout group is on "Linha Digitável"
    QString anterior;              // the launch form the last new-row routine handled
};

// The page routine of the bank (AtualizaTelaBanrisul and its siblings).
Exibicao AtualizaTelaBanco(const EstadoPagina& e);

// The new-row routine of the bank (IniciaModalidadeBanrisul and its siblings):
// nothing unless the row is inserted.
Exibicao IniciaModalidadeBanco(const EstadoPagina& e);

// The click of the Banrisul (and Safra) clearing-house group: `item` is the
// Banrisul group's, -1 when none. `recusa` carries the message that stops it.
struct CliqueCamara {
    Exibicao x;
    QString recusa;
};
CliqueCamara ClicaCamaraCompensacao(bool grupoHabilitado, int item, const QString& modalidade, bool editando);

}  // namespace payables::modalidade
