// KARVO_FIS.PKG_MDFE: cargo manifests. The words of a manifest's situation,
// emission form and kind of issuer, and its access key.
#include "documento_fiscal.h"
#include "package_args.h"
#include "registro.h"

#include <QDate>

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

// DESCRICAO_SITUACAO(situacao): Null for an unknown letter.
QVariant descricaoSituacao(CallContext& c) {
    static const QHash<QString, const char*> kSituacoes = {{"D", "Digitação"},  {"P", "Em processamento"},
                                                           {"A", "Autorizada"}, {"C", "Cancelada"},
                                                           {"G", "Denegada"},   {"E", "Encerrada"}};
    const char* t = kSituacoes.value(textArg(c.arg(0)).trimmed().toUpper(), nullptr);
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// DESCRICAO_FORMA_EMISSAO(forma): 1 normal, 2 contingency.
QVariant descricaoFormaEmissao(CallContext& c) {
    const QVariant forma = numberArg(c.arg(0));
    if (forma.isNull()) return {};
    switch (forma.toInt()) {
    case 1: return QStringLiteral("Normal");
    case 2: return QString::fromUtf8("Contingência");
    default: return {};
    }
}

// DESCRICAO_TIPO_EMITENTE(tipo): 1 carrier, 2 own cargo, 3 own cargo on a CT-e.
QVariant descricaoTipoEmitente(CallContext& c) {
    const QVariant tipo = numberArg(c.arg(0));
    if (tipo.isNull()) return {};
    switch (tipo.toInt()) {
    case 1: return QString::fromUtf8("Prestador de serviço de transporte");
    case 2: return QString::fromUtf8("Transportador de Carga Própria");
    case 3: return QString::fromUtf8("Prestador de serviço de transporte com CT-e Globalizado");
    default: return {};
    }
}

// CHAVE_ACESSO(id_mdfe): the 44-digit key by the NF-e rule with model 58:
// the issuer's state, the emission's year and month, its CNPJ, the model,
// series, number, emission form, the id's last eight digits and the
// modulo-11 digit. Null when the manifest does not exist.
QVariant chaveAcessoMdfe(CallContext& c) {
    const QVariant id = numberArg(c.arg(0));
    if (id.isNull()) return {};
    auto st = c.session.prepare(QStringLiteral(
        "SELECT M.EMITENTE_UF, M.EMITENTE_CNPJ, M.DATA_EMISSAO, M.SERIE, M.NUMERO_MDFE, NVL(M.FORMA_EMISSAO, 1) "
        "FROM KARVO_FIS.MDFE M WHERE M.ID_MDFE = :id"));
    st->bind(QStringLiteral("id"), id);
    st->execute();
    if (!st->next()) return {};
    return packages::chaveAcesso(st->value(0).toString(), st->value(2).toDate(), st->value(1).toString(), "58",
                                 st->value(3).toString(), st->value(4).toLongLong(), st->value(5).toInt(),
                                 id.toLongLong());
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgMdfe() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
        {QStringLiteral("KARVO_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO"), true, 1, 1, {}, descricaoFormaEmissao},
        {QStringLiteral("KARVO_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE"), true, 1, 1, {}, descricaoTipoEmitente},
        {QStringLiteral("KARVO_FIS.PKG_MDFE.CHAVE_ACESSO"), true, 1, 1, {}, chaveAcessoMdfe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
