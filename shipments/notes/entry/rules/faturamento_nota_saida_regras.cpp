/*
 * Holds the SQL and the calculations for outgoing notes: items, weighings, discounts, taxes,
 * titles, totals and look-ups. Most functions only build statement text for a dataset to run; the
 * others take a session and query, check or start a database package. Flags such as `frigOuSoap`
 * choose between two sets of rules for quantities, totals and titles. Refusals are thrown as
 * exceptions with a message, except in VerificaPesagens, which returns its text. Two of the
 * package calls commit by themselves, so their place in a larger transaction matters.
 */
#include "shipments/notes/entry/rules/faturamento_nota_saida_regras.h"

#include "packages/karvo_ven/total_item_saida.h"

#include <QLocale>

#include <cmath>

namespace shipments {
namespace {

namespace ven = hostdb::packages::karvo_ven;

// Used for the weighing message and its comparison: decimal comma and points between thousands,
// whatever the machine's locale is.
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

// Null, empty and blank text all count as not filled in; a zero does not.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A key or code as the whole number a look-up's text carries; NULL without.
QString inteiro(const QVariant& v) {
    // The text NULL keeps the statement valid, and a comparison with it matches no row, so a
    // search without a key comes back empty.
    if (vazio(v)) return QStringLiteral("NULL");
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    // The result is placed in the SQL text, so only a whole number gets through: "12" and "12.0"
    // give 12, while "12.5" and "abc" are refused. The limit stays below 2^53, up to which a
    // double holds every whole number exactly.
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        throw RecusaNotaRomaneio(QStringLiteral("Código inválido: %1").arg(v.toString()));
    return QString::number(qlonglong(d));
}

// llround takes halves away from zero, so 0.125 becomes 12.5, then 13, then 0.13. TotalItemEditor
// rounds the same half to the even 12, so the two are not interchangeable.
double cents(double v) { return double(std::llround(v * 100)) / 100; }

// The client's decisive entry is a blocking one: of the latest date, on a
// tie of the highest id.
QString bloqueado(const QString& cliente) {
    // `cliente` is an SQL expression, either a bind marker or a column of the outer query. The
    // inner NOT EXISTS keeps only the entry without a later one: a 'B' on the 3rd followed by
    // another type on the 5th does not block, and on the same day the higher id decides.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = %1 "
               "AND H.TIPO = 'B' AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 "
               "WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA "
               "AND H2.ID_HISTORICO_BLOQUEIO > H.ID_HISTORICO_BLOQUEIO))))")
        .arg(cliente);
}

// Needs a query in which ITEM_SAIDA_PRODUTO has the alias I.
const QString kTemPesagem = QStringLiteral(
    "EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
const QString kItensDaNota = QStringLiteral(
    " FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA");

}  // namespace

// Weight is the base only when both hold: the `frig` flag and unit type 'P'. Every other
// combination, an empty unit type included, counts the quantity.
double BaseItemEditor(bool frig, const QString& tipoUnidade, double quantidade, double peso) {
    return frig && tipoUnidade == u"P" ? peso : quantidade;
}

// `desconto` is a percentage: base 3 at 1.50 with 10 gives 3 × 1.50 × 0.9 = 4.05.
double TotalItemEditor(double base, double valorUnitario, double desconto) {
    // The value in cents, with the float's noise below a millionth of a cent
    // taken off first, so that 0,125 is a half and goes to the even 12.
    const double centavos = base * valorUnitario * (1 - desconto / 100) * 100;
    const double limpo = std::round(centavos * 1e6) / 1e6;
    // nearbyint follows the current rounding mode, by default halves to even: 12.5 gives 12 and
    // 37.5 gives 38.
    return std::nearbyint(limpo) / 100;
}

QString SqlItensNota(bool frigOuSoap) {
    // Without the flag, an item that has weighings shows the quantity derived from them instead of
    // its stored one; an item without weighings keeps I.QUANTIDADE.
    const QString quantidade =
        frigOuSoap ? QStringLiteral("I.QUANTIDADE")
                   : QStringLiteral("CASE WHEN %1 THEN %2 ELSE I.QUANTIDADE END").arg(kTemPesagem, ven::PesagensItemSaida());
    // Both placeholders are filled by one arg call, which replaces them in a single pass, so text
    // inserted for the first is not searched for the second. In DECODE only 'U' reads "Unidade";
    // every other unit type, null too, reads "Peso".
    return QStringLiteral(
               "SELECT /*PRG# 4492*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO,\n"
               "       %1 QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA,\n"
               "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"
               "       I.SEQUENCIAL_CONTA_CORRENTE, I.DESCONTO, I.PESO, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS,\n"
               "       I.ALIQUOTA_REDUCAO, P.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,\n"
               "       P.ESPECIE_VOLUME, P.MARCA, %2 VALOR_TOTAL,\n"
               "       (SELECT COUNT(*) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
               "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) QTDE_PESAGENS\n"
               "  FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I\n"
               "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
               "/* Clausula WHERE */\n"
               "/* Clausula ORDER BY */\n"
               " ORDER BY I.ID_ITEM_SAIDA_PRODUTO")
        .arg(quantidade, ven::TotalItemSaida(frigOuSoap));
}

// Writes only the item's own columns; product descriptions, the computed total and the weighing
// count of SqlItensNota are for display. The new key is bound from outside, as no sequence is used
// here.
QString SqlInsereItem() {
    return QStringLiteral(
        "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO, "
        "ALIQUOTA_ICMS, ALIQUOTA_REDUCAO) VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, "
        ":QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, "
        ":CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS, :ALIQUOTA_REDUCAO)");
}

// The product and the note are not in the SET list, so an update leaves them as they were
// inserted. QUANTIDADE is written from the bound value, which SqlItensNota may have derived from
// weighings.
QString SqlAlteraItem() {
    return QStringLiteral(
        "UPDATE KARVO_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO, "
        "VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, "
        "ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO "
        "WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
}

QString SqlExcluiItem() {
    return QStringLiteral("DELETE FROM KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
}

// Ordering by key lists the weighings in a stable order each time they are read.
QString SqlPesagens() {
    return QStringLiteral(
        "SELECT /*PRG# 4492*/ ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, "
        "DATA_PRODUCAO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO "
        "ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE");
}

QString SqlInserePesagem() {
    return QStringLiteral(
        "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, "
        "NUMERO_CAIXA, DATA_PRODUCAO) VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO, "
        ":NUMERO_CAIXA, :DATA_PRODUCAO)");
}

// The key itself is among the updated columns, so the row is found by its OLD_ value, the one it
// had before the edit.
QString SqlAlteraPesagem() {
    return QStringLiteral(
        "UPDATE KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_ITEM_SAIDA_PRODUTO_LOTE = :ID_ITEM_SAIDA_PRODUTO_LOTE, "
        "ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO, ID_LOTE = :ID_LOTE, PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA, "
        "DATA_PRODUCAO = :DATA_PRODUCAO WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
}

QString SqlExcluiPesagem() {
    return QStringLiteral(
        "DELETE FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
}

// The key column is renamed to ID_NOTA_SAIDA_DESCONTO, and the insert, update and delete below
// bind it under that name. TOTAL_DESCONTO repeats the note's full sum on every row; a note without
// discounts yields no row and so no total here.
QString SqlDescontos() {
    return QStringLiteral(
        "SELECT /*PRG# 4492*/ D.SEQUENCIAL_NOTA_SAIDA_DESCONTO ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, "
        "D.VALOR, DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca', "
        "'SF', 'Suframa', 'IC', 'ICMS Dispensado') DESCRICAO_TIPO, (SELECT NVL(SUM(D2.VALOR), 0) FROM "
        "KARVO_MAT.NOTA_SAIDA_DESCONTO D2 WHERE D2.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) TOTAL_DESCONTO "
        "FROM KARVO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY D.SEQUENCIAL_NOTA_SAIDA_DESCONTO");
}

// The kind's description goes into DESCRICAO too, which the e-document
// records read.
QString SqlInsereDesconto() {
    return QStringLiteral(
        "INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, "
        "DESCRICAO) VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, NVL(:VALOR, 0), :DESCRICAO_TIPO)");
}

// The description is rewritten together with TIPO, so the two columns do not drift apart. An empty
// value is stored as 0.
QString SqlAlteraDesconto() {
    return QStringLiteral(
        "UPDATE KARVO_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = NVL(:VALOR, 0), DESCRICAO = :DESCRICAO_TIPO "
        "WHERE SEQUENCIAL_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
}

QString SqlExcluiDesconto() {
    return QStringLiteral(
        "DELETE FROM KARVO_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
}

// SUM over no rows is null, which NVL turns into 0, so a note without discounts still gives one
// row with a total.
QString SqlTotalDesconto() {
    return QStringLiteral(
        "SELECT /*PRG# 4492*/ NVL(SUM(VALOR), 0) TOTAL_DESCONTO FROM KARVO_MAT.NOTA_SAIDA_DESCONTO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
}

// The left join keeps a tax row whose tax type has no entry in TIPO_IMPOSTO; only its description
// is then empty.
QString SqlTributacao() {
    return QStringLiteral(
        "SELECT /*PRG# 4492*/ T.SEQUENCIAL_TRIBUTACAO_SAIDA, T.CODIGO_TIPO_IMPOSTO, TI.DESCRICAO DESCRICAO_IMPOSTO,\n"
        "       T.CODIGO_TIPO_TRIBUTACAO, DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras',\n"
        "       4, 'Diferença', 5, 'Substituição') DESCRICAO_TRIBUTACAO, T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO,\n"
        "       T.ALIQUOTA, T.IMPOSTO_DEBITADO\n"
        "  FROM KARVO_FIS.TRIBUTACAO_SAIDA T\n"
        "  LEFT JOIN KARVO_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO");
}

// Both forms share the columns and joins and differ in their source, in the extra CONTADOR column
// and in how a relation without an order is matched.
QString SqlTitulos(bool frigOuSoap) {
    const QString colunas = QStringLiteral(
        "SELECT /*PRG# 4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_BANCO, T.DATA_EMISSAO,\n"
        "       T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPENHO, T.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE,\n"
        "       KARVO_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER) DESCRICAO,\n"
        "       SUBSTR(KARVO_FIN.DESCRICAO_REPRESENTANTE(T.CODIGO_REPRESENTANTE), 1, 40) DESCRICAO_REPRESENTANTE,\n"
        "       T.CODIGO_EMPRESA_LOCAL, KARVO_FIN.DATA_LIQUIDACAO(T.SEQUENCIAL_TITULO_RECEBER) DATA_BAIXA,\n"
        "       NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO, NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_ABERTO,\n"
        "       T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, T.CODIGO_INDICE, IX.MASCARA%1\n");
    // The note is taken from the relation when it has one, otherwise from the title. The join to
    // the relation is an inner one, so a title without any relation row is not listed, and one
    // with several matching rows appears once for each.
    const QString juncoes = QStringLiteral(
        "  JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KARVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE NVL(R.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_NOTA_SAIDA) = :SEQUENCIAL_NOTA_SAIDA\n");
    // A relation without an order counts as order 0 here. With :SEQUENCIAL_PEDIDO 7 it compares 0
    // with 7 and is left out; it matches only when the parameter is null or 0.
    if (!frigOuSoap)
        return colunas.arg(QString()) + QStringLiteral("  FROM KARVO_FIN.TITULO_RECEBER T\n") + juncoes +
               QStringLiteral("   AND NVL(R.SEQUENCIAL_PEDIDO, 0) = NVL(:SEQUENCIAL_PEDIDO, 0)\n ORDER BY T.NUMERO_TITULO");
    // CONTADOR is the note's number of relations plus 1, so 2 existing relations give 3. Here a
    // relation without an order takes the parameter's own value, so it matches whatever order is
    // asked for: with 7 it compares 7 with 7.
    return colunas.arg(QStringLiteral(
               ",\n       (SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
               "         WHERE R2.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) + 1 CONTADOR")) +
           QStringLiteral("  FROM KARVO_FIN.V_TITULO_RECEBER V\n"
                          "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = V.SEQUENCIAL_TITULO_RECEBER\n") +
           juncoes +
           QStringLiteral("   AND NVL(R.SEQUENCIAL_PEDIDO, NVL(:SEQUENCIAL_PEDIDO, 0)) = NVL(:SEQUENCIAL_PEDIDO, 0)\n"
                          " ORDER BY T.NUMERO_TITULO");
}

// The match is exact, including case, and any description other than the first three gives "TR",
// so only four codes can come out of it.
QString TipoDesconto(const QString& descricao) {
    if (descricao == u"Promocional") return QStringLiteral("PR");
    if (descricao == u"Especial") return QStringLiteral("ES");
    if (descricao == u"Concedido") return QStringLiteral("CO");
    return QStringLiteral("TR");
}

// An unknown code gives an empty string, because QHash::value returns a default one.
QString DescricaoTipoDesconto(const QString& tipo) {
    static const QHash<QString, QString> nomes{{"PR", "Promocional"}, {"ES", "Especial"},  {"CO", "Concedido"},
                                               {"TR", "Troca"},       {"SF", "Suframa"},   {"IC", "ICMS Dispensado"}};
    return nomes.value(tipo);
}

// Reads the note's saved rows from the database, so item, discount and tax changes must be written
// before the call. Only the freight, the category and the calculation method come from the caller.
TotaisNota CalculaTotais(hostdb::Session& s, const EntradaTotais& e) {
    TotaisNota t;
    const hostdb::Params nota{{QStringLiteral("NOTA"), e.nota}};
    // Each query yields one value; the NVL around every SUM makes a note without rows count as 0.
    auto soma = [&](const QString& sql) { return s.scalar(sql, nota).toDouble(); };
    // The tax type is filled in by each use: 2 for the IPI, and 1 with taxation type 5 for the
    // substitution tax.
    const QString imposto = QStringLiteral(
        "SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "AND CODIGO_TIPO_IMPOSTO = %1");
    const double ipi = soma(imposto.arg(2));
    if (!e.frigOuSoap) {
        // With METODO_D the total contains the IPI and no freight; with every other method it
        // contains the freight and no IPI, so the two never meet in this branch.
        const bool metodoD = e.calculoFaturamento == u"METODO_D";
        t.frete = metodoD ? 0 : e.frete;
        t.ipi = metodoD ? ipi : 0;
        // Items with weighings use the weighing total, the others quantity times net price. Each
        // line is rounded to cents before the sum: three lines of 1.004 give 3.00, not 3.01.
        t.produtos = soma(QStringLiteral("SELECT NVL(SUM(CASE WHEN %1 THEN %2 ELSE ROUND(NVL(I.QUANTIDADE, 0) * %3, 2) END), 0)")
                              .arg(kTemPesagem, ven::TotalItemComPesagem(), ven::PrecoLiquidoItemSaida()) +
                          kItensDaNota);
        t.descontos =
            soma(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM KARVO_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
        // Uses the same rule for weighed items as the quantity column of SqlItensNota, so the
        // volumes agree with the quantities on the screen.
        t.volumes = soma(QStringLiteral("SELECT NVL(SUM(CASE WHEN %1 THEN %2 ELSE NVL(I.QUANTIDADE, 0) END), 0)")
                             .arg(kTemPesagem, ven::PesagensItemSaida()) +
                         kItensDaNota);
    } else {
        t.ipi = ipi;
        t.substituicao = soma(imposto.arg(1) + QStringLiteral(" AND CODIGO_TIPO_TRIBUTACAO = 5"));
        // The caller's freight counts only when the order category has FRETE_VALOR_FIXO = 1. An
        // empty category stops before the query and gives no freight.
        const bool freteFixo =
            !vazio(e.categoria) &&
            s.scalar(QStringLiteral("SELECT NVL(FRETE_VALOR_FIXO, 0) FROM KARVO_VEN.CATEGORIA_PEDIDO "
                                    "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                     {{QStringLiteral("C"), e.categoria}})
                    .toInt() == 1;
        t.frete = freteFixo ? e.frete : 0;
        t.produtos = soma(QStringLiteral("SELECT NVL(SUM(%1), 0)").arg(ven::TotalItemFrig()) + kItensDaNota);
        // Discounts of type 'ES' are left out of this sum. NVL is needed because comparing a null
        // type with 'ES' is not true, and such rows would drop out as well.
        t.descontos = soma(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM KARVO_MAT.NOTA_SAIDA_DESCONTO "
                                          "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(TIPO, ' ') <> 'ES'"));
        t.volumes = soma(QStringLiteral("SELECT NVL(SUM(NVL(I.QUANTIDADE, 0)), 0)") + kItensDaNota);
    }
    // The parts are brought to cents before they are added, so the total agrees with the figures
    // shown beside it.
    t.produtos = cents(t.produtos);
    t.descontos = cents(t.descontos);
    t.frete = cents(t.frete);
    // With products 100.00, discounts 5.00, freight 10.00, IPI 3.00 and substitution 2.00 the
    // flagged branch gives 110.00. In the other branch the substitution tax is not calculated and
    // stays out of the sum.
    t.total = cents(t.produtos - t.descontos + t.frete + t.ipi + (e.frigOuSoap ? t.substituicao : 0));
    return t;
}

// DUAL has one row, so the count is 1 when the client's latest entry blocks and 0 otherwise. An
// empty client is not blocked and costs no query.
bool ClienteBloqueado(hostdb::Session& s, const QVariant& cliente) {
    if (vazio(cliente)) return false;
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE ") + bloqueado(QStringLiteral(":CLIENTE")),
                    {{QStringLiteral("CLIENTE"), cliente}})
               .toInt() > 0;
}

// Blank text gives a null value, and " 15 " gives 15. Text that is not a whole number throws
// RecusaNotaRomaneio from `inteiro`; its NULL result cannot occur here because blank text has
// already returned.
QVariant CodigoInteiro(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    const QString n = inteiro(t);
    return QVariant(n.toLongLong());
}

// The key is written into the text instead of bound, so the statement can be run without
// parameters. An empty `romaneio` leads to "= NULL" and an empty list.
QString SqlPesquisaPedidos(const QVariant& romaneio) {
    return QStringLiteral(
               "SELECT /*PRG# 4492*/ P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\", "
               "C.RAZAO_SOCIAL \"Razão Social\" FROM KARVO_VEN.PEDIDO P LEFT JOIN KARVO_FIN.CLIENTE C "
               "ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_ROMANEIO = %1")
        .arg(inteiro(romaneio));
}

// Blocked clients are left out in both forms. With `porRepresentante` only clients of the order's
// representative remain; IN keeps a client with several links from being listed twice, and an
// empty order lists nobody.
QString SqlPesquisaClientes(const QVariant& pedido, bool porRepresentante) {
    QString sql = QStringLiteral(
                      "SELECT /*PRG# 4492*/ C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", "
                      "C.CODIGO_CLIENTE \"Código\" FROM KARVO_FIN.CLIENTE C WHERE NOT ") +
                  bloqueado(QStringLiteral("C.CODIGO_CLIENTE"));
    if (porRepresentante)
        sql += QStringLiteral(" AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM KARVO_FIN.CLIENTE_REPRESENTANTE CR "
                              "JOIN KARVO_VEN.PEDIDO P ON P.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE "
                              "WHERE P.SEQUENCIAL_PEDIDO = %1)")
                   .arg(inteiro(pedido));
    return sql;
}

QString SqlPesquisaCategorias() {
    return QStringLiteral("SELECT /*PRG# 4492*/ DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" "
                          "FROM KARVO_VEN.CATEGORIA_PEDIDO ORDER BY 1");
}

QString SqlPesquisaTransportadoras() {
    return QStringLiteral("SELECT /*PRG# 4492*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" "
                          "FROM KARVO_VEN.TRANSPORTADORA ORDER BY 1");
}

// `pedido` is looked at only when `doPedido` is set, so without it an empty or invalid order is
// neither checked nor refused. The order clause is added last to follow the optional WHERE.
QString SqlPesquisaProdutos(const QVariant& pedido, bool doPedido) {
    QString sql = QStringLiteral("SELECT /*PRG# 4492*/ P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" "
                                 "FROM KARVO_VEN.PRODUTO P");
    if (doPedido)
        sql += QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO FROM KARVO_VEN.ITEM_PEDIDO IP "
                              "WHERE IP.SEQUENCIAL_PEDIDO = %1)")
                   .arg(inteiro(pedido));
    return sql + QStringLiteral(" ORDER BY 1");
}

QString SqlPesquisaCobrancas() {
    return QStringLiteral("SELECT /*PRG# 4492*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" "
                          "FROM KARVO_FIN.ESPECIE_COBRANCA ORDER BY 1");
}

QString SqlPesquisaAgentes() {
    return QStringLiteral("SELECT /*PRG# 4492*/ RAZAO_SOCIAL \"Nome\", CODIGO_REPRESENTANTE \"Código\" "
                          "FROM KARVO_FIN.REPRESENTANTE ORDER BY 1");
}

// The payment conditions come from the client's situation, so an empty client, or one whose
// situation has no conditions, gives an empty list.
QString SqlPesquisaCondicoes(const QVariant& cliente) {
    return QStringLiteral(
               "SELECT /*PRG# 4492*/ CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" "
               "FROM KARVO_VEN.CONDICAO_PAGAMENTO CP WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO IN "
               "(SELECT CS.SEQUENCIAL_CONDICAO_PAGAMENTO FROM KARVO_FIN.CONDICAO_SITUACAO CS JOIN KARVO_FIN.CLIENTE C "
               "ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO WHERE C.CODIGO_CLIENTE = %1) ORDER BY 1")
        .arg(inteiro(cliente));
}

// The number is searched within one company, and the first row is taken. The left join keeps an
// order without a category, whose key and description then come back null; nullopt means that no
// order was found.
std::optional<PedidoNota> PedidoPorNumero(hostdb::Session& s, const QVariant& numero, const QVariant& empresa) {
    auto q = s.prepare(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO FROM KARVO_VEN.PEDIDO P "
        "LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "WHERE P.NUMERO_PEDIDO = :N AND P.CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("N"), numero);
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    if (!q->next()) return std::nullopt;
    return PedidoNota{q->value(0), q->value(1), q->value(2)};
}

// A null number or `romaneio` matches no row, so the answer is false.
bool PedidoNoRomaneio(hostdb::Session& s, const QVariant& numero, const QVariant& romaneio) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = :N "
                                   "AND SEQUENCIAL_ROMANEIO = :R"),
                    {{QStringLiteral("N"), numero}, {QStringLiteral("R"), romaneio}})
               .toInt() > 0;
}

// Completes an item before it is saved: the product's key first, since both later queries need it,
// then the minimum price, then the tax data. Values already filled in are kept. A refusal in the
// last step comes after the key and the price have been set in `item`.
void PreparaItem(hostdb::Session& s, ItemAntesGravar& item) {
    item.sequencialProduto =
        s.scalar(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C"),
                 {{QStringLiteral("C"), item.codigoProduto.toString().trimmed()}});
    if (item.sequencialProduto.isNull()) throw RecusaNotaRomaneio(QStringLiteral("Produto não cadastrado!"));
    if (vazio(item.valorPauta)) {
        const QVariant preco = s.scalar(
            QStringLiteral("SELECT MAX(IP.PRECO) FROM KARVO_VEN.ITEM_PRECO IP, KARVO.CONFIG_KARVO K "
                           "WHERE IP.SEQUENCIAL_TABELA_PRECO = K.TABELA_PAUTA AND IP.SEQUENCIAL_PRODUTO = :P AND IP.PRECO > 0"),
            {{QStringLiteral("P"), item.sequencialProduto}});
        // MAX over no rows is null, so a product without a positive price in the configured table
        // gets 0.
        item.valorPauta = preco.isNull() ? QVariant(0.0) : preco;
    }
    // The three tax values are taken together from one row, so if a single one is empty all three
    // are replaced, also those already filled in.
    if (!vazio(item.natureza) && !vazio(item.aliquota) && !vazio(item.reducao)) return;
    // The client's state leads to its region, which must equal the DESTINO of the product's ICMS
    // group for the given category. When several rows fit, the lowest id wins, so the choice does
    // not depend on the database's order.
    auto q = s.prepare(QStringLiteral(
        "SELECT IG.CODIGO_NATUREZA_OPERACAO, NVL(IG.ALIQUOTA, 0), NVL(IG.REDUCAO, 0) "
        "FROM KARVO_VEN.PRODUTO P JOIN KARVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
        "JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CLIENTE JOIN KARVO_MAT.ESTADO E ON E.UF = C.UF "
        "WHERE P.SEQUENCIAL_PRODUTO = :P AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
        "AND IG.DESTINO = E.CODIGO_REGIAO_UF ORDER BY IG.ID_ITEM_GRUPO_ICMS"));
    q->bind(QStringLiteral("CLIENTE"), item.cliente);
    q->bind(QStringLiteral("P"), item.sequencialProduto);
    q->bind(QStringLiteral("CATEGORIA"), item.categoria);
    q->execute();
    if (!q->next()) throw RecusaNotaRomaneio(QStringLiteral("Grupo Icms não encontrado para o produto!"));
    item.natureza = q->value(0);
    item.aliquota = q->value(1);
    item.reducao = q->value(2);
}

// Returns the message for a mismatch and an empty string when the item is accepted. An item
// without weighings has nothing to compare and is accepted.
QString VerificaPesagens(bool porUnidade, int pesagens, double somaPesos, double quantidade) {
    if (pesagens <= 0) return {};
    // By unit the number of weighings is compared, otherwise the sum of their weights.
    const QString total = porUnidade ? kBr.toString(double(pesagens), 'f', 0) : kBr.toString(somaPesos, 'f', 3);
    const QString qtde = porUnidade ? kBr.toString(quantidade, 'f', 0) : kBr.toString(quantidade, 'f', 3);
    // Comparing the formatted texts judges both at the precision shown: 10.0004 and 10 are both
    // "10,000" and agree, while 12.5 against 12.48 is refused as "12,500" and "12,480".
    if (total == qtde) return {};
    return QStringLiteral("O total de pesagens ( %1 ), não confere com a quantidade do item ( %2 ) !").arg(total, qtde);
}

// Takes the change, not the new weight: an item going from 12.5 to 10 passes -2.5, and a note of
// 100 becomes 97.5. Adding inside the UPDATE starts from the stored value, so a weight changed
// meanwhile by another session is not overwritten by an older one.
void AjustaPesoLiquido(hostdb::Session& s, const QVariant& nota, double diferenca) {
    if (diferenca == 0) return;
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET PESO_LIQUIDO = ROUND(NVL(PESO_LIQUIDO, 0) + :D, 3) "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
              {{QStringLiteral("D"), diferenca}, {QStringLiteral("N"), nota}});
}

// This block has no COMMIT of its own, unlike the two other package calls below.
void GeraTributacao(hostdb::Session& s, const QVariant& nota) {
    s.execute(QStringLiteral("BEGIN karvo_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); END;"),
              {{QStringLiteral("sequencial_nota_saida"), nota}});
}

// The COMMIT ends the session's current transaction, so whatever was pending before the call
// becomes permanent as well and can no longer be rolled back.
void CalculaPesoB(hostdb::Session& s, const QVariant& nota) {
    s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); COMMIT; END;"),
              {{QStringLiteral("SEQUENCIAL"), nota}});
}

// The checks run in the order agent, collection kind, condition, and the first failure is thrown
// with the field it belongs to. The result is the condition's key, not the code that was typed.
QVariant VerificaGeracaoTitulos(hostdb::Session& s, const QVariant& agente, const QVariant& cobranca,
                                const QString& condicao) {
    if (vazio(agente) || agente.toDouble() == 0)
        throw RecusaTitulo(QStringLiteral("Agente de Vendas deve ser informado!"), CampoTitulo::Agente);
    if (vazio(cobranca) || cobranca.toDouble() == 0)
        throw RecusaTitulo(QStringLiteral("Espécie de cobrança deve ser informada!"), CampoTitulo::Cobranca);
    const QString codigo = condicao.trimmed();
    // The code is handled as text, so only an exact "0" counts as not filled in; any other text
    // goes to the look-up and is refused there if unknown.
    if (codigo.isEmpty() || codigo == u"0")
        throw RecusaTitulo(QStringLiteral("Condição de Pagamento deve ser informada!"), CampoTitulo::Condicao);
    const QVariant chave =
        s.scalar(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KARVO_VEN.CONDICAO_PAGAMENTO "
                                "WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                 {{QStringLiteral("C"), codigo}});
    if (chave.isNull()) throw RecusaTitulo(QStringLiteral("Condição de Pagamento não cadastrada!"), CampoTitulo::Condicao);
    return chave;
}

// Checks nothing itself, so VerificaGeracaoTitulos belongs before it. As in CalculaPesoB, the
// COMMIT also makes permanent everything pending in the session.
void GeraTitulos(hostdb::Session& s, const QVariant& nota, const QVariant& agente, const QVariant& cobranca,
                 const QVariant& condicao) {
    s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:condicao); "
                             "COMMIT; END;"),
              {{QStringLiteral("sequencial_nota_saida"), nota},
               {QStringLiteral("agente"), agente},
               {QStringLiteral("especie"), cobranca},
               {QStringLiteral("condicao"), condicao}});
}

}  // namespace shipments
