// The cost split of payable titles as the database writes it: from the
// entry note's commitment, from an apportionment table, the ledger account
// of a commitment, and the occurrence kinds a user may record.
#include "package_args.h"

#include "hostdb/routines.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

using packages::numberArg;

qint64 centavos(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }
QVariant reais(qint64 c) { return QVariant(double(c) / 100.0); }

void insereCusto(Session& s, const QVariant& titulo, const QVariant& empenho, const QVariant& objeto, qint64 valor) {
    s.execute(QStringLiteral("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
                             "VALUES (KARVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :E, :O, :V)"),
              {{QStringLiteral("T"), titulo},
               {QStringLiteral("E"), empenho},
               {QStringLiteral("O"), objeto},
               {QStringLiteral("V"), reais(valor)}});
}

// GERA_CUSTO_TITULO_PAGAR(note, title, due date): the title's rows become one
// row with the note's commitment and cost object and the title's value. A
// note without a commitment leaves the rows as they are.
QVariant geraCustoTituloPagar(CallContext& c) {
    const QVariant nota = numberArg(c.arg(0)), titulo = numberArg(c.arg(1));
    auto q = c.session.prepare(QStringLiteral(
        "SELECT N.CODIGO_EMPENHO, N.CODIGO_OBJETO_CUSTO, T.VALOR FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_FIN.TITULO_PAGAR T "
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TITULO_PAGAR = :T"));
    q->bind(QStringLiteral("N"), nota);
    q->bind(QStringLiteral("T"), titulo);
    q->execute();
    if (!q->next() || q->value(0).isNull()) return {};
    const QVariant empenho = q->value(0), objeto = q->value(1);
    const qint64 valor = centavos(q->value(2));
    q.reset();
    c.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                      {{QStringLiteral("T"), titulo}});
    insereCusto(c.session, titulo, empenho, objeto, valor);
    return {};
}

// INCLUIR_CUSTO_TITULO_PAGAR(table, title): the title's rows become one row
// per item of the table by its share of the title's value, to the cent, the
// remainder on the last item. A table without items changes nothing.
QVariant incluirCustoTituloPagar(CallContext& c) {
    const QVariant tabela = numberArg(c.arg(0)), titulo = numberArg(c.arg(1));
    const qint64 total = centavos(c.session.scalar(
        QStringLiteral("SELECT NVL(VALOR, 0) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
        {{QStringLiteral("T"), titulo}}));
    struct Item {
        QVariant empenho, objeto;
        double percentual;
    };
    std::vector<Item> itens;
    auto q = c.session.prepare(QStringLiteral(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM KARVO_GER.TABELA_RATEIO_ITEM "
        " WHERE ID_TABELA_RATEIO = :R ORDER BY ID_TABELA_RATEIO_ITEM"));
    q->bind(QStringLiteral("R"), tabela);
    q->execute();
    while (q->next()) itens.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
    q.reset();
    if (itens.empty()) return {};
    c.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                      {{QStringLiteral("T"), titulo}});
    qint64 distribuido = 0;
    for (size_t i = 0; i < itens.size(); ++i) {
        const qint64 parte = i + 1 == itens.size() ? total - distribuido
                                                   : std::llround(double(total) * itens[i].percentual / 100.0);
        distribuido += parte;
        insereCusto(c.session, titulo, itens[i].empenho, itens[i].objeto, parte);
    }
    return {};
}

// PROCURA_CONTA_EMPENHO(commitment, company, cost object): the ledger account
// the commitment posts to for the company and cost object; Null without one.
QVariant procuraContaEmpenho(CallContext& c) {
    return c.session.scalar(QStringLiteral("SELECT CONTA FROM KARVO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :E "
                                           "AND CODIGO_EMPRESA = :C AND CODIGO_OBJETO_CUSTO = :O"),
                            {{QStringLiteral("E"), numberArg(c.arg(0))},
                             {QStringLiteral("C"), numberArg(c.arg(1))},
                             {QStringLiteral("O"), numberArg(c.arg(2))}});
}

// PERMISSAO_USUARIO(kind): 1 when the kind is granted to the session's user.
QVariant permissaoUsuario(CallContext& c) {
    const QVariant n = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :K "
                       "AND USUARIO = :U"),
        {{QStringLiteral("K"), numberArg(c.arg(0))}, {QStringLiteral("U"), c.session.user().trimmed().toUpper()}});
    return n.toInt() > 0 ? 1 : 0;
}

const Registrar registrar{
    {QStringLiteral("KARVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"), false, 2, 3, {}, geraCustoTituloPagar},
    {QStringLiteral("KARVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"), false, 2, 2, {},
     incluirCustoTituloPagar},
    {QStringLiteral("KARVO_FIN.PROCURA_CONTA_EMPENHO"), true, 3, 3, {}, procuraContaEmpenho},
    {QStringLiteral("KARVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), true, 1, 1, {}, permissaoUsuario},
};

}  // namespace
}  // namespace hostdb
