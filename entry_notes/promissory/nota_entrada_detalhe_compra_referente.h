#pragma once
// "Compra Referente": the text of the purchase a rural promissory note
// refers to, at most 22 characters, kept in the note editor's compra_ref.

#include "framework/forms/filter.h"

class TEdit;

class TF_NotaEntradaDetalheCompraReferente : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheCompraReferente(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheCompraReferente() override;

    TEdit* Edit1;
    // Proposed on showing: "Lenha" for service notes, "Bovinos para Abate" for automatic ones.
    QString proposta;
    // Receives the text when the edit is left.
    QString* compra_ref = nullptr;

    void FormShow(QObject* Sender) override;
    void Edit1Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender) override;
};

extern TF_NotaEntradaDetalheCompraReferente* F_NotaEntradaDetalheCompraReferente;
