/*
 * Holds the database side of a conversion: the amount still open, the check on a title's cost
 * item, and the recording or deletion of titles. The functions keep no state and take the session
 * from the caller. Recording and deleting each run as one transaction through a shared wrapper, so
 * a failure midway leaves none of their rows behind. The origin titles are read from
 * WORK_RECEBIMENTO, which must be filled beforehand in a way this session can see.
 */
#include "receivables/settlement/conversion/regras_conversao.h"

#include <QDateTime>

namespace receivables::conversao {

namespace {

// Runs the body and commits, or rolls back and passes the exception on. If a transaction is
// already open it is joined, not nested, so the caller's earlier pending work is committed or
// rolled back along with the body.
template <typename F>
auto emTransacao(hostdb::Session& s, F&& corpo) {
    if (!s.inTransaction()) s.begin();
    try {
        // The result is kept until the commit has succeeded, so a caller never receives a key
        // whose rows were not saved. It also means the body must return a value.
        auto r = corpo();
        s.commit();
        return r;
    } catch (...) {
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// What the next title has to cover: an origin of 1000 with destinations adding up to 750 gives
// 250. The result is 0 when they match and negative when the destinations exceed the origin.
double ValorNovoTitulo(double totalOrigem, double somaDestinos) { return totalOrigem - somaDestinos; }

// Returns an empty string when the cost item is accepted, otherwise the message to show. The group
// test comes first, and a null code fails it because it equals no row in SQL.
QString VerificaEmpenho(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa, int plano) {
    const hostdb::Params e{{QStringLiteral("E"), empenho}};
    const int doGrupo = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
                                                " WHERE E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO "
                                                "   AND G.TIPO IN ('R', 'I') AND E.CODIGO_EMPENHO = :E"),
                                 e)
                            .toInt();
    if (doGrupo == 0)
        return plano != 0 ? QString::fromUtf8("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                          : QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    if (plano == 1 && !empenho.isNull()) {
        const int valida = s.scalar(QStringLiteral(
                                        "SELECT COUNT(*) FROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL C "
                                        " WHERE E.CODIGO_EMPENHO = :E AND NVL(E.ATIVO, 1) = 1 "
                                        "   AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 1) = 1 "
                                        "   AND C.CONTA = TO_CHAR(E.CODIGO_EMPENHO) "
                                        "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN "
                                        "        (SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMP)) "
                                        "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                                    {e[0], {QStringLiteral("EMP"), empresa}})
                               .toInt();
        if (valida == 0)
            return QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                     "É necessário configurá-la no cadastro de Plano de Contas! ");
    }
    return {};
}

// Writes one header, then one item per origin and one per destination, all tied by the same key,
// which is returned. Two origins and three destinations give five items. An empty destination list
// still records the header and the origins.
QVariant GravaConversao(hostdb::Session& s, const QDate& data, const QVariant& cliente, const QVariantList& destinos) {
    return emTransacao(s, [&] {
        // Fetched first because every later insert refers to it. A sequence number is not given
        // back on rollback, so gaps in the keys are normal.
        const QVariant chave = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                                 "VALUES (:K, :D, :C)"),
                  {{QStringLiteral("K"), chave}, {QStringLiteral("D"), QDateTime(data, QTime(0, 0))},
                   {QStringLiteral("C"), cliente}});
        auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA FROM WORK_RECEBIMENTO "
                                          " ORDER BY SEQUENCIAL_TITULO_RECEBER"));
        q->execute();
        // The origins are read in full and the query released before any item is inserted on the
        // same session.
        std::vector<std::pair<QVariant, QVariant>> origens;
        while (q->next()) origens.emplace_back(q->value(0), q->value(1));
        q.reset();
        for (const auto& [titulo, tipo] : origens)
            s.execute(QStringLiteral("INSERT INTO KARVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                                     "    SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, CODIGO_TIPO_BAIXA) "
                                     "VALUES (KARVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :K, :T, :B)"),
                      {{QStringLiteral("K"), chave}, {QStringLiteral("T"), titulo}, {QStringLiteral("B"), tipo}});
        // Destination items fill SEQUENCIAL_TITULO_DESTINO and name neither an origin nor a
        // settlement type, which is how the two kinds of item differ.
        for (const QVariant& destino : destinos)
            s.execute(QStringLiteral("INSERT INTO KARVO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                                     "    SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO) "
                                     "VALUES (KARVO_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :K, :T)"),
                      {{QStringLiteral("K"), chave}, {QStringLiteral("T"), destino}});
        return chave;
    });
}

void ExcluiTitulos(hostdb::Session& s, const QVariantList& titulos) {
    // Leaves before the wrapper is entered; otherwise an empty list would still commit whatever
    // transaction the caller had open.
    if (titulos.isEmpty()) return;
    emTransacao(s, [&] {
        for (const QVariant& t : titulos)
            s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                      {{QStringLiteral("T"), t}});
        // A dummy value, needed because emTransacao stores what the body returns.
        return 0;
    });
}

}  // namespace receivables::conversao
