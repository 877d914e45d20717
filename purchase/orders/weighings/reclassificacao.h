#pragma once
// Reclassification of a lot's weighings and the closing of its weighing,
// without widgets.

#include <QString>
#include <QVariant>

#include <vector>

namespace hostdb {
class Session;
}

namespace purchase {

struct PesagemReclassificada {
    QVariant id;  // ID_CARCACA_PESAGEM
    QVariant especie, descricaoEspecie;
    QVariant tipificacaoA, qualidadeA, tipificacaoB, qualidadeB;
    double pesoTotal = 0;
};

// In one transaction (started here when none is open): each weighing takes
// the weight class of its species and total (a weighing no active class
// covers fails the whole with its message, nothing written), its species,
// typifications and qualities (the second half's only with `banda`, else
// empty) and MODIFICADO 1, and so do its slaughter records; then the lot's
// bonus, release and, when `encerra`, closing routines run, and it commits.
void confirmaReclassificacao(hostdb::Session& s, const QVariant& lote, const QVariant& empresa,
                             const std::vector<PesagemReclassificada>& linhas, bool banda, bool encerra);

// The lot's closing: the typification bonus and the closing routine, in one
// block that commits.
void encerraLote(hostdb::Session& s, const QVariant& lote, const QVariant& empresa);

// What the closing needs of the lot's dead animals.
struct MortosLote {
    int pesadas = 0;
    int mortosViagem = 0, mortosSequestro = 0;  // weighings so typified
    double pesoMortosViagem = 0, pesoMortosSequestro = 0;
    int quantidadeMortoCurrais = 0;  // sum of the pens' quantidade_morto
};
MortosLote mortosLote(hostdb::Session& s, const QVariant& lote, const QVariant& empresa);

// The dead-animal count's checks, in order; the warning of the first that
// fails, empty when the counts are accepted.
QString validaMortos(hostdb::Session& s, const QVariant& lote, const QVariant& empresa, int viagem, int sequestro,
                     int pesadas);

}  // namespace purchase
