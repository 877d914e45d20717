// KARVO_PEC.PKG_ACERTO: the entry notes of a settlement's typed fiscal notes
// and the spread of its Funrural over them. Neither commits.
#include "package_args.h"

#include "hostdb/routines.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

// Two routines run their SQL through the caller's session and meet only in the tables. The first
// writes one KARVO_MAT.NOTA_ENTRADA per note row and stores its key in that row; the second finds
// a settlement's notes through those stored keys, so a row whose note is not made yet takes no
// part in the spread. The first must therefore have run for the rows before the second is called,
// and a change of note values calls for a new spread. The registrar at the end publishes both
// under their package names.
const QString kA = QStringLiteral("A");
const QString kN = QStringLiteral("N");
const QString kE = QStringLiteral("E");

// GERA_ACERTO_NOTA_FISCAL(settlement, note row): makes the row's entry note,
// or rewrites it in place keeping its number when the row has one of its own
// (one no other row of the settlement shares). The note takes the row's
// number, series, species, dates, values and category (the complement
// category of a C row, else its own category, else the settlement's); its
// items are the row's species lines (C, P) or the producer note's items (J);
// its taxes come from GERA_TRIBUTACAO_FATURAMENTO. A note without an NF-e row
// gets one in 'D'. The row's SEQUENCIAL_NOTA_ENTRADA is set.
QVariant geraAcertoNotaFiscal(CallContext& c) {
    Session& s = c.session;
    const QVariant acerto = packages::numberArg(c.arg(0));
    const QVariant linha = packages::numberArg(c.arg(1));
    // One read decides everything that follows. The last two columns count who else points at the
    // row's note (other note rows of any settlement, plus ACERTO itself) and whether the note
    // still exists. A C row takes CATEGORIA_COMPLEMENTO even when it is null; the fallback to the
    // settlement's category is for the other types. The joins are inner, so a settlement without
    // its purchase order also ends in error 20001.
    auto q = s.prepare(QStringLiteral(
        "SELECT NF.TIPO_NOTA, NF.SEQUENCIAL_NOTA_ENTRADA, NF.ID_NOTA_FISCAL_PRODUTOR, A.CODIGO_EMPRESA, "
        "O.ID_ENTIDADE_PROPRIETARIO, "
        "DECODE(NF.TIPO_NOTA, 'C', NF.CATEGORIA_COMPLEMENTO, NVL(NF.CATEGORIA_NOTA_PROPRIA, "
        "A.SEQUENCIAL_CATEGORIA_ENTRADA)), "
        "(SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL X WHERE X.SEQUENCIAL_NOTA_ENTRADA = "
        "NF.SEQUENCIAL_NOTA_ENTRADA AND X.ID_ACERTO_NOTA_FISCAL <> NF.ID_ACERTO_NOTA_FISCAL) + "
        "(SELECT COUNT(*) FROM KARVO_PEC.ACERTO Y WHERE Y.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA), "
        "(SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA Z WHERE Z.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O "
        "WHERE NF.ID_ACERTO_NOTA_FISCAL = :N AND NF.ID_ACERTO = :A AND A.ID_ACERTO = NF.ID_ACERTO "
        "AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO"));
    q->bind(kN, linha);
    q->bind(kA, acerto);
    q->execute();
    if (!q->next())
        raiseApplicationError(20001, QStringLiteral("Nota fiscal %1 não pertence ao acerto %2")
                                          .arg(linha.toString(), acerto.toString()));
    const QString tipo = q->value(0).toString();
    QVariant nota = q->value(1);
    const QVariant produtor = q->value(2), empresa = q->value(3), fornecedor = q->value(4), categoria = q->value(5);
    // The note is rewritten only when the row has a number, nobody else points at it and it still
    // exists. If row 7 holds note 50 and ACERTO holds 50 too, the count is 0 + 1 = 1, so row 7
    // gets a new note and 50 stays as it is for the settlement.
    const bool propria = !nota.isNull() && q->value(6).toInt() == 0 && q->value(7).toInt() == 1;
    q.reset();

    const Params pn{{kN, linha}};
    // This SET list serves new and rewritten notes alike, so both end with the same content. Null
    // amounts become 0, while number, series, species and dates pass through as they are. The ICMS
    // is computed here, not read: base 1234.56 at 7 % gives 86.4192, stored as 86.42.
    const QString valores = QStringLiteral(
        "NOTA_ENTRADA = (SELECT NUMERO_NOTA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "SERIE = (SELECT SERIE FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "ESPECIE = (SELECT ESPECIE FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "DATA_EMISSAO = (SELECT DATA_EMISSAO FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "DATA_ENTRADA = (SELECT DATA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "VALOR_TOTAL = (SELECT NVL(VALOR, 0) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "TOTAL_PRODUTOS = (SELECT NVL(VALOR, 0) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "BASE_ICMS = (SELECT NVL(BASE_ICMS, 0) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "ALIQUOTA_ICMS = (SELECT NVL(ALIQUOTA_ICMS, 0) FROM KARVO_PEC.ACERTO_NOTA_FISCAL "
        "WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "VALOR_ICMS = (SELECT ROUND(NVL(BASE_ICMS, 0) * NVL(ALIQUOTA_ICMS, 0) / 100, 2) "
        "FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N), "
        "SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    // The insert gives only the key, company, supplier and situation; the update below fills the
    // rest. A rewritten note skips this and so keeps the company, supplier and situation it had.
    if (!propria) {
        nota = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                                 "CODIGO_FORNECEDOR, SITUACAO) VALUES (:S, :E, :F, 'N')"),
                  {{QStringLiteral("S"), nota}, {kE, empresa}, {QStringLiteral("F"), fornecedor}});
    }
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET ") + valores +
                  QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
              {{kN, linha}, {QStringLiteral("CATEGORIA"), categoria}, {QStringLiteral("S"), nota}});

    // Items carry no link to their source line, so a rewritten note has its items dropped and
    // copied again; without the delete each run would add a second set. For a new note this
    // removes nothing.
    s.execute(QStringLiteral("DELETE FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
              {{QStringLiteral("S"), nota}});
    // Only J reads the producer note; every other type takes the row's own species lines. A J row
    // without a producer note gets no items, as a null :P matches nothing.
    if (tipo == QLatin1String("J"))
        s.execute(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                                 "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                                 "SELECT KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :S, I.ID_ESPECIE_GADO, I.QUANTIDADE, "
                                 "I.VALOR_UNITARIO, I.VALOR_TOTAL FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
                                 "WHERE I.ID_NOTA_FISCAL_PRODUTOR = :P ORDER BY I.ID_ITEM_NOTA_FISCAL_PRODUTOR"),
                  {{QStringLiteral("S"), nota}, {QStringLiteral("P"), produtor}});
    else
        s.execute(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                                 "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                                 "SELECT KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :S, E.ID_ESPECIE_GADO, E.QUANTIDADE, "
                                 "E.VALOR_UNITARIO, E.VALOR_TOTAL FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO E "
                                 "WHERE E.ID_ACERTO_NOTA_FISCAL = :N ORDER BY E.ID_ACERTO_ESPECIE_COMPLEMENTO"),
                  {{QStringLiteral("S"), nota}, {kN, linha}});

    // A rewritten note that already has its NF-e row keeps it, so repeated runs do not pile up
    // rows in NOTA_FISCAL.
    if (s.scalar(QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                 {{QStringLiteral("S"), nota}})
            .isNull()) {
        const QVariant nfe = s.scalar(QStringLiteral("SELECT KARVO_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) "
                                 "VALUES (:I, 'D', 1)"),
                  {{QStringLiteral("I"), nfe}});
        s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                  {{QStringLiteral("I"), nfe}, {QStringLiteral("S"), nota}});
    }
    // The procedure is handed only the note and the company, so values, category and items must be
    // in the tables before this call.
    s.execute(QStringLiteral("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:S, :E); END;"),
              {{QStringLiteral("S"), nota}, {kE, empresa}});
    // For a rewritten note this stores the number the row already had. For a new one it moves the
    // row off its former note, which is not deleted.
    s.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET SEQUENCIAL_NOTA_ENTRADA = :S "
                             "WHERE ID_ACERTO_NOTA_FISCAL = :N"),
              {{QStringLiteral("S"), nota}, {kN, linha}});
    return {};
}

// RATEIO_FUNRURAL_TRIBUTACAO(settlement): the settlement's VALOR_FUNRURAL
// spread over the Funrural tax rows (type 20) of its entry notes by their
// VALOR_TOTAL, to the cent; what rounding leaves goes to the largest note
// (the first of equal ones). Earlier calculated Funrural rows of those notes
// are replaced; no rows without Funrural or without value.
QVariant rateioFunruralTributacao(CallContext& c) {
    Session& s = c.session;
    const QVariant acerto = packages::numberArg(c.arg(0));
    // IN returns a note once even when several rows share it, so its value is not counted twice.
    // The descending order puts the largest note first, and the lowest number among equals; the
    // rounding step below relies on that.
    auto q = s.prepare(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, NVL(N.VALOR_TOTAL, 0) FROM KARVO_MAT.NOTA_ENTRADA N "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF "
        "WHERE NF.ID_ACERTO = :A) ORDER BY NVL(N.VALOR_TOTAL, 0) DESC, N.SEQUENCIAL_NOTA_ENTRADA"));
    q->bind(kA, acerto);
    q->execute();
    struct Nota {
        QVariant seq;
        qint64 centavos;
    };
    std::vector<Nota> notas;
    qint64 total = 0;
    while (q->next()) {
        // Sums and shares are kept in whole cents so that they add up exactly. Rounding is needed
        // because 19.99 * 100 can come out just under 1999 in a double, and a plain cast would
        // lose a cent.
        notas.push_back({q->value(0), qint64(std::llround(q->value(1).toDouble() * 100))});
        total += notas.back().centavos;
    }
    q.reset();
    // The delete comes before the checks for a zero value, so a settlement whose Funrural went
    // down to 0 also loses its earlier rows. Only origin 'A', the one inserted below, is touched;
    // rows of another origin stay.
    for (const Nota& n : notas)
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                 "AND CODIGO_TIPO_IMPOSTO = 20 AND ORIGEM = 'A'"),
                  {{QStringLiteral("S"), n.seq}});
    auto a = s.prepare(QStringLiteral("SELECT NVL(VALOR_FUNRURAL, 0), NVL(ALIQUOTA_FUNRURAL, 0) FROM KARVO_PEC.ACERTO "
                                      "WHERE ID_ACERTO = :A"));
    a->bind(kA, acerto);
    a->execute();
    if (!a->next()) return {};
    const qint64 funrural = std::llround(a->value(0).toDouble() * 100);
    const QVariant aliquota = a->value(1);
    a.reset();
    // Besides ending the work when there is nothing to spread, this keeps the division by total
    // below from meeting zero.
    if (funrural == 0 || total <= 0 || notas.empty()) return {};
    std::vector<qint64> partes;
    qint64 soma = 0;
    for (const Nota& n : notas) {
        partes.push_back(qint64(std::llround(double(funrural) * double(n.centavos) / double(total))));
        soma += partes.back();
    }
    // The difference can have either sign. 100.00 over three equal notes gives 3333 cents each,
    // 9999 in all, so the first gets 3334; 0.03 over two equal notes rounds to 2 + 2, so the first
    // drops to 1. The shares then add up to funrural exactly.
    partes.front() += funrural - soma;
    // The tax stored is the note's share, not base times rate; the settlement's rate is only
    // recorded beside it. It goes to IMPOSTO_CREDITADO, with IMPOSTO_CALCULADO at 0. A note of
    // value 0 still gets its row, with a tax of 0.
    for (size_t i = 0; i < notas.size(); ++i)
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                                 "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                 "ALIQUOTA, IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, ORIGEM) VALUES "
                                 "(KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :S, 20, 1, :B, :AL, :V, 0, 'A')"),
                  {{QStringLiteral("S"), notas[i].seq},
                   {QStringLiteral("B"), double(notas[i].centavos) / 100.0},
                   {QStringLiteral("AL"), aliquota},
                   {QStringLiteral("V"), double(partes[i]) / 100.0}});
    return {};
}

// Built during static initialization, so no registration function has to be called for these two.
// The argument counts must match what the bodies read: c.arg(0) and c.arg(1) in the first,
// c.arg(0) alone in the second.
const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL"), false, 2, 2, {}, geraAcertoNotaFiscal},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO"), false, 1, 1, {}, rateioFunruralTributacao},
};

}  // namespace
}  // namespace hostdb
