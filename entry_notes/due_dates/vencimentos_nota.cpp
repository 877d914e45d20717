/*
 * Supplies the SQL behind a note's due dates and performs the writes that tie titles to a note or
 * release them. A tie has two halves, the note's key on the title and a VENCIMENTOS_NOTA row with
 * the amount used, and the two writing functions change both inside one transaction. The query
 * builders return text whose parameters the caller fills. The sums and the title number come
 * straight from the database, so they see the session's current state and not what a form still
 * holds unsaved.
 */
#include "entry_notes/due_dates/vencimentos_nota.h"

#include <cmath>
#include <stdexcept>

namespace entry_notes::vencimentos {

namespace {

// "15 de Janeiro de 2027" and "Janeiro de 2027" of a date column.
QString mes(const QString& coluna) {
    // The names are spelled out in the SQL, so they do not depend on the session's date language.
    // A date in March gives '03' and so 'Março'; a null date matches no pair and gives null.
    return QStringLiteral("DECODE(TO_CHAR(%1, 'MM'), '01', 'Janeiro', '02', 'Fevereiro', '03', 'Março', '04', 'Abril', "
                          "'05', 'Maio', '06', 'Junho', '07', 'Julho', '08', 'Agosto', '09', 'Setembro', '10', "
                          "'Outubro', '11', 'Novembro', '12', 'Dezembro')")
        .arg(coluna);
}
QString dataExtenso(const QString& coluna) {
    // The column goes in twice, for the day and the year, around the month expression; it has to
    // be valid SQL wherever it is placed.
    return QStringLiteral("TO_CHAR(%1, 'DD') || ' de ' || %2 || ' de ' || TO_CHAR(%1, 'YYYY')").arg(coluna, mes(coluna));
}

// A CPF of up to 11 digits written out, a longer document as a CNPJ.
QString documento(const QString& coluna) {
    // Punctuation is removed before the length is tested. A CPF stored with dots and dash has 14
    // characters and would otherwise be taken for a CNPJ; stripped, it has 11.
    const QString d = QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '.', ''), '-', ''), '/', '')").arg(coluna);
    return QStringLiteral("CASE WHEN LENGTH(%1) <= 11 THEN SUBSTR(%1, 1, 3) || '.' || SUBSTR(%1, 4, 3) || '.' || "
                          "SUBSTR(%1, 7, 3) || '-' || SUBSTR(%1, 10, 2) ELSE KARVO.FORMATA_CNPJ(%1) END")
        .arg(d);
}

// The columns of one title row besides VALOR_TITULO.
QString colunasTitulo() {
    // Both halves of the union in SqlTitulosNota use this one list, which keeps their columns
    // equal in number and order. Where a title has a client, the client's name and document win
    // over the supplier's. The aliases in double quotes keep their exact case and accents, so
    // readers must use the same spelling.
    return QStringLiteral(
               "T.*, ES.CODIGO_ESPECIE, ES.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
               "       SUBSTR(KARVO_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), 1, 40) DESCRICAO_TITULO,\n"
               "       I.DESCRICAO DESCRICAO_INDICE, I.CIFRA, N.NOTA_ENTRADA, N.DATA_EMISSAO DATA_EMISSAO_NOTA,\n"
               "       KARVO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,\n"
               "       NVL(CE.NOME, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
               "       NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR_CLIENTE,\n"
               "       %1 CGC_FORNECEDOR,\n"
               "       FE.CIDADE CIDADE_FORNECEDOR, FE.UF UF_FORNECEDOR,\n"
               "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL, B.NOME NOME_BANCO,\n"
               "       %2 \"Vencimento NP\", %3 \"Emissão NP\", TO_CHAR(T.DATA_VENCIMENTO, 'DD') \"Dia\",\n"
               "       %4 || ' de ' || TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') \"Mes Ano Vencimento\"")
        .arg(documento(QStringLiteral("NVL(CE.CPF_CNPJ, F.CGC)")), dataExtenso(QStringLiteral("T.DATA_VENCIMENTO")),
             dataExtenso(QStringLiteral("T.DATA_EMISSAO")), mes(QStringLiteral("T.DATA_VENCIMENTO")));
}

// Only the company join is an inner one; a title lacking a bank, index, supplier or client still
// appears, with nulls. The note is joined by the parameter and not by the title's own column, so
// the note data shown is that of the note being viewed.
const char* const kJuncoesTitulo =
    "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "  LEFT JOIN KARVO_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
    "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN KARVO_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  LEFT JOIN KARVO_VEN.ENTIDADE CE ON CE.ID_ENTIDADE = C.ID_ENTIDADE\n";

// Begins with AND, so it must follow an existing WHERE. A title without a local company has its
// main company tested in both places.
const char* const kPermitidos =
    "   AND KARVO.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1\n"
    "   AND KARVO.PERMISSAO_EMPRESA(NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA)) = 1\n";

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// Runs `corpo` in a transaction of its own, or in the caller's.
template <typename F>
void numaTransacao(hostdb::Session& s, F&& corpo) {
    // A transaction already open belongs to the caller: this function then neither commits nor
    // rolls back, and the caller decides the outcome.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        corpo();
        if (propria) s.commit();
    } catch (...) {
        // The session is asked again because the failure may have ended the transaction already.
        // The exception is passed on in both cases.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// Joins two kinds of titles: those that point to the note and have no due-date row anywhere, shown
// at full value, and those with a row for this note, shown at the amount that row paid. A title
// worth 500.00 of which this note used 300.00 has VALOR 500.00 and VALOR_TITULO 300.00. NOT EXISTS
// stops a title from coming out of both halves. EMPRESA narrows only the first half, and 0 lifts
// that limit.
QString SqlTitulosNota() {
    const QString colunas = colunasTitulo();
    return QStringLiteral("SELECT /*3337*/ * FROM (\n"
                          "SELECT %1, T.VALOR VALOR_TITULO\n"
                          "  FROM KARVO_FIN.TITULO_PAGAR T\n%2"
                          " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
                          "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.VENCIMENTOS_NOTA V\n"
                          "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n%3"
                          "UNION ALL\n"
                          "SELECT %1, VN.VALOR_PAGO VALOR_TITULO\n"
                          "  FROM KARVO_MAT.VENCIMENTOS_NOTA VN\n"
                          "  JOIN KARVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR\n%2"
                          " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n%3"
                          ") ORDER BY DATA_VENCIMENTO, NUMERO_TITULO")
        .arg(colunas, QString::fromLatin1(kJuncoesTitulo), QString::fromLatin1(kPermitidos));
}

// Of the offered rows, a title with due-date rows must be worth more than what
// they paid and its advance's reimbursement; with the compensation never
// below 0, an open value above 0 says as much, so only a title pointing to a
// note without due-date rows is left out here.
QString SqlTitulosAdiantamento() {
    // VALOR_ABERTO is the value less what notes used, less compensation, less reimbursement:
    // 1,000.00 with 300.00, 0 and 200.00 leaves 500.00. Each part has its NVL because a sum over
    // no rows is null, which would make the whole result null and drop the title at the last
    // filter. Suppliers are matched by their own CGC or a shared head office, and companies
    // through FILIAL in both directions, so a branch also sees its head office's titles and those
    // of its sister branches.
    return QStringLiteral(
        "SELECT /*PRG 3341*/ * FROM (\n"
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO,\n"
        "       T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, T.ORIGEM,\n"
        "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM KARVO_MAT.VENCIMENTOS_NOTA V\n"
        "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                 + NVL(KARVO_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "                 + NVL((SELECT SUM(KARVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
        "                          FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "                         WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)) VALOR_ABERTO,\n"
        "       NVL((SELECT SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))\n"
        "              FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF, KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR\n"
        "             WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "               AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO,\n"
        "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos',\n"
        "              'P', 'Previsões', NULL) DESCRICAO_ORIGEM\n"
        "  FROM KARVO_FIN.TITULO_PAGAR T\n"
        "  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE T.CODIGO_FORNECEDOR IN (\n"
        "        SELECT G.CODIGO_FORNECEDOR FROM KARVO_MAT.FORNECEDOR G\n"
        "         WHERE G.CGC = :CGC OR G.CGC_MATRIZ = :CGC\n"
        "            OR G.CGC_MATRIZ IN (SELECT M.CGC_MATRIZ FROM KARVO_MAT.FORNECEDOR M WHERE M.CGC = :CGC)\n"
        "            OR G.CGC IN (SELECT M.CGC_MATRIZ FROM KARVO_MAT.FORNECEDOR M WHERE M.CGC = :CGC))\n"
        "   AND T.ORIGEM IN ('A', 'T')\n"
        "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL FI\n"
        "                                 WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
        "        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM KARVO_FIS.FILIAL FI\n"
        "                                 WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                                    OR FI.CODIGO_EMPRESA IN (SELECT M.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL M\n"
        "                                                              WHERE M.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
        "   AND (T.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "        OR EXISTS (SELECT 1 FROM KARVO_MAT.VENCIMENTOS_NOTA V\n"
        "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
        ") WHERE VALOR_ABERTO > 0\n"
        " ORDER BY DATA_VENCIMENTO, NUMERO_TITULO");
}

// Adds up what the note's due-date rows paid, 0 when it has none. With semTributo, rows whose
// title carries a SEQUENCIAL_TRIBUTACAO_ENTRADA are left out, so the result can be lower than the
// plain sum.
double ValorVencimentos(hostdb::Session& s, const QVariant& nota, bool semTributo) {
    const QString sql =
        semTributo ? QStringLiteral("SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM KARVO_MAT.VENCIMENTOS_NOTA V, "
                                    "KARVO_FIN.TITULO_PAGAR T WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N "
                                    "AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
                                    "AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL")
                   : QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM KARVO_MAT.VENCIMENTOS_NOTA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :N");
    return s.scalar(sql, {{"N", nota}}).toDouble();
}

QString NumeroNovoTitulo(hostdb::Session& s, const QVariant& nota, const QVariant& empresa,
                         const QVariant& numeroComplemento) {
    // The company's setting is only read here; the stored procedure turns it into the title
    // number.
    const QVariant complemento = s.scalar(
        "SELECT COMPLEMENTO_TITULO FROM KARVO_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
    auto bloco = s.prepare(
        "BEGIN KARVO_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO, "
        ":p_numero_complemento, :P_COMPLEMENTO_TITULO_NUMERO); END;");
    bloco->bind("P_SEQUENCIAL_NOTA_ENTRADA", nota);
    bloco->bind("P_COMPLEMENTO_TITULO", complemento);
    bloco->bind("p_numero_complemento", numeroComplemento);
    // Bound as null because the procedure fills it; its value can be read only after execute.
    bloco->bind("P_COMPLEMENTO_TITULO_NUMERO", QVariant());
    bloco->execute();
    return bloco->outValue("P_COMPLEMENTO_TITULO_NUMERO").toString();
}

void VinculaAdiantamentos(hostdb::Session& s, const QVariant& nota, const QVariant& fornecedor,
                          const std::vector<Adiantamento>& titulos) {
    // All titles are tied in one transaction, so a failure on the third also undoes the first two
    // when the transaction is this function's own.
    numaTransacao(s, [&] {
        // The total is read from the table and not taken from a form, so the amounts follow the
        // saved note.
        const double total = s.scalar("SELECT NVL(VALOR_TOTAL, 0) FROM KARVO_MAT.NOTA_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                      {{"N", nota}})
                                 .toDouble();
        double falta = centavos(total - ValorVencimentos(s, nota, false));
        for (const Adiantamento& a : titulos) {
            // The title must still exist: an update that does not hit exactly one row throws and
            // ends the whole tying.
            if (s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"N", nota}, {"T", a.titulo}}) != 1)
                throw std::runtime_error("the advance title is gone");
            // Each title gives what it has open, up to what the note still lacks. With 100.00
            // lacking and titles of 70.00 and 50.00 open, the first pays 70.00 and the second
            // 30.00.
            const double valor = centavos(std::min(a.aberto, falta));
            // Keeps rows of zero or negative value out of VENCIMENTOS_NOTA once the note is
            // covered, or when it was covered from the start.
            if (valor <= 0) continue;
            s.execute("INSERT INTO KARVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, "
                      "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (:N, :F, :T, :V)",
                      {{"N", nota}, {"F", fornecedor}, {"T", a.titulo}, {"V", valor}});
            // Rounded at each step, so the remainder stays in whole cents over a long list of
            // titles.
            falta = centavos(falta - valor);
        }
    });
}

void DesvinculaTitulo(hostdb::Session& s, const QVariant& nota, const QVariant& fornecedor, const QVariant& titulo) {
    // Both statements run together, so a failure cannot leave a title released while its due-date
    // row remains. Afterwards the title can be offered again by SqlTitulosAdiantamento if it has
    // an open value.
    numaTransacao(s, [&] {
        s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                  {{"T", titulo}});
        // Only this note's row goes; amounts the same title paid on other notes stay. The NVL lets
        // a row stored without a supplier match as well.
        s.execute("DELETE FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                  "AND NVL(CODIGO_FORNECEDOR, :F) = :F AND SEQUENCIAL_TITULO_PAGAR = :T",
                  {{"N", nota}, {"F", fornecedor}, {"T", titulo}});
    });
}

}  // namespace entry_notes::vencimentos
