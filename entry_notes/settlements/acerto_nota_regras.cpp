/*
 * Writes the advance entries and the billing link that accompany a settlement, and computes the
 * note's ICMS of origin. For the latter, GravaIcmsOrigem finds the state, splits the producer-note
 * list, has IcmsNotasProdutor sum the notes of each species item, and stores the total. The
 * functions work on the session they are given and never commit, so the transaction is the
 * caller's. LancaAdiantamentos inserts without looking for earlier entries and must run once per
 * settlement, whereas LigaNotaAcerto may be repeated.
 */
#include "entry_notes/settlements/acerto_nota_regras.h"

#include <cmath>

namespace entry_notes::acerto {

namespace {

// Cuts to cents after rounding to six decimals, which removes binary noise: 0.29 * 100 is slightly
// below 29 and would be cut to 0.28, but here gives 0.29. 1.239 gives 1.23.
double corta(double v) { return std::trunc(std::round(v * 1e6) / 1e4) / 100.0; }
// Same first step, but halves go away from zero: 0.125 gives 0.13, where Redonda gives 0.12.
double arredonda(double v) { return std::round(std::round(v * 1e6) / 1e4) / 100.0; }

}  // namespace

QStringList NumerosNotaProdutor(const QString& lista) {
    QStringList numeros;
    // SkipEmptyParts drops ",," but not a blank between commas, hence the second test: "4106,
    // ,4107" gives two numbers.
    for (const QString& n : lista.split(',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty()) numeros << n.trimmed();
    return numeros;
}

void LancaAdiantamentos(hostdb::Session& s, const QVariant& nota, const QVariant& ordem, double adiantamento,
                        double funrural, const QVariant& empenhoAdiantamento, const QVariant& empenhoFunrural) {
    auto insere = [&](const QVariant& empenho, const QVariant& valor) {
        s.execute("INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, "
                  "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) "
                  "VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :N, :E, :V)",
                  {{"N", nota}, {"E", empenho}, {"V", valor}});
    };
    // The amount only decides whether entries are written and serves as the value when the order
    // has no advance rows. With rows of 600 and 300, two entries of 600 and 300 are written,
    // whatever the amount passed.
    if (adiantamento > 0) {
        std::vector<std::pair<QVariant, QVariant>> linhas;
        auto q = s.prepare("SELECT CODIGO_EMPENHO, VALOR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_ADIANTAMENTO_COMPRA_GADO");
        q->bind("O", ordem);
        q->execute();
        while (q->next()) linhas.emplace_back(q->value(0), q->value(1));
        // The rows are collected first so that the query is closed before the inserts start.
        q.reset();
        if (linhas.empty()) insere(empenhoAdiantamento, adiantamento);
        for (const auto& [empenho, valor] : linhas) insere(empenho, valor);
    }
    // Independent of the advance: a settlement without one still gets its FUNRURAL entry.
    if (funrural > 0) insere(empenhoFunrural, funrural);
}

IcmsEspecie IcmsNotasProdutor(hostdb::Session& s, const QVariant& ordem, const QVariant& propriedade,
                              const QVariant& especie, const QString& uf, const QStringList& numeros) {
    QString filtro;
    hostdb::Params p{{"O", ordem}, {"P", propriedade}, {"E", especie}, {"UF", uf}};
    // An empty list sets no filter, so all producer notes of the order and property count.
    // Otherwise each number gets its own bind: two numbers give IN (:NFP0, :NFP1). They are
    // compared as text and must match digit for digit.
    if (!numeros.isEmpty()) {
        QStringList nomes;
        for (int i = 0; i < numeros.size(); ++i) {
            nomes << QStringLiteral(":NFP%1").arg(i);
            p.emplace_back(QStringLiteral("NFP%1").arg(i), numeros[i]);
        }
        filtro = QStringLiteral(" AND TO_CHAR(NF.NUMERO_NOTA_FISCAL_PRODUTOR) IN (%1)").arg(nomes.join(", "));
    }
    // The price list is an inner join: a species without a price row for the state adds nothing,
    // not even undiscounted ICMS.
    auto q = s.prepare(
        "SELECT SUM(I.VALOR_TOTAL * NF.ALIQUOTA_ICMS / 100), PA.DESCONTO_ICMS "
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
        "  JOIN KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = NF.ID_NOTA_FISCAL_PRODUTOR "
        "  JOIN KARVO_PEC.PAUTA_COMPRA_GADO PA ON PA.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND PA.UF = :UF "
        " WHERE NF.ID_ORDEM_COMPRA_GADO = :O AND NF.ID_PROPRIEDADE_RURAL = :P AND I.ID_ESPECIE_GADO = :E" +
        filtro +
        " GROUP BY NF.NUMERO_NOTA_FISCAL_PRODUTOR, NF.DATA_EMISSAO, NF.ID_PROPRIEDADE_RURAL, I.ID_ESPECIE_GADO, "
        "          NF.ALIQUOTA_ICMS, PA.DESCONTO_ICMS"
        " ORDER BY NF.NUMERO_NOTA_FISCAL_PRODUTOR");
    for (const auto& [k, v] : p) q->bind(k, v);
    q->execute();
    IcmsEspecie r;
    while (q->next()) {
        // Each group is cut to cents before the discount and before adding, so the total can
        // differ from rounding the whole sum once. Example: 100.556 is cut to 100.55; a 10 %
        // discount leaves 90.495, rounded to 90.50.
        const double t = corta(q->value(0).toDouble());
        const double desconto = q->value(1).toDouble();
        r.icms += t;
        r.comDesconto += desconto == 0 ? t : arredonda(t - t * desconto / 100);
    }
    // Adding doubles can leave tiny remainders; this brings the sums back to whole cents.
    r.icms = arredonda(r.icms);
    r.comDesconto = arredonda(r.comDesconto);
    return r;
}

double GravaIcmsOrigem(hostdb::Session& s, const QVariant& nota, const QVariant& ordem, const QVariant& propriedade,
                       const QString& notasProdutor, bool regimeEspecial) {
    // The state is that of the property stored in the note, found through its postal code and
    // city. The parameter `propriedade` only selects the producer notes. MAX makes the query
    // return one row even without a match.
    const QString uf = s.scalar("SELECT MAX(CI.UF) FROM KARVO_PEC.PROPRIEDADE_RURAL P "
                                "  JOIN KARVO_FIN.CEP CE ON CE.CEP = P.CEP "
                                "  JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE "
                                " WHERE P.ID_PROPRIEDADE_RURAL = (SELECT N.ID_PROPRIEDADE_RURAL FROM "
                                "       KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N)",
                                {{"N", nota}})
                           .toString();
    const QStringList numeros = NumerosNotaProdutor(notasProdutor);
    std::vector<QVariant> especies;
    {
        auto q = s.prepare("SELECT ID_ESPECIE_GADO FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                           "ORDER BY ID_ITEM_ESPECIE_NOTA");
        q->bind("N", nota);
        q->execute();
        while (q->next()) especies.push_back(q->value(0));
    }
    double total = 0;
    for (const QVariant& especie : especies) {
        const IcmsEspecie i = IcmsNotasProdutor(s, ordem, propriedade, especie, uf, numeros);
        total += regimeEspecial ? i.icms : i.comDesconto;
    }
    total = arredonda(total);
    // Written even when the total is 0, so an earlier value does not outlive a change that leaves
    // no matching producer notes.
    s.execute("UPDATE KARVO_MAT.NOTA_ENTRADA SET ICMS_REC_ORIGEM = :V WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
              {{"V", total}, {"N", nota}});
    return total;
}

void LigaNotaAcerto(hostdb::Session& s, const QVariant& acerto, const QVariant& nota, const QVariant& valor) {
    // The SELECT yields no row when the link exists, so a repeated call inserts nothing and the
    // first VALOR stays.
    s.execute("INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, "
              "TIPO_NOTA, VALOR) SELECT KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL, :A, :N, 'F', :V FROM DUAL "
              " WHERE NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL X WHERE X.ID_ACERTO = :A "
              "                      AND X.SEQUENCIAL_NOTA_ENTRADA = :N AND X.TIPO_NOTA = 'F')",
              {{"A", acerto}, {"N", nota}, {"V", valor}});
}

}  // namespace entry_notes::acerto
