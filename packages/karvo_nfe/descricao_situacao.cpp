// KARVO_NFE.DESCRICAO_SITUACAO: the words of a document's situation.
#include "package_args.h"
#include "karvo_nfe/texto_codigo.h"
#include "registro.h"

#include <iterator>

namespace hostdb {
namespace {

using packages::karvo_nfe::procura;
using packages::karvo_nfe::Texto;

// DESCRICAO_SITUACAO(situation [, kind]): without a kind the situation of an
// electronic document; kind 'NE' an entry note's own situation, 'NS' an
// outgoing note's. Null for an unknown code.
QVariant descricaoSituacao(CallContext& c) {
    static const Texto kDocumento[] = {{"A", "Autorizada"},       {"C", "Cancelada"},  {"G", "Denegada"},
                                       {"R", "Rejeitada"},        {"D", "Digitada"},   {"E", "Enviada"},
                                       {"P", "Em processamento"}, {"X", "Substituída"}};
    static const Texto kEntrada[] = {{"F", "Finalizada"}, {"R", "Recusada"}, {"C", "Cancelada"}, {"N", "Digitada"}};
    static const Texto kSaida[] = {{"I", "Impressa"}, {"R", "Recusada"}, {"C", "Cancelada"}, {"N", "Digitada"}};
    const QString codigo = packages::textArg(c.arg(0)).trimmed().toUpper();
    const QString tipo = packages::textArg(c.arg(1)).trimmed().toUpper();
    if (tipo == QLatin1String("NE")) return procura(kEntrada, std::size(kEntrada), codigo);
    if (tipo == QLatin1String("NS")) return procura(kSaida, std::size(kSaida), codigo);
    return procura(kDocumento, std::size(kDocumento), codigo);
}

}  // namespace

namespace packages::karvo_nfe {

void registraDescricaoSituacao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.DESCRICAO_SITUACAO"), true, 1, 2, {}, descricaoSituacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
