// KARVO_VEN.PKG_IMPRESSAO_NOTA: the numbering of an outgoing note when its
// pre-printed form is printed. Runs in the caller's transaction (the print
// block commits).
//
// ATUALIZA_NOTA(note, number, series, kind): the note becomes 'I' with the
// printed number and the series NVL(series, '1') (its kind NVL(kind, its
// own)); its order's DATA_IMPRESSAO_NOTA := now; the order's titles linked to
// the note, other than advance titles (SEQUENCIAL_AD set), are renumbered by
// ATUALIZA_TITULO's rule; SEQUENCIA_NOTA of the note's company in
// KARVO_MAT.NOTA_SAIDA_SEQUENCIA := the number (a company without a row
// gets one).
//
// ATUALIZA_NOTA_C(note, number, series, kind): the same over every title of
// the order linked to the note, and DOCUMENTO of the note's rows in
// KARVO_VEN.CONTA_CORRENTE_ENTIDADE := the number where it differs.
//
// ATUALIZA_TITULO(note, number): the titles of the note's order linked to
// the note get the number followed by the part of their old number from its
// first '-'; an old number without '-' keeps its part from the first '/'
// (the instalment of a generated title), one with neither gets the number
// alone.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

QString textoNumero(const QVariant& numero) {
    const QVariant n = numberArg(numero);
    if (n.isNull()) raiseApplicationError(20001, QStringLiteral("Número da nota não informado."));
    return n.toString();
}

// The titles of the note's order linked to the note, by the relation rows
// or the title's own note column.
const char* kTitulosDaNota =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER T "
    " WHERE (T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER "
    "          FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_MAT.NOTA_SAIDA N "
    "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
    "           AND (R.SEQUENCIAL_PEDIDO IS NULL OR R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)) "
    "    OR T.SEQUENCIAL_NOTA_SAIDA = :N)";

void renumeraTitulos(Session& s, const QVariant& nota, const QString& numero, bool semAdiantamento) {
    QString sql = QString::fromLatin1(kTitulosDaNota);
    if (semAdiantamento) sql += QStringLiteral(" AND T.SEQUENCIAL_AD IS NULL");
    auto q = s.prepare(sql + QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    q->bind(QStringLiteral("N"), nota);
    q->execute();
    QList<std::pair<QVariant, QString>> titulos;
    while (q->next()) titulos.append({q->value(0), q->value(1).toString()});
    for (const auto& [titulo, antigo] : titulos) {
        qsizetype corte = antigo.indexOf(QLatin1Char('-'));
        if (corte < 0) corte = antigo.indexOf(QLatin1Char('/'));
        const QString novo = numero + (corte < 0 ? QString() : antigo.mid(corte));
        s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = :NUM WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  {{QStringLiteral("NUM"), novo}, {QStringLiteral("T"), titulo}});
    }
}

void atualiza(CallContext& c, bool variantC) {
    Session& s = c.session;
    const QVariant nota = numberArg(c.arg(0));
    const QString numero = textoNumero(c.arg(1));
    const Params pn{{QStringLiteral("N"), nota}};
    const QVariant empresa =
        s.scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
    if (empresa.isNull()) raiseApplicationError(20002, QStringLiteral("Nota de saída %1 não encontrada.").arg(nota.toString()));
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :NUM, SERIE = NVL(:SERIE, '1'), "
                             "ESPECIE = NVL(:ESP, ESPECIE) WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
              {{QStringLiteral("N"), nota},
               {QStringLiteral("NUM"), numero.toLongLong()},
               {QStringLiteral("SERIE"), c.arg(2)},
               {QStringLiteral("ESP"), c.arg(3)}});
    s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = "
                             "(SELECT SEQUENCIAL_PEDIDO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N)"),
              pn);
    renumeraTitulos(s, nota, numero, !variantC);
    const Params pe{{QStringLiteral("E"), empresa}, {QStringLiteral("NUM"), numero.toLongLong()}};
    if (s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :NUM WHERE CODIGO_EMPRESA = :E"),
                  pe) == 0)
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:E, :NUM)"),
                  pe);
    if (variantC)
        s.execute(QStringLiteral("UPDATE KARVO_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = :NUM WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                                 "AND (DOCUMENTO IS NULL OR DOCUMENTO <> :NUM)"),
                  {{QStringLiteral("N"), nota}, {QStringLiteral("NUM"), numero}});
}

QVariant atualizaNota(CallContext& c) {
    atualiza(c, false);
    return {};
}

QVariant atualizaNotaC(CallContext& c) {
    atualiza(c, true);
    return {};
}

QVariant atualizaTitulo(CallContext& c) {
    renumeraTitulos(c.session, numberArg(c.arg(0)), textoNumero(c.arg(1)), false);
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgImpressaoNota() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_IMPRESSAO_NOTA.ATUALIZA_NOTA"), false, 2, 4, {}, atualizaNota},
        {QStringLiteral("KARVO_VEN.PKG_IMPRESSAO_NOTA.ATUALIZA_NOTA_C"), false, 2, 4, {}, atualizaNotaC},
        {QStringLiteral("KARVO_VEN.PKG_IMPRESSAO_NOTA.ATUALIZA_TITULO"), false, 2, 2, {}, atualizaTitulo},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
