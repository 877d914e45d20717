// KARVO_MAT.PKG_TRIBUTACAO_ENTRADA: the tax rows of an entry note
// (KARVO_MAT.TRIBUTACAO_ENTRADA), as the billing of purchased cattle relies on
// them. Rows written here carry ORIGEM 'A'; rows typed by hand are left alone.
#include "package_args.h"
#include "registro.h"

#include <vector>

namespace hostdb {
namespace {

constexpr int kIcms = 1;
constexpr int kIrrf = 5;
constexpr int kCsll = 11;
constexpr int kIpi = 2;
constexpr int kFunrural = 7;

void insere(Session& s, const QVariant& nota, int tipo, const QVariant& base, const QVariant& aliquota,
            const QVariant& imposto, int calculado, const QVariant& natureza = {}) {
    s.execute(
        "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
        "IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, ORIGEM) VALUES (KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :NOTA, :TIPO, "
        "1, :NATUREZA, NVL(:BASE, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO, 0), :CALCULADO, 'A')",
        {{"NOTA", nota},
         {"TIPO", tipo},
         {"NATUREZA", natureza},
         {"BASE", base},
         {"ALIQUOTA", aliquota},
         {"IMPOSTO", imposto},
         {"CALCULADO", calculado}});
}

// The nature of the note's ICMS and IPI rows: the cattle parameters'
// outside-state nature when the UF of the note (of its rural property's
// city, else its own) differs from the company's, else the inside-state one.
QVariant naturezaDaNota(Session& s, const QVariant& nota) {
    return s.scalar(
        "SELECT DECODE(NVL(C.UF, N.UF), E.UF, P.NATUREZA_DENTRO_ESTADO, P.NATUREZA_FORA_ESTADO) "
        "FROM KARVO_MAT.NOTA_ENTRADA N "
        "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KARVO_FIN.CEP Z ON Z.CEP = R.CEP "
        "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = Z.CODIGO_CIDADE "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        {{"NOTA", nota}});
}

// The calculated IRRF and CSLL rows of a note.
void apagaRetidos(Session& s, const QVariant& nota) {
    s.execute(
        "DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND CODIGO_TIPO_IMPOSTO IN (5, 11) AND IMPOSTO_CALCULADO = 1",
        {{"NOTA", nota}});
}

// GERA_TRIBUTACAO_FATURAMENTO(note, company[, kind]): rewrites the note's
// ICMS and Funrural rows. Base: the sum of the note's species items.
// ICMS (type 1): the note's ALIQUOTA_ICMS and VALOR_ICMS (the ICMS of origin
// the settlement credits), under the note's nature (naturezaDaNota).
// Funrural (type 7): the aliquot of the settlement
// that points at the note, ROUND(base * aliquot / 100, 2); no row without
// such a settlement or aliquot.
QVariant geraTributacaoFaturamento(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    Session& s = c.session;
    s.execute(
        "DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO IN (1, 7)",
        {{"NOTA", nota}});
    auto q = s.prepare(
        "SELECT N.ALIQUOTA_ICMS, N.VALOR_ICMS, "
        "(SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I "
        "WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), "
        "(SELECT MAX(A.ALIQUOTA_FUNRURAL) FROM KARVO_PEC.ACERTO A "
        "WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    q->bind("NOTA", nota);
    q->execute();
    if (!q->next()) return {};
    const QVariant aliquotaIcms = q->value(0), icms = q->value(1), base = q->value(2), funrural = q->value(3);
    q.reset();
    insere(s, nota, kIcms, base, aliquotaIcms, icms, 0, naturezaDaNota(s, nota));
    if (funrural.toDouble() > 0)
        insere(s, nota, kFunrural, base, funrural,
               s.scalar("SELECT ROUND(:B * :A / 100, 2) FROM DUAL", {{"B", base}, {"A", funrural}}), 0);
    return {};
}

// GERA_TRIB_GADO_AVULSA(note, company): rewrites the ICMS and IPI rows of a
// service note from its description items (KARVO_PEC.ITEM_DESCRICAO_NOTA), one row per
// tax and aliquot: base the items' total, tax ROUND(base * aliquot / 100, 2);
// items without an aliquot give no row. Nature as for the billing notes.
QVariant geraTribGadoAvulsa(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    Session& s = c.session;
    s.execute(
        "DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO IN (1, 2)",
        {{"NOTA", nota}});
    const QVariant natureza = naturezaDaNota(s, nota);
    struct Linha {
        int tipo;
        QVariant aliquota, base;
    };
    std::vector<Linha> linhas;
    auto q = s.prepare(
        "SELECT 1, ALIQUOTA_ICMS, SUM(VALOR_TOTAL_ITEM) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND NVL(ALIQUOTA_ICMS, 0) > 0 GROUP BY ALIQUOTA_ICMS "
        "UNION ALL SELECT 2, ALIQUOTA_IPI, SUM(VALOR_TOTAL_ITEM) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ALIQUOTA_IPI, 0) > 0 GROUP BY ALIQUOTA_IPI ORDER BY 1, 2");
    q->bind("NOTA", nota);
    q->execute();
    while (q->next()) linhas.push_back({q->value(0).toInt(), q->value(1), q->value(2)});
    q.reset();
    for (const Linha& l : linhas)
        insere(s, nota, l.tipo == 1 ? kIcms : kIpi, l.base, l.aliquota,
               s.scalar("SELECT ROUND(:B * :A / 100, 2) FROM DUAL", {{"B", l.base}, {"A", l.aliquota}}), 0, natureza);
    return {};
}

// CALCULA_OUTROS_IMPOSTOS(note): the IRRF (type 5) and CSLL (type 11)
// withheld from a supplier that is a legal person, at the company's
// ALIQUOTA_IRRF and ALIQUOTA_CSLL (KARVO_PEC.PARAMETROS) over the note's
// TOTAL_PRODUTOS; rows marked IMPOSTO_CALCULADO 1. Earlier calculated rows
// are replaced; no row for a natural person or a rate of 0.
QVariant calculaOutrosImpostos(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    Session& s = c.session;
    apagaRetidos(s, nota);
    auto q = s.prepare(
        "SELECT N.TOTAL_PRODUTOS, P.ALIQUOTA_IRRF, P.ALIQUOTA_CSLL "
        "FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.PARAMETROS P, KARVO_MAT.FORNECEDOR F, "
        "KARVO_VEN.ENTIDADE E "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND E.ID_ENTIDADE = F.ID_ENTIDADE "
        "AND E.TIPO_ENTIDADE = 'J'");
    q->bind("NOTA", nota);
    q->execute();
    if (!q->next()) return {};
    const QVariant base = q->value(0);
    const std::pair<int, QVariant> taxas[] = {{kIrrf, q->value(1)}, {kCsll, q->value(2)}};
    q.reset();
    for (const auto& [tipo, aliquota] : taxas)
        if (aliquota.toDouble() > 0)
            insere(s, nota, tipo, base, aliquota,
                   s.scalar("SELECT ROUND(NVL(:B, 0) * :A / 100, 2) FROM DUAL", {{"B", base}, {"A", aliquota}}), 1);
    return {};
}

// GERA_TRIBUTACAO_URUGUAI(note): one other-tax row (taxation type 1) per
// entry tax type of the country of the note's company, at the rate
// PAIS_TIPO_IMPOSTO keeps for it, over the note's TOTAL_PRODUTOS, tax
// ROUND(base * rate / 100, 2). Earlier generated rows of those types go.
QVariant geraTributacaoUruguai(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    Session& s = c.session;
    struct Linha {
        QVariant tipo, aliquota, base;
    };
    std::vector<Linha> linhas;
    auto q = s.prepare(
        "SELECT PT.CODIGO_TIPO_IMPOSTO, PT.ALIQUOTA, N.TOTAL_PRODUTOS FROM KARVO_MAT.NOTA_ENTRADA N "
        "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "JOIN KARVO_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = E.ID_PAIS "
        "JOIN KARVO_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO AND T.ENTRADA = 1 "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY PT.CODIGO_TIPO_IMPOSTO");
    q->bind("NOTA", nota);
    q->execute();
    while (q->next()) linhas.push_back({q->value(0), q->value(1), q->value(2)});
    q.reset();
    for (const Linha& l : linhas) {
        s.execute(
            "DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ORIGEM = 'A' "
            "AND CODIGO_TIPO_TRIBUTACAO = 1 AND CODIGO_TIPO_IMPOSTO = :TIPO",
            {{"NOTA", nota}, {"TIPO", l.tipo}});
        insere(s, nota, l.tipo.toInt(), l.base, l.aliquota,
               s.scalar("SELECT ROUND(NVL(:B, 0) * NVL(:A, 0) / 100, 2) FROM DUAL", {{"B", l.base}, {"A", l.aliquota}}),
               0);
    }
    return {};
}

// DESFAZ_CALCULO_IRRF_CSLL(note): removes the calculated IRRF and CSLL rows.
QVariant desfazCalculoIrrfCsll(CallContext& c) {
    apagaRetidos(c.session, packages::numberArg(c.arg(0)));
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgTributacaoEntrada() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO", false, 2, 3, {}, geraTributacaoFaturamento},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA", false, 2, 2, {}, geraTribGadoAvulsa},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS", false, 1, 1, {}, calculaOutrosImpostos},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL", false, 1, 1, {}, desfazCalculoIrrfCsll},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_URUGUAI", false, 1, 1, {}, geraTributacaoUruguai},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
