#pragma once
// The shipment every shipment form works on, as the screen that opens the
// invoiced-notes list hands it over: the shipment, its company, reseller and
// distribution marks, freight code, the company chosen there and the insert
// lock. The forms share one context (`ContextoAtual`) while they are open.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

namespace shipments {

struct ContextoRomaneio {
    QVariant SEQUENCIAL_ROMANEIO;  // KARVO_VEN.ROMANEIO's key
    QVariant CODIGO_EMPRESA;  // the shipment's company; new notes take it
    int RUREZADU = 0;  // orders placed through a reseller representative
    QString DISTRIBUIR;  // 'C': batches distributed over the notes
    QString FRETE;  // freight-payment code ('E': freight paid)
    QVariant CODIGO_EMPRESA_SELECIONADA;  // the company chosen in the opening screen
    bool bloqueia_inclusao = false;  // no new notes on FRIG and SOAP shipments

    bool definido() const { return !SEQUENCIAL_ROMANEIO.isNull(); }
    // A reseller or distribution shipment.
    bool revendaOuDistribuicao() const { return RUREZADU > 0 || DISTRIBUIR == u"C"; }
};

// The context of a shipment read from the database: its company, marks and
// the reseller count; `empresaSelecionada` null takes the shipment's company.
// An unknown shipment keeps only its key.
ContextoRomaneio LeContextoRomaneio(hostdb::Session& s, const QVariant& romaneio,
                                    const QVariant& empresaSelecionada = {}, bool bloqueiaInclusao = false);

// How many of a shipment's orders were placed through a reseller: the
// order's representative is of the client's own entity and its commission
// type has COMPOSICAO 'R'.
int ContaRurezadu(hostdb::Session& s, const QVariant& romaneio);

// The context the shipment forms read; empty (not `definido`) until the
// opening screen sets one.
ContextoRomaneio& ContextoAtual();
void DefineContexto(const ContextoRomaneio& contexto);
void LimpaContexto();

}  // namespace shipments
