// KARVO_NFE.PKG_ITEM_NOTA: the items of a generated NF-e row.
#include "package_args.h"
#include "karvo_nfe/proximo_id.h"
#include "registro.h"

#include <vector>

namespace hostdb {
namespace {

// The items of each source note, in the note's order, with the columns the
// NF-e item takes: product code, description, NCM, CFOP, unit, quantity,
// unit value, total, ICMS situation (two digits), ICMS rate, PIS, COFINS and
// IPI situations, return kind.
//
// A settlement's entry note: its cattle items (live cattle, NCM 0102.29.90),
// the CFOP of the note's ICMS row, ICMS deferred (51) unless the note carries
// ICMS; acquisition without PIS/COFINS credit (70), IPI outside (53).
const char* const kItensGado = R"(
SELECT 'E' || I.ID_ESPECIE_GADO, UPPER(NVL(G.DESCRICAO, 'BOVINOS PARA ABATE')), '01022990',
       NVL((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T
             WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 1), '1101'),
       NVL(I.CODIGO_UNIDADE_MEDIDA, 'CB'), I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL,
       CASE WHEN NVL(N.VALOR_ICMS, 0) > 0 THEN '00' ELSE '51' END, NVL(N.ALIQUOTA_ICMS, 0), '70', '70', '53', NULL
  FROM KARVO_PEC.ITEM_ESPECIE_NOTA I
  JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN KARVO_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :S
 ORDER BY I.ID_ITEM_ESPECIE_NOTA)";

// A return entry note: its described items with their own taxation.
const char* const kItensDescricao = R"(
SELECT 'E' || I.ID_ESPECIE_GADO, I.DESCRICAO, '01022990', NVL(TO_CHAR(I.CODIGO_NATUREZA_OPERACAO), '1101'),
       NVL(I.CODIGO_UNIDADE_MEDIDA, 'CB'), I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL_ITEM,
       NVL(I.SITUACAO_TRIBUTARIA_ICMS, '51'), NVL(I.ALIQUOTA_ICMS, 0), NVL(I.SITUACAO_TRIBUTARIA_PIS, '70'),
       NVL(I.SITUACAO_TRIBUTARIA_COFINS, '70'), NVL(I.SITUACAO_TRIBUTARIA_IPI, '53'), NULL
  FROM KARVO_PEC.ITEM_DESCRICAO_NOTA I
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :S
 ORDER BY I.ID_ITEM_DESCRICAO_NOTA)";

// A return outgoing note: its items (a value-only return keeps no quantity).
const char* const kItensSaida = R"(
SELECT 'E' || I.ID_ESPECIE_GADO, I.DESCRICAO, NVL(I.CODIGO_NCM, '01022990'),
       NVL(TO_CHAR(I.CODIGO_NATUREZA_OPERACAO), '5201'), NVL(I.CODIGO_UNIDADE_MEDIDA, 'CB'),
       CASE WHEN NVL(I.QUANTIDADE, 0) = 0 THEN NVL(I.PESO, 0) ELSE I.QUANTIDADE END, I.VALOR_UNITARIO, I.VALOR_TOTAL,
       NVL(I.SITUACAO_TRIBUTARIA_ICMS, '51'), NVL(I.ICMS, 0), NVL(I.SITUACAO_TRIBUTARIA_PIS, '70'),
       NVL(I.SITUACAO_TRIBUTARIA_COFINS, '70'), NVL(I.SITUACAO_TRIBUTARIA_IPI, '53'),
       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN 'V' END
  FROM KARVO_MAT.ITEM_NOTA_SERVICO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :S
 ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)";

QString doisDigitos(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.size() >= 2 ? t.right(2) : t.rightJustified(2, QLatin1Char('0'));
}

// GERAR_ITEM_NFE(p_id_nota_fiscal): the NF-e row's items written again from
// its note (the outgoing note's items, or the entry note's cattle items, or
// its described items when it has no cattle items); ICMS on the item's total at
// the item's rate when its situation is taxed (00), rounded to the cent. An
// unknown row raises ORA-20001. The caller commits.
// GERAR_ITEM_NFE(p_item, p_origem, p_forma_emissao), origin 'A': the item is
// a manual note's (KARVO_MAT.ITEM_NOTA_SERVICO); the items of that note's
// NF-e row are written again as above, so that calling it for every item of
// the note leaves each item once. An item whose note has no NF-e row raises
// ORA-20001; another origin ORA-20004.
QVariant gerarItemNfe(CallContext& c) {
    Session& s = c.session;
    QVariant id = packages::numberArg(c.arg(0));
    if (c.args.size() == 3) {
        const QString origem = packages::textArg(c.arg(1)).trimmed().toUpper();
        if (origem != QLatin1String("A"))
            raiseApplicationError(20004, QStringLiteral("GERAR_ITEM_NFE: origem %1 não é gerada").arg(c.arg(1).toString()));
        id = s.scalar(QStringLiteral("SELECT NS.ID_NOTA_FISCAL FROM KARVO_MAT.ITEM_NOTA_SERVICO I, KARVO_MAT.NOTA_SAIDA NS "
                                     "WHERE I.SEQUENCIAL_ITEM_NOTA_SERVICO = :I "
                                     "AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
                      {{QStringLiteral("I"), id}});
    }
    auto n = s.prepare(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I"));
    n->bind(QStringLiteral("I"), id);
    n->execute();
    if (!n->next())
        raiseApplicationError(20001, QStringLiteral("GERAR_ITEM_NFE: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    const QVariant saida = n->value(0), entrada = n->value(1);
    n.reset();
    const char* sql = kItensSaida;
    QVariant seq = saida;
    if (saida.isNull()) {
        seq = entrada;
        sql = s.scalar(QStringLiteral("SELECT 1 FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                       {{QStringLiteral("S"), seq}})
                      .isNull()
                  ? kItensDescricao
                  : kItensGado;
    }
    s.execute(QStringLiteral("DELETE FROM KARVO_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :I"), {{QStringLiteral("I"), id}});
    auto q = s.prepare(QString::fromUtf8(sql));
    q->bind(QStringLiteral("S"), seq);
    q->execute();
    std::vector<std::vector<QVariant>> linhas;
    while (q->next()) {
        std::vector<QVariant> l;
        for (int i = 0; i < 14; ++i) l.push_back(q->value(i));
        linhas.push_back(std::move(l));
    }
    q.reset();
    int numero = 0;
    for (const auto& l : linhas) {
        const QString cst = doisDigitos(l[8]);
        const bool tributado = cst == QLatin1String("00");
        const double total = l[7].toDouble();
        const double aliquota = l[9].toDouble();
        s.execute(
            QStringLiteral(
                "INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                "NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST, CST_ICMS, TAG_ICMS, ORIGEM_MERCADORIA, "
                "BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, CST_IPI, CODIGO_ENQUADRAMENTO_IPI, "
                "VALOR_IPI, ALIQUOTA_IPI, TIPO_DEVOLUCAO) VALUES (:ID, :N, :NUM, :P, :D, :NCM, :CFOP, :U, :Q, "
                ":VU, :VT, :CST, :CST, :CST, 0, :BASE, :ALIQ, ROUND(:BASE * :ALIQ / 100, 2), :PIS, :COFINS, :IPI, "
                "'999', 0, 0, :TIPO)"),
            {{QStringLiteral("ID"), packages::karvo_nfe::proximoIdLivre(s, QStringLiteral("KARVO_NFE.SQ_ITEM_NOTA"),
                                                                      QStringLiteral("KARVO_NFE.ITEM_NOTA"),
                                                                      QStringLiteral("ID_ITEM_NOTA"))},
             {QStringLiteral("N"), id},
             {QStringLiteral("NUM"), ++numero},
             {QStringLiteral("P"), l[0]},
             {QStringLiteral("D"), l[1]},
             {QStringLiteral("NCM"), l[2]},
             {QStringLiteral("CFOP"), l[3]},
             {QStringLiteral("U"), l[4]},
             {QStringLiteral("Q"), l[5]},
             {QStringLiteral("VU"), l[6]},
             {QStringLiteral("VT"), total},
             {QStringLiteral("CST"), QStringLiteral("0") + cst},
             {QStringLiteral("BASE"), tributado ? total : 0.0},
             {QStringLiteral("ALIQ"), tributado ? aliquota : 0.0},
             {QStringLiteral("PIS"), doisDigitos(l[10])},
             {QStringLiteral("COFINS"), doisDigitos(l[11])},
             {QStringLiteral("IPI"), doisDigitos(l[12])},
             {QStringLiteral("TIPO"), l[13]}});
    }
    return {};
}

}  // namespace

namespace packages::karvo_nfe {

void registraPkgItemNota() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE"), false, 1, 3, {}, gerarItemNfe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
