#pragma once
// Working values of the save of one settlement, shared by the settlement
// header form, its item dialog and the posting of the settlement row.

#include <QString>

#include <functional>

namespace billing {

struct CamposAcerto {
    // Posting mode of the next post of the settlement row: "N" new settlement
    // without note, "A" settlement with its note, "NFP" the bare row before
    // producer notes are linked, "D" the ICMS statement was edited.
    QString situacao_acerto;
    double nota_entrada = 0;
    double nota_entrada_complemento = 0;
    // A new note a failed post could not remove; the next post removes it
    // before it writes anything.
    double nota_pendente = 0;
    double id_acerto = 0;
    // Lot just added by the item dialog; the posting consumes and clears it.
    double NumeroLote = 0;
    double conta_lotes = 0;
    // Set while a save must rebuild the note's values and the financial lines.
    bool gerando_acerto = false;
    // Funrural aliquot worked out by the item dialog for the note items.
    double ValorCalculado = 0;
    // Random(400), drawn once when the header is shown.
    double ValorRandomico = 0;
    // Key of the last payment line the posting wrote.
    double acerto_forma_pagamento = 0;
    double adiantamento = 0;
    double adiantamento_compra = 0;
    double desconto_pf = 0;
    QString vMetodoPisCofins;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;  // 1 production, 2 homologation
    int tipo_emissor = 0;
    int exclusao = 0;  // 1 while the item dialog removes a lot
};

// The random generator of the settlement screens: Randomize seeds it,
// Random(n) draws 0..n-1. Tests put a generator of their own in its place.
void Randomize();
int Random(int n);
void setGeradorAleatorio(std::function<int(int)> gerador);  // empty: the default

}  // namespace billing
