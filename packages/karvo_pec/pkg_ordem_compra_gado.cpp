// KARVO_PEC.PKG_ORDEM_COMPRA_GADO: the description of an order state and the
// state changes of an order. Each change accepts the order only in the state
// it starts from (ORA-20001 otherwise), so that a change made meanwhile by
// another session is not overwritten.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::numberArg;

// DESCRICAO_SITUACAO(state): the word for an order state code; Null for Null,
// the code itself for a code it does not know.
QVariant descricaoSituacao(CallContext& ctx) {
    const QString code = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (code.isEmpty()) return {};
    static const std::pair<const char*, const char*> kWords[] = {
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [c, word] : kWords)
        if (code == QLatin1String(c)) return QString::fromUtf8(word);
    return code;
}

// The stored state of an order, blank read as 'PE'; ORA-20001 when there is
// no such order or its state is not one of `de`.
QString exigeSituacao(CallContext& c, const QVariant& id, const QStringList& de) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(TRIM(SITUACAO), 'PE') FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    if (v.isNull())
        raiseApplicationError(20001, QString::fromUtf8("Ordem de Compra %1 não encontrada.").arg(id.toString()));
    const QString s = v.toString();
    if (!de.contains(s))
        raiseApplicationError(20001, QString::fromUtf8("A Ordem de Compra %1 está na situação %2 e não pode passar por "
                                                       "esta operação.")
                                         .arg(id.toString(), s));
    return s;
}

void grava(CallContext& c, const QString& sets, const QVariant& id) {
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET " + sets + " WHERE ID_ORDEM_COMPRA_GADO = :ID",
                      {{"ID", id}});
}

// A state change: the states it starts from and what it writes.
struct Mudanca {
    const char* rotina;
    QStringList de;
    const char* grava;
};

// FECHAR: the closing date and user are the client's. DESFAZER_CANCELAR: the
// order is negotiated again from the start, closing and approval cleared.
const Mudanca kMudancas[] = {
    {"FECHAR", {"PE"}, "SITUACAO = 'FE'"},
    {"DESFAZER_FECHAR", {"FE"}, "SITUACAO = 'PE', DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL"},
    {"CANCELAR", {"PE", "FE", "AP"}, "SITUACAO = 'CA'"},
    {"DESFAZER_CANCELAR",
     {"CA"},
     "SITUACAO = 'PE', DATA_FECHAMENTO = NULL, USUARIO_FECHAMENTO = NULL, DATA_APROVACAO = NULL, "
     "USUARIO_APROVACAO = NULL"},
    {"CALCULAR", {"RE"}, "SITUACAO = 'AC'"},
    {"DESFAZER_CALCULAR", {"AC"}, "SITUACAO = 'RE'"},
    {"APROVAR", {"FE"}, "SITUACAO = 'AP', DATA_APROVACAO = SYSDATE, USUARIO_APROVACAO = USER"},
    {"DESFAZER_APROVAR", {"AP"}, "SITUACAO = 'FE', DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL"},
};

RoutineBody muda(const Mudanca& m) {
    return [&m](CallContext& c) -> QVariant {
        const QVariant id = numberArg(c.arg(0));
        exigeSituacao(c, id, m.de);
        grava(c, QString::fromUtf8(m.grava), id);
        return {};
    };
}

// GERA_LOG_MODIFICAO_OC(order): a pending change request of the order (now,
// by the database user), whose id the order keeps in ID_MODIFICA_OC.
QVariant geraLogModificacao(CallContext& c) {
    const QVariant id = numberArg(c.arg(0));
    exigeSituacao(c, id, {"AP", "RE", "FE"});
    const QVariant mod = c.session.scalar("SELECT KARVO_PEC.SQ_MODIFICA_OC.NEXTVAL FROM DUAL");
    c.session.execute(
        "INSERT INTO KARVO_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, SITUACAO) "
        "VALUES (:M, :ID, SYSDATE, USER, 'P')",
        {{"M", mod}, {"ID", id}});
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_MODIFICA_OC = :M WHERE ID_ORDEM_COMPRA_GADO = :ID",
                      {{"M", mod}, {"ID", id}});
    return {};
}

const QString kPkg = QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.");

const Registrar registrar{
    {kPkg + "DESCRICAO_SITUACAO", true, 1, 1, {}, descricaoSituacao},
    {kPkg + "GERA_LOG_MODIFICAO_OC", false, 1, 1, {}, geraLogModificacao},
};

// CALCULAR also takes the order's company.
[[maybe_unused]] const bool mudancas = [] {
    for (const Mudanca& m : kMudancas) {
        const int args = QLatin1String(m.rotina) == QLatin1String("CALCULAR") ? 2 : 1;
        registerRoutine({kPkg + QString::fromUtf8(m.rotina), false, args, args, {}, muda(m)});
    }
    return true;
}();

}  // namespace
}  // namespace hostdb
