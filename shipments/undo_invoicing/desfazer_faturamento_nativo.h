#pragma once
// Undoing the billing of a shipment's ticked notes: per note, in a
// transaction of its own, the order's billing undone, the note's retained
// ICMS-ST released, and the reclassification webhook told "D"; the note is
// committed only when the webhook accepts.

#include <QString>

#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::romaneio {

// One ticked document of the selection check.
struct DocumentoFaturado {
    double id_nota_fiscal = 0;
    int cte_importado_terceiro = 0;
    QString reentrega;  // "Sim" or "Não"
    QString situacao;
};

enum class AbaFaturamento { NFe, CTe, MDFe };

// The warning that stops the undo, empty when the selection may go on.
QString verificaSelecaoFaturamento(hostdb::Session& s, const std::vector<DocumentoFaturado>& documentos,
                                   AbaFaturamento aba);

// One row of the shipment's notes.
struct NotaRomaneio {
    bool sel = false;
    double sequencial_romaneio = 0, sequencial_pedido = 0, sequencial_nota_saida = 0;
    QString reentrega;
};

// Announces the shipment's reclassification undo ("D") to the webhook when
// the shipment has reclassified items and the resource is enabled; raises
// "Erro ao comunicar com o WebHooks \r" and the reason.
void enviarReclassificacaoWebhook(hostdb::Session& s, const QString& romaneio, const QString& operacao);

// Undoes the ticked rows one after another; a failure rolls back its own
// note and is raised, the notes before it staying undone.
void desfazerFaturamento(hostdb::Session& s, const std::vector<NotaRomaneio>& notas);

}  // namespace edoc::romaneio
