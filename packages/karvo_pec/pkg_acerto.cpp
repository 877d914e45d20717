// KARVO_PEC.PKG_ACERTO: a settlement. What the settlement list asks of it and of
// its order, the database's last check before an order's documents are issued,
// the state funds, the TFSA fee and the early-slaughter item, the entry notes of
// its typed fiscal notes and the spread of its Funrural over them, and the value
// of its returned animals, and the cancel of its entry note. Rates are the
// company's (KARVO_PEC.PARAMETROS); none of these commit but the cancel (one
// transaction unless the caller holds one), the callers' blocks do where they
// must.
#include "package_args.h"
#include "registro.h"

#include "packages/karvo_mat/nota_entrada_regras.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

// CONCATENA_NOTA_ENTRADA_ACERTO(settlement): the numbers of the settlement's
// entry note and complement note, "7010 / 7011"; Null without notes.
QVariant concatenaNotaEntradaAcerto(CallContext& ctx) {
    const QVariant acerto = packages::numberArg(ctx.arg(0));
    if (acerto.isNull()) return {};
    return packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT N.NOTA_ENTRADA FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N "
                       " WHERE A.ID_ACERTO = :ID_ACERTO "
                       "   AND N.SEQUENCIAL_NOTA_ENTRADA IN (A.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_COMPLEMENTO) "
                       "   AND N.NOTA_ENTRADA IS NOT NULL "
                       " ORDER BY DECODE(N.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_ENTRADA, 0, 1)"),
        {{QStringLiteral("ID_ACERTO"), acerto}}, QStringLiteral(" / "));
}

// A company parameter of KARVO_PEC.PARAMETROS for the company of an order, 0
// when the order or the parameter is missing.
QVariant parametroDaOrdem(CallContext& ctx, const char* coluna) {
    const QVariant ordem = packages::numberArg(ctx.arg(0));
    if (ordem.isNull()) return 0;
    const QVariant v = ctx.session.scalar(
        QStringLiteral("SELECT NVL(P.%1, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, KARVO_PEC.PARAMETROS P "
                       " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.ID_ORDEM_COMPRA_GADO = :ID")
            .arg(QLatin1String(coluna)),
        {{QStringLiteral("ID"), ordem}});
    return v.isNull() ? QVariant(0) : v;
}

// IMPRIME_DESPESAS_ACESSORIAS(order): 1 when the ICMS of origin belongs to the
// note as accessory expenses (the company's IMPRIME_DESPESAS_ACESSORIAS_OC).
QVariant imprimeDespesasAcessorias(CallContext& ctx) { return parametroDaOrdem(ctx, "IMPRIME_DESPESAS_ACESSORIAS_OC"); }

// TFSA_UTILIZA(order): 1 when the order pays the TFSA fee (the company's
// TFSA_UTILIZA).
QVariant tfsaUtiliza(CallContext& ctx) { return parametroDaOrdem(ctx, "TFSA_UTILIZA"); }

// VALIDA_ACERTO(p_id_ordem_compra_gado): the database keeps no rule of its
// own beyond those the screens run; every order passes.
QVariant validaAcerto(CallContext&) { return {}; }

const QString kE = QStringLiteral("E");
const QString kA = QStringLiteral("A");
const QString kN = QStringLiteral("N");

// A fund of the settlement: value = ROUND(gross value x the company's rate /
// 100, 2); `aliquota` the settlement's rate column written with it, if any.
void calculaFundo(CallContext& c, const char* valor, const char* taxa, const char* aliquota) {
    const QVariant acerto = packages::numberArg(c.arg(0));
    const QVariant empresa = packages::numberArg(c.arg(1));
    const QString rate = QStringLiteral("NVL((SELECT P.%1 FROM KARVO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E), 0)")
                             .arg(QLatin1String(taxa));
    QString set = QStringLiteral("%1 = ROUND(NVL(VALOR_BRUTO, 0) * %2 / 100, 2)").arg(QLatin1String(valor), rate);
    if (aliquota) set += QStringLiteral(", %1 = %2").arg(QLatin1String(aliquota), rate);
    c.session.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ") + set + QStringLiteral(" WHERE ID_ACERTO = :A"),
                      {{kE, empresa}, {kA, acerto}});
}

// Undoing a fund: its value (and rate column) back to 0.
void desfazFundo(CallContext& c, const char* valor, const char* aliquota) {
    QString set = QStringLiteral("%1 = 0").arg(QLatin1String(valor));
    if (aliquota) set += QStringLiteral(", %1 = 0").arg(QLatin1String(aliquota));
    c.session.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ") + set + QStringLiteral(" WHERE ID_ACERTO = :A"),
                      {{kA, packages::numberArg(c.arg(0))}});
}

// The Fundepec keeps its rate: the lot valuation writes it.
QVariant calcularFundepec(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDEPEC", "ALIQUOTA_FUNDEPEC", nullptr), QVariant();
}
QVariant desfazerFundepec(CallContext& c) { return desfazFundo(c, "VALOR_FUNDEPEC", nullptr), QVariant(); }
QVariant calcularFundeinfra(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA"), QVariant();
}
QVariant desfazerFundeinfra(CallContext& c) {
    return desfazFundo(c, "VALOR_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA"), QVariant();
}
QVariant calcularFundesa(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDESA", "ALIQUOTA_FUNDESA", nullptr), QVariant();
}
QVariant desfazerFundesa(CallContext& c) { return desfazFundo(c, "VALOR_FUNDESA", nullptr), QVariant(); }

// DESFAZER_TFSA(note, company): removes the TFSA occurrences (ORIGEM 'A') of
// the note's settlement notes and sets the note's DESCONTO_TFSA back to 0.
QVariant desfazerTfsa(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    c.session.execute(QStringLiteral("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ORIGEM = 'A' "
                                     "AND ID_ACERTO_NOTA_FISCAL IN (SELECT F.ID_ACERTO_NOTA_FISCAL "
                                     "FROM KARVO_PEC.ACERTO_NOTA_FISCAL F WHERE F.SEQUENCIAL_NOTA_ENTRADA = :N)"),
                      {{kN, nota}});
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = 0 "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                      {{kN, nota}});
    return {};
}

// CALCULAR_TFSA(note, company): DESCONTO_TFSA = ROUND(the note's VALOR_TOTAL
// x the company's ALIQUOTA_TFSA / 100, 2), and the same amount as a debit
// occurrence (CODIGO_OCORRENCIA_TFSA, ORIGEM 'A') on the note's settlement
// note. A fee calculated before is replaced. ORA-20001 without a rate, an
// occurrence code or a settlement of the note.
QVariant calcularTfsa(CallContext& c) {
    Session& s = c.session;
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant empresa = packages::numberArg(c.arg(1));
    auto q = s.prepare(QStringLiteral(
        "SELECT ROUND(NVL(N.VALOR_TOTAL, 0) * NVL(P.ALIQUOTA_TFSA, 0) / 100, 2), P.CODIGO_OCORRENCIA_TFSA, "
        "(SELECT MIN(F.ID_ACERTO_NOTA_FISCAL) FROM KARVO_PEC.ACERTO_NOTA_FISCAL F "
        "  WHERE F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), "
        "(SELECT MIN(F.ID_ACERTO) FROM KARVO_PEC.ACERTO_NOTA_FISCAL F "
        "  WHERE F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.PARAMETROS P "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND P.CODIGO_EMPRESA = :E"));
    q->bind(kN, nota);
    q->bind(kE, empresa);
    q->execute();
    if (!q->next())
        raiseApplicationError(20001, QStringLiteral("Nota de Entrada não encontrada para o cálculo da TFSA!"));
    const QVariant valor = q->value(0), codigo = q->value(1), notaAcerto = q->value(2), acerto = q->value(3);
    q.reset();
    if (valor.toDouble() <= 0 || codigo.isNull() || acerto.isNull())
        raiseApplicationError(20001, QStringLiteral("TFSA não configurada nos parâmetros da empresa!"));
    desfazerTfsa(c);
    s.execute(
        QStringLiteral("INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, "
                       "CODIGO_OCORRENCIA, OBSERVACAO, VALOR, ID_ACERTO_NOTA_FISCAL, ORIGEM) VALUES "
                       "(KARVO_PEC.SQ_OCORRENCIA_ACERTO.NEXTVAL, :A, TRUNC(SYSDATE), :C, 'TFSA', :V, :F, 'A')"),
        {{kA, acerto}, {QStringLiteral("C"), codigo}, {QStringLiteral("V"), valor}, {QStringLiteral("F"), notaAcerto}});
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = :V WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
              {{QStringLiteral("V"), valor}, {kN, nota}});
    return {};
}

// GERA_ITEM_PRECOCE(company, settlement, note, lot): the lot's incentive as a
// species item of the note (species ID_ESPECIE_GADO_NOVILHO, one unit,
// INCENTIVO_PRECOCE 1, the lot recorded), and the lot's incentive marked used.
// Nothing for a lot that does not qualify, whose incentive is used, or when
// the company pays no incentive.
QVariant geraItemPrecoce(CallContext& c) {
    Session& s = c.session;
    const QVariant empresa = packages::numberArg(c.arg(0));
    const QVariant nota = packages::numberArg(c.arg(2));
    const QVariant lote = packages::numberArg(c.arg(3));
    auto q = s.prepare(QStringLiteral(
        "SELECT ROUND(L.VALOR_INCENTIVO, 2), P.ID_ESPECIE_GADO_NOVILHO, NVL(P.UNIDADE_MEDIDA_NOTA_ENTRADA, 'CB') "
        "FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.PARAMETROS P "
        "WHERE L.ID_LOTE_ABATE = :L AND P.CODIGO_EMPRESA = :E AND NVL(P.UTILIZA_NOVILHO_PRECOCE, 0) = 1 "
        "AND NVL(L.VALOR_INCENTIVO, 0) > 0 AND NVL(L.EH_NOVILHO_PRECOCE, 0) = 1 AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1"));
    q->bind(QStringLiteral("L"), lote);
    q->bind(kE, empresa);
    q->execute();
    if (!q->next()) return {};
    const QVariant valor = q->value(0), especie = q->value(1), unidade = q->value(2);
    q.reset();
    s.execute(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                             "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, "
                             "INCENTIVO_PRECOCE, ID_LOTE_ABATE) VALUES (KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :N, "
                             ":ESP, 1, :V, :V, :U, 1, :L)"),
              {{kN, nota},
               {QStringLiteral("ESP"), especie},
               {QStringLiteral("V"), valor},
               {QStringLiteral("U"), unidade},
               {QStringLiteral("L"), lote}});
    s.execute(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 1 WHERE ID_LOTE_ABATE = :L"),
              {{QStringLiteral("L"), lote}});
    return {};
}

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
        raiseApplicationError(
            20001, QStringLiteral("Nota fiscal %1 não pertence ao acerto %2").arg(linha.toString(), acerto.toString()));
    const QString tipo = q->value(0).toString();
    QVariant nota = q->value(1);
    const QVariant produtor = q->value(2), empresa = q->value(3), fornecedor = q->value(4), categoria = q->value(5);
    const bool propria = !nota.isNull() && q->value(6).toInt() == 0 && q->value(7).toInt() == 1;
    q.reset();

    const Params pn{{kN, linha}};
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
    if (!propria) {
        nota = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                                 "CODIGO_FORNECEDOR, SITUACAO) VALUES (:S, :E, :F, 'N')"),
                  {{QStringLiteral("S"), nota}, {kE, empresa}, {QStringLiteral("F"), fornecedor}});
    }
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET ") + valores +
                  QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
              {{kN, linha}, {QStringLiteral("CATEGORIA"), categoria}, {QStringLiteral("S"), nota}});

    s.execute(QStringLiteral("DELETE FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
              {{QStringLiteral("S"), nota}});
    if (tipo == QLatin1String("J"))
        s.execute(
            QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                           "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                           "SELECT KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :S, I.ID_ESPECIE_GADO, I.QUANTIDADE, "
                           "I.VALOR_UNITARIO, I.VALOR_TOTAL FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
                           "WHERE I.ID_NOTA_FISCAL_PRODUTOR = :P ORDER BY I.ID_ITEM_NOTA_FISCAL_PRODUTOR"),
            {{QStringLiteral("S"), nota}, {QStringLiteral("P"), produtor}});
    else
        s.execute(
            QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                           "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                           "SELECT KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :S, E.ID_ESPECIE_GADO, E.QUANTIDADE, "
                           "E.VALOR_UNITARIO, E.VALOR_TOTAL FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO E "
                           "WHERE E.ID_ACERTO_NOTA_FISCAL = :N ORDER BY E.ID_ACERTO_ESPECIE_COMPLEMENTO"),
            {{QStringLiteral("S"), nota}, {kN, linha}});

    if (s.scalar(QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                 {{QStringLiteral("S"), nota}})
            .isNull()) {
        const QVariant nfe = s.scalar(QStringLiteral("SELECT KARVO_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) "
                                 "VALUES (:I, 'D', 1)"),
                  {{QStringLiteral("I"), nfe}});
        s.execute(
            QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
            {{QStringLiteral("I"), nfe}, {QStringLiteral("S"), nota}});
    }
    s.execute(QStringLiteral("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:S, :E); END;"),
              {{QStringLiteral("S"), nota}, {kE, empresa}});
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
        notas.push_back({q->value(0), qint64(std::llround(q->value(1).toDouble() * 100))});
        total += notas.back().centavos;
    }
    q.reset();
    for (const Nota& n : notas)
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                 "AND CODIGO_TIPO_IMPOSTO = 20 AND ORIGEM = 'A'"),
                  {{QStringLiteral("S"), n.seq}});
    auto a = s.prepare(
        QStringLiteral("SELECT NVL(VALOR_FUNRURAL, 0), NVL(ALIQUOTA_FUNRURAL, 0) FROM KARVO_PEC.ACERTO "
                       "WHERE ID_ACERTO = :A"));
    a->bind(kA, acerto);
    a->execute();
    if (!a->next()) return {};
    const qint64 funrural = std::llround(a->value(0).toDouble() * 100);
    const QVariant aliquota = a->value(1);
    a.reset();
    if (funrural == 0 || total <= 0 || notas.empty()) return {};
    std::vector<qint64> partes;
    qint64 soma = 0;
    for (const Nota& n : notas) {
        partes.push_back(qint64(std::llround(double(funrural) * double(n.centavos) / double(total))));
        soma += partes.back();
    }
    partes.front() += funrural - soma;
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

QVariant valorDevolucaoAcerto(CallContext& c) {
    return c.session.scalar("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
                            {{"A", packages::numberArg(c.arg(0))}});
}

// CANCELAR_NOTA(note, answer): the entry notes' own cancel of a settlement's
// note; with answer 1 a copy takes its place for the settlement.
QVariant cancelarNota(CallContext& c) {
    const QVariant resposta = c.arg(1);
    entry_notes::CancelaNotaAcerto(c.session, c.arg(0), resposta.isNull() ? 0 : int(resposta.toDouble()));
    return {};
}

// NUMERO_MAPA_INCENTIVO_PRECOCE(id_acerto): the early-slaughter incentive map
// the settlement was paid on; NULL when it has none.
QVariant numeroMapaIncentivoPrecoce(CallContext& ctx) {
    const QVariant mapa = ctx.session.scalar(
        QStringLiteral("SELECT MAX(NUMERO_MAPA_INCENTIVO_PRECOCE) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A"),
        {{QStringLiteral("A"), packages::numberArg(ctx.arg(0))}});
    return mapa.toString().trimmed().isEmpty() ? QVariant() : mapa;
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgAcerto() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.VALIDA_ACERTO"), false, 1, 1, {}, validaAcerto},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO"),
         true,
         1,
         1,
         {},
         concatenaNotaEntradaAcerto},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS"), true, 1, 1, {}, imprimeDespesasAcessorias},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.TFSA_UTILIZA"), true, 1, 1, {}, tfsaUtiliza},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDEPEC"), false, 2, 2, {}, calcularFundepec},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDEPEC"), false, 2, 2, {}, desfazerFundepec},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDEINFRA"), false, 2, 2, {}, calcularFundeinfra},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDEINFRA"), false, 2, 2, {}, desfazerFundeinfra},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDESA"), false, 2, 2, {}, calcularFundesa},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDESA"), false, 2, 2, {}, desfazerFundesa},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_TFSA"), false, 2, 2, {}, calcularTfsa},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_TFSA"), false, 2, 2, {}, desfazerTfsa},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE"), false, 4, 4, {}, geraItemPrecoce},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL"), false, 2, 2, {}, geraAcertoNotaFiscal},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO"), false, 1, 1, {}, rateioFunruralTributacao},
        {"KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO", true, 1, 1, {}, valorDevolucaoAcerto},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA"), false, 2, 2, {}, cancelarNota},
        {QStringLiteral("KARVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE"), true, 1, 1, {}, numeroMapaIncentivoPrecoce},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
