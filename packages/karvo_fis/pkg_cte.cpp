// KARVO_FIS.PKG_CTE: freight bills. The words of a CT-e's situation and
// emission form, and the database's side of a cancellation or denial.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

struct Texto {
    const char* codigo;
    const char* texto;
};

template <size_t N>
QVariant procura(const Texto (&tabela)[N], const QString& codigo) {
    for (const Texto& t : tabela)
        if (codigo == QLatin1String(t.codigo)) return QString::fromUtf8(t.texto);
    return {};
}

// DESCRICAO_SITUACAO(situacao): the words of a situation letter; Null for an unknown one.
QVariant descricaoSituacao(CallContext& c) {
    static const Texto kSituacoes[] = {{"D", "Digitada"},   {"P", "Em processamento"}, {"A", "Autorizada"},
                                       {"C", "Cancelada"},  {"G", "Denegada"},         {"R", "Rejeitada"},
                                       {"X", "Substituída"}};
    return procura(kSituacoes, packages::textArg(c.arg(0)).trimmed().toUpper());
}

// DESCRICAO_FORMA_EMISSAO(forma): the CT-e's emission forms.
QVariant descricaoFormaEmissao(CallContext& c) {
    static const Texto kFormas[] = {{"1", "Normal"},
                                    {"2", "Contingência EPEC"},
                                    {"3", "Contingência NFF"},
                                    {"4", "Contingência EPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"7", "Contingência SVC-RS"},
                                    {"8", "Contingência SVC-SP"}};
    const QVariant forma = packages::numberArg(c.arg(0));
    if (forma.isNull()) return {};
    return procura(kFormas, forma.toString());
}

// CANCELAR_CTE(id_cte, data, situacao): situacao 'C' (cancelled) or 'G'
// (denied). Every open receivable title of the CT-e is written off as
// cancelled (type 'N') on the date; a title that was received stops the
// whole call before anything changes.
QVariant cancelarCte(CallContext& c) {
    Session& s = c.session;
    const QString situacao = packages::textArg(c.arg(2)).trimmed().toUpper();
    if (situacao != QLatin1String("C") && situacao != QLatin1String("G"))
        raiseApplicationError(20001, QStringLiteral("Situação inválida para o cancelamento do CTe: ") + situacao);
    const Params cte{{QStringLiteral("ID_CTE"), packages::numberArg(c.arg(0))}};
    const QVariant recebido = s.scalar(
        QStringLiteral("SELECT MIN(CTR.SEQUENCIAL_TITULO_RECEBER) FROM KARVO_FIS.CTE_TITULO_RECEBER CTR"
                       " WHERE CTR.ID_CTE = :ID_CTE"
                       "   AND KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(CTR.SEQUENCIAL_TITULO_RECEBER) > 0"),
        cte);
    if (!recebido.isNull())
        raiseApplicationError(20002, QString::fromUtf8("O CTe possui título a receber já recebido (título %1). "
                                                       "Estorne o recebimento antes de cancelar o CTe.")
                                         .arg(recebido.toString()));
    Params p = cte;
    p.push_back({QStringLiteral("DATA"), c.arg(1)});
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER T"
                             "   SET T.DATA_BAIXA = TRUNC(:DATA), T.CODIGO_TIPO_BAIXA = 'N',"
                             "       T.VALOR_RECEBIDO = T.VALOR, T.USUARIO_BAIXA = TRIM(USER)"
                             " WHERE T.DATA_BAIXA IS NULL"
                             "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT CTR.SEQUENCIAL_TITULO_RECEBER"
                             "                                         FROM KARVO_FIS.CTE_TITULO_RECEBER CTR"
                             "                                        WHERE CTR.ID_CTE = :ID_CTE)"),
              p);
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgCte() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO"), true, 1, 1, {}, descricaoFormaEmissao},
        {QStringLiteral("KARVO_FIS.PKG_CTE.CANCELAR_CTE"), false, 3, 3, {}, cancelarCte},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
