#pragma once
// Closing and releasing a settlement: the day's cash check, the slaughter-map
// check, the notes' electronic state, the right to release, the flag change
// with its webhook, and the TFSA fee after a closing. No widgets: a check
// returns the text the screen shows.

#include <QString>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace billing {

// Empty when the settlement's payment lines fit the company's daily cash (or
// the check is off); else the warning.
QString ValidaCaixaDisponivel(hostdb::Session& s, double idAcerto, const QVariant& empresa);

// The warning when a slaughter date of the settlement's lots is closed in
// the SIGSIF map; empty otherwise.
QString ApuracaoFechada(hostdb::Session& s, double idAcerto);

struct NotasAutorizadas {
    bool bloqueia = false;
    QString texto;  // the warning, when it blocks
};
NotasAutorizadas VerificarNotasAutorizadas(hostdb::Session& s, int mensagem, double idAcerto);

// liberar_acerto of the employee whose USERNAME is `usuario` (case ignored).
bool PodeLiberarAcerto(hostdb::Session& s, const QString& usuario);

// The NF-e rows (GERAR_NFE, GERAR_ITEM_NFE) of the settlement's own notes that
// have none yet, in a transaction of their own (back to a savepoint inside the
// caller's): entry notes, return entry and outgoing notes, not cancelled, of
// the kind "NFE" or of a company that uses NF-e. The number written.
int GeraNFeAcerto(hostdb::Session& s, double idAcerto);

// Sets ENCERRADO 1 where it is 0, with the NF-e rows of its notes
// (GeraNFeAcerto), and posts the webhook 'I', in one transaction
// (or back to a savepoint inside the caller's). False when no row changed
// (closed meanwhile): nothing is posted. Throws with the failure's message.
bool EncerraAcerto(hostdb::Session& s, double idAcerto);
// ENCERRADO 0, the entry note's USO_INTERNO emptied, the webhook 'D'.
bool LiberaAcerto(hostdb::Session& s, double idAcerto);

// CALCULAR_TFSA for the note when the order pays TFSA and the note has no
// TFSA discount yet.
void CalculaTFSA(hostdb::Session& s, const QVariant& empresa, const QVariant& notaEntrada, int tfsaUtiliza);

}  // namespace billing
