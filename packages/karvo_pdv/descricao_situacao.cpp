// KARVO_PDV.DESCRICAO_SITUACAO: the words of a coupon's situation letter.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// DESCRICAO_SITUACAO(situacao): the words of a coupon's situation letter
// (compared upper-cased and trimmed); Null for Null, the letter itself for
// one that has no words.
QVariant descricaoSituacao(CallContext& ctx) {
    const QString s = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (s.isEmpty()) return {};
    static const struct {
        const char* letra;
        const char* descricao;
    } kDescricoes[] = {{"D", "Em Digitação"}, {"P", "Processamento"},  {"A", "Autorizada"},
                       {"C", "Cancelada"},    {"G", "Denegada"},       {"R", "Registrada"},
                       {"B", "Não Transmitida"}, {"X", "Rejeitada"},   {"E", "Encerrada"}};
    for (const auto& d : kDescricoes)
        if (s == QLatin1String(d.letra)) return QString::fromUtf8(d.descricao);
    return s;
}

}  // namespace

namespace packages::karvo_pdv {

void registraDescricaoSituacao() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
