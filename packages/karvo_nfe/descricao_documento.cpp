// KARVO_NFE.DESCRICAO_SITUACAO and KARVO_NFE.DESCRICAO_FORMA_EMISSAO: the words
// the notes grids show for a document's situation and emission form.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

struct Texto {
    const char* codigo;
    const char* texto;
};

QVariant procura(const Texto* tabela, size_t n, const QString& codigo) {
    for (size_t i = 0; i < n; ++i)
        if (codigo == QLatin1String(tabela[i].codigo)) return QString::fromUtf8(tabela[i].texto);
    return {};
}

// DESCRICAO_SITUACAO(situation [, kind]): without a kind the situation of an
// electronic document; kind 'NE' an entry note's own situation, 'NS' an
// outgoing note's. Null for an unknown code.
QVariant descricaoSituacao(CallContext& c) {
    static const Texto kDocumento[] = {{"A", "Autorizada"},     {"C", "Cancelada"},  {"G", "Denegada"},
                                       {"R", "Rejeitada"},      {"D", "Digitada"},   {"E", "Enviada"},
                                       {"P", "Em processamento"}, {"X", "Substituída"}};
    static const Texto kEntrada[] = {{"F", "Finalizada"}, {"R", "Recusada"}, {"C", "Cancelada"}, {"N", "Digitada"}};
    static const Texto kSaida[] = {{"I", "Impressa"}, {"R", "Recusada"}, {"C", "Cancelada"}, {"N", "Digitada"}};
    const QString codigo = packages::textArg(c.arg(0)).trimmed().toUpper();
    const QString tipo = packages::textArg(c.arg(1)).trimmed().toUpper();
    if (tipo == QLatin1String("NE")) return procura(kEntrada, std::size(kEntrada), codigo);
    if (tipo == QLatin1String("NS")) return procura(kSaida, std::size(kSaida), codigo);
    return procura(kDocumento, std::size(kDocumento), codigo);
}

// DESCRICAO_FORMA_EMISSAO(form): the emission form of an electronic document.
QVariant descricaoFormaEmissao(CallContext& c) {
    static const Texto kFormas[] = {{"1", "Normal"},
                                    {"2", "Contingência FS"},
                                    {"3", "Contingência SCAN"},
                                    {"4", "Contingência DPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"6", "Contingência SVC-AN"},
                                    {"7", "Contingência SVC-RS"},
                                    {"9", "Contingência off-line"}};
    const QVariant forma = packages::numberArg(c.arg(0));
    if (forma.isNull()) return {};
    return procura(kFormas, std::size(kFormas), forma.toString());
}

const Registrar registrar{
    {QStringLiteral("KARVO_NFE.DESCRICAO_SITUACAO"), true, 1, 2, {}, descricaoSituacao},
    {QStringLiteral("KARVO_NFE.DESCRICAO_FORMA_EMISSAO"), true, 1, 1, {}, descricaoFormaEmissao},
};

}  // namespace
}  // namespace hostdb
