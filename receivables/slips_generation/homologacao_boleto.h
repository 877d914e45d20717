#pragma once
// The homologation key of an account and collection species: while the pair
// is in homologation every generated slip stores a snapshot of its slip
// set-up (58 fields, scrambled); once homologated, every slip compares the
// set-up with that snapshot and records each changed setting as a divergence
// of the latest check. The divergences are private to the connection, so one
// user's check never empties another's.

#include "receivables/slips/registro_boleto.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace hostdb {
class Session;
}

namespace receivables::slips {

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;  // 0: no row
    QVariant Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto, Usuario_chave_boleto, Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0, Id_especie_cobranca = 0, sequencial_conta_corrente = 0;
};

// What the key is built from: the slip row, the company's financial and
// sales parameters and what the engine keeps of the title being generated.
struct FontesHomologacao {
    Registro linha;  // the engine's current slip row
    Registro parametrosFinanceiro;  // KARVO_FIN.PARAMETROS of the company
    Registro parametros;  // KARVO_VEN.PARAMETROS of the company
    QString V_ObservacaoBoleto, V_PostoAgencia, V_DadosAgenciaBoleto;
};

// The labels of the 58 fields, in their order.
const QStringList& RotulosChaveHomologacao();

// The key text, version 1.
QString MontaChaveHomologacao(const FontesHomologacao& f);

// The homologation row of (account, species); all zero or empty when none.
THomologacaoBoleto CarregaHomologacaoBoleto(hostdb::Session& s, double conta, double especie);

// A box the check shows (text, caption).
using AvisoHomologacao = std::function<void(const QString& texto, const QString& titulo)>;

// The check for the slip about to be generated: stores the key while the pair
// is in homologation (with its warning), compares it once homologated. Starts
// and commits no transaction. `temLinha` false: nothing is done.
void VerificaHomologacaoBoleto(hostdb::Session& s, bool temLinha, const FontesHomologacao& f,
                               const AvisoHomologacao& aviso);

// Whether the latest check of this connection found divergences.
bool ExisteDivergenciaHomologacao(hostdb::Session& s);

// The stored and current keys compared field by field (both plain); each
// difference becomes a divergence row of the record's account, species and
// title. A different field count gives one row and the box.
void ComparaChaveHomologacao(hostdb::Session& s, const THomologacaoBoleto& h, const QString& chaveAtual,
                             const AvisoHomologacao& aviso);

}  // namespace receivables::slips
